#pragma once
// Whether a window system can be reached. Checked before the window system is started,
// because the toolkit's own failure to connect ends the process with messages of its own.

#include <string>

// Empty when a display can be reached; otherwise why not, one line ("DISPLAY is not set").
std::string NoDisplayReason();
