#pragma once
/// @file
/// The captions of standard buttons ("OK", "Cancel") as a window shows them: as they are, or in
/// the desktop's language once the program asked the window system for that (UseDesktopLanguage
/// in qt/QtWidgetset.h). Only what is shown changes: properties and descriptions keep the text.

#include "rtl/Namespaces.h"
#include "rtl/Types.h"

namespace chsl::controls {

/// A caption in the desktop's language; the caption itself when it has no translation.
using TCaptionTranslator = AnsiString (*)(const AnsiString& caption);

/// Installed by the window system; null shows every caption as it is (the default).
void SetCaptionTranslator(TCaptionTranslator translate);

/// What a button whose caption is caption shows: the translation of a standard caption ("OK",
/// "Cancel", exactly so) when a translator is installed, else caption.
AnsiString ShownCaption(const AnsiString& caption);

} // namespace chsl::controls
