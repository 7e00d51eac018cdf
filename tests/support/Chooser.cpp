/*
 * Drives a chooser through its real window and records the item events it raises. A test builds a
 * host, then either shows the form modelessly or runs it modally through ExecuteWith, and in both
 * cases reaches the widgets through the form instance. Input goes in as key presses, and the log
 * keeps what the handlers received, in order of arrival.
 */
#include "support/Chooser.h"

#include "support/Modal.h"
#include "support/Windows.h"

#include <QtTest/QTest>

#include <gtest/gtest.h>

ChooserHost::ChooserHost(const std::vector<AnsiString>& items) {
    owner.SetName("HostForm");
    for (size_t i = 0; i < items.size(); ++i)
        chooser->PickItems()->AddData(items[i], TItemData(1000 + i));
}

TSelectForm& ChooserHost::Build() {
    chooser->BuildForm();
    return *chooser->FormInstance();
}

TSelectForm& ChooserHost::Shown() {
    chooser->Show();
    TSelectForm& f = *chooser->FormInstance();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(WindowOf(f)));
    Pump();
    return f;
}

QAbstractItemView* View(TSelectForm& f) {
    return ChooserList(WidgetOf(&f));
}

QLineEdit* FilterLine(TSelectForm& f) {
    return qobject_cast<QLineEdit*>(WidgetOf(f.filteredit));
}

void Type(TForm& form, const char* text) {
    // Keys go out back to back and events are pumped once after the last, so an empty text only
    // pumps.
    for (const char* c = text; *c; ++c)
        QTest::keyClick(WindowOf(form), *c);
    Pump();
}

int ExecuteWith(TChooselet& chooser, const std::function<void(TSelectForm&)>& act) {
    int result = mrNone;
    // The form is looked up inside the lambda, when it is called, not before Execute has started.
    WithModalWindow([&chooser] { return WidgetOf(chooser.FormInstance()); },
                    [&] { result = chooser.Execute(); },
                    [&](QWidget*) { act(*chooser.FormInstance()); });
    return result;
}

QAbstractItemView* ChooserList(QWidget* window) {
    return window ? window->findChild<QAbstractItemView*>("SelectList") : nullptr;
}

TEventLog::TEventLog(TChooselet& chooser) : FChooser(chooser) {
    chooser.SetOnClickItem(TClickItemEvent(this, &TEventLog::Click));
    chooser.SetOnDblClickItem(TDblClickItemEvent(this, &TEventLog::DblClick));
}

void TEventLog::Click(TObject* sender, int index, AnsiString text) {
    TSelectForm* f = FChooser.FormInstance();
    // A null form instance is recorded as not visible.
    events.push_back({'c', sender, index, text, f && f->Visible()});
}

void TEventLog::DblClick(TObject* sender, int index, AnsiString text) {
    TSelectForm* f = FChooser.FormInstance();
    events.push_back({'d', sender, index, text, f && f->Visible()});
}
