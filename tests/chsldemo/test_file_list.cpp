// Collecting file names: "Show selection" puts up the modeless, always-on-top file list, whose
// double-clicked names are appended to ListBox1; "Hide selection" destroys it, its close box
// only hides it.
#include "DemoTest.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest/QTest>

#include <set>

namespace {

// Drives the file list through the main form's buttons: Show clicks Button2 and waits for the
// window, Hide clicks Button3, and Collected reads what double-clicks have put into ListBox1.
// SetUp only fills the directory; each test calls ShowForm itself, since the names are read when
// the form is created and some tests list another directory. The tests follow the window through
// showing, hiding, closing and a modal run, and use QPointer where it matters whether a window is
// still the same one.
class FileList : public DemoTest {
protected:
    // The files must exist before a test calls ShowForm, because files added later would not be in
    // the list.
    void SetUp() override {
        DemoTest::SetUp();
        for (const char* name : {"alpha.txt", "beta.txt", "gamma.txt"})
            dir.File(name);
    }

    // Clicks "Show selection" and returns the file list once it is up.
    QWidget* Show() {
        // Finds the window by its caption, whether the click made a new one or brought back a
        // hidden one.
        ClickOn(*form->Button2);
        QWidget* list = ShownTopLevel("Select file");
        EXPECT_TRUE(WaitUntilUp(list));
        return list;
    }
    void Hide() {
        // The events are handled before returning, so callers can count the windows at once.
        ClickOn(*form->Button3);
        Pump();
    }

    // The lines of ListBox1, and that the main form's list shows the same (a newline in a name
    // as its picture, U+240A).
    std::vector<std::string> Collected() const {
        std::vector<std::string> lines;
        for (int i = 0; i < form->ListBox1->Items()->Count(); ++i)
            lines.push_back(form->ListBox1->Items()->Strings(i));
        auto* view = dynamic_cast<QAbstractItemView*>(WidgetOf(form->ListBox1));
        QStringList expected;
        // The length is passed so that the whole name is converted. Bytes that are not UTF-8
        // become U+FFFD, just as the view is expected to show them.
        for (const std::string& s : lines)
            expected << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()))
                            .replace(QLatin1Char('\n'), QChar(0x240A));
        EXPECT_EQ(RowsShown(view), expected);
        return lines;
    }

    // The list is unsorted and follows the file system's order, so a row is looked up by name and
    // never assumed. A missing name fails the test and gives -1.
    int Row(QWidget* window, const char* name) const {
        const int row = RowsShown(ChooserList(window)).indexOf(name);
        EXPECT_GE(row, 0) << name;
        return row;
    }

    TempDir dir;
};

