/*
 * Keeps embedded resources in one table by name, filled by registrar objects and read by the two
 * look-ups.
 */
#include "classes/Resources.h"

#include "rtl/Exceptions.h"
#include "rtl/Format.h"
#include "rtl/Strings.h"

#include <map>
#include <string>

namespace chsl::classes {

namespace {
std::map<std::string, std::string_view, TTextLessCI>& Table() {
    // Built on first use, so registrars in other units can run in any order.
    static std::map<std::string, std::string_view, TTextLessCI> table;
    return table;
}
} // namespace

TResourceRegistrar::TResourceRegistrar(const char* name, const unsigned char* data, size_t size) {
    // Keeps a view, so data must outlive the table.
    Table()[name] = std::string_view(reinterpret_cast<const char*>(data), size);
}

std::string_view FindResource(std::string_view name) {
    auto it = Table().find(name);
    if (it == Table().end()) throw EResNotFound(Format(SysMsg::ResNotFound, {name}));
    return it->second;
}

bool ResourceExists(std::string_view name) {
    return Table().count(name) != 0;
}

} // namespace chsl::classes
