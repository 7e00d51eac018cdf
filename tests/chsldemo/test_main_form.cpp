// The main form as its description builds it: the form, its controls in creation order with
// their captions and geometry on the real widgets, and the two choosers' stored settings.
#include "DemoTest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

// Compares the freshly built main form with tables of expected values, on two levels: the
// properties of the form's components and the Qt widgets that show them. SetUp shows the form over
// an empty directory and finds its window, which the tests then search for child widgets by
// component name. kControls gives the components in creation order, and the Settings values
// describe the two choosers. Only the Tab test sends input; the others just read state.
class MainForm : public DemoTest {
protected:
    void SetUp() override {
        DemoTest::SetUp();
        ShowForm(dir.Path()); // an empty directory: the file list stays as stored
        window = ShownTopLevel("TChooselet demo");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use window
        // without checking it.
        ASSERT_NE(window, nullptr);
    }
    TempDir dir;
    // Belongs to the form and goes with it in TearDown, so it must not be deleted here.
    QWidget* window = nullptr;
};

TEST_F(MainForm, FormFromItsDescription) {
    TForm1& f = *form;
    EXPECT_EQ(f.Name(), "Form1");
    EXPECT_EQ(f.ClassName(), "TForm1");
    EXPECT_EQ(f.Caption(), "TChooselet demo");
    // TRect holds edges, not a size: the right edge is 279 + 249 = 528 and the bottom 125 + 328 =
    // 453.
    EXPECT_EQ(f.BoundsRect(), (TRect{279, 125, 279 + 249, 125 + 328}));
    EXPECT_EQ(f.BorderStyle(), bsSizeable);
    EXPECT_EQ(f.Position(), poDesigned);
    EXPECT_EQ(f.FormStyle(), fsNormal);
    EXPECT_EQ(f.Font()->Charset(), DEFAULT_CHARSET);
    EXPECT_EQ(f.Font()->Color(), clWindowText);
    // A negative height measures the characters without the leading above them: 11 pixels at 96
    // per inch are about 8 points.
    EXPECT_EQ(f.Font()->Height(), -11);
    EXPECT_EQ(f.Font()->Name(), "MS Sans Serif");
    EXPECT_EQ(f.Font()->Style(), TFontStyles{});
    EXPECT_EQ(f.PixelsPerInch(), 96);
    EXPECT_EQ(f.TextHeight(), 13);
    // An event knows its handler's name and the object it is called on; both must be right for
    // FormCreate to run on this form.
    EXPECT_EQ(f.OnCreate.MethodName(), "FormCreate");
    EXPECT_EQ(f.OnCreate.Data(), &f);

    // The real window: the client area inside the nominal sizeable frame, at Left and Top,
    // with the title, sizeable, with system menu, minimise and maximise buttons.
    EXPECT_EQ(window->size(), QSize(249 - 8, 328 - 27));
    // The outer corner, frame included, stands at Left and Top, while the size above is that of
    // the client area alone.
    EXPECT_EQ(window->frameGeometry().topLeft(), QPoint(279, 125));
    // Different limits mean that the user can resize the window.
    EXPECT_NE(window->minimumSize(), window->maximumSize());
    const Qt::WindowFlags flags = window->windowFlags();
    for (Qt::WindowType hint : {Qt::WindowSystemMenuHint, Qt::WindowMinimizeButtonHint,
                                Qt::WindowMaximizeButtonHint, Qt::WindowCloseButtonHint})
        EXPECT_TRUE(flags.testFlag(hint)) << std::hex << hint;
    EXPECT_FALSE(flags.testFlag(Qt::WindowStaysOnTopHint));
}

// What one component must look like, as its property values and on its widget. Fields that do not
// apply to a component hold 0, -1 or nullptr.
struct ControlRow {
    const char* name;
    const char* className;
    int left, top, width, height; // width -1: the label's own text width
    const char* shown;            // the text the user sees
    int tabOrder;                 // -1: not a windowed control
    // Checked for buttons only.
    const char* onClick;
};

