/*
 * Answers look-ups by name, without case, in the published type information and in a registry of
 * classes. Member searches begin at the class itself and climb the Parent chain, so a redeclared
 * name hides the inherited one.
 */
#include "classes/TypeInfo.h"

#include "rtl/Exceptions.h"

#include <map>

namespace chsl::classes {

namespace {
std::map<std::string, const TClassInfo*, TTextLessCI>& Registry() {
    // Created at the first call, so classes can register during static initialisation in any
    // order.
    static std::map<std::string, const TClassInfo*, TTextLessCI> registry;
    return registry;
}
} // namespace

int TEnumInfo::IndexOf(std::string_view name) const {
    for (size_t i = 0; i < Names.size(); ++i)
        if (SameTextCI(Names[i], name)) return static_cast<int>(i);
    return -1;
}

std::optional<int64_t> TIdentMap::Find(std::string_view ident) const {
    for (const auto& [name, value] : Entries)
        if (SameTextCI(name, ident)) return value;
    return std::nullopt;
}

const char* TIdentMap::NameOf(int64_t value) const {
    // If several names share a value, the first entry is the one returned.
    for (const auto& [name, v] : Entries)
        if (v == value) return name;
    return nullptr;
}

bool TClassInfo::InheritsFrom(const TClassInfo& other) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        if (c == &other) return true;
    return false;
}

std::vector<const TPropInfo*> TClassInfo::AllProps() const {
    // Ancestors come first, then this class in declared order. The pointers refer into Props,
    // which must not change while they are used.
    std::vector<const TPropInfo*> out =
        Parent ? Parent->AllProps() : std::vector<const TPropInfo*>{};
    for (const auto& p : Props)
        out.push_back(&p);
    return out;
}

const TPropInfo* TClassInfo::FindProp(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const auto& p : c->Props)
            if (SameTextCI(p.Name, name)) return &p;
    return nullptr;
}

const TFieldInfo* TClassInfo::FindField(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const auto& f : c->Fields)
            if (SameTextCI(f.Name, name)) return &f;
    return nullptr;
}

const TMethodInfo* TClassInfo::FindMethod(std::string_view name) const {
    for (const TClassInfo* c = this; c; c = c->Parent)
        for (const auto& m : c->Methods)
            if (SameTextCI(m.Name, name)) return &m;
    return nullptr;
}

void RegisterClass(const TClassInfo& info) {
    // Stores the address, so info must outlive the registry; a later class of the same name
    // replaces the earlier.
    Registry()[info.Name] = &info;
}

const TClassInfo* FindClass(std::string_view name) {
    auto& r = Registry();
    auto it = r.find(name);
    return it == r.end() ? nullptr : it->second;
}

} // namespace chsl::classes
