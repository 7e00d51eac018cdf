// Running the chooser with real input: modal results, item events, the modeless window.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include "rtl/Exceptions.h"

#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <functional>
#include <utility>

#include <gtest/gtest.h>

namespace {

// The chooser of most tests, with four items.
struct Host : ChooserHost {
    // The items carry the values 1000, 1001 and so on in the order given, so a test can tell from
    // the value which item of PickItems a result came from, even after sorting.
    explicit Host(const std::vector<AnsiString>& items = {"Volvo", "Audi", "BMW", "Opel"})
        : ChooserHost(items) {}
};

// One way to end a modal run. The function must really end it, since the run goes on until
// something does.
struct EndRow {
    const char* name;
    std::function<void(TSelectForm&)> end;
    int result;
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const EndRow& r, std::ostream* os) {
    *os << r.name;
}

class ModalEnd : public testing::TestWithParam<EndRow> {};

// Every way of ending the run gives its result, and the results are captured either way.
TEST_P(ModalEnd, ResultAndCapturedChoice) {
    Host h;
    // The function passed in acts on the window while Execute is running; the result comes back
    // once the run is over.
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        ClickItem(*f.SelectList, 2); // "BMW", data 1002
        GetParam().end(f);
    });
    EXPECT_EQ(result, GetParam().result);
    // The choice is captured even for the rows that end in mrCancel. Callers must look at the
    // result to know whether it was accepted.
    EXPECT_EQ(h.chooser->ItemIndex(), 2);
    // SelectedText refers to the text inside PickItems, so it is good only as long as the list
    // keeps that text in place. SelectedItem below gives a string.
    EXPECT_EQ(h.chooser->SelectedText(), "BMW");
    EXPECT_EQ(h.chooser->SelectedText().data(), h.chooser->PickItems()->StringView(2).data())
        << "the item's text where the list held it, not a copy";
    EXPECT_EQ(h.chooser->SelectedItem(), "BMW");
    EXPECT_EQ(h.chooser->ItemData(), 1002);
    // After the run the chooser is idle again: no window, a build count of 0, and an owner that
    // holds the chooser alone.
    EXPECT_EQ(h.chooser->FormInstance(), nullptr);
    EXPECT_EQ(h.chooser->BuildCount(), 0);
    EXPECT_EQ(h.owner.ComponentCount(), 1) << "the window is destroyed";
}

// Enter and Escape are sent to the window, not to a button, and act as OK and Cancel. The close
// box counts as Cancel.
INSTANTIATE_TEST_SUITE_P(
    Table, ModalEnd,
    testing::Values(EndRow{"OkButton", [](TSelectForm& f) { ClickOn(*f.okbtn); }, mrOk},
                    EndRow{"CancelButton", [](TSelectForm& f) { ClickOn(*f.cancelbtn); }, mrCancel},
                    EndRow{"EnterKey", [](TSelectForm& f) { KeyTo(f, Qt::Key_Return); }, mrOk},
                    EndRow{"EscapeKey", [](TSelectForm& f) { KeyTo(f, Qt::Key_Escape); }, mrCancel},
                    EndRow{"CloseBox", [](TSelectForm& f) { CloseWindow(f); }, mrCancel}),
    [](const testing::TestParamInfo<EndRow>& i) { return i.param.name; });

// AcceptDblClick alone decides whether a double-click ends the run. The handler is called in
// either case, and having one does not stop the accepting.
TEST(Modal, DoubleClickWithAndWithoutAcceptAndHandler) {
    struct Row {
        const char* name;
        bool accept, handler;
        int result;
    };
    for (const Row& row :
         {Row{"AcceptNoHandler", true, false, mrOk}, Row{"AcceptWithHandler", true, true, mrOk},
          Row{"HandlerOnly", false, true, mrCancel}}) {
        SCOPED_TRACE(row.name);
        Host h;
        h.chooser->SetAcceptDblClick(row.accept);
        TEventLog log(*h.chooser);
        // The log has attached itself to both events, so the rows without a handler take the
        // double-click one off again.
        if (!row.handler) h.chooser->SetOnDblClickItem({});
        const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
            DoubleClickItem(*f.SelectList, 1);
            // A double-click that did not end the run leaves it to the Cancel button.
            if (f.ModalResult() == mrNone) ClickOn(*f.cancelbtn);
        });
        EXPECT_EQ(result, row.result);
        // The log also records clicks under another kind, so the double-clicks are picked out
        // before they are counted.
        std::vector<TEventLog::Event> dbl;
        for (const auto& e : log.events)
            if (e.kind == 'd') dbl.push_back(e);
        // This stops the row on a wrong count, before dbl[0] is read from a list that may be
        // empty.
        ASSERT_EQ(dbl.size(), row.handler ? 1u : 0u);
        if (row.handler) {
            EXPECT_EQ(dbl[0].sender, &h.owner) << "Sender is the chooser's owner";
            EXPECT_EQ(dbl[0].index, 1);
            EXPECT_EQ(dbl[0].text, "Audi");
            EXPECT_TRUE(dbl[0].formVisible) << "the handler runs before the run ends";
        }
        // The double-clicked item is the choice in all three rows, including the one that the
        // Cancel button ends.
        EXPECT_EQ(h.chooser->SelectedItem(), "Audi");
    }
}

