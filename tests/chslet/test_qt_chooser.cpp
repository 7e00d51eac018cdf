// The one-call choosers for Qt programs (Chslet/qt/QtChooser.h) on the real windows with real
// input: what a call returns for each way its run ends, where the list starts, the options,
// several items, the dialog's place as the caller's window's dialog, and hosts that include
// the Qt-facing header beside names of their own or beside the classic headers.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Modal.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include "Chslet/qt/QtChooser.h"
#include "qt/QtHost.h"

#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

// The hosts of qt_chooser_alone.cpp, qt_chooser_then_classic.cpp, classic_then_qt_chooser.cpp
// and qualified_qt_chooser.cpp, each with its own includes.
QString AskWithTheHostsOwnNames(QWidget* parent, bool* ok);
QString AskByTheComponentAfterTheQtHeader(QWidget* parent);
QStringList AskSeveralAfterTheClassicHeader(QWidget* parent, bool* ok);
QString AskBothWaysWithQualifiedNames(QWidget* parent);

namespace {

using chsl::qt::ChooserOption;
using chsl::qt::ChooserOptions;
using Act = std::function<void(TSelectForm&)>;

// Given in this order; sorted: apple, Banana, Cherry, date.
const QStringList kFruit{"Cherry", "apple", "Banana", "date"};
const QStringList kSortedFruit{"apple", "Banana", "Cherry", "date"};

// The selection window of the modal run going on, or null.
TSelectForm* RunningChooser() {
    for (int i = Screen->FormCount() - 1; i >= 0; --i)
        if (auto* f = dynamic_cast<TSelectForm*>(Screen->Forms(i)); f && f->InModalRun()) return f;
    return nullptr;
}

// Makes `call`, which asks one chooser after another, and answers the n-th chooser with
// acts[n] once its window is up; a chooser that does not come up, or a run that does not end,
// fails the test.
void CallWith(const std::function<void()>& call, const std::vector<Act>& acts) {
    size_t next = 0;
    TGuarded<TSelectForm> answered;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        TSelectForm* f = RunningChooser();
        if (!f || f == answered.Get() || next == acts.size()) return;
        QWidget* w = WidgetOf(f);
        if (!w || !w->isVisible() || !WindowOf(w)->isExposed()) return;
        answered = f;
        poll.stop();
        acts[next++](*f);
        if (next < acts.size()) poll.start();
    });
    const Reaper reaper;
    poll.start();
    call();
    EXPECT_EQ(next, acts.size()) << "not every chooser came up";
}

// A Qt program's window with one button, shown.
class QtChooserTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ShowWindow();
    }
    void ShowWindow() {
        window = std::make_unique<QWidget>();
        window->setWindowTitle("Qt program");
        button = new QPushButton("Press", window.get());
        button->setGeometry(10, 10, 80, 30);
        QObject::connect(button, &QPushButton::clicked, [this] { ++clicks; });
        window->setGeometry(300, 150, 420, 320);
        window->show();
        ASSERT_TRUE(WaitUntilUp(window.get()));
    }

    // getItem on kFruit (unless other items are given) as a dialog of the window.
    QString GetItem(const Act& act, int current = 0, ChooserOptions options = {},
                    const QStringList& items = kFruit) {
        QString chosen;
        CallWith(
            [&] {
                chosen = chsl::qt::getItem(window.get(), "Fruit", "Pick a fruit:", items, current,
                                           &ok, options);
            },
            {act});
        return chosen;
    }
    QStringList GetItems(const Act& act, int current = 0, ChooserOptions options = {}) {
        QStringList chosen;
        CallWith(
            [&] {
                chosen = chsl::qt::getItems(window.get(), "Fruits", "Pick fruits:", kFruit, current,
                                            &ok, options);
            },
            {act});
        return chosen;
    }

    std::unique_ptr<QWidget> window;
    QPushButton* button = nullptr;
    int clicks = 0;
    bool ok = false;
};

