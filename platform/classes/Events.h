#pragma once
// Events: bound method pointers. An event holds an object, one of its member functions and the
// method's name (so a form description can name it). Unassigned is null and is not called.
// Event types are distinct even when they have the same shape:
//     PLATFORM_EVENT(TNotifyEvent, TObject* /*Sender*/);

#include "rtl/Types.h"

#include <functional>
#include <typeindex>
#include <utility>

// The shape of a method: its parameter list, so that methods of the same shape are compatible.
template <class... Args> std::type_index MethodShape() {
    return std::type_index(typeid(void(Args...)));
}

template <class... Args> class TMethodPtr {
public:
    using Code = std::function<void(TObject*, Args...)>;

    TMethodPtr() = default;
    TMethodPtr(TObject* data, AnsiString name, Code code)
        : FData(data), FName(std::move(name)), FCode(std::move(code)) {}

    // Binds obj->*method; name is the method's published name ("" for a method bound in code).
    template <class C>
    static TMethodPtr Bind(C* obj, void (C::*method)(Args...), AnsiString name = {}) {
        return TMethodPtr(obj, std::move(name), [method](TObject* self, Args... a) {
            (static_cast<C*>(self)->*method)(std::forward<Args>(a)...);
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

#define PLATFORM_EVENT(Name, ...)                                                                  \
    struct Name : TMethodPtr<__VA_ARGS__> {                                                        \
        using Base = TMethodPtr<__VA_ARGS__>;                                                      \
        Name() = default;                                                                          \
        Name(Base m) : Base(std::move(m)) {}                                                       \
        template <class C, class... A>                                                             \
        Name(C* obj, void (C::*method)(A...), AnsiString name = {})                                \
            : Base(Base::Bind(obj, method, std::move(name))) {}                                    \
    }

PLATFORM_EVENT(TNotifyEvent, TObject*);
