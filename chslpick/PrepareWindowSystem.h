#pragma once
// Starting the window system while the items are still being read.

// Starts the window system and loads what the chooser's window first needs of it: its font,
// whose first use reads the system's font configuration. Meant to run while the input is
// read on another thread, so that showing the window later costs none of it.
void PrepareWindowSystem();
