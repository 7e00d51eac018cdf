#pragma once
/// @file
/// Events: bound method pointers. An event holds an object, one of its member functions and the
/// method's name (so a form description can name it). Unassigned is null and is not called.
/// An event can also hold any callable of its shape (a lambda, a free function); such an event
/// has no object and no name, so a description never stores it.
/// Event types are distinct even when they have the same shape:
///     CHSL_EVENT(TNotifyEvent, TObject* /*Sender*/);

#include "rtl/Export.h"
#include "rtl/Namespaces.h"
#include "rtl/Types.h"

#include <functional>
#include <type_traits>
#include <typeindex>
#include <utility>

namespace chsl::classes {

/// The shape of a method: its parameter list, so that methods of the same shape are compatible.
template <class... Args> std::type_index MethodShape() {
    return std::type_index(typeid(void(Args...)));
}

template <class... Args> class TMethodPtr {
public:
    using Code = std::function<void(TObject*, Args...)>;

    TMethodPtr() = default;
    TMethodPtr(TObject* data, AnsiString name, Code code)
        : FData(data), FName(std::move(name)), FCode(std::move(code)) {}

    /// Binds obj->*method; name is the method's published name ("" for a method bound in code).
    template <class C>
    static TMethodPtr Bind(C* obj, void (C::*method)(Args...), AnsiString name = {}) {
        return TMethodPtr(obj, std::move(name), [method](TObject* self, Args... a) {
            (static_cast<C*>(self)->*method)(std::forward<Args>(a)...);
        });
    }

    /// Wraps a callable of the event's shape (a lambda, a function); it has no object.
    template <class F> static TMethodPtr FromCallable(F f) {
        return TMethodPtr(nullptr, {}, [f = std::move(f)](TObject*, Args... a) mutable {
            f(std::forward<Args>(a)...);
        });
    }

    explicit operator bool() const { return static_cast<bool>(FCode); }
    void operator()(Args... a) const {
        if (FCode) FCode(FData, std::forward<Args>(a)...);
    }
    TObject* Data() const { return FData; }
    const AnsiString& MethodName() const { return FName; }
    const Code& CodePtr() const { return FCode; }
    static std::type_index Shape() { return MethodShape<Args...>(); }

private:
    TObject* FData = nullptr;
    AnsiString FName;
    Code FCode;
};

/// A callable that an event of these parameters can hold: invocable with them, result ignored.
template <class F, class... Args>
inline constexpr bool IsEventCallable = std::is_invocable_v<std::decay_t<F>&, Args...>;

#define CHSL_EVENT(Name, ...)                                                                      \
    struct CHSL_API Name : TMethodPtr<__VA_ARGS__> {                                               \
        using Base = TMethodPtr<__VA_ARGS__>;                                                      \
        Name() = default;                                                                          \
        Name(Base m) : Base(std::move(m)) {}                                                       \
        template <class C, class... A>                                                             \
        Name(C* obj, void (C::*method)(A...), AnsiString name = {})                                \
            : Base(Base::Bind(obj, method, std::move(name))) {}                                    \
        template <class F>                                                                         \
        requires(!std::is_base_of_v<Base, std::decay_t<F>> && IsEventCallable<F, __VA_ARGS__>)     \
            Name(F f)                                                                              \
            : Base(Base::FromCallable(std::move(f))) {}                                            \
    }

CHSL_EVENT(TNotifyEvent, TObject*);

} // namespace chsl::classes

#ifndef CHSL_NO_CLASSIC_NAMES
#define PLATFORM_EVENT CHSL_EVENT // the name before the project prefix
#endif