// ---- the result of each way a run ends

struct EndRow {
    const char* name;
    Act end; // with item 2, "Banana", picked first where it matters
    bool ok;
    const char* result;
};
[[maybe_unused]] void PrintTo(const EndRow& r, std::ostream* os) {
    *os << r.name;
}

class QtChooserEnd : public QtChooserTest, public testing::WithParamInterface<EndRow> {};

// The chosen item with ok, or else the item at `current` without it, whatever was picked.
TEST_P(QtChooserEnd, ReturnsTheChosenItemOrTheCurrentOne) {
    const EndRow& row = GetParam();
    ok = !row.ok;
    const QString result = GetItem(row.end, 3);
    EXPECT_EQ(result, row.result);
    EXPECT_EQ(ok, row.ok);
}

void PickBanana(TSelectForm& f) {
    ClickItem(*f.SelectList, 2);
}

INSTANTIATE_TEST_SUITE_P(
    QtChooser, QtChooserEnd,
    testing::Values(EndRow{"OkButton",
                           [](TSelectForm& f) {
                               PickBanana(f);
                               ClickOn(*f.okbtn);
                           },
                           true, "Banana"},
                    EndRow{"EnterKey",
                           [](TSelectForm& f) {
                               PickBanana(f);
                               KeyTo(f, Qt::Key_Return);
                           },
                           true, "Banana"},
                    EndRow{"DoubleClick", [](TSelectForm& f) { DoubleClickItem(*f.SelectList, 2); },
                           true, "Banana"},
                    EndRow{"CancelButton",
                           [](TSelectForm& f) {
                               PickBanana(f);
                               ClickOn(*f.cancelbtn);
                           },
                           false, "date"},
                    EndRow{"EscapeKey",
                           [](TSelectForm& f) {
                               PickBanana(f);
                               KeyTo(f, Qt::Key_Escape);
                           },
                           false, "date"},
                    EndRow{"CloseBox",
                           [](TSelectForm& f) {
                               PickBanana(f);
                               CloseWindow(f);
                           },
                           false, "date"}),
    [](const testing::TestParamInfo<EndRow>& i) { return i.param.name; });

// ---- where the list starts, as given or sorted

struct StartRow {
    const char* name;
    int current;
    ChooserOptions options;
    int row;              // the current row shown
    const char* onEnter;  // what Enter at once returns
    const char* onEscape; // what Escape at once returns
};
[[maybe_unused]] void PrintTo(const StartRow& r, std::ostream* os) {
    *os << r.name;
}

class QtChooserStart : public QtChooserTest, public testing::WithParamInterface<StartRow> {};

TEST_P(QtChooserStart, TheListStartsOnTheCurrentItemWhereverItIsShown) {
    const StartRow& r = GetParam();
    const bool sorted = r.options.testFlag(ChooserOption::Sorted);
    const Act check = [&](TSelectForm& f) {
        EXPECT_EQ(RowsShown(View(f)), sorted ? kSortedFruit : kFruit);
        EXPECT_EQ(CurrentRow(View(f)), r.row);
    };
    EXPECT_EQ(GetItem(
                  [&](TSelectForm& f) {
                      check(f);
                      KeyTo(f, Qt::Key_Return);
                  },
                  r.current, r.options),
              r.onEnter);
    EXPECT_TRUE(ok);
    EXPECT_EQ(GetItem(
                  [&](TSelectForm& f) {
                      check(f);
                      KeyTo(f, Qt::Key_Escape);
                  },
                  r.current, r.options),
              r.onEscape);
    EXPECT_FALSE(ok);
}