// In the order in which the description creates them.
const ControlRow kControls[] = {
    {"Label1", "TLabel", 8, 8, -1, 13, "Simple project showing how fast and easy", -1, nullptr},
    {"Label2", "TLabel", 8, 24, -1, 13, "TChooselet is with just 2 lines of code.", -1, nullptr},
    {"Label3", "TLabel", 80, 80, -1, 13, "", -1, nullptr},
    {"Label4", "TLabel", 8, 80, -1, 13, "Selected car : ", -1, nullptr},
    {"Label5", "TLabel", 10, 138, -1, 13, "TChooselet with sizing grip & stayontop active", -1,
     nullptr},
    {"Button1", "TButton", 8, 48, 129, 25, "Select your car", 0, "Button1Click"},
    {"ListBox1", "TListBox", 8, 192, 225, 97, nullptr, 1, nullptr},
    {"Button2", "TButton", 8, 160, 89, 25, "Show selection", 2, "Button2Click"},
    {"Button3", "TButton", 144, 160, 89, 25, "Hide selection", 3, "Button3Click"},
    {"Chooselet1", "TChooselet", 0, 0, 0, 0, nullptr, -1, nullptr},
    {"Chooselet2", "TChooselet", 0, 0, 0, 0, nullptr, -1, nullptr},
};

TEST_F(MainForm, ExactlyItsComponentsInCreationOrderBoundToTheirFields) {
    TForm1& f = *form;
    // Stops here if the counts differ, since the loop uses the same index for the components and
    // the table.
    ASSERT_EQ(f.ComponentCount(), static_cast<int>(std::size(kControls)));
    for (int i = 0; i < f.ComponentCount(); ++i) {
        EXPECT_EQ(f.Components(i)->Name(), kControls[i].name) << i;
        EXPECT_EQ(f.Components(i)->ClassName(), kControls[i].className) << kControls[i].name;
    }
    // Set against the names one by one: a field bound to the wrong component of the same class
    // would still compile and be non-null.
    const std::pair<const char*, TComponent*> fields[] = {
        {"Chooselet1", f.Chooselet1}, {"Label1", f.Label1},   {"Label2", f.Label2},
        {"Button1", f.Button1},       {"Label3", f.Label3},   {"Label4", f.Label4},
        {"ListBox1", f.ListBox1},     {"Button2", f.Button2}, {"Button3", f.Button3},
        {"Chooselet2", f.Chooselet2}, {"Label5", f.Label5}};
    for (const auto& [name, field] : fields) {
        EXPECT_NE(field, nullptr) << name;
        EXPECT_EQ(field, f.FindComponent(name)) << name;
    }
}

TEST_F(MainForm, ControlsShowTheirCaptionsWhereTheDescriptionPutsThem) {
    TForm1& f = *form;
    for (const ControlRow& row : kControls) {
        SCOPED_TRACE(row.name);
        // Null for the choosers, which are components but not controls.
        auto* control = dynamic_cast<TControl*>(f.FindComponent(row.name));
        if (!control) continue; // the choosers have no window on the form
        // The widgets carry the component's name as their object name.
        QWidget* w = window->findChild<QWidget*>(row.name);
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        int width = row.width;
        // Labels have -1 in the table because their width depends on the font in use, so it is
        // measured here with the widget's own font.
        if (auto* label = qobject_cast<QLabel*>(w)) {
            EXPECT_EQ(label->text(), QString::fromUtf8(row.shown));
            // Sized to its text; an empty caption still measures a blank.
            width = QFontMetrics(label->font()).horizontalAdvance(*row.shown ? row.shown : " ");
            EXPECT_GT(width, 0);
        } else if (auto* button = qobject_cast<QPushButton*>(w)) {
            EXPECT_EQ(button->text(), QString::fromUtf8(row.shown));
        }
        EXPECT_EQ(control->BoundsRect(),
                  (TRect{row.left, row.top, row.left + width, row.top + row.height}));
        // The same place in two notations: Button1 is TRect 8, 48, 137, 73 by its edges, but QRect
        // 8, 48, 129, 25 by corner and size.
        EXPECT_EQ(w->geometry(), QRect(row.left, row.top, width, row.height));
        // Labels have no tab order, so their -1 is not compared.
        if (auto* wc = dynamic_cast<TWinControl*>(control)) {
            EXPECT_EQ(wc->TabOrder(), row.tabOrder);
        }
        if (auto* b = dynamic_cast<TButton*>(control)) {
            EXPECT_EQ(b->OnClick.MethodName(), row.onClick);
            EXPECT_EQ(b->OnClick.Data(), &f);
        }
    }
}

