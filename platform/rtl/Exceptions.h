/*
 * Defines a base exception that owns its message, a family of classes derived from it, and the
 * message texts to go with them. The derived classes add no state: a macro gives each the base's
 * constructor and its own reported name. Handlers can therefore catch a single class, a group
 * through its shared base, or everything through Exception.
 */
#pragma once
/// @file
/// Exceptions of the run-time library. Each carries the platform's exact message text.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <stdexcept>
#include <string>

namespace chsl::rtl {

class CHSL_API Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    // The pointer refers to the stored string, so it is valid only while this exception object
    // lives.
    const char* what() const noexcept override { return FMessage.c_str(); }
    /// The class name as the platform reports it ("EStringListError"), for reports and tests.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string FMessage;
};

// #Name turns the class's identifier into the text ClassName returns, so renaming a class also
// changes the name it reports.
#define CHSL_EXCEPTION(Name, Base)                                                                 \
    class CHSL_API Name : public Base {                                                            \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    };

// A base must be declared above the classes that use it. Handlers for EListError also receive
// EStringListError, and those for EFilerError also receive EReadError and EClassNotFound, so the
// narrower handler has to come first.
CHSL_EXCEPTION(EInvalidOperation, Exception)
CHSL_EXCEPTION(EListError, Exception)
CHSL_EXCEPTION(EStringListError, EListError)
CHSL_EXCEPTION(EConvertError, Exception)
CHSL_EXCEPTION(EFilerError, Exception)
CHSL_EXCEPTION(EReadError, EFilerError)
CHSL_EXCEPTION(EClassNotFound, EFilerError)
CHSL_EXCEPTION(EResNotFound, Exception)
CHSL_EXCEPTION(EParserError, Exception)
CHSL_EXCEPTION(EComponentError, Exception)
CHSL_EXCEPTION(EOutOfMemory, Exception)

#undef CHSL_EXCEPTION

/// Message texts of the platform, used with Format.
namespace SysMsg {
// The argument given for a placeholder must fit it: an integer for %d here, a string for %s below.
inline constexpr const char* ListIndexError = "List index out of bounds (%d)";
inline constexpr const char* CannotShowModal = "Cannot make a visible window modal";
inline constexpr const char* DuplicateName = "A component named %s already exists";
inline constexpr const char* InvalidName = "'%s' is not a valid component name";
inline constexpr const char* ResNotFound = "Resource %s not found";
inline constexpr const char* ClassNotFound = "Class %s not found";
inline constexpr const char* OutOfMemory = "Out of memory";
inline constexpr const char* SortedListError = "Operation not allowed on sorted list";
} // namespace SysMsg

} // namespace chsl::rtl
