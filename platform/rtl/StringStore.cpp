/*
 * Places texts in growing blocks that stores can share, and copies a list's live texts into new
 * blocks once enough bytes are dropped.
 */
#include "rtl/StringStore.h"

#include <algorithm>
#include <cstring>

namespace chsl::rtl {

namespace {
constexpr size_t kLargestBlock = (size_t(8) << 20) - 64; // 8 MiB mappings with their counts
constexpr size_t kCompactFloor = 64 * 1024;              // dropped bytes worth no copy
} // namespace

// FFree and FFreeSize stay null and 0 in the copy, so its first non-empty Place opens a new block
// instead of writing into this store's unused end.
TTextBlocks TTextBlocks::Share() const {
    TTextBlocks copy;
    copy.FBlocks = FBlocks;
    copy.FNextSize = FNextSize;
    copy.FDropped = FDropped;
    return copy;
}

void TTextBlocks::AddBlock(size_t need) {
    const size_t size = std::max(need, FNextSize);
    auto block = std::allocate_shared_for_overwrite<char[]>(TSystemAllocator<char>(), size);
    FFree = block.get();
    FBlocks.push_back(std::move(block));
    FFreeSize = size;
    FNextSize = std::min(FNextSize * 2, kLargestBlock);
}

const char* TTextBlocks::Place(std::string_view s) {
    if (s.empty()) return nullptr;
    if (s.size() > FFreeSize) AddBlock(s.size());
    char* at = FFree;
    std::memcpy(at, s.data(), s.size());
    FFree += s.size();
    FFreeSize -= s.size();
    return at;
}

void TStringList::Storage::Compact() {
    // With 1,000 live bytes the copy waits for 65,536 dropped ones, with 1,000,000 live for
    // 1,000,000.
    if (blocks.Dropped() < std::max(bytes, kCompactFloor)) return;
    TTextBlocks fresh;
    for (TStringEntry& e : entries)
        e.text = fresh.Place(e.View());
    // Also resets the dropped count to 0; old blocks live on while another store shares them.
    blocks = std::move(fresh);
}

} // namespace chsl::rtl