TEST_F(FileList, ShowPutsUpTheSizeableToolWindowOverTheUsableMainForm) {
    ShowForm(dir.Path());
    QWidget* window = Show();
    ASSERT_NE(window, nullptr);
    // The tool window's frame takes 8 x 24, so 200 - 8 = 192 and 270 - 24 = 246. Its height
    // differs from the 27 of an ordinary window.
    EXPECT_EQ(window->size(), QSize(192, 246)); // 200 x 270 outer, in the tool window's frame
    EXPECT_EQ(window->minimumSize(), QSize(192, 246)); // larger, never smaller
    EXPECT_GT(window->maximumWidth(), 192);
    EXPECT_GT(window->maximumHeight(), 246);
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::Tool));
    EXPECT_TRUE(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_EQ(window->windowModality(), Qt::NonModal);
    auto* title = window->findChild<QLabel*>("title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(title->text(), "Double click to select");
    // This chooser is stored without buttons. The loop holds whether the window has hidden buttons
    // or none at all.
    for (QPushButton* b : window->findChildren<QPushButton*>())
        EXPECT_FALSE(b->isVisible()) << b->text().toStdString();
    QAbstractItemView* list = ChooserList(window);
    ASSERT_NE(list, nullptr);
    // Compared with the chooser's own items, since the order in which the directory was read is
    // not known beforehand.
    QStringList offered;
    for (int i = 0; i < form->Chooselet2->PickItems()->Count(); ++i)
        offered << QString::fromStdString(form->Chooselet2->PickItems()->Strings(i));
    EXPECT_EQ(RowsShown(list), offered); // unsorted: as listed
    // Keeps the comparison above from passing with two empty lists.
    EXPECT_EQ(offered.size(), 3);
    // The list fills the window below the title.
    EXPECT_GT(list->y(), title->y());
    // In a window 246 high the list must reach below 222, and in one 192 wide to the right of 168.
    EXPECT_GT(list->geometry().bottom(), window->height() - 24);
    EXPECT_GT(list->geometry().right(), window->width() - 24);

    // The main form still takes input while it is up.
    ClickOn(*form->Button3);
    Pump();
    EXPECT_TRUE(TopLevels("Select file").empty());
}

TEST_F(FileList, DoubleClicksAppendTheNamesInOrderRepeatsIncluded) {
    ShowForm(dir.Path());
    QWidget* window = Show();
    // "beta.txt" comes twice, so a list box that dropped duplicates would fail, and so would one
    // that sorted its lines.
    for (const char* name : {"beta.txt", "alpha.txt", "beta.txt", "gamma.txt"})
        DoubleClickRow(ChooserList(window), Row(window, name));
    EXPECT_EQ(Collected(),
              (std::vector<std::string>{"beta.txt", "alpha.txt", "beta.txt", "gamma.txt"}));
    EXPECT_TRUE(window->isVisible()); // the list stays open
    EXPECT_TRUE(errors.messages.empty());
}

TEST_F(FileList, AClickAloneCollectsNothing) {
    ShowForm(dir.Path());
    QWidget* window = Show();
    // Selecting a row must not count as choosing it; only the double-click is bound to a handler.
    ClickRow(ChooserList(window), Row(window, "gamma.txt"));
    EXPECT_TRUE(Collected().empty());
}

TEST_F(FileList, NamesReachTheListBoxByteForByte) {
    TempDir odd;
    // The names hold bytes that are not valid UTF-8, quotes, a newline, and blanks at both ends.
    // Any conversion to text and back, or any trimming, would change one of them.
    const std::string names[] = {"caf\xE9\xFF.txt", "it's a \"file\"\nwith two lines",
                                 " lead and trail "};
    for (const std::string& n : names)
        odd.File(n);
    ShowForm(odd.Path());
    QWidget* window = Show();
    const TStrings& offered = *form->Chooselet2->PickItems();
    // The rows clicked below exist only if all three files are offered.
    ASSERT_EQ(offered.Count(), 3);
    std::vector<std::string> expected;
    for (int row = 0; row < offered.Count(); ++row) {
        // A row number is used because the first name cannot be found by its text: the list shows
        // replacement marks for its bad bytes.
        DoubleClickRow(ChooserList(window), row); // unsorted: row i shows entry i
        expected.push_back(offered.Strings(row));
    }
    const std::vector<std::string> got = Collected();
    EXPECT_EQ(got, expected);
    // The comparison above uses what the chooser offers; this one goes back to the names given to
    // the file system. Sets are used because the order is the file system's.
    EXPECT_EQ(std::set<std::string>(got.begin(), got.end()),
              std::set<std::string>(std::begin(names), std::end(names)));
    // What cannot be shown is shown with replacement marks.
    EXPECT_TRUE(RowsShown(ChooserList(window))
                    .contains(QString::fromUtf8("caf\xEF\xBF\xBD\xEF\xBF\xBD.txt")));
}

TEST_F(FileList, ShowTwiceGivesOneWindow) {
    ShowForm(dir.Path());
    // QPointer turns null when its widget is destroyed. A plain pointer could compare equal to a
    // new window made at the same address.
    const QPointer<QWidget> first = Show();
    QWidget* second = Show();
    ASSERT_FALSE(first.isNull()) << "the first window was destroyed";
    EXPECT_EQ(first, second);
    EXPECT_EQ(TopLevels("Select file").size(), 1u);
}

TEST_F(FileList, HideDestroysItAndHideAgainIsHarmless) {
    ShowForm(dir.Path());
    Show();
    Hide();
    EXPECT_TRUE(TopLevels("Select file").empty());
    // The chooser's pointer has to go with the window, or the next Show would use a destroyed one.
    EXPECT_EQ(form->Chooselet2->FormInstance(), nullptr);
    // This time there is no window to destroy, and the click must do nothing and report nothing.
    Hide();
    EXPECT_TRUE(TopLevels("Select file").empty());
    EXPECT_TRUE(errors.messages.empty());
    // And it comes back as a new window.
    EXPECT_NE(Show(), nullptr);
}

TEST_F(FileList, HideBeforeAnyShowIsHarmless) {
    ShowForm(dir.Path());
    Hide();
    EXPECT_TRUE(TopLevels("Select file").empty());
    EXPECT_TRUE(errors.messages.empty());
    // The button must not affect the main form itself.
    EXPECT_TRUE(WidgetOf(form.get())->isVisible());
}

TEST_F(FileList, CloseBoxOnlyHidesItAndShowBringsBackTheSameWindowAsLeft) {
    ShowForm(dir.Path());
    const QPointer<QWidget> window = Show();
    // Leaves a selection that a newly built window would not have.
    ClickRow(ChooserList(window), Row(window, "gamma.txt"));
    // Larger than the minimum of 192 x 246, so the size is allowed and differs from the one the
    // window starts with.
    WindowOf(window)->resize(260, 300); // as the window manager does when the user drags the frame
    Pump();
    CloseWindow(window);
    ASSERT_EQ(TopLevels("Select file"), std::vector<QWidget*>{window}); // hidden, not destroyed
    EXPECT_FALSE(window->isVisible());

    QWidget* again = Show();
    ASSERT_FALSE(window.isNull()) << "the window was destroyed";
    EXPECT_EQ(again, window);
    EXPECT_EQ(CurrentRow(ChooserList(window)), Row(window, "gamma.txt"));
    EXPECT_EQ(window->size(), QSize(260, 300));
    // The window must still pass double-clicks on to the form after being hidden and shown.
    DoubleClickRow(ChooserList(window), Row(window, "alpha.txt"));
    EXPECT_EQ(Collected(), std::vector<std::string>{"alpha.txt"});
}

TEST_F(FileList, TakesNoInputWhileTheCarDialogIsOpen) {
    ShowForm(dir.Path());
    QWidget* window = Show();
    // Remembered so that any movement of the selection during the modal run shows up.
    const int before = CurrentRow(ChooserList(window));
    WithModalWindow(
        "Select your car", [this] { ClickOn(*form->Button1); },
        [&](QWidget* dialog) {
            // Tries a double-click, a click and a key, since each could reach the window on its
            // own. It has to stay visible but ignore them all.
            DoubleClickRow(ChooserList(window), Row(window, "beta.txt"));
            ClickRow(ChooserList(window), Row(window, "gamma.txt"));
            KeyTo(window, Qt::Key_Down);
            EXPECT_TRUE(Collected().empty());
            EXPECT_EQ(CurrentRow(ChooserList(window)), before);
            EXPECT_TRUE(window->isVisible());
            KeyTo(dialog, Qt::Key_Escape);
        });
    // Waits until the window is ready again, then shows that the block ended with the dialog.
    ASSERT_TRUE(WaitUntilUp(window));
    DoubleClickRow(ChooserList(window), Row(window, "beta.txt"));
    EXPECT_EQ(Collected(), std::vector<std::string>{"beta.txt"});
}

// A harmless double-click in the empty list neither collects anything nor reports an error.
TEST_F(FileList, WithTheDirectoryMissingItShowsTheTitleOverAnEmptyList) {
    // The path is never created.
    ShowForm(dir / "missing");
    QWidget* window = Show();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->findChild<QLabel*>("title")->text(), "Double click to select");
    QAbstractItemView* list = ChooserList(window);
    EXPECT_EQ(list->model()->rowCount(), 0);
    // There is no row to aim at, so the click goes to the middle of the empty view, mapped to the
    // coordinates of the window that receives it.
    QTest::mouseDClick(WindowOf(window), Qt::LeftButton, {},
                       list->viewport()->mapTo(window, list->viewport()->rect().center()));
    EXPECT_TRUE(Collected().empty());
    EXPECT_TRUE(errors.messages.empty());
    EXPECT_TRUE(window->isVisible());
}

} // namespace
