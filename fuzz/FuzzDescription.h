#pragma once
// One fuzzing step over a form description, shared by the fuzz targets: any input either
// fails with EParserError or reads into a tree whose canonical text reads back to the same
// tree and prints identically; then the component reader reads it into a form, failing only
// with the platform's exceptions and leaving nothing half-built. Anything else (a crash,
// another exception, a leak) is a finding.

#include "FuzzForm.h"
#include "classes/DfmTree.h"
#include "classes/Filer.h"
#include "rtl/Exceptions.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads the text into a form, and as a standalone component; a failed read must leave the
// form without a child.
inline void FuzzReadComponents(std::string_view text) {
    TFuzzForm form(nullptr);
    try {
        ReadComponent(form, text);
    } catch (const Exception&) {
        if (form.ComponentCount() != 0) __builtin_trap();
    }
    try {
        delete ReadNewComponent(text, nullptr);
    } catch (const Exception&) {
    }
}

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

    FuzzReadComponents(text);
}
