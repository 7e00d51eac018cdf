// A form class built from its description: the controls, their properties, the font's
// sub-properties and the events bound to the form's published methods.

#include "classes/Filer.h"
#include "classes/Resources.h"
#include "controls/Forms.h"

#include <gtest/gtest.h>

namespace {

const char kDescription[] = R"(object PickForm: TPickForm
  Left = 329
  Top = 133
  BorderStyle = bsDialog
  Caption = 'Pick'
  ClientHeight = 243
  ClientWidth = 272
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold]
  Position = poScreenCenter
  PixelsPerInch = 96
  TextHeight = 13
  OnCreate = FormCreate
  object title: TLabel
    Left = 8
    Top = 8
    Width = 16
    Height = 13
    Caption = 'title'
  end
  object List: TListBox
    Left = 8
    Top = 24
    Width = 177
    Height = 209
    ItemHeight = 13
    Items.Strings = (
      'one'
      'two')
    TabOrder = 0
    OnClick = ListClick
    OnDblClick = ListClick
  end
  object okbtn: TButton
    Left = 192
    Top = 208
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    TabOrder = 1
    OnClick = okbtnClick
  end
  object cancelbtn: TButton
    Left = 192
    Top = 176
    Width = 75
    Height = 25
    Cancel = True
    Caption = 'Cancel'
    TabOrder = 2
  end
end
)";
const TResourceRegistrar kResource{
    "TPICKFORM", reinterpret_cast<const unsigned char*>(kDescription), sizeof kDescription - 1};

class TPickForm : public TForm {
    PLATFORM_CLASS(TPickForm)
public:
    explicit TPickForm(TComponent* owner, bool failInCreate = false)
        : TForm(owner), fail(failInCreate) {
        InitFromDescription();
    }
    TLabel* title = nullptr;
    TListBox* List = nullptr;
    TButton* okbtn = nullptr;
    TButton* cancelbtn = nullptr;
    bool fail;
    std::vector<AnsiString> calls;
    void FormCreate(TObject*) {
        calls.push_back("FormCreate");
        if (fail) throw EInvalidOperation("create failed");
    }
    void ListClick(TObject*) { calls.push_back("ListClick"); }
    void okbtnClick(TObject*) { calls.push_back("okbtnClick"); }
};

const TClassInfo& TPickForm::StaticClass() {
    static const TClassInfo info = TClassBuilder<TPickForm>("TPickForm", &TForm::StaticClass())
                                       .Field("title", &TPickForm::title)
                                       .Field("List", &TPickForm::List)
                                       .Field("okbtn", &TPickForm::okbtn)
                                       .Field("cancelbtn", &TPickForm::cancelbtn)
                                       .Method("FormCreate", &TPickForm::FormCreate)
                                       .Method("ListClick", &TPickForm::ListClick)
                                       .Method("okbtnClick", &TPickForm::okbtnClick)
                                       .Build();
    return info;
}

TEST(FormDescription, BuildsTheFormItsControlsAndBindings) {
    TPickForm form(nullptr);
    EXPECT_EQ(form.Name(), "PickForm");
    EXPECT_EQ(form.Caption(), "Pick");
    EXPECT_EQ(form.BorderStyle(), bsDialog);
    EXPECT_EQ(form.Position(), poScreenCenter);
    EXPECT_EQ((TRect{form.Left(), form.Top(), form.Width(), form.Height()}),
              (TRect{329, 133, 280, 270}));
    EXPECT_EQ(form.ClientWidth(), 272);
    EXPECT_EQ(form.ClientHeight(), 243);
    EXPECT_FALSE(form.Visible());
    EXPECT_EQ(form.Font()->Height(), -11);
    EXPECT_EQ(form.Font()->Color(), clWindowText);
    EXPECT_EQ(form.Font()->Name(), "MS Sans Serif");
    EXPECT_TRUE(form.Font()->Style().Contains(fsBold));

    ASSERT_TRUE(form.title && form.List && form.okbtn && form.cancelbtn);
    EXPECT_EQ(form.ControlCount(), 4);
    EXPECT_EQ(form.Controls(1), form.List);
    EXPECT_EQ(form.title->Parent(), &form);
    EXPECT_TRUE(form.title->Font()->Style().Contains(fsBold)); // the parent's font
    EXPECT_EQ(form.title->Width(), 21); // auto-size: "title" in bold, one wider per letter
    EXPECT_EQ(form.List->Items()->Texts(), (std::vector<AnsiString>{"one", "two"}));
    EXPECT_EQ(form.List->ItemHeight(), 13);
    EXPECT_EQ(
        (TRect{form.okbtn->Left(), form.okbtn->Top(), form.okbtn->Width(), form.okbtn->Height()}),
        (TRect{192, 208, 75, 25}));
    EXPECT_TRUE(form.okbtn->Default());
    EXPECT_TRUE(form.cancelbtn->Cancel());
    EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{form.List, form.okbtn, form.cancelbtn}));

    form.List->OnClick(form.List);
    form.List->OnDblClick(form.List);
    form.okbtn->Click();
    EXPECT_FALSE(form.cancelbtn->OnClick);
    EXPECT_EQ(form.calls,
              (std::vector<AnsiString>{"FormCreate", "ListClick", "ListClick", "okbtnClick"}));
}

TEST(FormDescription, AnExceptionInOnCreateIsReportedAndConstructionGoesOn) {
    std::vector<AnsiString> reported;
    struct TCatcher : TObject {
        std::vector<AnsiString>* out;
        void Caught(TObject*, const std::exception& e) { out->push_back(e.what()); }
    } catcher;
    catcher.out = &reported;
    Application->OnException = TExceptionEvent(&catcher, &TCatcher::Caught);
    TPickForm form(nullptr, true);
    Application->OnException = {};
    EXPECT_EQ(reported, (std::vector<AnsiString>{"create failed"}));
    EXPECT_NE(form.okbtn, nullptr);
}

TEST(FormDescription, WriterRoundTripsTheControls) {
    TPickForm form(nullptr);
    const AnsiString text = WriteComponent(form);
    EXPECT_NE(text.find("object okbtn: TButton"), AnsiString::npos);
    EXPECT_NE(text.find("BorderStyle = bsDialog"), AnsiString::npos);
    EXPECT_NE(text.find("Font.Color = clWindowText"), AnsiString::npos);
    EXPECT_NE(text.find("OnClick = okbtnClick"), AnsiString::npos);
    EXPECT_EQ(text.find("FormStyle"), AnsiString::npos); // the default is not stored
}

} // namespace
