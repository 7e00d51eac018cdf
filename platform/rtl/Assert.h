#pragma once
/// @file
/// CHSL_ASSERT(condition, message): a broken invariant, that is a caller's or our own mistake,
/// never bad input (bad input is an exception with the platform's text). Checked in debug and
/// sanitizer builds (CHSL_CHECKED), where a failure prints the message and aborts; compiled out
/// of release builds, where the condition is not evaluated.

#include "rtl/Export.h"

/// Declared and exported in every build: a host checked in debug mode may use a release library.
[[noreturn]] CHSL_API void chsl_assert_failed(const char* condition, const char* message,
                                              const char* file, int line) noexcept;

#if !defined(NDEBUG) || defined(CHSL_CHECKED)
#define CHSL_ASSERT(condition, message)                                                            \
    ((condition) ? static_cast<void>(0)                                                            \
                 : ::chsl_assert_failed(#condition, message, __FILE__, __LINE__))
#else
#define CHSL_ASSERT(condition, message) static_cast<void>(0)
#endif
