/*
 * Holds the test form as a text description and the class info that ties the text's names to C++
 * members. The constructor builds the controls from the description, and the handlers then log
 * what happens to them in `events`. A component or handler name changed in the text has to change
 * in StaticClass as well.
 */
#include "support/TestForm.h"

#include "classes/Resources.h"
#include "rtl/Exceptions.h"

namespace {

// The sizes fit together: List ends at 8 + 177 = 185, left of the buttons at 192, and both List
// (24 + 209) and okbtn (208 + 25) end at 233, inside the client height of 243.
const char kDescription[] = R"(object TestForm: TTestForm
  Left = 329
  Top = 133
  BorderStyle = bsDialog
  Caption = 'Test form'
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
      'Audi'
      'BMW'
      'Ferrari'
      'Opel'
      'Volvo')
    TabOrder = 0
    OnClick = ListClick
    OnDblClick = ListDblClick
  end
  object okbtn: TButton
    Left = 192
    Top = 208
    Width = 75
    Height = 25
    Caption = 'OK'
    Default = True
    ModalResult = 1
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
    ModalResult = 2
    TabOrder = 2
    OnClick = cancelbtnClick
  end
end
)";
// sizeof counts the literal's closing null character; the - 1 keeps it out of the resource.
const TResourceRegistrar kResource{
    "TTESTFORM", reinterpret_cast<const unsigned char*>(kDescription), sizeof kDescription - 1};

} // namespace

// Built on the first call and kept for the life of the program, so the returned reference stays
// valid.
const TClassInfo& TTestForm::StaticClass() {
    static const TClassInfo info = TClassBuilder<TTestForm>("TTestForm", &TForm::StaticClass())
                                       .Field("title", &TTestForm::title)
                                       .Field("List", &TTestForm::List)
                                       .Field("okbtn", &TTestForm::okbtn)
                                       .Field("cancelbtn", &TTestForm::cancelbtn)
                                       .Method("FormCreate", &TTestForm::FormCreate)
                                       .Method("ListClick", &TTestForm::ListClick)
                                       .Method("ListDblClick", &TTestForm::ListDblClick)
                                       .Method("okbtnClick", &TTestForm::okbtnClick)
                                       .Method("cancelbtnClick", &TTestForm::cancelbtnClick)
                                       .Build();
    return info;
}

TTestForm::TTestForm(TComponent* owner, bool failInCreate)
    : TForm(owner), FFailInCreate(failInCreate) {
    // Called here and not from a base constructor: by now the `= nullptr` initialisers have run
    // and cannot wipe the control pointers, and FFailInCreate is set for FormCreate to read.
    InitFromDescription();
}

void TTestForm::FormCreate(TObject*) {
    // Counted before the throw, so a failed creation shows up in the count too.
    ++creates;
    if (FFailInCreate) throw EInvalidOperation("create failed");
}

void TTestForm::ListClick(TObject*) {
    // The index is read as the handler runs, so the entry shows the selection a handler sees.
    events.push_back("click " + std::to_string(List->ItemIndex()));
}

void TTestForm::ListDblClick(TObject*) {
    events.push_back("dblclick " + std::to_string(List->ItemIndex()));
}

void TTestForm::okbtnClick(TObject*) {
    events.push_back("ok");
    // Runs after the entry is logged, so "ok" stays recorded even if onOk throws.
    if (onOk) onOk();
}

void TTestForm::cancelbtnClick(TObject*) {
    events.push_back("cancel");
}
