#pragma once
// The items to choose from: the whole of standard input split at each separator, or the
// arguments after "--". Each item keeps its bytes exactly and carries its input position
// (0 for the first) as its data, so the position survives sorting.

#include "rtl/Strings.h"

#include <stdexcept>
#include <vector>

// Input that cannot be used (a read error, no items, too many). Exit status 2.
class EInput : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads fd to its end in large blocks and appends one item per separated piece; a last piece
// without a separator is an item too, an empty input gives none. Raises EInput on a read
// error or more items than a list can hold.
void ReadItems(int fd, char separator, TStringList& into);

// Appends the given texts as items, in order.
void AddItems(const std::vector<AnsiString>& texts, TStringList& into);
