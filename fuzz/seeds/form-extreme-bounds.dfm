object SelectForm: TSelectForm
  Left = -2147483648
  Top = 2147483647
  Width = -2147483644
  Height = 2147483647
  Caption = 'extreme bounds'
end
