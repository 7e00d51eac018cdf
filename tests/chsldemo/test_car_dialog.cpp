// Choosing a car: "Select your car" opens the modal car dialog; a confirmed choice is shown
// right of "Selected car : ", a cancelled one changes nothing, and the next run starts on the
// item that was selected when the dialog closed.
#include "DemoTest.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

// Runs the modal car dialog through the real widgets and checks what reaches Label3 of the main
// form. Choose clicks Button1 and hands the open dialog and its list to a lambda, which does the
// user's part and closes the dialog; the test then reads the result through Shown. A parameterised
// test runs the same check over a table of ways to end the dialog. The chooser keeps the selected
// item from one run to the next, so tests that call Choose several times depend on the order of
// the calls.
const QStringList kCarsSorted = {"Audi",    "Audi TT",     "Bentley",     "BMW",  "Chrysler",
                                 "Ferrari", "Lamborghini", "Mercedes",    "Opel", "Peugoet",
                                 "Porsche", "Renault",     "Rolls Royce", "TVR",  "Volvo",
                                 "VW",      "Wiesmann"};

class CarDialog : public DemoTest {
protected:
    // The form has to exist before Choose can click on it. The directory is empty because these
    // tests need only the cars, which come with the form.
    void SetUp() override {
        DemoTest::SetUp();
        ShowForm(dir.Path());
    }

    // Clicks "Select your car" on the main form; act runs inside the dialog's modal run.
    void Choose(const std::function<void(QWidget* dialog, QAbstractItemView* list)>& act) {
        // The click opens the dialog and the second lambda works inside its modal run, so every
        // act passed in here ends by closing the dialog itself. The list is looked up anew each
        // time, as no dialog outlives its run.
        WithModalWindow(
            "Select your car", [this] { ClickOn(*form->Button1); },
            [&](QWidget* dialog) { act(dialog, ChooserList(dialog)); });
        Pump();
    }

    // What the user reads right of "Selected car : ".
    QString Shown() const { return qobject_cast<QLabel*>(WidgetOf(form->Label3))->text(); }

    // A member, so it exists before SetUp lists it and is still there when TearDown destroys the
    // form.
    TempDir dir;
};

// The row depends on the sorted order, so tests name a car instead of a number. An unknown car
// fails the test by name and gives -1.
int Row(QAbstractItemView* list, const QString& car) {
    const int row = RowsShown(list).indexOf(car);
    EXPECT_GE(row, 0) << car.toStdString();
    return row;
}

// Looks up by object name, not by caption; nullptr if the dialog has no such button.
QPushButton* Button(QWidget* dialog, const char* name) {
    return dialog->findChild<QPushButton*>(name);
}

