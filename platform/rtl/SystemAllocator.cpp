#include "rtl/SystemAllocator.h"

#include <sys/mman.h>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kFromSystem = size_t(-1); // the sanitizers check what the heap gives out
#else
constexpr size_t kFromSystem = 256 * 1024;
#endif
} // namespace

void* SystemAllocate(size_t bytes) {
    if (bytes < kFromSystem) return ::operator new(bytes);
    void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) throw std::bad_alloc();
    return p;
}

void SystemFree(void* p, size_t bytes) {
    if (!p) return;
    if (bytes < kFromSystem)
        ::operator delete(p);
    else
        munmap(p, bytes);
}
