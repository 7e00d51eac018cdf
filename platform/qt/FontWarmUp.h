#pragma once
// fontconfig's configuration and font caches, loaded on a thread of their own while the
// program and Qt start, so that Qt's first font finds them loaded.

namespace chsl::qt {

// Starts the loading, once; later calls do nothing.
void StartFontWarmUp();

// Waits until the loading started has ended (at once when none was started).
void AwaitFontWarmUp();

} // namespace chsl::qt
