#pragma once
/// @file
/// Type information for published members. Each class declares, once and in declared order,
/// its published properties, fields and methods; the reader and writer of form descriptions
/// walk these tables. Inherited members come first (base class first).
///
///   const TClassInfo& TMyForm::StaticClass() {
///       static const TClassInfo info = TClassBuilder<TMyForm>("TMyForm", &TForm::StaticClass())
///           .Creatable()
///           .Prop("Caption", &TMyForm::Caption, &TMyForm::SetCaption)
///           .Field("Button1", &TMyForm::Button1)
///           .Method("Button1Click", &TMyForm::Button1Click)
///           .Build();
///       return info;
///   }

#include "classes/Events.h"
#include "rtl/Exceptions.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"
#include "rtl/Strings.h"

#include <any>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace chsl::classes {

class TPersistent;
class TComponent;

enum class TTypeKind { Integer, Boolean, Enumeration, String, Set, Class, Strings, Method };

/// Names of an enumeration's values, indexed by ordinal.
struct CHSL_API TEnumInfo {
    const char* TypeName;
    std::vector<const char*> Names;
    int IndexOf(std::string_view name) const; ///< case-insensitive; -1 if none
};

/// The names of an enumeration's values. CHSL_ENUM(Type, names...) declares them beside the
/// enumeration, in its own namespace, where argument-dependent lookup finds them.
template <class E> struct TEnumTraits {
    static const TEnumInfo& Info() { return PlatformEnumInfo(static_cast<E*>(nullptr)); }
};

