object SelectForm: TSelectForm
  Left = 329
  Top = 164
  BorderStyle = bsSizeable
  Caption = 'Select a car'
  ClientHeight = 243
  ClientWidth = 272
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = [fsBold, fsItalic]
  OldCreateOrder = False
  Scaled = 1.5
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object PromptLabel: TLabel
    Left = 8
    Top = 8
    Caption = 'Pick one ('#39'Esc'#39' cancels):'
    Font.Style = []
  end
  object SelectList: TListBox
    Left = 8
    Top = 24
    Items.Strings = (
      'BMW'
      'Audi'
      'Rolls Royce'
      'Peugoet')
    Sorted = True
    TabOrder = 0
    OnDblClick = okbtnClick
  end
  object okbtn: TButton
    Left = 104
    Top = 212
    Caption = '&OK'
    Default = True
    TabOrder = 1
    OnClick = okbtnClick
  end
  object cancelbtn: TButton
    Left = 188
    Top = 212
    Caption = 'Cancel'
    Cancel = True
    ModalResult = 2
    TabOrder = 2
  end
end
