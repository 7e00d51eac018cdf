// TChooselet: construction, published properties and their write rules.
#include "Chslet/Chslet.h"

namespace chsl {

const TClassInfo& TChooselet::StaticClass() {
    using C = TChooselet;
    static const TClassInfo info =
        TClassBuilder<C>("TChooselet", &TComponent::StaticClass())
            .Creatable()
            .Prop("PickItems", &C::PickItems, &C::SetPickItems)
            .Prop("Caption", &C::Caption, &C::SetCaption)
            .Prop("Title", &C::Title, &C::SetTitle)
            .Prop("MultiSel", &C::MultiSel, &C::SetMultiSel)
            .Prop("AcceptDblClick", &C::AcceptDblClick, &C::SetAcceptDblClick)
            .Prop("Sort", &C::Sort, &C::SetSort)
            .Prop("ShowTitle", &C::ShowTitle, &C::SetShowTitle)
            .Prop("ButtonPosition", &C::ButtonPosition, &C::SetButtonPosition)
            .Prop("Width", &C::Width, &C::SetWidth)
            .Prop("Height", &C::Height, &C::SetHeight)
            .Prop("TopPosition", &C::TopPosition, &C::SetTopPosition)
            .Prop("LeftPosition", &C::LeftPosition, &C::SetLeftPosition)
            .Prop("DialogPosition", &C::DialogPosition, &C::SetDialogPosition)
            .Prop("CancelCaption", &C::CancelCaption, &C::SetCancelCaption)
            .Prop("OkCaption", &C::OkCaption, &C::SetOkCaption)
            .Prop("Sizeable", &C::Sizeable, &C::SetSizeable)
            .Prop("ToolWindow", &C::ToolWindow, &C::SetToolWindow)
            .Prop("ShowFilter", &C::ShowFilter, &C::SetShowFilter)
            .Default(0)
            .Prop("EnterActivates", &C::EnterActivates, &C::SetEnterActivates)
            .Default(0)
            .Prop("OnClickItem", &C::OnClickItem, &C::SetOnClickItem)
            .Prop("OnDblClickItem", &C::OnDblClickItem, &C::SetOnDblClickItem)
            .Build();
    return info;
}

// Every field starts at its declared default (Chslet.h).
TChooselet::TChooselet(TComponent* owner) : TComponent(owner) {
    InstallChslet();
}

TChooselet::~TChooselet() {
    EndRunOnDestroy();
}

void TChooselet::SetPickItems(const TStrings* value) {
    if (value) FPickItems->Assign(*value);
}

void TChooselet::SetWidth(int v) {
    if (v > 180) FWidth = v;
}

void TChooselet::SetHeight(int v) {
    if (v > 180) FHeight = v;
}

void TChooselet::SetFilterText(const AnsiString& v) {
    FFilterText = v;
    FFilterTextSet = true;
}

} // namespace chsl
