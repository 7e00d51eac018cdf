#pragma once
/// @file
/// Reading and writing components as form descriptions (text form).
/// Reading is strict: only registered classes are created, only published methods of the root
/// are bound, and every error is an exception (EParserError, EReadError, EClassNotFound) whose
/// message names the line and the Component.Property path. A failed read destroys the
/// components it created, so nothing half-built remains.

#include "classes/Component.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <string_view>

namespace chsl::classes {

/// Reads a description into an existing root (a form constructed from its own description):
/// the root's properties, then its children, created with the root as owner, bound to the
/// root's published fields, with events bound to the root's published methods. Each component
/// is csLoading during the read; Loaded() is called on each afterwards.
CHSL_API void ReadComponent(TComponent& root, std::string_view text);
/// Reads the resource named after root's class, in capitals (TSELECTFORM for TSelectForm).
CHSL_API void ReadComponentResource(TComponent& root);

/// Creates a standalone component of the description's class with the given owner.
CHSL_API TComponent* ReadNewComponent(std::string_view text, TComponent* owner);

/// Writes root with its published properties in declared order, and the components it owns.
CHSL_API AnsiString WriteComponent(const TComponent& root);

} // namespace chsl::classes
