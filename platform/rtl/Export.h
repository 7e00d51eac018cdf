#pragma once
/// @file
/// CHSL_API marks what the shared library exports: its public classes, free functions and
/// variables. Everything else is built hidden (-fvisibility=hidden), so the library's internals
/// stay out of its interface. Programs that include the headers see the same mark; on ELF it
/// means nothing more for them.

/// CHSL_INTERNAL keeps a nested type of an exported class, defined in an internal header, out
/// of the interface: it would otherwise take the class's visibility.
#if defined(__GNUC__) || defined(__clang__)
#define CHSL_API __attribute__((visibility("default")))
#define CHSL_INTERNAL __attribute__((visibility("hidden")))
#else
#define CHSL_API
#define CHSL_INTERNAL
#endif
