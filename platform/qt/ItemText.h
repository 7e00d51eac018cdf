#pragma once
// How a list item's bytes are shown. Text reaches Qt as UTF-8 (invalid bytes show replacement
// marks); each control character (C0 and DEL) shows as its picture (U+2400 + c, U+2421 for
// DEL), so an item holding a newline or a tab reads as the one line it is; and only a bounded
// prefix is shown, so the cost of showing an item does not grow with its length. The item's
// bytes never change: sorting, filtering and the results use them as they are.

#include "rtl/Namespaces.h"

#include <QString>

#include <string_view>

namespace chsl::qt {

// The text a row shows, and its accessible text: an item longer than 4,096 bytes is shown
// from its first 4,096 (cut at a character's start) and an ellipsis. No list is wide enough
// to show more.
QString ShownItemText(std::string_view text);
inline constexpr size_t kShownItemBytes = 4096;

// The tooltip of an item that its row cannot show whole: the shown text, at most 2,000
// characters (then an ellipsis), in lines of at most 100, as rich text that shows exactly
// these characters (an item that looks like markup is not rendered as markup).
QString ItemTipText(std::string_view text);

// Replaces each control character by its picture; a text without any is only read.
void MarkControlCharacters(QString& text);

} // namespace chsl::qt
