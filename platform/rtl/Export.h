#pragma once
/// @file
/// CHSL_API marks what the shared library exports: its public classes, free functions and
/// variables. Everything else is built hidden (-fvisibility=hidden), so the library's internals
/// stay out of its interface. Programs that include the headers see the same mark; on ELF it
/// means nothing more for them.

#if defined(__GNUC__) || defined(__clang__)
#define CHSL_API __attribute__((visibility("default")))
#else
#define CHSL_API
#endif