#define CHSL_ENUM(Type, ...)                                                                       \
    inline const ::chsl::classes::TEnumInfo& PlatformEnumInfo(Type*) {                             \
        static const ::chsl::classes::TEnumInfo info{#Type, {__VA_ARGS__}};                        \
        return info;                                                                               \
    }

/// A set of enumeration values, stored as bits (value i is bit i).
template <class E> struct TSet {
    uint32_t Bits = 0;
    bool Contains(E e) const { return (Bits >> static_cast<unsigned>(e)) & 1u; }
    TSet& Include(E e) {
        Bits |= 1u << static_cast<unsigned>(e);
        return *this;
    }
    bool operator==(const TSet&) const = default;
};

/// Named integer values of an integer property (colours, character sets).
struct CHSL_API TIdentMap {
    std::vector<std::pair<const char*, int64_t>> Entries;
    std::optional<int64_t> Find(std::string_view ident) const;
    const char* NameOf(int64_t value) const; ///< nullptr if the value has no name
};

/// A published method: its name, shape and code (a std::function<void(TObject*, Args...)>).
struct CHSL_API TMethodInfo {
    AnsiString Name;
    std::type_index Shape;
    std::any Code;
};

struct CHSL_API TPropInfo {
    AnsiString Name;
    TTypeKind Kind;
    const TEnumInfo* Enum = nullptr;   ///< Enumeration, and the element type of a Set
    const TIdentMap* Idents = nullptr; ///< Integer with named values
    std::optional<int64_t> Default;    ///< ordinal kinds: the value that is not stored
    /// Ordinal kinds (Integer, Boolean, Enumeration, Set bits). Writes go through the class's
    /// write rule, which may refuse the value silently.
    std::function<int64_t(const TPersistent&)> GetOrd;
    std::function<void(TPersistent&, int64_t)> SetOrd;
    std::function<AnsiString(const TPersistent&)> GetStr;
    std::function<void(TPersistent&, const AnsiString&)> SetStr;
    /// Class: the sub-object whose own published properties are stored as Prop.Sub.
    std::function<TPersistent*(const TPersistent&)> GetObj;
    /// Strings: the list, stored as Prop.Strings.
    std::function<TStrings*(const TPersistent&)> GetStrings;
    /// Method: the shape it accepts, the bound method's name ("" when unassigned), and a binder.
    std::optional<std::type_index> Shape;
    std::function<AnsiString(const TPersistent&)> GetMethodName;
    std::function<void(TPersistent&, TObject* data, const TMethodInfo&)> SetMethod;
};

struct CHSL_API TFieldInfo {
    AnsiString Name;
    /// Stores the component in the field; false when it is not of the field's class.
    std::function<bool(TPersistent& root, TComponent* c)> Bind;
};

struct CHSL_API TClassInfo {
    AnsiString Name;
    const TClassInfo* Parent = nullptr;
    std::vector<TPropInfo> Props;     ///< own, declared order
    std::vector<TFieldInfo> Fields;   ///< own
    std::vector<TMethodInfo> Methods; ///< own
    /// The virtual constructor with the owner; null for classes that are not created by name.
    std::function<TComponent*(TComponent* owner)> Create;

    bool InheritsFrom(const TClassInfo& other) const;
    std::vector<const TPropInfo*> AllProps() const; ///< base class first
    const TPropInfo* FindProp(std::string_view name) const;
    const TFieldInfo* FindField(std::string_view name) const;
    const TMethodInfo* FindMethod(std::string_view name) const;
};

// ---- the builder ----

template <class T> struct TIsSet : std::false_type {};
template <class E> struct TIsSet<TSet<E>> : std::true_type { using Element = E; };
template <class T> struct TIsMethodPtr {
    template <class... A> static std::true_type Test(const TMethodPtr<A...>*);
    static std::false_type Test(...);
    static constexpr bool value = decltype(Test(static_cast<const T*>(nullptr)))::value;
};

template <class C> class TClassBuilder {
public:
    TClassBuilder(const char* name, const TClassInfo* parent) {
        FInfo.Name = name;
        FInfo.Parent = parent;
    }
    /// Registers the owner-taking constructor as the class's virtual constructor.
    TClassBuilder& Creatable() {
        FInfo.Create = [](TComponent* owner) -> TComponent* { return new C(owner); };
        return *this;
    }

    /// getter: a const member function or a data member; setter: a member function taking the
    /// value, or a data member (written straight into the field).
    template <class G, class S> TClassBuilder& Prop(const char* name, G getter, S setter) {
        using V = std::decay_t<std::invoke_result_t<G, const C&>>;
        TPropInfo p;
        p.Name = name;
        if constexpr (std::is_same_v<V, bool>) {
            p.Kind = TTypeKind::Boolean;
            SetOrdinal<V>(p, getter, setter);
        } else if constexpr (std::is_enum_v<V>) {
            p.Kind = TTypeKind::Enumeration;
            p.Enum = &TEnumTraits<V>::Info();
            SetOrdinal<V>(p, getter, setter);
        } else if constexpr (std::is_integral_v<V>) {
            p.Kind = TTypeKind::Integer;
            SetOrdinal<V>(p, getter, setter);
        } else if constexpr (TIsSet<V>::value) {
            p.Kind = TTypeKind::Set;
            p.Enum = &TEnumTraits<typename TIsSet<V>::Element>::Info();
            p.GetOrd = [getter](const TPersistent& o) -> int64_t {
                return std::invoke(getter, Self(o)).Bits;
            };
            p.SetOrd = [setter](TPersistent& o, int64_t v) {
                V s;
                s.Bits = static_cast<uint32_t>(v);
                Assign(setter, Self(o), s);
            };
        } else if constexpr (std::is_same_v<V, AnsiString>) {
            p.Kind = TTypeKind::String;
            p.GetStr = [getter](const TPersistent& o) -> AnsiString {
                return std::invoke(getter, Self(o));
            };
            p.SetStr = [setter](TPersistent& o, const AnsiString& v) {
                Assign(setter, Self(o), v);
            };
        } else if constexpr (std::is_pointer_v<V> &&
                             std::is_base_of_v<TStrings, std::remove_pointer_t<V>>) {
            p.Kind = TTypeKind::Strings;
            p.GetStrings = [getter](const TPersistent& o) -> TStrings* {
                return std::invoke(getter, Self(o));
            };
            (void)setter;
        } else if constexpr (std::is_pointer_v<V>) {
            p.Kind = TTypeKind::Class;
            p.GetObj = [getter](const TPersistent& o) -> TPersistent* {
                return std::invoke(getter, Self(o));
            };
            (void)setter;
        } else if constexpr (TIsMethodPtr<V>::value) {
            p.Kind = TTypeKind::Method;
            p.Shape = V::Shape();
            p.GetMethodName = [getter](const TPersistent& o) -> AnsiString {
                const V& m = std::invoke(getter, Self(o));
                return m ? m.MethodName() : AnsiString();
            };
            p.SetMethod = [setter](TPersistent& o, TObject* data, const TMethodInfo& mi) {
                auto code = std::any_cast<typename V::Base::Code>(mi.Code);
                Assign(setter, Self(o), V(typename V::Base(data, mi.Name, std::move(code))));
            };
        } else {
            static_assert(sizeof(V) == 0, "unsupported published property type");
        }
        FInfo.Props.push_back(std::move(p));
        return *this;
    }
    /// The value of the last ordinal property added that the writer leaves out.
    TClassBuilder& Default(int64_t value) {
        FInfo.Props.back().Default = value;
        return *this;
    }
    /// Names for the values of the last integer property added.
    TClassBuilder& Idents(const TIdentMap* map) {
        FInfo.Props.back().Idents = map;
        return *this;
    }

    template <class F> TClassBuilder& Field(const char* name, F C::*field) {
        static_assert(std::is_pointer_v<F>, "a published field is a pointer to a component");
        FInfo.Fields.push_back({name, [field](TPersistent& root, TComponent* c) {
                                    auto* typed = dynamic_cast<F>(c);
                                    if (c && !typed) return false;
                                    static_cast<C&>(root).*field = typed;
                                    return true;
                                }});
        return *this;
    }

    template <class... A> TClassBuilder& Method(const char* name, void (C::*method)(A...)) {
        typename TMethodPtr<A...>::Code code = [method](TObject* self, A... a) {
            (static_cast<C*>(self)->*method)(std::forward<A>(a)...);
        };
        FInfo.Methods.push_back({name, MethodShape<A...>(), std::any(std::move(code))});
        return *this;
    }

    TClassInfo Build() { return std::move(FInfo); }

private:
    static const C& Self(const TPersistent& o) { return static_cast<const C&>(o); }
    static C& Self(TPersistent& o) { return static_cast<C&>(o); }

    template <class S, class V> static void Assign(S setter, C& obj, const V& v) {
        if constexpr (std::is_member_object_pointer_v<S>)
            obj.*setter = v;
        else
            std::invoke(setter, obj, v);
    }
    template <class V, class G, class S> static void SetOrdinal(TPropInfo& p, G getter, S setter) {
        p.GetOrd = [getter](const TPersistent& o) -> int64_t {
            return static_cast<int64_t>(std::invoke(getter, Self(o)));
        };
        p.SetOrd = [setter](TPersistent& o, int64_t v) {
            if constexpr (std::is_integral_v<V> && !std::is_same_v<V, bool>) {
                using L = std::numeric_limits<V>;
                bool fits;
                if constexpr (std::is_signed_v<V>)
                    fits =
                        v >= static_cast<int64_t>(L::min()) && v <= static_cast<int64_t>(L::max());
                else
                    fits = v >= 0 && static_cast<uint64_t>(v) <= static_cast<uint64_t>(L::max());
                if (!fits) throw EConvertError("Value out of range");
            }
            Assign(setter, Self(o), static_cast<V>(v));
        };
    }

    TClassInfo FInfo;
};

/// The registry of classes that descriptions may create by name.
CHSL_API void RegisterClass(const TClassInfo& info);
CHSL_API const TClassInfo* FindClass(std::string_view name);

} // namespace chsl::classes

#ifndef CHSL_NO_CLASSIC_NAMES
#define PLATFORM_ENUM CHSL_ENUM // the name before the project prefix
#endif
