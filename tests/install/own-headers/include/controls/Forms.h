// The host's own forms header: a library header that reached it instead of its own would miss
// the library's declarations.
#pragma once

namespace host {
inline constexpr const char* forms_header = "its own controls/Forms.h";
} // namespace host