TEST(Modal, ArrowKeysRaiseClickItemAndTheBuildRaisesNothing) {
    Host h;
    TEventLog log(*h.chooser);
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        EXPECT_TRUE(log.events.empty()) << "the build's initial selection raises nothing";
        // The build leaves the first item current, so the keys go 0 to 1, 1 to 2 and back to 1,
        // which makes three events. Escape ends the run without adding one.
        KeyTo(f, Qt::Key_Down);
        KeyTo(f, Qt::Key_Down);
        KeyTo(f, Qt::Key_Up);
        KeyTo(f, Qt::Key_Escape);
    });
    ASSERT_EQ(log.events.size(), 3u);
    const std::pair<int, const char*> want[] = {{1, "Audi"}, {2, "BMW"}, {1, "Audi"}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(log.events[i].kind, 'c');
        EXPECT_EQ(log.events[i].index, want[i].first);
        EXPECT_EQ(log.events[i].text, want[i].second);
        EXPECT_EQ(log.events[i].sender, &h.owner);
    }
}

TEST(Modal, MultiSelectionIsCapturedInDisplayOrder) {
    Host h;
    h.chooser->SetMultiSel(true);
    h.chooser->SetSort(true); // Audi, BMW, Opel, Volvo
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        // The items are clicked in the order BMW, Volvo, Audi, which differs from the display
        // order, so results kept in click order would fail below.
        ClickItem(*f.SelectList, 1);                      // BMW
        ClickItem(*f.SelectList, 3, Qt::ControlModifier); // and Volvo
        ClickItem(*f.SelectList, 0, Qt::ControlModifier); // and Audi, which gets the focus
        ClickOn(*f.okbtn);
    });
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(),
              (std::vector<AnsiString>{"Audi", "BMW", "Volvo"}));
    EXPECT_EQ(h.chooser->SelectedItems()->Data(0), 1001) << "each keeps its value from PickItems";
    EXPECT_EQ(h.chooser->SelectedItems()->Data(2), 1000);
    // The index counts in the sorted list as shown: Audi is 0 here although it is item 1 of
    // PickItems.
    EXPECT_EQ(h.chooser->ItemIndex(), 0);

    // The second run starts from Audi, and two Shift+Down steps extend the selection over BMW to
    // Opel. Volvo is missing from the result, so neither the old selection nor the old results are
    // carried over.
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        KeyTo(f, Qt::Key_Down, Qt::ShiftModifier);
        KeyTo(f, Qt::Key_Down, Qt::ShiftModifier);
        KeyTo(f, Qt::Key_Return);
    });
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(),
              (std::vector<AnsiString>{"Audi", "BMW", "Opel"}));
}

// One selected item is the choice even when the current item is another: Ctrl+click takes the
// selection off the item it makes current, Ctrl+Down moves the current item alone.
TEST(Modal, OneSelectedItemThatIsNotTheCurrentOneIsTheChoice) {
    // Both ways lead to the same state, Audi selected and Opel current, once by mouse and once by
    // keyboard.
    const std::pair<const char*, std::function<void(TSelectForm&)>> ways[] = {
        {"CtrlClickedTwice",
         [](TSelectForm& f) {
             ClickItem(*f.SelectList, 3, Qt::ControlModifier); // Opel too
             ClickItem(*f.SelectList, 3, Qt::ControlModifier); // and not any more
         }},
        {"CtrlDown",
         [](TSelectForm& f) {
             // With Ctrl held, the two steps take the current item from 1 to 3 and leave the
             // selection on Audi.
             KeyTo(f, Qt::Key_Down, Qt::ControlModifier);
             KeyTo(f, Qt::Key_Down, Qt::ControlModifier);
         }},
    };
    for (const auto& [name, moveOn] : ways) {
        SCOPED_TRACE(name);
        Host h; // Volvo, Audi, BMW, Opel
        h.chooser->SetMultiSel(true);
        ExecuteWith(*h.chooser, [&](TSelectForm& f) {
            ClickItem(*f.SelectList, 1); // Audi
            moveOn(f);
            // Confirms the starting point: if Opel were selected as well, the checks after the run
            // would be testing another case.
            EXPECT_EQ(f.SelectList->SelCount(), 1);
            ClickOn(*f.okbtn);
        });
        // The two kinds of result part here. SelectedItems follows the selection and holds Audi,
        // while ItemIndex and SelectedItem follow the current item, Opel at 3.
        EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (std::vector<AnsiString>{"Audi"}));
        EXPECT_EQ(h.chooser->SelectedItems()->Data(0), 1001);
        EXPECT_EQ(h.chooser->ItemIndex(), 3);
        EXPECT_EQ(h.chooser->SelectedItem(), "Opel");
    }
}

