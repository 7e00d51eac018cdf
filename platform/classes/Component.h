#pragma once
/// @file
/// TPersistent: an object with published properties. TComponent: an owned, named component.
/// A component is constructed with an owner (which may be null) and appears in the owner's
/// list; the owner destroys its components with itself, the last created first. A component
/// destroyed on its own leaves its owner's list. An owner indexes its components' names, so
/// that finding one, and naming one (which checks the name is free), take constant time
/// however many components it owns.

#include "classes/Guard.h"
#include "classes/NameIndex.h"
#include "classes/TypeInfo.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <memory>
#include <vector>

namespace chsl::classes {

class CHSL_API TPersistent : public TObject {
public:
    static const TClassInfo& StaticClass();
    virtual const TClassInfo& ClassInfo() const { return StaticClass(); }
    const AnsiString& ClassName() const { return ClassInfo().Name; }
    bool InheritsFrom(const TClassInfo& c) const { return ClassInfo().InheritsFrom(c); }
};

// Declares the class's type information; define StaticClass() in the class's source file.
#define CHSL_CLASS(Name)                                                                           \
public:                                                                                            \
    static const TClassInfo& StaticClass();                                                        \
    const TClassInfo& ClassInfo() const override {                                                 \
        return StaticClass();                                                                      \
    }                                                                                              \
                                                                                                   \
private:

enum class TComponentStateFlag : unsigned { csLoading, csReading, csDesigning, csDestroying };
using enum TComponentStateFlag;
using TComponentState = TSet<TComponentStateFlag>;

class CHSL_API TComponent : public TPersistent {
    CHSL_CLASS(TComponent)
public:
    explicit TComponent(TComponent* owner);
    ~TComponent() override;

    TComponent* Owner() const { return FOwner; }
    int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    /// Raises EListError "List index out of bounds (i)" outside 0..ComponentCount()-1.
    TComponent* Components(int i) const;
    TComponent* FindComponent(std::string_view name) const; ///< case-insensitive; null if none

    const AnsiString& Name() const { return FName; }
    /// A valid identifier (or empty), unique among the owner's components; else EComponentError.
    virtual void SetName(const AnsiString& name);
    intptr_t Tag() const { return FTag; }
    void SetTag(intptr_t tag) { FTag = tag; }

    TComponentState ComponentState() const { return FState; }
    bool IsLoading() const { return FState.Contains(csLoading); }
    bool IsDesigning() const { return FState.Contains(csDesigning); }
    bool IsDestroying() const { return FState.Contains(csDestroying); }
    /// Puts the component and the components it owns into (or out of) the design state,
    /// as a form designer does.
    void SetDesigning(bool value);

    /// Position of a non-visual component's marker in a form designer; not used at run time.
    int DesignLeft() const { return FDesignLeft; }
    int DesignTop() const { return FDesignTop; }
    void SetDesignLeft(int v) { FDesignLeft = v; }
    void SetDesignTop(int v) { FDesignTop = v; }

    /// Called by the reader of descriptions.
    virtual void SetParentComponent(TComponent* parent) { (void)parent; }
    virtual TComponent* ParentComponent() const { return nullptr; }
    virtual void Loaded() {}
    void SetLoading(bool value);

    std::shared_ptr<TLiveness> LivenessCell();

protected:
    /// Destroys the owned components now, last created first. A class whose components may
    /// refer back to it calls this at the start of its destructor.
    void DestroyComponents();

private:
    void Insert(TComponent* c);
    void Remove(TComponent* c);
    void IndexName(TComponent* c);
    void UnindexName(TComponent* c);

    TComponent* FOwner = nullptr;
    std::vector<TComponent*> FComponents;
    TNameIndex FNames;       ///< the named ones among FComponents
    bool FUnindexed = false; ///< while DestroyComponents runs: FNames is empty and unused
    AnsiString FName;
    intptr_t FTag = 0;
    TComponentState FState;
    int FDesignLeft = 0;
    int FDesignTop = 0;
    std::shared_ptr<TLiveness> FLiveness;
};

CHSL_API bool IsValidIdent(std::string_view name);

template <class T> void TGuarded<T>::Reset(T* p) {
    FTarget = p;
    FCell = p ? static_cast<TComponent*>(p)->LivenessCell() : nullptr;
}

} // namespace chsl::classes

#ifndef CHSL_NO_CLASSIC_NAMES
#define PLATFORM_CLASS CHSL_CLASS // the name before the project prefix
#endif
