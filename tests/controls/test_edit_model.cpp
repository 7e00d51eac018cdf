// The edit line as data: its text and notifications, its link to a list box, and a form
// description that holds one.

#include "classes/Filer.h"
#include "classes/Resources.h"
#include "controls/Forms.h"

#include <gtest/gtest.h>

namespace {

// Receives the edit's OnChange and keeps the text as it reads at the moment of the call, so a
// notification sent before the text was stored would leave the old value in seen. Set edit before
// the event can fire: Changed reads through it.
struct TChangeCounter : TObject {
    TEdit* edit = nullptr;
    std::vector<AnsiString> seen; // the text at each notification
    void Changed(TObject* sender) {
        EXPECT_EQ(sender, edit);
        seen.push_back(edit->Text());
    }
};

TEST(EditModel, ChangesFromCodeRaiseNothingTheUsersRaiseOnChangeAfterTheText) {
    TEdit edit(nullptr);
    // TRect serves here as four numbers to compare; the last two are width and height, not right
    // and bottom.
    EXPECT_EQ((TRect{edit.Left(), edit.Top(), edit.Width(), edit.Height()}),
              (TRect{0, 0, 121, 21}));
    EXPECT_TRUE(edit.TabStop());
    TChangeCounter counter;
    counter.edit = &edit;
    edit.OnChange = TNotifyEvent(&counter, &TChangeCounter::Changed);
    // Had this notified, seen would start with "from code" and the comparison at the end would
    // fail.
    edit.SetText("from code");
    EXPECT_EQ(edit.Text(), "from code");
    // These two calls stand for typing: the first stores the text, the second raises OnChange, and
    // the pair must leave one entry.
    edit.UserSetText("typed");
    edit.UserChange();
    EXPECT_EQ(counter.seen, (std::vector<AnsiString>{"typed"}));
}

TEST(EditModel, TheLinkedListBoxReadsNullOnceItIsDestroyed) {
    TEdit edit(nullptr);
    // The list has no owner, so the reset below destroys it while the edit is still linked to it.
    auto list = std::make_unique<TListBox>(nullptr);
    edit.SetListBox(list.get());
    EXPECT_EQ(edit.ListBox(), list.get());
    list.reset();
    EXPECT_EQ(edit.ListBox(), nullptr);
}

// The value of Text joins quoted pieces with character 39, the apostrophe, and reads as lib 'x'.
const char kDescription[] = R"(object FilterForm: TFilterForm
  Left = 200
  Top = 100
  Caption = 'Filter'
  ClientHeight = 200
  ClientWidth = 240
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  PixelsPerInch = 96
  TextHeight = 13
  object Query: TEdit
    Left = 8
    Top = 8
    Width = 224
    Height = 21
    Enabled = False
    TabOrder = 0
    Text = 'lib '#39'x'#39
    OnChange = QueryChange
  end
  object List: TListBox
    Left = 8
    Top = 32
    Width = 224
    Height = 160
    ItemHeight = 13
    TabOrder = 1
  end
end
)";
// The size leaves out the literal's closing zero. Registration happens during static
// initialisation, before a test builds the form.
const TResourceRegistrar kResource{
    "TFILTERFORM", reinterpret_cast<const unsigned char*>(kDescription), sizeof kDescription - 1};

class TFilterForm : public TForm {
    CHSL_CLASS(TFilterForm)
public:
    // With fromResource false the form starts without children, so a test can fill it from other
    // text and know that Query and List came from there.
    explicit TFilterForm(TComponent* owner, bool fromResource = true) : TForm(owner) {
        // Runs in the body, after the member initialisers; if the base constructor filled Query
        // and List, their null initialisers would wipe them.
        if (fromResource) InitFromDescription();
    }
    TEdit* Query = nullptr;
    TListBox* List = nullptr;
    int changes = 0;
    void QueryChange(TObject*) { ++changes; }
};

// Ties the names used in the description to members: the objects Query and List to the pointers,
// and the value of OnChange to the method.
const TClassInfo& TFilterForm::StaticClass() {
    static const TClassInfo info = TClassBuilder<TFilterForm>("TFilterForm", &TForm::StaticClass())
                                       .Field("Query", &TFilterForm::Query)
                                       .Field("List", &TFilterForm::List)
                                       .Method("QueryChange", &TFilterForm::QueryChange)
                                       .Build();
    return info;
}

// The writer stores every published property; what it wrote reads back into the same form
// and writes again unchanged.
TEST(EditModel, AFormDescriptionWithAnEditReadsWritesAndReadsBack) {
    TFilterForm form(nullptr);
    ASSERT_NE(form.Query, nullptr);
    EXPECT_EQ(form.Query->Text(), "lib 'x'");
    EXPECT_FALSE(form.Query->Enabled());
    EXPECT_EQ(form.TabList(), (std::vector<TWinControl*>{form.Query, form.List}));
    // The count rises only if the reader bound the event's name to this form's own method.
    form.Query->UserChange();
    EXPECT_EQ(form.changes, 1);

    const AnsiString written = WriteComponent(form);
    // The block holds lines the description never gave for the edit: the font, equal to the
    // form's, ParentFont and Visible. The apostrophes now come out doubled instead of as #39. The
    // search is for exact text, so indentation and the order of lines count too.
    const char kEdit[] = R"(  object Query: TEdit
    Left = 8
    Top = 8
    Width = 224
    Height = 21
    Enabled = False
    Font.Charset = DEFAULT_CHARSET
    Font.Color = clWindowText
    Font.Height = -11
    Font.Name = 'MS Sans Serif'
    Font.Style = []
    ParentFont = True
    TabOrder = 0
    Text = 'lib ''x'''
    Visible = True
    OnChange = QueryChange
  end
)";
    EXPECT_NE(written.find(kEdit), AnsiString::npos) << written;
    TFilterForm again(nullptr, false);
    ReadComponent(again, written);
    ASSERT_NE(again.Query, nullptr);
    EXPECT_EQ(again.Query->Text(), "lib 'x'");
    again.Query->UserChange();
    EXPECT_EQ(again.changes, 1);
    // Equal text the second time shows that the reading lost and altered nothing the writer
    // stores.
    EXPECT_EQ(WriteComponent(again), written);
}

} // namespace
