#pragma once
// Opening an X display the way the toolkit will (libxcb, with the user's authorisation): the
// server must answer the connection setup as an X server and have the screen that the
// display name asks for. A socket that merely accepts connections is not enough.

#include <string>

// Empty when the display can be opened; otherwise why not, one line without the display's
// name. Gives up after timeoutMs when nothing answers (a listener that is not an X server).
std::string XHandshakeProblem(const std::string& display, int timeoutMs);