INSTANTIATE_TEST_SUITE_P(
    QtChooser, QtChooserStart,
    testing::Values(
        StartRow{"AsGiven", 2, {}, 2, "Banana", "Banana"},
        StartRow{"SortedTheGivenFirstIsThird", 0, ChooserOption::Sorted, 2, "Cherry", "Cherry"},
        StartRow{"SortedTheGivenSecondIsFirst", 1, ChooserOption::Sorted, 0, "apple", "apple"},
        StartRow{"PastTheEndStartsOnTheFirst", 4, {}, 0, "Cherry", ""},
        StartRow{"NegativeStartsOnTheFirstShown", -1, ChooserOption::Sorted, 0, "apple", ""}),
    [](const testing::TestParamInfo<StartRow>& i) { return i.param.name; });

// ---- the options, the title and the label

TEST_F(QtChooserTest, FilterLineNarrowsAndANarrowingToNothingChoosesNothing) {
    GetItem([](TSelectForm& f) {
        EXPECT_EQ(f.filteredit, nullptr) << "a filter line only with the option";
        KeyTo(f, Qt::Key_Escape);
    });
    const QString banana = GetItem(
        [](TSelectForm& f) {
            ASSERT_NE(f.filteredit, nullptr);
            Type(f, "an");
            EXPECT_EQ(RowsShown(View(f)), QStringList{"Banana"});
            KeyTo(f, Qt::Key_Return);
        },
        0, ChooserOption::ShowFilter);
    EXPECT_EQ(banana, "Banana");
    EXPECT_TRUE(ok);

    const QString none = GetItem(
        [](TSelectForm& f) {
            Type(f, "zz");
            EXPECT_TRUE(RowsShown(View(f)).isEmpty());
            ClickOn(*f.okbtn);
        },
        3, ChooserOption::ShowFilter);
    EXPECT_EQ(none, "date") << "returned as on Cancel";
    EXPECT_FALSE(ok);
}

TEST_F(QtChooserTest, AnEmptyListChoosesNothing) {
    ok = true;
    EXPECT_EQ(GetItem([](TSelectForm& f) { ClickOn(*f.okbtn); }, 0, {}, {}), "");
    EXPECT_FALSE(ok);
}

// Dragging the size grip grows the window only when it is sizeable.
TEST_F(QtChooserTest, SizeableOptionLetsTheGripResize) {
    for (const bool sizeable : {false, true}) {
        SCOPED_TRACE(sizeable ? "Sizeable" : "fixed");
        GetItem(
            [&](TSelectForm& f) {
                const QSize before(f.Width(), f.Height());
                Drag(f, QPoint(f.ClientWidth(), f.ClientHeight()) - QPoint(4, 4), {{40, 30}});
                EXPECT_EQ(QSize(f.Width(), f.Height()),
                          before + (sizeable ? QSize(40, 30) : QSize(0, 0)));
                KeyTo(f, Qt::Key_Escape);
            },
            0, sizeable ? ChooserOptions(ChooserOption::Sizeable) : ChooserOptions());
    }
}

TEST_F(QtChooserTest, TitleIsTheWindowsAndTheLabelStandsAboveTheListAsWritten) {
    struct Row {
        const char* label;
        bool shown;
    };
    for (const Row& r :
         {Row{"Pick a fruit:", true}, Row{"Salt & pepper && more", true}, Row{"", false}}) {
        SCOPED_TRACE(r.label);
        CallWith([&] { chsl::qt::getItem(window.get(), "Fruit", r.label, kFruit); },
                 {[&](TSelectForm& f) {
                     EXPECT_EQ(WidgetOf(&f)->windowTitle(), "Fruit");
                     EXPECT_EQ(f.title->Visible(), r.shown);
                     if (r.shown) {
                         EXPECT_EQ(f.title->DisplayText(), r.label);
                     }
                     KeyTo(f, Qt::Key_Escape);
                 }});
    }
}

