#pragma once
/// @file
/// Forward declarations of the controls layer.
#include "rtl/Namespaces.h"

namespace chsl::controls {

class TControl;
class TWinControl;
class TForm;
class TLabel;
class TButton;
class TListBox;
class TEdit;
class TTimer;
class TApplication;
class TScreen;
class TCanvas;
class TFont;
class TWidgetset;
class TControlPeer;
class TFormPeer;
class TListBoxPeer;
class TTimerPeer;
class TPaintContext;

} // namespace chsl::controls
