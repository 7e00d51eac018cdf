#pragma once
/// @file
/// For Qt programs: a widget's window as the owner of choosers and forms, so that their windows
/// are that window's dialogs.
///
///   auto* chooser = new TChooselet(chsl::qt::HostWindow(button)); // destroyed with the window
///   if (chooser->Execute() == mrOk) button->setText(chooser->SelectedItem().c_str());

#include "controls/Forms.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

class QWidget;

namespace chsl::qt {

/// The component that stands for the window of `widget` (the widget itself when it is a
/// window) as an owner: a chooser it owns builds its windows as dialogs of that window, which
/// are transient for it (the window manager keeps them above it), block it during a modal run
/// and, with DialogPosition fposCenter, come up centred over it, kept on the screen; while the
/// window is hidden or minimised they come up as without it, centred on the screen. The same
/// window always gives the same component. It is destroyed with the window, and with it every
/// chooser and form it owns; deleting it earlier is allowed too. Item events name it as Sender.
/// Null for a null widget.
CHSL_API THostWindow* HostWindow(QWidget* widget);

} // namespace chsl::qt