TEST(Modal, EmptyListLeavesTheEarlierResults) {
    // The empty vector has to be passed explicitly, because a plain Host brings its four default
    // items.
    Host h(std::vector<AnsiString>{});
    h.chooser->SetMultiSel(true);
    // Stands for the results of an earlier run. With no item to capture, the new run must leave
    // this list as it is, even though OK ends it.
    h.chooser->SelectedItems()->Add("earlier");
    EXPECT_EQ(ExecuteWith(*h.chooser, [](TSelectForm& f) { ClickOn(*f.okbtn); }), mrOk);
    EXPECT_EQ(h.chooser->ItemIndex(), -1);
    EXPECT_EQ(h.chooser->SelectedItem(), "");
    EXPECT_EQ(h.chooser->ItemData(), 0);
    EXPECT_EQ(h.chooser->SelectedItems()->Texts(), (std::vector<AnsiString>{"earlier"}));
}

TEST(Modal, SecondRunStartsWhereTheFirstEnded) {
    Host h;
    // The first run ends with Cancel on purpose: its index is kept all the same and becomes the
    // start of the next run.
    ExecuteWith(*h.chooser, [](TSelectForm& f) {
        ClickItem(*f.SelectList, 3);
        ClickOn(*f.cancelbtn);
    });
    // -2 is not an index the list reports, not even for no selection, so it would show that the
    // function below did not run.
    int startedOn = -2;
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        startedOn = f.SelectList->ItemIndex();
        ClickOn(*f.okbtn);
    });
    EXPECT_EQ(startedOn, 3);
    EXPECT_EQ(h.chooser->SelectedItem(), "Opel");
}

TEST(Modal, HiddenButtonsAnswerNeitherEnterNorEscape) {
    Host h;
    h.chooser->SetButtonPosition(bpNone);
    bool stillOpen = false;
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        KeyTo(f, Qt::Key_Return);
        KeyTo(f, Qt::Key_Escape);
        // This has to be looked at during the run, because the window no longer exists once
        // Execute has returned.
        stillOpen = f.Visible() && h.chooser->FormInstance() == &f;
        // With the buttons hidden and both keys without effect, the close box is what ends this
        // run.
        CloseWindow(f);
    });
    EXPECT_TRUE(stillOpen);
    EXPECT_EQ(result, mrCancel);
}

// The child process reports through its exit code: 0 for mrCancel, otherwise 10 plus the result,
// so that a wrong result can be read from the failure message.
TEST(Modal, TerminateEndsTheRunAsCancel) {
    // Terminate stays in force for the program, so this runs in its own process.
    EXPECT_EXIT(
        {
            Host h;
            const int r = ExecuteWith(*h.chooser, [](TSelectForm&) { Application->Terminate(); });
            std::exit(r == mrCancel ? 0 : 10 + r);
        },
        testing::ExitedWithCode(0), "");
}

// ---- the modeless window

TEST(Modeless, ShowTwiceGivesOneWindowAndPropertyChangesWaitForTheNextBuild) {
    Host h;
    h.chooser->Show();
    TSelectForm* first = h.chooser->FormInstance();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->Visible());
    EXPECT_EQ(first->FormStyle(), fsStayOnTop);
    // Added while the window is up. The window keeps the four items it was built with, and Saab
    // appears as the fifth only after Hide and a new Show.
    h.chooser->PickItems()->Add("Saab");
    h.chooser->Show();
    EXPECT_EQ(h.chooser->FormInstance(), first);
    EXPECT_EQ(first->SelectList->Items()->Count(), 4);
    // The owner holds the chooser and its window, so a second window from the second Show would
    // make this 3.
    EXPECT_EQ(h.owner.ComponentCount(), 2);
    // Hide destroys the window, which is why the next Show builds a new one from the present
    // properties.
    h.chooser->Hide();
    EXPECT_EQ(h.chooser->FormInstance(), nullptr);
    EXPECT_EQ(h.owner.ComponentCount(), 1);
    h.chooser->Hide(); // nothing built: nothing happens
    h.chooser->Show();
    EXPECT_EQ(h.chooser->FormInstance()->SelectList->Items()->Count(), 5);
    h.chooser->Hide();
}

