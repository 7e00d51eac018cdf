/*
 * Builds the type descriptions of the pen, the gadget and the root, and registers the last two.
 * Each StaticClass builds its description on the first call and returns the same object from then
 * on, with the base class's description as its starting point. A property ties a name to what
 * reads it and what writes it; the root adds its fields and handlers by name instead. Registration
 * runs during static initialization.
 */
#include "Fixtures.h"

const TClassInfo& TPen::StaticClass() {
    static const TClassInfo info = TClassBuilder<TPen>("TPen", &TPersistent::StaticClass())
                                       .Prop("Width", &TPen::Width, &TPen::Width)
                                       .Prop("Color", &TPen::Color, &TPen::Color)
                                       .Build();
    return info;
}

TGadget::~TGadget() = default;

const TClassInfo& TGadget::StaticClass() {
    // Static because the description is given its address, so the map has to live as long as the
    // description does. It is declared first so that it is built first.
    static const TIdentMap kCounts{{{"cnMany", 1000}, {"cnNone", 0}}};
    static const TClassInfo info = TClassBuilder<TGadget>("TGadget", &TComponent::StaticClass())
                                       .Creatable()
                                       .Prop("Items", &TGadget::Items, &TGadget::Items)
                                       .Prop("Caption", &TGadget::Caption, &TGadget::Caption)
                                       .Prop("Checked", &TGadget::Checked, &TGadget::Checked)
                                       .Prop("Shade", &TGadget::Shade, &TGadget::Shade)
                                       .Prop("Edges", &TGadget::Edges, &TGadget::Edges)
                                       .Prop("Size", &TGadget::Size, &TGadget::SetSize)
                                       .Prop("Count", &TGadget::Count, &TGadget::Count)
                                       .Idents(&kCounts)
                                       .Prop("Pen", &TGadget::Pen, &TGadget::Pen)
                                       .Prop("OnChange", &TGadget::OnChange, &TGadget::OnChange)
                                       .Prop("OnPick", &TGadget::OnPick, &TGadget::OnPick)
                                       .Build();
    return info;
}

const TClassInfo& TTestRoot::StaticClass() {
    static const TClassInfo info = TClassBuilder<TTestRoot>("TTestRoot", &TComponent::StaticClass())
                                       .Creatable()
                                       .Field("Gadget1", &TTestRoot::Gadget1)
                                       .Field("Gadget2", &TTestRoot::Gadget2)
                                       .Method("GadgetChange", &TTestRoot::GadgetChange)
                                       .Method("GadgetPick", &TTestRoot::GadgetPick)
                                       .Build();
    return info;
}

namespace {
// The value is not used: initializing it is what runs the two calls. They can run this early
// because each StaticClass builds its description on demand.
const bool kRegistered = [] {
    RegisterClass(TGadget::StaticClass());
    RegisterClass(TTestRoot::StaticClass());
    return true;
}();
} // namespace
