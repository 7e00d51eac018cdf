#pragma once
// Internal: published properties that several control classes share, added in the
// platform's declared order by each class's type information.

#include "controls/Controls.h"
#include "rtl/Namespaces.h"

namespace chsl::controls {

template <class C> TClassBuilder<C>& PublishBounds(TClassBuilder<C>& b) {
    return b.Prop("Left", &TControl::Left, &TControl::SetLeft)
        .Prop("Top", &TControl::Top, &TControl::SetTop)
        .Prop("Width", &TControl::Width, &TControl::SetWidth)
        .Prop("Height", &TControl::Height, &TControl::SetHeight);
}

// Registers the classes that form descriptions create (TLabel, TButton, TListBox, TEdit,
// TTimer).
void RegisterControlClasses();

} // namespace chsl::controls
