// A plain Qt program's window as the chooser's parent (qt/QtHost.h): its dialogs are transient
// for the window, block it during a run and come up centred over it, on the screen.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Print.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include "qt/QtHost.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A Qt program's window with one button, and a chooser that belongs to the window.
class QtHostTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window = std::make_unique<QWidget>();
        window->setWindowTitle("Qt host");
        button = new QPushButton("Pick", window.get());
        button->setGeometry(10, 10, 80, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        chooser = new TChooselet(chsl::qt::HostWindow(button));
        chooser->SetCaption("Hosted chooser");
        for (const char* item : {"one", "two", "three"})
            chooser->PickItems()->Add(item);
    }
    void ShowWindowAt(const QRect& geometry) {
        window->setGeometry(geometry);
        window->show();
        ASSERT_TRUE(WaitUntilUp(window.get()));
    }

    std::unique_ptr<QWidget> window;
    QPushButton* button = nullptr;
    TChooselet* chooser = nullptr;
    int clicks = 0;
};

QRect ScreenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}

// The dialog's outer frame as the form has it (the nominal frame round the client area).
QRect FrameOf(TSelectForm& f) {
    return {f.Left(), f.Top(), f.Width(), f.Height()};
}

TEST_F(QtHostTest, OneComponentPerWindowDestroyedWithItAndTheChooser) {
    THostWindow* host = chsl::qt::HostWindow(button);
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(chsl::qt::HostWindow(window.get()), host) << "the button's window's component";
    EXPECT_EQ(chooser->Owner(), host);
    EXPECT_EQ(chsl::qt::HostWindow(nullptr), nullptr);
    TGuarded<THostWindow> hostAlive(host);
    TGuarded<TChooselet> chooserAlive(chooser);
    window.reset();
    EXPECT_FALSE(hostAlive);
    EXPECT_FALSE(chooserAlive);
}

TEST_F(QtHostTest, DeletingTheComponentFirstLeavesTheWindowAlone) {
    delete chsl::qt::HostWindow(button);
    THostWindow* again = chsl::qt::HostWindow(button);
    ASSERT_NE(again, nullptr);
    window.reset(); // destroys only the new component
}

struct PlaceRow {
    const char* name;
    QRect host; // in screen coordinates; x or y -1: at that screen edge (right or bottom)
    bool clampedRight, clampedBottom, clampedLeft, clampedTop;
};
[[maybe_unused]] void PrintTo(const PlaceRow& r, std::ostream* os) {
    *os << r.name;
}

class QtHostPlacing : public QtHostTest, public testing::WithParamInterface<PlaceRow> {};

// Inside the run: transient for the host's window, application modal (a click on the host's
// button goes nowhere), a dialog window, and centred over the window unless that would leave
// the screen.
TEST_P(QtHostPlacing, ModalRunIsTheWindowsDialogCentredOverIt) {
    const PlaceRow& row = GetParam();
    const QRect screen = ScreenRect();
    QRect at = row.host;
    if (at.x() < 0) at.moveRight(screen.right());
    if (at.y() < 0) at.moveBottom(screen.bottom());
    ShowWindowAt(at);
    const QRect hostFrame = window->frameGeometry();

    const int result = ExecuteWith(*chooser, [&](TSelectForm& f) {
        QWidget* dialog = WidgetOf(&f);
        ASSERT_NE(dialog->windowHandle(), nullptr);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), window->windowHandle());
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(dialog->windowType(), Qt::Dialog);
        ClickOn(button);
        EXPECT_EQ(clicks, 0) << "the host's window took input during the run";

        const QRect frame = FrameOf(f);
        EXPECT_EQ(dialog->frameGeometry().topLeft(), frame.topLeft())
            << "the real window stands where the form says";
        EXPECT_TRUE(screen.contains(frame)) << "the dialog stays on the screen";
        if (row.clampedRight) {
            EXPECT_EQ(frame.right(), screen.right());
        }
        if (row.clampedBottom) {
            EXPECT_EQ(frame.bottom(), screen.bottom());
        }
        if (row.clampedLeft) {
            EXPECT_EQ(frame.left(), screen.left());
        }
        if (row.clampedTop) {
            EXPECT_EQ(frame.top(), screen.top());
        }
        const QPoint off = frame.center() - hostFrame.center();
        if (!row.clampedLeft && !row.clampedRight) {
            EXPECT_LE(std::abs(off.x()), 1);
        }
        if (!row.clampedTop && !row.clampedBottom) {
            EXPECT_LE(std::abs(off.y()), 1);
        }
        ClickOn(*f.cancelbtn);
    });
    EXPECT_EQ(result, mrCancel);
    ClickOn(button);
    EXPECT_EQ(clicks, 1) << "the host's window takes input again after the run";
}

