#pragma once
// The command line of --preview for one item: "{}" becomes the item quoted for the shell, so
// that it is data and never code; "{i}" its input position from 0 and "{n}" from 1, as in
// --format.

#include <string>
#include <string_view>

// The item in single quotes, each ' in it written as '\''. A NUL byte, which no argument can
// carry, is left out.
std::string ShellQuote(std::string_view item);

std::string PreviewCommandLine(std::string_view command, std::string_view item, long position);
