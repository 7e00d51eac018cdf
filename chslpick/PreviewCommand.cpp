/*
 * Expands the command template in one pass, so a "{}" inside an inserted item stays text.
 */
#include "chslpick/PreviewCommand.h"

std::string ShellQuote(std::string_view item) {
    std::string out = "'";
    for (const char ch : item) {
        // Closes the quotes, adds an escaped quote and reopens them: it's becomes 'it'\''s'.
        if (ch == '\'')
            out += "'\\''";
        else if (ch != '\0')
            out += ch;
    }
    return out + "'";
}

std::string PreviewCommandLine(std::string_view command, std::string_view item, long position) {
    std::string out;
    for (size_t i = 0; i < command.size();) {
        if (command.compare(i, 2, "{}") == 0) {
            out += ShellQuote(item);
            i += 2;
        } else if (command.compare(i, 3, "{i}") == 0 || command.compare(i, 3, "{n}") == 0) {
            // Position 4 gives 4 for {i} and 5 for {n}.
            out += std::to_string(command[i + 1] == 'i' ? position : position + 1);
            i += 3;
        } else {
            out += command[i++];
        }
    }
    return out;
}