// What the user reads is neither cut off by the form's edge nor covered by the label beside it:
// the car name stands right of "Selected car : ".
TEST_F(MainForm, LabelsFitInsideTheFormAndClearOfEachOther) {
    // Label3 is left out, as it is empty until a car is chosen.
    for (TLabel* label : {form->Label1, form->Label2, form->Label4, form->Label5})
        EXPECT_LE(label->Left() + label->Width(), window->width())
            << label->Name() << " is cut off";
    // Label4 starts at 8 and Label3 at 80, so the text may be at most 72 pixels wide.
    EXPECT_LE(form->Label4->Left() + form->Label4->Width(), form->Label3->Left())
        << "\"" << form->Label4->Caption() << "\" runs under the car name";
}

TEST_F(MainForm, Label5ShowsOneAmpersand) {
    // In a caption a single "&" marks the shortcut letter and "&&" stands for a plain one. The
    // property keeps both characters, while the displayed text and the widget have one.
    EXPECT_EQ(form->Label5->Caption(), "TChooselet with sizing grip && stayontop active");
    EXPECT_EQ(form->Label5->DisplayText(), "TChooselet with sizing grip & stayontop active");
    EXPECT_EQ(qobject_cast<QLabel*>(WidgetOf(form->Label5))->text(),
              "TChooselet with sizing grip & stayontop active");
}

TEST_F(MainForm, TheListBoxStartsEmpty) {
    EXPECT_EQ(form->ListBox1->Items()->Count(), 0);
    EXPECT_EQ(form->ListBox1->ItemHeight(), 13);
    // The widget is checked as well as the items, since a row could be shown that ListBox1 does
    // not hold.
    auto* view = window->findChild<QAbstractItemView*>("ListBox1");
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->model()->rowCount(), 0);
}

TEST_F(MainForm, TabWalksButton1ListBox1Button2Button3) {
    // Follows the tab order 0 to 3 and ends with Button1 again, to show that Tab wraps round. The
    // labels in between take no focus.
    const char* order[] = {"Button1", "ListBox1", "Button2", "Button3", "Button1"};
    // Before any key is sent, the focus must already be on the first control in tab order.
    EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>(order[0]));
    for (size_t i = 1; i < std::size(order); ++i) {
        KeyTo(window, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), window->findChild<QWidget*>(order[i])) << order[i];
    }
}

// ---- the choosers

const std::vector<AnsiString> kCarsAsStored = {
    "BMW",         "Audi",        "Mercedes", "Volvo", "Renault", "Chrysler",
    "Ferrari",     "Lamborghini", "Porsche",  "VW",    "Peugoet", "Opel",
    "Rolls Royce", "Bentley",     "Wiesmann", "TVR",   "Audi TT"};

// A chooser's stored properties in one value. Both SettingsOf and the tests fill it by position,
// so a field added or moved here must be added or moved there too; two neighbours of the same type
// could be swapped without an error from the compiler.
struct Settings {
    AnsiString caption, title;
    bool multiSel, acceptDblClick, sort, showTitle;
    TButtonPosition buttons;
    int width, height, topPosition, leftPosition;
    TDialogPosition position;
    AnsiString cancelCaption, okCaption;
    bool sizeable, toolWindow;
    const char* onDblClickItem; // nullptr: none
    int designLeft, designTop;
};

