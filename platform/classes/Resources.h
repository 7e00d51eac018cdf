#pragma once
/// @file
/// Named resources that the build embeds in the program (form descriptions).
/// CMake's chsl_add_resource(target NAME file) generates NAME.res.inc; the unit that uses the
/// resource includes it once, which registers the bytes under NAME at start-up.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <cstddef>
#include <string_view>

namespace chsl::classes {

struct CHSL_API TResourceRegistrar {
    TResourceRegistrar(const char* name, const unsigned char* data, size_t size);
};

/// The bytes of the resource NAME (case-insensitive); raises EResNotFound "Resource NAME not
/// found".
CHSL_API std::string_view FindResource(std::string_view name);
CHSL_API bool ResourceExists(std::string_view name);

} // namespace chsl::classes
