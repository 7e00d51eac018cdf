#include "Drive.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

QListView* ListView(const TListBox* list) {
    return qobject_cast<QListView*>(PeerWidget(list));
}

QWindow* WindowOf(const TForm* form) {
    QWidget* w = PeerWidget(form);
    return w ? w->windowHandle() : nullptr;
}

QPoint ItemCenterInWindow(const TListBox* list, int index) {
    QListView* view = ListView(list);
    const QRect r = view->visualRect(view->model()->index(index, 0));
    return view->viewport()->mapTo(view->window(), r.center());
}

void ClickItem(const TListBox* list, int index, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(ListView(list)->window()->windowHandle(), Qt::LeftButton, mods,
                      ItemCenterInWindow(list, index));
    Pump();
}

void DoubleClickItem(const TListBox* list, int index) {
    QWindow* w = ListView(list)->window()->windowHandle();
    const QPoint at = ItemCenterInWindow(list, index);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    Pump();
}

void PressKey(const TForm* form, Qt::Key key, Qt::KeyboardModifiers mods) {
    QTest::keyClick(WindowOf(form), key, mods);
    Pump();
}

void ClickButton(const TButton* button) {
    QWidget* b = PeerWidget(button);
    QTest::mouseClick(b->window()->windowHandle(), Qt::LeftButton, {},
                      b->mapTo(b->window(), b->rect().center()));
    Pump();
}

void CloseWindow(const TForm* form) {
    WindowOf(form)->close();
    Pump();
}

void Pump() {
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

int ExecuteWith(TChooselet& chooser, const std::function<void(TSelectForm&)>& act) {
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TSelectForm* form = chooser.FormInstance();
        if (acted || !form || !form->Visible() || !WindowOf(form) || !WindowOf(form)->isExposed())
            return;
        acted = true;
        poll.stop();
        act(*form);
    });
    poll.start();
    QTimer reaper;
    reaper.setSingleShot(true);
    QObject::connect(&reaper, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the modal run did not end";
        Application->Terminate();
    });
    reaper.start(8000);
    return chooser.Execute();
}

TEventLog::TEventLog(TChooselet& chooser) : FChooser(chooser) {
    chooser.SetOnClickItem(TClickItemEvent(this, &TEventLog::Click));
    chooser.SetOnDblClickItem(TDblClickItemEvent(this, &TEventLog::DblClick));
}

void TEventLog::Click(TObject* sender, int index, AnsiString text) {
    TSelectForm* f = FChooser.FormInstance();
    events.push_back({'c', sender, index, text, f && f->Visible()});
}

void TEventLog::DblClick(TObject* sender, int index, AnsiString text) {
    TSelectForm* f = FChooser.FormInstance();
    events.push_back({'d', sender, index, text, f && f->Visible()});
}

namespace {
// The window system is up before any test creates a timer.
class WindowSystem : public testing::Environment {
    void SetUp() override { Application->Initialize(); }
};
const auto* kWindowSystem = testing::AddGlobalTestEnvironment(new WindowSystem);
} // namespace
