#pragma once
/// @file
/// The Qt widgetset: the controls' window system once installed. The chooser's library installs
/// it (InstallChslet); a program on the platform alone calls InstallQtWidgetset itself. No Qt
/// type appears here.

#include "rtl/Export.h"
#include "rtl/Namespaces.h"

namespace chsl::qt {

/// Installs the Qt widgetset (idempotent). The QApplication is created on first need, with the
/// arguments given to TApplication::Initialize or else with the program's name alone.
CHSL_API void InstallQtWidgetset();

/// Keeps Qt's own messages (its debug, information, warning and critical notes: a font without
/// a feature, a platform plugin's remarks) off standard error, for a program whose standard
/// error carries its own errors alone; a fatal message still shows. With the environment
/// variable CHSL_QT_MESSAGES set (to anything but 0) it does nothing. A program that does not
/// call it keeps Qt's own handling of messages, its own qWarning included.
CHSL_API void QuietQtMessages();

/// Shows the captions of standard buttons ("OK", "Cancel", exactly so: a chooser's defaults) and
/// Qt's own dialogs in the desktop's language (LANGUAGE, LC_MESSAGES, LANG), from Qt's own
/// translations (Debian: qt6-translations-l10n); without a translation for the language they
/// stay as they are. Only what windows show changes: captions as properties, and descriptions,
/// keep their text. Call it once, before the first window; it takes effect on the next window.
CHSL_API void UseDesktopLanguage();

/// Starts loading the system's font configuration on a thread of its own, so that it is ready
/// when the window system first measures text: a program that starts its window at once calls
/// it first thing, and its own start-up runs beside the loading. Idempotent; the QApplication's
/// creation starts it anyway and waits for it.
CHSL_API void PrepareFonts();

} // namespace chsl::qt
