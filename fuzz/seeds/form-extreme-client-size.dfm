object SelectForm: TSelectForm
  BorderStyle = bsDialog
  ClientHeight = -2147483648
  ClientWidth = 2147483647
  Font.Height = -2147483648
end
