// What assistive technology reads of the chooser's window, through Qt's accessibility as a
// screen reader gets it: a dialog whose list is named by the title, or by the caption when no
// title is shown; and the accessible names of controls, pushed to windows already shown.
#include "support/Chooser.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QAccessible>

#include <gtest/gtest.h>

namespace {

QAccessibleInterface* Accessible(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    EXPECT_NE(a, nullptr);
    return a;
}

QString AccessibleName(QObject* o) {
    QAccessibleInterface* a = Accessible(o);
    return a ? a->text(QAccessible::Name) : QString();
}

struct NameRow {
    const char* name;
    bool showTitle;
    const char* title;
    const char* expected;
};
[[maybe_unused]] void PrintTo(const NameRow& r, std::ostream* os) {
    *os << r.name;
}

class ChooserAccessibility : public WindowTest, public testing::WithParamInterface<NameRow> {};

TEST_P(ChooserAccessibility, DialogWhoseListIsNamedByTheTextAboveIt) {
    const NameRow& row = GetParam();
    for (bool modal : {false, true}) {
        SCOPED_TRACE(modal ? "Execute" : "Show");
        ChooserHost h({"Red", "Green"});
        h.chooser->SetCaption("Pick a colour");
        h.chooser->SetTitle(row.title);
        h.chooser->SetShowTitle(row.showTitle);
        auto check = [&](TSelectForm& f) {
            QWidget* window = WidgetOf(&f);
            EXPECT_EQ(Accessible(window)->role(), QAccessible::Dialog);
            EXPECT_EQ(AccessibleName(window), "Pick a colour");
            EXPECT_EQ(Accessible(ChooserList(window))->role(), QAccessible::List);
            EXPECT_EQ(AccessibleName(ChooserList(window)), row.expected);
        };
        if (modal) {
            ExecuteWith(*h.chooser, [&](TSelectForm& f) {
                check(f);
                f.SetModalResult(mrCancel);
            });
        } else {
            check(h.Shown());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Chooser, ChooserAccessibility,
    testing::Values(NameRow{"TitleShown", true, "Choose one", "Choose one"},
                    NameRow{"TitleShownWithAMark", true, "&Colours", "Colours"},
                    NameRow{"TitleHidden", false, "Choose one", "Pick a colour"},
                    NameRow{"EmptyTitleShown", true, "", "Pick a colour"}),
    [](const testing::TestParamInfo<NameRow>& i) { return i.param.name; });

class ControlAccessibility : public WindowTest {};

// A form that does not ask for the dialog role keeps Qt's; names set from code reach windows
// that are already shown, and an empty name gives the control's own text back.
TEST_F(ControlAccessibility, NamesFollowTheModelAndFormsKeepTheirRole) {
    TTestForm form(nullptr);
    ShowAndWait(form);
    EXPECT_NE(Accessible(WidgetOf(&form))->role(), QAccessible::Dialog);
    form.SetDialogRole(true);
    EXPECT_EQ(Accessible(WidgetOf(&form))->role(), QAccessible::Dialog) << "read as it is now";

    auto* edit = new TEdit(&form);
    edit->SetName("Edit");
    edit->SetTextHint("Filter");
    edit->SetParent(&form);
    struct Row {
        TControl* control;
        QString own; // the name without one set
    };
    for (const Row& row : {Row{form.List, QString()}, Row{form.title, "title"},
                           Row{form.okbtn, "OK"}, Row{edit, "Filter"}, Row{&form, "Test form"}}) {
        SCOPED_TRACE(row.control->Name());
        QWidget* w = WidgetOf(row.control);
        EXPECT_EQ(AccessibleName(w), row.own);
        row.control->SetAccessibleName("Spoken name");
        EXPECT_EQ(AccessibleName(w), "Spoken name");
        row.control->SetAccessibleName("");
        EXPECT_EQ(AccessibleName(w), row.own);
    }
}

} // namespace
