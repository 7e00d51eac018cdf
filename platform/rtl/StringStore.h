#pragma once
// The storage behind TStringList: entries of (text, value) whose texts live in large blocks
// that never move and are only appended to, so a million short texts cost their bytes plus
// one small entry each, and lists that share the blocks copy no text.

#include "rtl/Namespaces.h"
#include "rtl/Strings.h"
#include "rtl/SystemAllocator.h"

#include <memory>
#include <string_view>
#include <vector>

namespace chsl::rtl {

struct TStringEntry {
    const char* text; // inside a block of the store (may be null when empty)
    size_t size;
    TItemData data;
    std::string_view View() const { return {text, size}; }
};
using TStringEntries = std::vector<TStringEntry, TSystemAllocator<TStringEntry>>;

class TTextBlocks {
public:
    TTextBlocks() = default;
    // Blocks shared with this one; the new owner never writes into them.
    TTextBlocks Share() const;
    // A copy of s that lives as long as the blocks.
    const char* Place(std::string_view s);
    // A block filled elsewhere, kept alive with the others.
    void Adopt(std::shared_ptr<const char[]> block) { FBlocks.push_back(std::move(block)); }
    // Every block of other, kept alive with these (never written into).
    void AdoptAll(const TTextBlocks& other) {
        FBlocks.insert(FBlocks.end(), other.FBlocks.begin(), other.FBlocks.end());
    }
    void Drop(size_t bytes) { FDropped += bytes; } // texts no entry refers to any more
    size_t Dropped() const { return FDropped; }

private:
    void AddBlock(size_t need);
    std::vector<std::shared_ptr<const char[]>> FBlocks;
    char* FFree = nullptr; // the unused end of the last block, owned by this store alone
    size_t FFreeSize = 0;
    size_t FNextSize = 256;
    size_t FDropped = 0;
};

// What a string list holds: its entries, the blocks of their texts, and the texts' size.
struct CHSL_INTERNAL TStringList::Storage {
    TStringEntries entries;
    TTextBlocks blocks;
    size_t bytes = 0; // of the entries' texts

    TStringEntry Make(std::string_view s, TItemData v) { return {blocks.Place(s), s.size(), v}; }
    Storage CopyForWriting() const { return {entries, blocks.Share(), bytes}; }
    // After texts were dropped, copies the live ones into new blocks when they are the
    // smaller part, so that changing a list again and again does not grow it.
    void Compact();
};

// How many bytes of text are the separator.
size_t CountSeparators(std::string_view text, char separator);
// Appends the count pieces of text (each ended by the separator, the last one maybe not) to
// entries, with the values first, first + 1, ...; large texts are split on helper threads.
void SplitIntoEntries(TStringEntries& entries, std::string_view text, size_t count, char separator,
                      TItemData first);

// Sorts the entries case-insensitively and stably into out; order, when given, receives for
// each new position the entry's old position.
void SortStringEntries(const TStringEntries& in, TStringEntries& out, std::vector<int>* order);
// The first count entries of that order (all when there are fewer), without sorting the rest.
void SmallestStringEntries(const TStringEntries& in, size_t count, TStringEntries& out);

} // namespace chsl::rtl
