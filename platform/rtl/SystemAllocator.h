#pragma once
/// @file
/// Memory straight from the system for large lists. TSystemAllocator: an allocator for the
/// large arrays of string lists: from 256 KiB on, memory comes straight from the system (mmap)
/// and goes back to it when freed. So a million-entry list that is destroyed returns its memory
/// at once, instead of staying in the C library's heap (whose thresholds rise after the first
/// large free and then keep tens of megabytes). TSystemBuffer: a byte buffer of the same
/// memory, in which a host reads a large input and hands it to TStringList::AddSeparated whole,
/// without a copy.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <cstddef>
#include <memory>
#include <new>

namespace chsl::rtl {

/// Memory for bytes: from 256 KiB on mapped from the system, smaller blocks from operator new.
/// Raises std::bad_alloc when there is none.
CHSL_API void* SystemAllocate(size_t bytes);
/// Frees what SystemAllocate(bytes) returned, with the same size.
CHSL_API void SystemFree(void* p, size_t bytes);

/// A standard allocator on SystemAllocate and SystemFree, for containers of many elements.
template <class T> struct TSystemAllocator {
    using value_type = T;
    TSystemAllocator() = default;
    template <class U> TSystemAllocator(const TSystemAllocator<U>&) {}
    T* allocate(size_t n) {
        if (n > size_t(-1) / sizeof(T)) throw std::bad_array_new_length();
        return static_cast<T*>(SystemAllocate(n * sizeof(T)));
    }
    void deallocate(T* p, size_t n) { SystemFree(p, n * sizeof(T)); }
    template <class U> bool operator==(const TSystemAllocator<U>&) const { return true; }
};

/// A growable byte buffer straight from the system: its unused tail is neither initialised nor
/// resident, growing moves no bytes (the pages are remapped), and the bytes can be handed over
/// whole, to a string list as the storage of its texts for instance:
///
///     TSystemBuffer buffer;
///     buffer.Reserve(1 << 20);
///     const ssize_t n = read(fd, buffer.End(), buffer.Room());
///     if (n > 0) buffer.Added(static_cast<size_t>(n));
///     const std::string_view text(buffer.Data(), buffer.Size());
///     list.AddSeparated(buffer.Release(), text, '\n', 0);
class CHSL_API TSystemBuffer {
public:
    TSystemBuffer() = default;
    TSystemBuffer(const TSystemBuffer&) = delete;
    TSystemBuffer& operator=(const TSystemBuffer&) = delete;
    ~TSystemBuffer();
    char* Data() const { return FData; }              ///< the bytes; null before the first Reserve
    size_t Size() const { return FSize; }             ///< how many bytes are held
    size_t Room() const { return FCapacity - FSize; } ///< bytes that fit after them
    char* End() const { return FData + FSize; }       ///< where the next bytes go
    /// Room for at least this many more bytes; raises std::bad_alloc when the system has none.
    void Reserve(size_t room);
    void Added(size_t n) { FSize += n; } ///< n bytes were written at End()
    /// The bytes (null if nothing was reserved), freed when their last owner lets them go; the
    /// buffer is empty again.
    std::shared_ptr<const char[]> Release();

private:
    char* FData = nullptr;
    size_t FSize = 0;
    size_t FCapacity = 0;
};

} // namespace chsl::rtl
