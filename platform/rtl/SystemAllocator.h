#pragma once
// An allocator for the large arrays of string lists: from 256 KiB on, memory comes straight
// from the system (mmap) and goes back to it when freed. So a million-entry list that is
// destroyed returns its memory at once, instead of staying in the C library's heap (whose
// thresholds rise after the first large free and then keep tens of megabytes).

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <cstddef>
#include <memory>
#include <new>

namespace chsl::rtl {

CHSL_API void* SystemAllocate(size_t bytes);
CHSL_API void SystemFree(void* p, size_t bytes);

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

// A growable byte buffer straight from the system: its unused tail is neither initialised nor
// resident, growing moves no bytes (the pages are remapped), and the bytes can be handed over
// whole, to a string list as the storage of its texts for instance.
class CHSL_API TSystemBuffer {
public:
    TSystemBuffer() = default;
    TSystemBuffer(const TSystemBuffer&) = delete;
    TSystemBuffer& operator=(const TSystemBuffer&) = delete;
    ~TSystemBuffer();
    char* Data() const { return FData; }
    size_t Size() const { return FSize; }
    size_t Room() const { return FCapacity - FSize; }
    char* End() const { return FData + FSize; }
    void Reserve(size_t room); // room for at least this many more bytes
    void Added(size_t n) { FSize += n; }
    // The bytes, freed when their last owner lets them go; the buffer is empty again.
    std::shared_ptr<const char[]> Release();

private:
    char* FData = nullptr;
    size_t FSize = 0;
    size_t FCapacity = 0;
};

} // namespace chsl::rtl
