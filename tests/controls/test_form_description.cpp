// A form class built from its description: the controls, their properties, the font's
// sub-properties and the events bound to the form's published methods.

#include "classes/Filer.h"
#include "controls/Forms.h"
#include "support/ExceptionLog.h"
#include "support/TestForm.h"

#include <gtest/gtest.h>

namespace {

// Checks the form's own properties first, then the children, and last the bindings, by firing each
// event and reading what the form's methods recorded.
TEST(FormDescription, BuildsTheFormItsControlsAndBindings) {
    TTestForm form(nullptr);
    EXPECT_EQ(form.Name(), "TestForm");
    EXPECT_EQ(form.Caption(), "Test form");
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_EQ(form.Position(), poScreenCenter);
    EXPECT_EQ((TRect{form.Left(), form.Top(), form.Width(), form.Height()}),
              (TRect{329, 133, 280, 270}));
    // The outer size less the frame: 280 - 8 = 272 here and 270 - 27 = 243 below.
    EXPECT_EQ(form.ClientWidth(), 272);
    EXPECT_EQ(form.ClientHeight(), 243);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.Font()->Color(), clWindowText);
    EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
    EXPECT_TRUE(form.Font()->Style().Contains(fsBold));

    // Ends the test if a field was left unbound, since the lines below go through all four
    // pointers.
    ASSERT_TRUE(form.title && form.List && form.okbtn && form.cancelbtn);
    EXPECT_EQ(form.ControlCount(), 4);
    EXPECT_EQ(form.Controls(1), form.List);
    EXPECT_EQ(form.title->Parent(), &form);
    EXPECT_TRUE(form.title->Font()->Style().Contains(fsBold)); // the parent's font
    EXPECT_EQ(form.title->Width(), 21); // auto-size: "title" in bold, one wider per letter
    EXPECT_EQ(form.List->Items()->Texts(),
              (std::vector<AnsiString>{"Audi", "BMW", "Ferrari", "Opel", "Volvo"}));
    EXPECT_EQ(form.List->ItemHeight(), 13);
    EXPECT_EQ(
        (TRect{form.okbtn->Left(), form.okbtn->Top(), form.okbtn->Width(), form.okbtn->Height()}),
        (TRect{192, 208, 75, 25}));
    EXPECT_TRUE(form.okbtn->Default());
    EXPECT_TRUE(form.cancelbtn->Cancel());
    // Three of the four controls: title takes no part in the tab order.
    EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{form.List, form.okbtn, form.cancelbtn}));

    EXPECT_EQ(form.okbtn->ModalResult(), mrOk);
    EXPECT_EQ(form.cancelbtn->ModalResult(), mrCancel);

    // OnCreate has run once by the end of construction, though the form was never shown.
    EXPECT_EQ(form.creates, 1);
    // Selecting from code must not raise OnClick: the list of events below has room for only one
    // "click 2", from the direct call.
    form.List->SetItemIndex(2);
    form.List->OnClick(form.List);
    form.List->OnDblClick(form.List);
    form.okbtn->Click();
    form.cancelbtn->Click();
    EXPECT_EQ(form.events, (std::vector<std::string>{"click 2", "dblclick 2", "ok", "cancel"}));
}

TEST(FormDescription, AnExceptionInOnCreateIsReportedAndConstructionGoesOn) {
    // Must exist before the form, because the exception is reported while the constructor runs.
    ExceptionLog log;
    TTestForm form(nullptr, true);
    EXPECT_EQ(log.messages, (std::vector<std::string>{"create failed"}));
    EXPECT_EQ(form.creates, 1);
    // The controls are there in spite of the failed handler.
    EXPECT_NE(form.okbtn, nullptr);
}

TEST(FormDescription, WriterRoundTripsTheControls) {
    TTestForm form(nullptr);
    const AnsiString text = WriteComponent(form);
    // Looks for single pieces, so the order of properties and any further ones don't matter here.
    EXPECT_NE(text.find("object okbtn: TButton"), AnsiString::npos);
    EXPECT_NE(text.find("BorderStyle = bsDialog"), AnsiString::npos);
    EXPECT_NE(text.find("Font.Color = clWindowText"), AnsiString::npos);
    EXPECT_NE(text.find("OnClick = okbtnClick"), AnsiString::npos);
    EXPECT_NE(text.find("Font.Style = [fsBold]"), AnsiString::npos);
    // The modal result is written as a number, 2 for mrCancel, while the border style and the
    // colour are written by name.
    EXPECT_NE(text.find("ModalResult = 2"), AnsiString::npos);
    EXPECT_EQ(text.find("FormStyle"), AnsiString::npos); // the default is not stored
}

} // namespace