TEST(Modeless, CloseBoxHidesAndShowBringsBackTheSameWindow) {
    Host h;
    h.chooser->Show();
    TSelectForm* f = h.chooser->FormInstance();
    Pump();
    ClickItem(*f->SelectList, 2);
    // Unlike Hide, the close box only makes the window invisible. The build count stays 1 and the
    // pointer f stays good.
    CloseWindow(*f);
    EXPECT_FALSE(f->Visible());
    EXPECT_EQ(h.chooser->BuildCount(), 1);
    h.chooser->Show();
    EXPECT_EQ(h.chooser->FormInstance(), f);
    EXPECT_TRUE(f->Visible());
    // The selection is still there because the list box itself survived; nothing was captured into
    // the chooser and given back.
    EXPECT_EQ(f->SelectList->ItemIndex(), 2);
    h.chooser->Hide();
}

TEST(Modeless, ButtonsAndAcceptedDoubleClickDoNotCloseIt) {
    Host h;
    h.chooser->SetAcceptDblClick(true);
    TEventLog log(*h.chooser);
    h.chooser->Show();
    TSelectForm* f = h.chooser->FormInstance();
    Pump();
    // In a modeless window there is no run for the buttons to end, so neither OK nor Cancel has an
    // effect on it.
    ClickOn(*f->okbtn);
    ClickOn(*f->cancelbtn);
    DoubleClickItem(*f->SelectList, 0);
    DoubleClickItem(*f->SelectList, 0);
    EXPECT_TRUE(f->Visible());
    int doubles = 0;
    for (const auto& e : log.events)
        doubles += e.kind == 'd';
    // Both double-clicks reach the handler. Had the first one closed the window, the second would
    // be missing.
    EXPECT_EQ(doubles, 2);
    EXPECT_EQ(h.chooser->ItemIndex(), -1) << "a modeless window captures no results";
    EXPECT_EQ(h.chooser->SelectedItem(), "");
    h.chooser->Hide();
}

TEST(Modeless, ExecuteOnTheVisibleWindowFailsAndLeavesTheChooserIdle) {
    Host h;
    h.chooser->Show();
    // The exception is caught by hand because its message is checked as well as its type.
    try {
        h.chooser->Execute();
        FAIL() << "Execute ran a visible window";
    } catch (const EInvalidOperation& e) {
        EXPECT_EQ(e.Message(), "Cannot make a visible window modal");
    }
    // The refused Execute also takes the visible window down, so a caller that catches the
    // exception finds nothing left of the earlier Show.
    EXPECT_EQ(h.chooser->FormInstance(), nullptr);
    EXPECT_EQ(h.chooser->BuildCount(), 0);
    EXPECT_EQ(h.owner.ComponentCount(), 1);
    EXPECT_EQ(h.chooser->ItemIndex(), -1);
}

TEST(Modeless, ExecuteOnTheHiddenWindowRunsThatWindow) {
    Host h;
    h.chooser->Show();
    TSelectForm* f = h.chooser->FormInstance();
    Pump();
    // This click is kept by the list box alone, since a modeless window captures no results.
    ClickItem(*f->SelectList, 3);
    CloseWindow(*f);
    TSelectForm* ran = nullptr;
    int startedOn = -2;
    EXPECT_EQ(ExecuteWith(*h.chooser,
                          [&](TSelectForm& g) {
                              ran = &g;
                              startedOn = g.SelectList->ItemIndex();
                              ClickOn(*g.okbtn);
                          }),
              mrOk);
    // The window is destroyed by now, so f and ran may be compared but no longer used.
    EXPECT_EQ(ran, f);
    // The run starts on the item clicked before the window was closed, which shows that Execute
    // took over the hidden window with its state and did not build a new one.
    EXPECT_EQ(startedOn, 3);
    EXPECT_EQ(h.chooser->SelectedItem(), "Opel");
    EXPECT_EQ(h.chooser->FormInstance(), nullptr);
    // The run has already destroyed the window, so this Hide finds nothing built.
    h.chooser->Hide();
}