// Texts go to the chooser as UTF-8 and the result is the caller's own string.
TEST_F(QtChooserTest, TextsBeyondAsciiShowAndComeBack) {
    const QStringList items{QString::fromUtf8("Crème brûlée"), QString::fromUtf8("日本の桃"),
                            QString::fromUtf8("🍒 cerises")};
    const QString title = QString::fromUtf8("Dessert — choisir");
    QString chosen;
    CallWith([&] { chosen = chsl::qt::getItem(window.get(), title, title, items, 0, &ok); },
             {[&](TSelectForm& f) {
                 EXPECT_EQ(WidgetOf(&f)->windowTitle(), title);
                 EXPECT_EQ(RowsShown(View(f)), items);
                 ClickItem(*f.SelectList, 1);
                 ClickOn(*f.okbtn);
             }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, items[1]);
}

// ---- several items

TEST_F(QtChooserTest, SeveralItemsComeBackInTheOrderShown) {
    const QStringList chosen = GetItems(
        [](TSelectForm& f) {
            ClickItem(*f.SelectList, 3);
            ClickItem(*f.SelectList, 0, Qt::ControlModifier);
            ClickItem(*f.SelectList, 2, Qt::ControlModifier);
            ClickOn(*f.okbtn);
        },
        0, ChooserOption::Sorted);
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, (QStringList{"apple", "Cherry", "date"}));
}

TEST_F(QtChooserTest, SeveralItemsCancelledOrNoneSelected) {
    ok = true;
    EXPECT_TRUE(GetItems([](TSelectForm& f) {
                    ClickItem(*f.SelectList, 1);
                    ClickOn(*f.cancelbtn);
                }).isEmpty());
    EXPECT_FALSE(ok);

    const QStringList none = GetItems(
        [](TSelectForm& f) {
            EXPECT_EQ(CurrentRow(View(f)), 2);
            EXPECT_TRUE(SelectedRows(View(f)).empty()) << "nothing is selected at first";
            ClickOn(*f.okbtn);
        },
        2);
    EXPECT_TRUE(ok) << "choosing none is an answer";
    EXPECT_TRUE(none.isEmpty());
}

// A double-click picks that item into the selection and leaves the choosing to OK.
TEST_F(QtChooserTest, SeveralItemsDoubleClickDoesNotEndTheRun) {
    const QStringList chosen = GetItems([](TSelectForm& f) {
        DoubleClickItem(*f.SelectList, 1);
        EXPECT_EQ(f.ModalResult(), mrNone);
        ClickOn(*f.okbtn);
    });
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, QStringList{"apple"});
}

// ---- the caller's window

QRect ScreenRect() {
    return QGuiApplication::primaryScreen()->geometry();
}

// The dialog is the window's: transient for it, modal, centred over it; the window takes no
// input during the call and does again after it, and the call leaves no chooser behind.
TEST_F(QtChooserTest, DialogOfTheCallersWindowBlockingItDuringTheCall) {
    const QRect hostFrame = window->frameGeometry();
    GetItem([&](TSelectForm& f) {
        QWidget* dialog = WidgetOf(&f);
        EXPECT_EQ(dialog->windowHandle()->transientParent(), window->windowHandle());
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        EXPECT_EQ(dialog->windowType(), Qt::Dialog);
        const QPoint off =
            QRect(f.Left(), f.Top(), f.Width(), f.Height()).center() - hostFrame.center();
        EXPECT_LE(std::abs(off.x()), 1);
        EXPECT_LE(std::abs(off.y()), 1);
        ClickOn(button);
        EXPECT_EQ(clicks, 0) << "the caller's window took input during the call";
        KeyTo(f, Qt::Key_Escape);
    });
    ClickOn(button);
    EXPECT_EQ(clicks, 1) << "the caller's window takes input again after the call";
    EXPECT_EQ(chsl::qt::HostWindow(window.get())->ComponentCount(), 0) << "the chooser is gone";
}

