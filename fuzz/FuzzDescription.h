#pragma once
// One fuzzing step over a form description, shared by the fuzz targets: any input either
// fails with EParserError or reads into a tree whose canonical text reads back to the same
// tree and prints identically. Anything else (a crash, another exception) is a finding.

#include "classes/DfmTree.h"
#include "rtl/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

inline void FuzzOneDescription(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TDfmObject tree;
    try {
        tree = ParseDfm(text);
    } catch (const EParserError&) {
        return;
    }
    const AnsiString printed = PrintDfm(tree);
    TDfmObject again;
    try {
        again = ParseDfm(printed);
    } catch (const EParserError&) {
        __builtin_trap(); // the canonical text of a tree must read back
    }
    if (!(again == tree) || PrintDfm(again) != printed) __builtin_trap();
}
