/*
 * Keeps the ownership links between components and checks their names. A constructor given an
 * owner adds the component to that owner's list, and the destructor takes it out again after
 * destroying the components it owns itself. Beside the list an owner keeps a name index, and the
 * two must agree, so insertion, removal and renaming all go through IndexName and UnindexName.
 * While DestroyComponents runs, FUnindexed switches the index off and FindComponent searches the
 * list instead.
 */
#include "classes/Component.h"

#include "classes/SearchSteps.h"
#include "rtl/Assert.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <algorithm>
#include <utility>

namespace chsl::classes {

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
    // Starting at the second character needs a non-empty name, which the first test ensures. "_"
    // and "a1" pass; "1a" and "a.b" fail.
    return std::all_of(name.begin() + 1, name.end(),
                       [&](char c) { return alpha(c) || (c >= '0' && c <= '9'); });
}

TComponent::TComponent(TComponent* owner) {
    if (owner) owner->Insert(this);
}

TComponent::~TComponent() {
    FState.Include(csDestroying);
    // Holders of the shared cell see a null object from here on, even while the owned components
    // are still going.
    if (FLiveness) FLiveness->object = nullptr;
    DestroyComponents();
    // Null when the owner is the one destroying this component, because DestroyComponents detaches
    // it before deleting it.
    if (FOwner) FOwner->Remove(this);
}

// The name index goes at once rather than name by name (each removal would touch the table at
// random); while the components go, a look-up searches the list of those that remain.
void TComponent::DestroyComponents() {
    FNames.Clear();
    const bool wasUnindexed = std::exchange(FUnindexed, true);
    while (!FComponents.empty()) {
        TComponent* last = FComponents.back();
        Remove(last); // the component no longer sees an owner while it goes
        delete last;
    }
    FUnindexed = wasUnindexed;
}

void TComponent::Insert(TComponent* c) {
    FComponents.push_back(c);
    c->FOwner = this;
    IndexName(c);
}

// Components mostly go last created first (an owner frees them so), so the search starts at
// the back: freeing a whole owner takes time in proportion to its components.
void TComponent::Remove(TComponent* c) {
    auto it = std::find(FComponents.rbegin(), FComponents.rend(), c);
    CountSearchSteps(static_cast<uint64_t>(it - FComponents.rbegin()) + 1);
    if (it != FComponents.rend()) {
        // The base() of a reverse iterator lies one past its element, so advancing by one first
        // makes erase hit c itself.
        FComponents.erase(std::next(it).base());
        UnindexName(c);
    }
    c->FOwner = nullptr;
}

void TComponent::IndexName(TComponent* c) {
    if (c->FName.empty() || FUnindexed) return;
    CHSL_ASSERT(!FNames.Find(c->FName), "a component's name is unique among its owner's");
    FNames.Add(c);
}

void TComponent::UnindexName(TComponent* c) {
    if (!c->FName.empty() && !FUnindexed) FNames.Remove(c);
}

TComponent* TComponent::Components(int i) const {
    if (i < 0 || i >= ComponentCount()) throw EListError(Format(SysMsg::ListIndexError, {i}));
    return FComponents[static_cast<size_t>(i)];
}

TComponent* TComponent::FindComponent(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (!FUnindexed) return FNames.Find(name);
    for (TComponent* c : FComponents) {
        CountSearchSteps();
        if (SameTextCI(c->FName, name)) return c;
    }
    return nullptr;
}

void TComponent::SetName(const AnsiString& name) {
    if (name == FName) return;
    if (!name.empty() && !IsValidIdent(name))
        throw EComponentError(Format(SysMsg::InvalidName, {name}));
    if (FOwner && !name.empty()) {
        TComponent* other = FOwner->FindComponent(name);
        // A change of case only, such as okbtn to OkBtn, finds this component itself and is
        // allowed.
        if (other && other != this) throw EComponentError(Format(SysMsg::DuplicateName, {name}));
    }
    // Both checks throw before anything has changed. The old entry must go while FName still holds
    // the name it was indexed under, and the new one can be added only after the assignment.
    if (FOwner) FOwner->UnindexName(this);
    FName = name;
    if (FOwner) FOwner->IndexName(this);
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
    // Made on first request, so a component that nobody watches carries only a null pointer.
    if (!FLiveness) FLiveness = std::make_shared<TLiveness>(TLiveness{this});
    return FLiveness;
}

} // namespace chsl::classes
