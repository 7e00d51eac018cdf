/*
 * Sends real mouse, key and close events to a chooser's windows and runs pending events before
 * returning, so a test can check the effects at once. Execute blocks its caller, so ExecuteWith
 * lets a timer run the test's action from inside the modal loop, while a second timer bounds the
 * wait. TEventLog hooks a chooser's item events and keeps them in order of arrival.
 */
#include "Drive.h"

#include <QApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

QListView* ListView(const TListBox* list) {
    return qobject_cast<QListView*>(PeerWidget(list));
}

void ClickItem(TListBox* list, int index, Qt::KeyboardModifiers mods) {
    QTest::mouseClick(WindowOf(*list->ParentForm()), Qt::LeftButton, mods, ItemPoint(*list, index));
    Pump();
}

void DoubleClickItem(TListBox* list, int index) {
    QWindow* w = WindowOf(*list->ParentForm());
    // Taken once, before the first click, so both clicks aim at the same point even if the first
    // one changes the list.
    const QPoint at = ItemPoint(*list, index);
    QTest::mouseClick(w, Qt::LeftButton, {}, at);
    QTest::mouseDClick(w, Qt::LeftButton, {}, at);
    Pump();
}

void PressKey(TForm* form, Qt::Key key, Qt::KeyboardModifiers mods) {
    KeyTo(*form, key, mods);
    Pump();
}

void ClickButton(TButton* button) {
    ClickOn(*button);
    Pump();
}

void CloseWindow(TForm* form) {
    WindowOf(*form)->close();
    Pump();
}

void Pump() {
    // Handling one event can post another, so one pass may leave work behind. Three passes are a
    // fixed bound, not a wait for an empty queue.
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

int ExecuteWith(TChooselet& chooser, const std::function<void(TSelectForm&)>& act) {
    bool acted = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TSelectForm* form = chooser.FormInstance();
        if (acted || !form || !form->Visible() || !WindowOf(*form)->isExposed()) return;
        // Set before act runs, because act may process events itself and a tick arriving then must
        // not start it again.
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
    // If Execute returns within the 8000 ms, this local timer is destroyed with the scope and
    // never fires.
    reaper.start(8000);
    return chooser.Execute();
}

TEventLog::TEventLog(TChooselet& chooser) : FChooser(chooser) {
    chooser.SetOnClickItem(TClickItemEvent(this, &TEventLog::Click));
    chooser.SetOnDblClickItem(TDblClickItemEvent(this, &TEventLog::DblClick));
}

void TEventLog::Click(TObject* sender, int index, AnsiString text) {
    TSelectForm* f = FChooser.FormInstance();
    // Without a window f is null, and formVisible is then false.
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
// GoogleTest takes ownership of the environment. The constant exists so that the registration runs
// during static initialization, ahead of the tests.
const auto* kWindowSystem = testing::AddGlobalTestEnvironment(new WindowSystem);
} // namespace