TEST_F(CarDialog, IsTheSortedCarListWithYesAndCancelModalOverTheMainForm) {
    Choose([](QWidget* dialog, QAbstractItemView* list) {
        // The stored size includes the frame: 280 - 8 = 272 wide and 270 - 27 = 243 high remain
        // for the client area.
        EXPECT_EQ(dialog->size(), QSize(272, 243)); // 280 x 270 outer
        // Equal limits mean that the user cannot resize the dialog.
        EXPECT_EQ(dialog->minimumSize(), dialog->maximumSize());
        EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);
        // Qt::Tool shares bits with Qt::Dialog, but testFlag wants all of them set, so an ordinary
        // dialog passes here.
        EXPECT_FALSE(dialog->windowFlags().testFlag(Qt::Tool));
        auto* title = dialog->findChild<QLabel*>("title");
        ASSERT_NE(title, nullptr);
        // The chooser is stored with its title shown but empty, so the label is there without text
        // and the list still starts below it.
        EXPECT_TRUE(title->isVisible());
        EXPECT_EQ(title->text(), "");
        ASSERT_NE(list, nullptr);
        EXPECT_GT(list->y(), title->y());
        // The order ignores case: "Bentley" stands before "BMW" and "Volvo" before "VW". Comparing
        // bytes would swap both pairs, as capitals sort before small letters.
        EXPECT_EQ(RowsShown(list), kCarsSorted);
        EXPECT_EQ(CurrentRow(list), 0); // the first time: the first of the sorted list
        QPushButton* yes = Button(dialog, "okbtn");
        QPushButton* cancel = Button(dialog, "cancelbtn");
        ASSERT_TRUE(yes && cancel);
        EXPECT_EQ(yes->text(), "Yes");
        EXPECT_EQ(cancel->text(), "Cancel");
        EXPECT_TRUE(yes->isVisible() && cancel->isVisible());
        EXPECT_LT(yes->geometry().right(), cancel->geometry().left()); // "Yes" left of "Cancel"
        EXPECT_EQ(yes->y(), cancel->y());
        EXPECT_GT(yes->y(), list->geometry().bottom());              // at the bottom
        // Less than 16 pixels from the edge: in a dialog 272 wide the button's right side lies
        // beyond 256.
        EXPECT_GT(cancel->geometry().right(), dialog->width() - 16); // at the right
        KeyTo(dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(TopLevels("Select your car").empty()) << "each run's dialog is destroyed";
    // The chooser must also let go of its pointer, or it would refer to a destroyed dialog.
    EXPECT_EQ(form->Chooselet1->FormInstance(), nullptr);
}

// One way to end a run; end gets the row at which car is shown.
struct EndCase {
    const char* proves;
    const char* car; // the item selected as the run ends
    std::function<void(QWidget* dialog, QAbstractItemView* list, int row)> end;
    // True if car must appear on the form, false if the earlier choice must stay.
    bool confirms;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of EndCase.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const EndCase& c, std::ostream* os) {
    *os << c.proves;
}

// CarDialog is already a fixture, so only the parameter interface is added.
class CarDialogEnds : public CarDialog, public ::testing::WithParamInterface<EndCase> {};

// A first run confirms "Bentley"; the second ends as the case says.
TEST_P(CarDialogEnds, ShowsOnlyAConfirmedChoice) {
    const EndCase& c = GetParam();
    // The label must hold something first. Were it still empty, a cancel that wrongly cleared it
    // would go unnoticed.
    Choose([](QWidget* dialog, QAbstractItemView* list) {
        ClickRow(list, Row(list, "Bentley"));
        KeyTo(dialog, Qt::Key_Return);
    });
    ASSERT_EQ(Shown(), "Bentley");

    Choose(
        [&](QWidget* dialog, QAbstractItemView* list) { c.end(dialog, list, Row(list, c.car)); });
    const QString want = c.confirms ? c.car : "Bentley";
    EXPECT_EQ(Shown(), want);
    EXPECT_EQ(form->Label3->Caption(), want.toStdString());
    QWidget* label = WidgetOf(form->Label3);
    EXPECT_EQ(label->width(), QFontMetrics(label->font()).horizontalAdvance(want)); // grew to fit
    // The label grows to the right only; its corner stays where the form's description put it.
    EXPECT_EQ(label->pos(), QPoint(80, 80));
    EXPECT_TRUE(TopLevels("Select your car").empty());
    EXPECT_TRUE(errors.messages.empty());
}

// The last argument turns proves into the end of the test's name, so each must be unique and made
// of letters and digits only.
INSTANTIATE_TEST_SUITE_P(Table, CarDialogEnds,
                         ::testing::Values(EndCase{"YesButton", "Ferrari",
                                                   [](QWidget* d, QAbstractItemView* l, int row) {
                                                       ClickRow(l, row);
                                                       ClickOn(Button(d, "okbtn"));
                                                   },
                                                   true},
                                           EndCase{"EnterKey", "Opel",
                                                   [](QWidget* d, QAbstractItemView* l, int row) {
                                                       ClickRow(l, row);
                                                       KeyTo(d, Qt::Key_Return);
                                                   },
                                                   true},
                                           EndCase{"DoubleClickOnAName", "Volvo",
                                                   [](QWidget*, QAbstractItemView* l, int row) {
                                                       // No button or key follows: the double-click alone
                                                       // has to select and confirm, which the stored
                                                       // AcceptDblClick allows.
                                                       DoubleClickRow(l, row);
                                                   },
                                                   true},
                                           EndCase{"CancelButton", "Porsche",
                                                   [](QWidget* d, QAbstractItemView* l, int row) {
                                                       // Selects another car before cancelling, to show
                                                       // that a selection by itself does not reach the
                                                       // form.
                                                       ClickRow(l, row);
                                                       ClickOn(Button(d, "cancelbtn"));
                                                   },
                                                   false},
                                           EndCase{"EscKey", "Porsche",
                                                   [](QWidget* d, QAbstractItemView* l, int row) {
                                                       ClickRow(l, row);
                                                       KeyTo(d, Qt::Key_Escape);
                                                   },
                                                   false},
                                           EndCase{"CloseBox", "Porsche",
                                                   [](QWidget* d, QAbstractItemView* l, int row) {
                                                       ClickRow(l, row);
                                                       CloseWindow(d);
                                                   },
                                                   false}),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST_F(CarDialog, TheNextRunStartsOnTheItemSelectedWhenTheLastOneClosed) {
    Choose([](QWidget* dialog, QAbstractItemView* list) {
        // Sorted and stored positions differ: "Porsche" is row 10 here but item 8 as stored, and
        // row 8 shows "Opel". Mixing up the two would start the next run on the wrong car.
        ClickRow(list, Row(list, "Porsche"));
        KeyTo(dialog, Qt::Key_Escape); // cancelled: remembered all the same
    });
    EXPECT_EQ(Shown(), "");
    Choose([](QWidget* dialog, QAbstractItemView* list) {
        EXPECT_EQ(CurrentRow(list), Row(list, "Porsche"));
        ClickRow(list, Row(list, "TVR"));
        ClickOn(Button(dialog, "okbtn"));
    });
    EXPECT_EQ(Shown(), "TVR");
    Choose([](QWidget* dialog, QAbstractItemView* list) {
        EXPECT_EQ(CurrentRow(list), Row(list, "TVR"));
        EXPECT_EQ(RowsShown(list), kCarsSorted); // a fresh dialog with the whole list again
        // Enter without a click confirms the row the dialog started on.
        KeyTo(dialog, Qt::Key_Return);
    });
    EXPECT_EQ(Shown(), "TVR");
}

TEST_F(CarDialog, TheMainFormTakesNoInputMeanwhile) {
    Choose([this](QWidget* dialog, QAbstractItemView*) {
        ClickOn(*form->Button2); // would show the file list
        ClickOn(*form->Button1); // would open a second car dialog
        Pump();
        EXPECT_TRUE(TopLevels("Select file").empty());
        // The one window is the dialog already running.
        EXPECT_EQ(TopLevels("Select your car").size(), 1u);
        KeyTo(dialog, Qt::Key_Escape);
    });
    // Checked again after the run, in case the blocked click was only delayed.
    EXPECT_TRUE(TopLevels("Select file").empty());
}

} // namespace
