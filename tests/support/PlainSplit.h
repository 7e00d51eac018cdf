#pragma once
// The pieces of a text as a plain split gives them: the reference that the line-splitting tests
// hold the string list's own splitting to (a last piece without a separator counts; a text
// that ends with one has no empty last piece).

#include "rtl/Types.h"

#include <vector>

inline std::vector<AnsiString> PlainSplit(const AnsiString& text, char separator) {
    std::vector<AnsiString> out;
    size_t from = 0;
    while (from < text.size()) {
        const size_t at = text.find(separator, from);
        out.push_back(text.substr(from, at == AnsiString::npos ? AnsiString::npos : at - from));
        if (at == AnsiString::npos) break;
        from = at + 1;
    }
    return out;
}
