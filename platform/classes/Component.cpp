#include "classes/Component.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <algorithm>

const TClassInfo& TPersistent::StaticClass() {
    static const TClassInfo info = TClassBuilder<TPersistent>("TPersistent", nullptr).Build();
    return info;
}

const TClassInfo& TComponent::StaticClass() {
    static const TClassInfo info =
        TClassBuilder<TComponent>("TComponent", &TPersistent::StaticClass())
            .Prop("Name", &TComponent::Name, &TComponent::SetName)
            .Prop("Tag", &TComponent::Tag, &TComponent::SetTag)
            .Default(0)
            .Build();
    return info;
}

bool IsValidIdent(std::string_view name) {
    if (name.empty()) return false;
    auto alpha = [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
    };
    if (!alpha(name[0])) return false;
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->Insert(this);
}

TComponent::~TComponent() {
    FState.Include(csDestroying);
    if (FLiveness) FLiveness->object = nullptr;
    DestroyComponents();
    if (FOwner) FOwner->Remove(this);
}

void TComponent::DestroyComponents() {
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        Remove(last); // the component no longer sees an owner while it goes
        delete last;
    }
}

void TComponent::Insert(TComponent* c) {
    FComponents.push_back(c);
    c->FOwner = this;
}

void TComponent::Remove(TComponent* c) {
    auto it = std::find(FComponents.begin(), FComponents.end(), c);
    if (it != FComponents.end()) FComponents.erase(it);
    c->FOwner = nullptr;
}

TComponent* TComponent::Components(int i) const {
    if (i < 0 || i >= ComponentCount()) throw EListError(Format(SysMsg::ListIndexError, {i}));
    return FComponents[static_cast<size_t>(i)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    for (TComponent* c : FComponents)
        if (SameTextCI(c->FName, name)) return c;
    return nullptr;
}

void TComponent::SetName(const AnsiString& name) {
    if (name == FName) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError(Format(SysMsg::InvalidName, {name}));
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        if (other && other != this) throw EComponentError(Format(SysMsg::DuplicateName, {name}));
    }
    FName = name;
}

void TComponent::SetDesigning(bool value) {
    if (value)
        FState.Include(csDesigning);
    else
        FState.Bits &= ~(1u << static_cast<unsigned>(csDesigning));
    for (TComponent* c : FComponents)
        c->SetDesigning(value);
}

void TComponent::SetLoading(bool value) {
    if (value)
        FState.Include(csLoading);
    else
        FState.Bits &= ~(1u << static_cast<unsigned>(csLoading));
}

std::shared_ptr<TLiveness> TComponent::LivenessCell() {
    if (!FLiveness) FLiveness = std::make_shared<TLiveness>(TLiveness{this});
    return FLiveness;
}