TEST_F(QtChooserTest, WithoutAParentCentredOnTheScreenAndNothingLeft) {
    const int forms = Screen->FormCount();
    QString chosen;
    CallWith([&] { chosen = chsl::qt::getItem(nullptr, "Alone", QString(), kFruit, 0, &ok); },
             {[&](TSelectForm& f) {
                 const QPoint off = QRect(f.Left(), f.Top(), f.Width(), f.Height()).center() -
                                    ScreenRect().center();
                 EXPECT_LE(std::abs(off.x()), 1);
                 EXPECT_LE(std::abs(off.y()), 1);
                 EXPECT_EQ(WidgetOf(&f)->windowHandle()->transientParent(), nullptr);
                 KeyTo(f, Qt::Key_Return);
             }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, "Cherry");
    EXPECT_EQ(Screen->FormCount(), forms);
}

// Host code that runs during the call (a timer, say) destroys the window with the items' list,
// before or after OK in the same turn, or the chooser itself after OK: the call returns as
// cancelled, with the item at `current` as it was, and touches nothing destroyed.
TEST_F(QtChooserTest, WindowOrChooserDestroyedDuringTheCall) {
    struct Row {
        const char* name;
        bool afterOk, chooserOnly;
    };
    for (const Row& r : {Row{"window before OK", false, false}, Row{"window after OK", true, false},
                         Row{"chooser after OK", true, true}}) {
        SCOPED_TRACE(r.name);
        if (!window) ShowWindow();
        auto items = std::make_unique<QStringList>(kFruit);
        ok = true;
        QString chosen;
        CallWith(
            [&] { chosen = chsl::qt::getItem(window.get(), "Fruit", QString(), *items, 1, &ok); },
            {[&](TSelectForm& f) {
                ClickItem(*f.SelectList, 2);
                if (r.afterOk) ClickOn(*f.okbtn);
                items.reset();
                if (r.chooserOnly)
                    delete f.Chooser.Get();
                else
                    window.reset();
            }});
        EXPECT_FALSE(ok);
        EXPECT_EQ(chosen, "apple");
        Pump();
    }
}

// ---- hosts with their own includes

TEST_F(QtChooserTest, AHostsOwnApplicationBesideTheQtHeader) {
    QString chosen;
    CallWith([&] { chosen = AskWithTheHostsOwnNames(window.get(), &ok); }, {[](TSelectForm& f) {
                 EXPECT_EQ(WidgetOf(&f)->windowTitle(), "The host's own");
                 EXPECT_EQ(RowsShown(View(f)), (QStringList{"one", "three", "two"}));
                 KeyTo(f, Qt::Key_Return);
             }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, "two");
}

TEST_F(QtChooserTest, ClassicNamesWhenTheClassicHeaderComesAfterTheQtOne) {
    QString chosen;
    CallWith([&] { chosen = AskByTheComponentAfterTheQtHeader(window.get()); },
             {[](TSelectForm& f) {
                 EXPECT_EQ(WidgetOf(&f)->windowTitle(), "Component after the Qt header");
                 ClickItem(*f.SelectList, 2);
                 ClickOn(*f.okbtn);
             }});
    EXPECT_EQ(chosen, "three");
}

TEST_F(QtChooserTest, BothNamesWhenTheQtHeaderComesAfterTheClassicOne) {
    QStringList chosen;
    CallWith([&] { chosen = AskSeveralAfterTheClassicHeader(window.get(), &ok); },
             {[](TSelectForm& f) {
                 ClickItem(*f.SelectList, 0);
                 ClickItem(*f.SelectList, 2, Qt::ControlModifier);
                 KeyTo(f, Qt::Key_Return);
             }});
    EXPECT_TRUE(ok);
    EXPECT_EQ(chosen, (QStringList{"one", "three"}));
}

TEST_F(QtChooserTest, QualifiedNamesBesideAHostsOwnApplicationBothWays) {
    QString runs;
    const Act enter = [](TSelectForm& f) { KeyTo(f, Qt::Key_Return); };
    CallWith([&] { runs = AskBothWaysWithQualifiedNames(window.get()); }, {enter, enter});
    EXPECT_EQ(runs, "2 call");
}

} // namespace
