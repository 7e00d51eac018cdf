#pragma once
// Exceptions of the run-time library. Each carries the platform's exact message text.

#include "rtl/Export.h"

#include <stdexcept>
#include <string>

class CHSL_API Exception : public std::exception {
public:
    explicit Exception(std::string message) : FMessage(std::move(message)) {}
    const std::string& Message() const noexcept { return FMessage; }
    const char* what() const noexcept override { return FMessage.c_str(); }
    // The class name as the platform reports it ("EStringListError"), for reports and tests.
    virtual const char* ClassName() const noexcept { return "Exception"; }

private:
    std::string FMessage;
};

#define PLATFORM_EXCEPTION(Name, Base)                                                             \
    class CHSL_API Name : public Base {                                                            \
    public:                                                                                        \
        using Base::Base;                                                                          \
        const char* ClassName() const noexcept override { return #Name; }                          \
    };

PLATFORM_EXCEPTION(EInvalidOperation, Exception)
PLATFORM_EXCEPTION(EListError, Exception)
PLATFORM_EXCEPTION(EStringListError, EListError)
PLATFORM_EXCEPTION(EConvertError, Exception)
PLATFORM_EXCEPTION(EFilerError, Exception)
PLATFORM_EXCEPTION(EReadError, EFilerError)
PLATFORM_EXCEPTION(EClassNotFound, EFilerError)
PLATFORM_EXCEPTION(EResNotFound, Exception)
PLATFORM_EXCEPTION(EParserError, Exception)
PLATFORM_EXCEPTION(EComponentError, Exception)
PLATFORM_EXCEPTION(EOutOfMemory, Exception)

#undef PLATFORM_EXCEPTION

// Message texts of the platform, used with Format.
namespace SysMsg {
inline constexpr const char* ListIndexError = "List index out of bounds (%d)";
inline constexpr const char* CannotShowModal = "Cannot make a visible window modal";
inline constexpr const char* DuplicateName = "A component named %s already exists";
inline constexpr const char* InvalidName = "'%s' is not a valid component name";
inline constexpr const char* ResNotFound = "Resource %s not found";
inline constexpr const char* ClassNotFound = "Class %s not found";
inline constexpr const char* OutOfMemory = "Out of memory";
inline constexpr const char* SortedListError = "Operation not allowed on sorted list";
} // namespace SysMsg
