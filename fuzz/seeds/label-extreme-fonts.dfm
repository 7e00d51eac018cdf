object SelectForm: TSelectForm
  object title: TLabel
    Left = 2147483647
    Top = -2147483648
    Caption = 'huge'
    Font.Height = 2147483647
  end
  object PromptLabel: TLabel
    Caption = 'lowest'
    Font.Height = -2147483648
  end
  object Label3: TLabel
    Caption = 'nearly lowest'
    Font.Height = -2147483647
  end
  object okbtn: TButton
    Width = 2147483647
    Height = -2147483648
    TabOrder = 2147483647
    Font.Height = 2147483647
  end
end
