#include "classes/NameIndex.h"

#include "classes/Component.h"
#include "classes/SearchSteps.h"
#include "rtl/Strings.h"

#include <bit>
#include <cstdint>
#include <utility>

namespace chsl::classes {

// Fibonacci hashing: the high bits of the product spread any hash over the table.
size_t TNameIndex::Home(size_t hash) const {
    return static_cast<size_t>((uint64_t{hash} * 0x9E3779B97F4A7C15u) >> FShift);
}

TComponent* TNameIndex::Find(std::string_view name) const {
    if (FCount == 0) return nullptr;
    const size_t hash = TTextHashCI{}(name);
    for (size_t i = Home(hash);; i = Next(i)) {
        CountSearchSteps();
        const TSlot& s = FSlots[i];
        if (!s.component) return nullptr;
        if (s.hash == hash && SameTextCI(s.component->Name(), name)) return s.component;
    }
}

void TNameIndex::Add(TComponent* c) {
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    Place({TTextHashCI{}(c->Name()), c});
    ++FCount;
}

void TNameIndex::Place(const TSlot& slot) {
    size_t i = Home(slot.hash);
    CountSearchSteps();
    while (FSlots[i].component) {
        i = Next(i);
        CountSearchSteps();
    }
    FSlots[i] = slot;
}

void TNameIndex::Grow() {
    const size_t size = FSlots.empty() ? 16 : FSlots.size() * 2;
    const std::vector<TSlot> old = std::exchange(FSlots, std::vector<TSlot>(size));
    FShift = 64 - static_cast<unsigned>(std::countr_zero(size));
    CountSearchSteps(size + old.size()); // each new slot cleared, each old one looked at
    for (const TSlot& s : old)
        if (s.component) Place(s);
}

// Backward-shift deletion: the entries after the hole that may live there move up, so that
// every entry stays reachable from its home slot without markers for removed ones.
void TNameIndex::Remove(TComponent* c) {
    if (FCount == 0) return;
    size_t hole = Home(TTextHashCI{}(c->Name()));
    CountSearchSteps();
    for (; FSlots[hole].component != c; hole = Next(hole)) {
        if (!FSlots[hole].component) return;
        CountSearchSteps();
    }
    const size_t mask = FSlots.size() - 1;
    for (size_t j = Next(hole); FSlots[j].component; j = Next(j)) {
        CountSearchSteps();
        const size_t home = Home(FSlots[j].hash);
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            FSlots[hole] = FSlots[j];
            hole = j;
        }
    }
    FSlots[hole] = {};
    if (--FCount == 0) Clear(); // the table goes with the last name
}

} // namespace chsl::classes
