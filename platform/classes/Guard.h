#pragma once
/// @file
/// TGuarded<T>: a reference to a component that owns nothing and reads null once the
/// component is destroyed. For references such as a window's link back to the object that
/// built it, where either side may go first.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <memory>

namespace chsl::classes {

class TComponent;

/// The shared cell a component clears when it is destroyed.
struct CHSL_API TLiveness {
    TComponent* object;
};

template <class T> class TGuarded {
public:
    TGuarded() = default;
    TGuarded(T* p) { Reset(p); }
    TGuarded& operator=(T* p) {
        Reset(p);
        return *this;
    }
    T* Get() const { return FCell && FCell->object ? static_cast<T*>(FTarget) : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    void Reset(T* p);
    std::shared_ptr<TLiveness> FCell;
    T* FTarget = nullptr;
};

} // namespace chsl::classes
