// An exception in an event handler reaches the application's report, by default a real modal
// message box, and the program goes on.

#include "support/ExceptionLog.h"
#include "support/Input.h"
#include "support/Modal.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include "rtl/Format.h"
#include <QtTest/QTest>

#include <QApplication>
#include <QMessageBox>

namespace {

class ExceptionReport : public WindowTest {};

TEST_F(ExceptionReport, AHandlersExceptionShowsTheStopBoxAndTheRunGoesOn) {
    TTestForm form(nullptr);
    form.onOk = [] { throw EStringListError(Format(SysMsg::ListIndexError, {-1})); };
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    const auto box = [] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); };
    const int result = RunModal(form, [&] {
        WithModalWindow(
            box, [&] { ClickOn(*form.okbtn); }, // returns once the box is closed
            [&](QWidget* shown) {
                text = box()->text();
                title = shown->windowTitle();
                icon = box()->icon();
                KeyTo(shown, Qt::Key_Return);
            });
    });
    EXPECT_EQ(text, QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(title, QString::fromStdString(Application->Title()));
    EXPECT_EQ(title, QStringLiteral("test_qt"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(result, mrOk); // the click had set the result before the handler failed
    EXPECT_EQ(form.events, (std::vector<std::string>{"ok"}));
}

TEST_F(ExceptionReport, OnExceptionReplacesTheBox) {
    ExceptionLog log;
    TTestForm form(nullptr);
    form.onOk = [] { throw EInvalidOperation("handler failed"); };
    const int result = RunModal(form, [&] {
        ClickOn(*form.okbtn);
        EXPECT_EQ(QApplication::activeModalWidget(), WidgetOf(&form));
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(log.messages, (std::vector<std::string>{"handler failed"}));
}

} // namespace