INSTANTIATE_TEST_SUITE_P(
    QtHost, QtHostPlacing,
    testing::Values(PlaceRow{"Middle", QRect(300, 150, 420, 320), false, false, false, false},
                    PlaceRow{"SmallAtTheTopLeft", QRect(0, 0, 120, 90), false, false, true, true},
                    PlaceRow{"SmallAtTheBottomRight", QRect(-1, -1, 120, 90), true, true, false,
                             false}),
    [](const testing::TestParamInfo<PlaceRow>& i) { return i.param.name; });

// A window that is not shown stands over nothing: the dialog is centred on the screen and is
// transient for no window, as a chooser without a host window is.
TEST_F(QtHostTest, HiddenHostOrNoHostCentresOnTheScreen) {
    ShowWindowAt(QRect(20, 20, 200, 150));
    window->hide();
    TComponent plainOwner(nullptr);
    auto* plain = new TChooselet(&plainOwner);
    plain->PickItems()->Add("one");
    for (TChooselet* c : {chooser, plain}) {
        SCOPED_TRACE(c == plain ? "no host window" : "hidden host window");
        ExecuteWith(*c, [&](TSelectForm& f) {
            const QRect frame = FrameOf(f);
            const QPoint off = frame.center() - ScreenRect().center();
            EXPECT_LE(std::abs(off.x()), 1);
            EXPECT_LE(std::abs(off.y()), 1);
            EXPECT_EQ(WidgetOf(&f)->windowHandle()->transientParent(), nullptr);
            ClickOn(*f.cancelbtn);
        });
    }
}

// The modeless list is the window's (stay-on-top) dialog too, and its item events, here a
// lambda, name the host's component as Sender.
TEST_F(QtHostTest, ModelessListIsTransientAndReportsToALambda) {
    ShowWindowAt(QRect(200, 100, 400, 300));
    std::vector<AnsiString> picked;
    TObject* sender = nullptr;
    chooser->SetOnDblClickItem([&](TObject* s, int, AnsiString item) {
        sender = s;
        picked.push_back(item);
    });
    chooser->Show();
    TSelectForm& f = *chooser->FormInstance();
    ASSERT_TRUE(WaitUntilUp(f));
    QWidget* list = WidgetOf(&f);
    EXPECT_EQ(list->windowHandle()->transientParent(), window->windowHandle());
    EXPECT_TRUE(list->windowFlags() & Qt::WindowStaysOnTopHint);
    DoubleClickItem(*f.SelectList, 1);
    EXPECT_EQ(picked, (std::vector<AnsiString>{"two"}));
    EXPECT_EQ(sender, chsl::qt::HostWindow(button));
    chooser->Hide();
}

// The host's window destroyed during a run (by a timer, say) takes the chooser with it: the
// run ends as cancelled and nothing destroyed is touched.
TEST_F(QtHostTest, WindowDestroyedDuringARunEndsIt) {
    ShowWindowAt(QRect(200, 100, 400, 300));
    TGuarded<TChooselet> alive(chooser);
    const int result = ExecuteWith(*chooser, [&](TSelectForm&) { window.reset(); });
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(alive);
    Pump();
}

} // namespace
