#pragma once
/// @file
/// The window system as the controls see it: an abstract widgetset that makes peers (real
/// windows) for controls, runs the event loop, and measures and paints text. Without one
/// installed, every control still works as data.
///
/// A peer mirrors its control: the control pushes each change (Sync) and the peer reads the
/// new state from the control, which stays the truth. A user action in a peer updates the
/// control first, then raises the control's notification.

#include "controls/Fwd.h"
#include "controls/Graphics.h"
#include "controls/Messages.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <functional>
#include <memory>
#include <string_view>

namespace chsl::rtl {
struct TStringsChange;
}

namespace chsl::controls {

/// What changed in a control, for its peer to mirror.
enum class TPeerSync {
    Bounds,  ///< Left, Top, Width, Height (a form: also its client size)
    Caption, ///< the text shown
    Visible, ///< a child control's visibility (a form shows through TFormPeer)
    Enabled,
    Font,
    TabOrder,      ///< the order of the children of this container
    ButtonFlags,   ///< Default, Cancel
    ItemIndex,     ///< a list's current item
    Selection,     ///< a list's selected items
    SelectionMode, ///< MultiSelect, ExtendedSelect
    ItemHeight,
    View,           ///< a list's filter: which of its items are shown
    BorderStyle,    ///< a form's frame (keeps its outer size)
    FormStyle,      ///< a form's stay-on-top flag
    SizeLimits,     ///< a form's answer to WM_GETMINMAXINFO may have changed
    AccessibleName, ///< the name assistive technology reads
    ShortCuts,      ///< a form's keys (TForm::ShortCuts)
};

class CHSL_API TControlPeer {
public:
    virtual void Sync(TPeerSync what) = 0;
    /// Marks the rectangle (client coordinates; null: all) for repainting.
    virtual void Invalidate(const TRect* rect) = 0;
    virtual void SetFocus() = 0;
    virtual bool Focused() const = 0;
    /// Disposes of the window; the peer is gone afterwards. Safe inside the window's own
    /// event handling.
    virtual void Destroy() = 0;

protected:
    ~TControlPeer() = default;
};

/// A timer's count in the window system.
class CHSL_API TTimerPeer {
public:
    /// The timer's properties changed: count its Interval again from now while it runs, stop
    /// counting while it does not.
    virtual void Sync() = 0;
    /// Stops counting and disposes of the peer; safe inside the peer's own notification.
    virtual void Destroy() = 0;

protected:
    ~TTimerPeer() = default;
};

struct CHSL_API TPeerDeleter {
    template <class P> void operator()(P* p) const {
        if (p) p->Destroy();
    }
};
template <class P> using TPeerPtr = std::unique_ptr<P, TPeerDeleter>;

class CHSL_API TFormPeer : public TControlPeer {
public:
    /// Shows the window and activates it; a modal window takes all input from the
    /// program's other windows until it is hidden.
    virtual void ShowWindow(bool modal) = 0;
    virtual void HideWindow() = 0;
    virtual void BringToFront() = 0;
    /// Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const = 0;

protected:
    ~TFormPeer() = default;
};

class CHSL_API TListBoxPeer : public TControlPeer {
public:
    /// The list's items changed as described (after the change).
    virtual void ItemsChanged(const TStringsChange& change) = 0;

protected:
    ~TListBoxPeer() = default;
};

/// A paint in progress; the widgetset binds it to a canvas for the paint's duration.
class CHSL_API TPaintContext {
protected:
    ~TPaintContext() = default;
};

class CHSL_API TWidgetset {
public:
    virtual ~TWidgetset() = default;

    /// Prepares the window system (the program's arguments when the host has them).
    /// Every other call prepares it on demand too.
    virtual void Initialize(int* argc, char** argv) = 0;

    /// Peers. A child's parent already has its peer.
    virtual TPeerPtr<TFormPeer> CreateFormPeer(TForm& form) = 0;
    virtual TPeerPtr<TControlPeer> CreateLabelPeer(TLabel& label) = 0;
    virtual TPeerPtr<TControlPeer> CreateButtonPeer(TButton& button) = 0;
    virtual TPeerPtr<TListBoxPeer> CreateListBoxPeer(TListBox& list) = 0;
    virtual TPeerPtr<TControlPeer> CreateEditPeer(TEdit& edit) = 0;
    /// A timer's count, started as the timer's properties say. A widgetset without timers
    /// returns null: the timer then never fires.
    virtual TPeerPtr<TTimerPeer> CreateTimerPeer(TTimer& timer) {
        (void)timer;
        return nullptr;
    }

    /// The event loop: handle what is pending; wait for and handle at least one event;
    /// wake a waiting HandleMessage.
    virtual void ProcessMessages() = 0;
    virtual void HandleMessage() = 0;
    virtual void Wake() = 0;
    /// The program's main loop, until done() holds. A widgetset may run it as the window
    /// system's own main loop, so that a request of that system to quit ends the program too.
    virtual void RunMainLoop(const std::function<bool()>& done) {
        while (!done())
            HandleMessage();
    }
    /// Thread-safe, called from any thread: calls wait in TApplication's queue; have the
    /// user-interface thread run them soon (TApplication::RunQueuedCalls) inside its message
    /// handling, whichever loop runs it. Without this, a widgetset's ProcessMessages and
    /// HandleMessage run them after the messages they handled.
    virtual void CallsQueued() {}
    /// The program is told to end: a waiting HandleMessage wakes, and a main loop of the
    /// window system's own that the host runs ends as well.
    virtual void Quit() { Wake(); }

    /// A modal message box over owner (null: over the program). Returns IDOK, IDCANCEL, ...
    virtual int MessageBox(TWinControl* owner, std::string_view text, std::string_view caption,
                           UINT type) = 0;
    virtual TSize ScreenSize() = 0; ///< the primary screen
    virtual TSize TextExtent(const TFont& font, std::string_view text) = 0;

    /// Painting, during a paint.
    virtual void FillRect(TPaintContext& pc, const TRect& r, TColor color) = 0;
    virtual void TextOut(TPaintContext& pc, int x, int y, const TFont& font,
                         std::string_view text) = 0;
    virtual bool DrawFrameControl(TPaintContext& pc, const TRect& r, UINT type, UINT state) = 0;

    /// The process is ending: let go of every window without touching the window system.
    virtual void Shutdown() = 0;
};

/// The installed widgetset; null: no window system (controls work as data).
CHSL_API void SetWidgetset(TWidgetset* ws);
CHSL_API TWidgetset* Widgetset();

} // namespace chsl::controls
