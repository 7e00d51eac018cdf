/*
 * Serves small requests from operator new and large ones from mmap, choosing by size alone, so a
 * block must be freed with the byte count it was allocated with. The buffer maps whole pages and
 * grows them with mremap. Its destructor unmaps them, unless Release has passed them to a shared
 * pointer.
 */
#include "rtl/SystemAllocator.h"

#include <sys/mman.h>

namespace chsl::rtl {

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kFromSystem = size_t(-1); // the sanitizers check what the heap gives out
#else
constexpr size_t kFromSystem = 256 * 1024;
#endif
constexpr size_t kHugePages = 4 * 1024 * 1024;
} // namespace

void* SystemAllocate(size_t bytes) {
    if (bytes < kFromSystem) return ::operator new(bytes);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (bytes >= kHugePages) madvise(p, bytes, MADV_HUGEPAGE); // far fewer page faults
    return p;
}

void SystemFree(void* p, size_t bytes) {
    if (!p) return;
    if (bytes < kFromSystem)
        ::operator delete(p);
    else
        munmap(p, bytes);
}

// ---- TSystemBuffer ----

namespace {
constexpr size_t kPage = 4096;
size_t RoundToPages(size_t n) {
    return (n + kPage - 1) / kPage * kPage;
}
} // namespace

TSystemBuffer::~TSystemBuffer() {
    if (FData) munmap(FData, FCapacity);
}

void TSystemBuffer::Reserve(size_t room) {
    if (Room() >= room) return;
    // Holds FSize + room below half of size_t's range, so the doubling below reaches it without
    // wrapping to zero.
    if (room > size_t(-1) / 2 - FSize) throw std::bad_alloc();
    size_t capacity = FCapacity ? FCapacity : kPage;
    // Empty buffer, room 10000: 4096, 8192, then 16384.
    while (capacity < FSize + room)
        capacity *= 2;
    capacity = RoundToPages(capacity);
    void* p =
        FData ? mremap(FData, FCapacity, capacity, MREMAP_MAYMOVE)
              : mmap(nullptr, capacity, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    // No member has changed yet and a failed mremap leaves the old mapping alone, so the held
    // bytes survive the throw.
    if (p == MAP_FAILED) throw std::bad_alloc();
    if (capacity >= kHugePages) madvise(p, capacity, MADV_HUGEPAGE);
    FData = static_cast<char*>(p);
    FCapacity = capacity;
}

std::shared_ptr<const char[]> TSystemBuffer::Release() {
    const size_t capacity = FCapacity;
    // The capacity is copied because the member is zeroed below, while munmap needs the full
    // mapped length.
    std::shared_ptr<const char[]> bytes(FData, [capacity](const char* p) {
        if (p) munmap(const_cast<char*>(p), capacity);
    });
    FData = nullptr;
    FSize = FCapacity = 0;
    return bytes;
}

} // namespace chsl::rtl