Settings SettingsOf(const TChooselet& c) {
    return {c.Caption(),
            c.Title(),
            c.MultiSel(),
            c.AcceptDblClick(),
            c.Sort(),
            c.ShowTitle(),
            c.ButtonPosition(),
            c.Width(),
            c.Height(),
            c.TopPosition(),
            c.LeftPosition(),
            c.DialogPosition(),
            c.CancelCaption(),
            c.OkCaption(),
            c.Sizeable(),
            c.ToolWindow(),
            c.OnDblClickItem() ? c.OnDblClickItem().MethodName().c_str() : nullptr,
            c.DesignLeft(),
            c.DesignTop()};
}

// Compares field by field, so that a failure names the setting that differs.
void ExpectSettings(const TChooselet& c, const Settings& want) {
    const Settings got = SettingsOf(c);
    EXPECT_EQ(got.caption, want.caption);
    EXPECT_EQ(got.title, want.title);
    EXPECT_EQ(got.multiSel, want.multiSel);
    EXPECT_EQ(got.acceptDblClick, want.acceptDblClick);
    EXPECT_EQ(got.sort, want.sort);
    EXPECT_EQ(got.showTitle, want.showTitle);
    EXPECT_EQ(got.buttons, want.buttons);
    EXPECT_EQ(got.width, want.width);
    EXPECT_EQ(got.height, want.height);
    EXPECT_EQ(got.topPosition, want.topPosition);
    EXPECT_EQ(got.leftPosition, want.leftPosition);
    EXPECT_EQ(got.position, want.position);
    EXPECT_EQ(got.cancelCaption, want.cancelCaption);
    EXPECT_EQ(got.okCaption, want.okCaption);
    EXPECT_EQ(got.sizeable, want.sizeable);
    EXPECT_EQ(got.toolWindow, want.toolWindow);
    // Compares the characters, not the pointers, and takes nullptr as equal only to nullptr, so
    // "no handler" can be expected too.
    EXPECT_STREQ(got.onDblClickItem, want.onDblClickItem);
    EXPECT_EQ(got.designLeft, want.designLeft);
    EXPECT_EQ(got.designTop, want.designTop);
    // Neither chooser has a handler for single clicks, so this is not part of Settings.
    EXPECT_FALSE(c.OnClickItem());
}

TEST_F(MainForm, TheCarChooserAsStored) {
    const TChooselet& c = *form->Chooselet1;
    // Size 280 x 270 with the frame, buttons at the bottom, sorted, fixed in size and without a
    // double-click handler: a double-click confirms the dialog instead.
    ExpectSettings(c, {"Select your car", "", false, true, true, true, bpBottom, 280, 270, 0, 0,
                       fposCenter, "Cancel", "Yes", false, false, nullptr, 176, 48});
    std::vector<AnsiString> cars;
    for (int i = 0; i < c.PickItems()->Count(); ++i)
        cars.push_back(c.PickItems()->Strings(i));
    // Still in stored order although Sort is on: "BMW" comes first here, while the open dialog
    // starts with "Audi". Sorting concerns what is shown and must leave PickItems alone.
    EXPECT_EQ(cars, kCarsAsStored);
}

TEST_F(MainForm, TheFileChooserAsStored) {
    const TChooselet& c = *form->Chooselet2;
    // Differs from the car chooser in what makes it a lasting tool window: no buttons, unsorted,
    // sizeable, and with a handler for double-clicks.
    ExpectSettings(c, {"Select file", "Double click to select", false, false, false, true, bpNone,
                       200, 270, 0, 0, fposCenter, "Cancel", "OK", true, true,
                       "Chooselet2DblClickItem", 176, 104});
    // The handler must be called on this form, whose ListBox1 takes the names.
    EXPECT_EQ(c.OnDblClickItem().Data(), form.get());
    // Nothing is stored, and the empty directory adds nothing when the form is created.
    EXPECT_EQ(c.PickItems()->Count(), 0);
}

} // namespace
