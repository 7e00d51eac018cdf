#pragma once
// The one line on standard error that goes with exit status 2, and notices that do not end
// the run.

#include <string>

// Writes "chslpick: message" as one line (control characters in the message, such as an
// echoed argument's newline, become spaces). Only the first report of the process is written,
// whichever thread makes it. Returns the exit status of an error.
int ReportError(const std::string& message);

// Writes "chslpick: message" as one line, as ReportError does, but as a notice: an error
// reported later is still written.
void WriteNotice(const std::string& message);
