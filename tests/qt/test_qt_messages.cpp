// Qt's own messages in a program that keeps them off standard error: its notes are dropped,
// its fatal errors still show, and CHSL_QT_MESSAGES brings the notes back. Each case is a
// program of its own (a child process), as the handler is the process's.

#include "qt/QtWidgetset.h"

#include <QtGlobal>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

using testing::HasSubstr;
using testing::Not;

void QtNotesThenOwnLine() {
    QuietQtMessages();
    qDebug("a Qt debug note");
    qWarning("a Qt warning");
    qCritical("a Qt complaint");
    std::fputs("the program's own line\n", stderr);
    std::exit(0);
}

TEST(QtMessages, QtsNotesAreDropped) {
    EXPECT_EXIT(
        {
            unsetenv("CHSL_QT_MESSAGES");
            QtNotesThenOwnLine();
        },
        testing::ExitedWithCode(0),
        testing::AllOf(Not(HasSubstr("a Qt")), HasSubstr("the program's own line")));
}

TEST(QtMessages, TheSwitchShowsThem) {
    EXPECT_EXIT(
        {
            setenv("CHSL_QT_MESSAGES", "1", 1);
            QtNotesThenOwnLine();
        },
        testing::ExitedWithCode(0),
        testing::AllOf(HasSubstr("a Qt warning"), HasSubstr("a Qt complaint")));
}

TEST(QtMessages, AFatalErrorStillShows) {
    EXPECT_DEATH(
        {
            unsetenv("CHSL_QT_MESSAGES");
            QuietQtMessages();
            qFatal("a fatal Qt error");
        },
        "a fatal Qt error");
}

} // namespace
