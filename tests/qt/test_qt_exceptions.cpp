// An exception in an event handler reaches the application's report, by default a real modal
// message box, and the program goes on.

#include "QtTestSupport.h"
#include "rtl/Format.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

namespace {

class ExceptionReport : public QtTest {};

TEST_F(ExceptionReport, AHandlersExceptionShowsTheStopBoxAndTheRunGoesOn) {
    TTestForm form(nullptr);
    form.onOk = [] { throw EStringListError(Format(SysMsg::ListIndexError, {-1})); };
    QString text, title;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QTimer watcher; // finds the box while its own loop runs, reads it and presses Enter
    QObject::connect(&watcher, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        watcher.stop();
        text = box->text();
        title = box->windowTitle();
        icon = box->icon();
        EXPECT_TRUE(QTest::qWaitForWindowActive(box->windowHandle()));
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
    });
    const int result = RunModal(form, [&] {
        watcher.start(10);
        ClickOn(*form.okbtn); // returns once the box is closed
    });
    EXPECT_EQ(text, QStringLiteral("List index out of bounds (-1)"));
    EXPECT_EQ(title, QString::fromStdString(Application->Title()));
    EXPECT_EQ(title, QStringLiteral("test_qt"));
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_EQ(result, mrOk); // the click had set the result before the handler failed
    EXPECT_EQ(form.events, (std::vector<std::string>{"ok"}));
}

TEST_F(ExceptionReport, OnExceptionReplacesTheBox) {
    struct TCatcher : TObject {
        std::vector<std::string> seen;
        void Caught(TObject*, const std::exception& e) { seen.push_back(e.what()); }
    } catcher;
    Application->OnException = TExceptionEvent(&catcher, &TCatcher::Caught);
    TTestForm form(nullptr);
    form.onOk = [] { throw EInvalidOperation("handler failed"); };
    const int result = RunModal(form, [&] {
        ClickOn(*form.okbtn);
        EXPECT_EQ(QApplication::activeModalWidget(), WidgetOf(&form));
    });
    Application->OnException = {};
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(catcher.seen, (std::vector<std::string>{"handler failed"}));
}

} // namespace
