// Fonts and text colours on the widgets: a widget gets its own only where its control's differ
// from what it inherits (so a shown window adds nothing to Qt's style caches), and a control's
// own font stays when its form's font changes.

#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QFontInfo>
#include <QPalette>

namespace {

class WidgetLook : public WindowTest {};

TEST_F(WidgetLook, OwnPaletteAndFontOnlyWhereTheyDiffer) {
    TTestForm form(nullptr);
    form.okbtn->Font()->SetColor(clRed);
    ShowAndWait(form);
    for (TControl* c : std::initializer_list<TControl*>{form.title, form.List, form.cancelbtn}) {
        EXPECT_FALSE(WidgetOf(c)->testAttribute(Qt::WA_SetPalette)) << c->Name();
        EXPECT_FALSE(WidgetOf(c)->testAttribute(Qt::WA_SetFont)) << c->Name();
    }
    QWidget* ok = WidgetOf(form.okbtn);
    EXPECT_TRUE(ok->testAttribute(Qt::WA_SetPalette));
    EXPECT_EQ(ok->palette().color(QPalette::ButtonText), QColor(Qt::red));
    form.okbtn->Font()->SetColor(clWindowText); // back to the inherited colour
    EXPECT_FALSE(ok->testAttribute(Qt::WA_SetPalette));
}

TEST_F(WidgetLook, AControlsOwnFontStaysWhenTheFormsFontChanges) {
    TTestForm form(nullptr);
    form.title->Font()->SetHeight(-12);
    form.title->Font()->SetHeight(-11); // its own font now, equal to the form's
    form.List->SetParentFont(true);
    ShowAndWait(form);
    ASSERT_FALSE(form.title->ParentFont());
    form.Font()->SetHeight(-20);
    EXPECT_EQ(QFontInfo(WidgetOf(form.title)->font()).pixelSize(), 11);
    EXPECT_EQ(QFontInfo(WidgetOf(form.List)->font()).pixelSize(), 20);
}

} // namespace