TEST(Modeless, OtherWindowsTakeNoInputDuringAModalRun) {
    Host h;
    TChooselet* other = new TChooselet(&h.owner);
    other->PickItems()->Add("one");
    other->PickItems()->Add("two");
    TEventLog log(*other);
    other->Show();
    TSelectForm* modeless = other->FormInstance();
    Pump();
    // While this run is modal, real clicks are sent to the other chooser's window, and none of
    // them may reach its list.
    ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        ClickItem(*modeless->SelectList, 1);
        DoubleClickItem(*modeless->SelectList, 1);
        ClickOn(*f.cancelbtn);
    });
    EXPECT_TRUE(log.events.empty());
    // The same click again after the run. Without this check, an empty log could just as well mean
    // that the clicks had missed the list.
    ClickItem(*modeless->SelectList, 1);
    EXPECT_EQ(log.events.size(), 1u) << "it works again once the run has ended";
    other->Hide();
}

// ---- mended faults

TEST(Faults, DoubleClickInAnEmptyListRaisesNothingAndReportsNothing) {
    Host h(std::vector<AnsiString>{});
    h.chooser->SetAcceptDblClick(true);
    TEventLog log(*h.chooser);
    bool boxShown = false;
    const int result = ExecuteWith(*h.chooser, [&](TSelectForm& f) {
        // The timer is started before the double-click because a message box would hold up the
        // code after it. The timer would still fire inside the box's own event loop, note the box
        // and close it, so the test could not hang.
        QTimer::singleShot(200, [&] { // an error box would be up by now
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                boxShown = true;
                box->accept();
            }
        });
        // There is no item to aim at, so the click goes to a point of the list's viewport, mapped
        // to the coordinates of the window that receives it.
        QWidget* view = ListView(f.SelectList)->viewport();
        QTest::mouseDClick(view->window()->windowHandle(), Qt::LeftButton, {},
                           view->mapTo(view->window(), QPoint(20, 20)));
        // Waits longer than the timer's 200 ms, so the look for a box happens before the run is
        // left.
        QTest::qWait(300);
    });
    // AcceptDblClick ends the run even with no item under the mouse; only the item event is left
    // out.
    EXPECT_EQ(result, mrOk);
    EXPECT_FALSE(boxShown);
    EXPECT_TRUE(log.events.empty());
}

TEST(Faults, DestroyedChooserGetsNoEventsFromItsWindow) {
    TComponent owner(nullptr);
    auto* chooser = new TChooselet(&owner);
    chooser->PickItems()->Add("a");
    chooser->PickItems()->Add("b");
    int calls = 0;
    // Both events take the same arguments, so one method can count them together, and any call at
    // all makes the final check fail.
    struct Counter : TObject {
        int* n;
        void Hit(TObject*, int, AnsiString) { ++*n; }
    } counter;
    counter.n = &calls;
    chooser->SetOnDblClickItem(TDblClickItemEvent(&counter, &Counter::Hit));
    chooser->SetOnClickItem(TClickItemEvent(&counter, &Counter::Hit));
    chooser->Show();
    TSelectForm* f = chooser->FormInstance();
    Pump();
    delete chooser; // without Hide: the window stays with the owner
    // The window's link to its chooser turns null when the chooser is destroyed, so the window can
    // tell that there is nobody left to report to.
    EXPECT_EQ(f->Chooser.Get(), nullptr);
    // The window still takes input, and f is still good because the owner holds it. The clicks
    // must neither call the handlers nor touch the destroyed chooser.
    ClickItem(*f->SelectList, 1);
    DoubleClickItem(*f->SelectList, 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(owner.ComponentCount(), 1) << "the owner destroys the window with itself";
}

TEST(Faults, OwnerDestroysTheWindowBeforeTheChooser) {
    // Created on the heap so that the test decides when the owner is destroyed, while the window
    // is still showing.
    auto* owner = new TComponent(nullptr);
    auto* chooser = new TChooselet(owner);
    chooser->Show();
    Pump();
    // The guard turns null when the chooser is destroyed, which lets the test ask about it without
    // reading freed memory.
    TGuarded<TChooselet> watch(chooser);
    delete owner; // window first (created last), then the chooser: nothing dangles
    EXPECT_FALSE(watch);
}

TEST(Faults, PointerItemDataComesBackWhole) {
    Host h(std::vector<AnsiString>{});
    static int anchor;
    h.chooser->PickItems()->AddObject("p", reinterpret_cast<TObject*>(&anchor));
    // The single item is already current when the run starts, so OK captures it without a click.
    ExecuteWith(*h.chooser, [](TSelectForm& f) { ClickOn(*f.okbtn); });
    // The value must come back at full pointer width; cut down to 32 bits it would no longer match
    // the address on a 64-bit system.
    EXPECT_EQ(h.chooser->ItemData(), reinterpret_cast<TItemData>(&anchor));
}

} // namespace
