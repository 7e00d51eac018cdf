object Form1: TForm1
  Left = 279
  Top = 125
  Width = 249
  Height = 328
  Caption = 'TChooselet demo'
  Font.Charset = DEFAULT_CHARSET
  Font.Color = clWindowText
  Font.Height = -11
  Font.Name = 'MS Sans Serif'
  Font.Style = []
  OnCreate = FormCreate
  PixelsPerInch = 96
  TextHeight = 13
  object Label1: TLabel
    Left = 8
    Top = 8
    Width = 197
    Height = 13
    Caption = 'Simple project showing how fast and easy'
  end
  object Label2: TLabel
    Left = 8
    Top = 24
    Width = 184
    Height = 13
    Caption = 'TChooselet is with just 2 lines of code.'
  end
  object Label3: TLabel
    Left = 80
    Top = 80
    Width = 3
    Height = 13
  end
  object Label4: TLabel
    Left = 8
    Top = 80
    Width = 69
    Height = 13
    Caption = 'Selected car : '
  end
  object Label5: TLabel
    Left = 10
    Top = 138
    Width = 219
    Height = 13
    Caption = 'TChooselet with sizing grip && stayontop active'
  end
  object Button1: TButton
    Left = 8
    Top = 48
    Width = 129
    Height = 25
    Caption = 'Select your car'
    TabOrder = 0
    OnClick = Button1Click
  end
  object ListBox1: TListBox
    Left = 8
    Top = 192
    Width = 225
    Height = 97
    ItemHeight = 13
    TabOrder = 1
  end
  object Button2: TButton
    Left = 8
    Top = 160
    Width = 89
    Height = 25
    Caption = 'Show selection'
    TabOrder = 2
    OnClick = Button2Click
  end
  object Button3: TButton
    Left = 144
    Top = 160
    Width = 89
    Height = 25
    Caption = 'Hide selection'
    TabOrder = 3
    OnClick = Button3Click
  end
  object Chooselet1: TChooselet
    PickItems.Strings = (
      'BMW'
      'Audi'
      'Mercedes'
      'Volvo'
      'Renault'
      'Chrysler'
      'Ferrari'
      'Lamborghini'
      'Porsche'
      'VW'
      'Peugoet'
      'Opel'
      'Rolls Royce'
      'Bentley'
      'Wiesmann'
      'TVR'
      'Audi TT')
    Caption = 'Select your car'
    MultiSel = False
    AcceptDblClick = True
    Sort = True
    ShowTitle = True
    ButtonPosition = bpBottom
    Width = 280
    Height = 270
    TopPosition = 0
    LeftPosition = 0
    DialogPosition = fposCenter
    CancelCaption = 'Cancel'
    OkCaption = 'Yes'
    Sizeable = False
    ToolWindow = False
    Left = 176
    Top = 48
  end
  object Chooselet2: TChooselet
    Caption = 'Select file'
    Title = 'Double click to select'
    MultiSel = False
    AcceptDblClick = False
    Sort = False
    ShowTitle = True
    ButtonPosition = bpNone
    Width = 200
    Height = 270
    TopPosition = 0
    LeftPosition = 0
    DialogPosition = fposCenter
    CancelCaption = 'Cancel'
    OkCaption = 'OK'
    Sizeable = True
    ToolWindow = True
    OnDblClickItem = Chooselet2DblClickItem
    Left = 176
    Top = 104
  end
end
