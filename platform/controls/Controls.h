#pragma once
/// @file
/// TControl: a control on a form, with its bounds, caption, visibility, font and parent.
/// TWinControl: a control that can hold others, take the focus and receive window messages.
///
/// A control keeps all its state itself and works as data without a window. When a window
/// is needed (HandleNeeded, showing a form) and a widgetset is installed, the control gets a
/// peer that mirrors it; each later change is pushed to the peer. Positions are in the
/// parent's client coordinates.

#include "classes/Component.h"
#include "controls/Coord.h"
#include "controls/Graphics.h"
#include "controls/Messages.h"
#include "controls/Widgetset.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <memory>
#include <vector>

namespace chsl::controls {

class CHSL_API TControl : public TComponent {
    CHSL_CLASS(TControl)
public:
    explicit TControl(TComponent* owner);
    ~TControl() override;

    int Left() const { return FLeft; }
    int Top() const { return FTop; }
    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    void SetLeft(int v) { SetBounds(v, FTop, FWidth, FHeight); }
    void SetTop(int v) { SetBounds(FLeft, v, FWidth, FHeight); }
    void SetWidth(int v) { SetBounds(FLeft, FTop, v, FHeight); }
    void SetHeight(int v) { SetBounds(FLeft, FTop, FWidth, v); }
    /// The position is clamped to -MaxCoord..MaxCoord and the size to 0..MaxCoord (see
    /// Coord.h): a negative width or height is none.
    virtual void SetBounds(int left, int top, int width, int height);
    TRect BoundsRect() const { return {FLeft, FTop, FLeft + FWidth, FTop + FHeight}; }

    /// The inner area; a plain control's is its whole size, a form's excludes the frame.
    virtual int ClientWidth() const { return FWidth; }
    virtual int ClientHeight() const { return FHeight; }
    void SetClientWidth(int v) { SetClientSize(v, ClientHeight()); }
    void SetClientHeight(int v) { SetClientSize(ClientWidth(), v); }
    virtual void SetClientSize(int width, int height);
    virtual TRect ClientRect() { return {0, 0, ClientWidth(), ClientHeight()}; }
    /// Screen position of the client area's top-left corner.
    virtual TPoint ClientOrigin() const;
    TPoint ClientToScreen(TPoint p) const;
    TPoint ScreenToClient(TPoint p) const;

    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& v);
    /// The name assistive technology (a screen reader) gives the control; empty: the name
    /// the control's own text gives it. Not stored in descriptions.
    const AnsiString& AccessibleName() const;
    void SetAccessibleName(const AnsiString& v);
    bool Visible() const { return FVisible; }
    virtual void SetVisible(bool v);
    void Show() { SetVisible(true); }
    void Hide() { SetVisible(false); }
    bool Enabled() const { return FEnabled; }
    void SetEnabled(bool v);

    /// The control's font. While ParentFont is set the control shows its parent's font;
    /// changing the font itself clears ParentFont.
    TFont* Font() const { return FFont.get(); }
    bool ParentFont() const { return FParentFont; }
    void SetParentFont(bool v);

    TWinControl* Parent() const { return FParent; }
    /// Moves the control into parent's list of controls (null: out of any). A control with a
    /// peer under a parent with a peer keeps one; otherwise its peer goes.
    virtual void SetParent(TWinControl* parent);
    void SetParentComponent(TComponent* parent) override;
    TComponent* ParentComponent() const override;
    /// The form the control stands on (itself for a form); null when it has none.
    TForm* ParentForm() const;

    void Invalidate();
    TControlPeer* Peer() const { return FPeer.get(); }

    void Loaded() override;

protected:
    /// The peer of this kind of control; null for a control with no window.
    virtual TPeerPtr<TControlPeer> MakePeer(TWidgetset& ws);
    /// Creates the peer (and the children's) once the parent has one; idempotent.
    virtual void CreatePeer();
    /// Destroys the peer (and the children's); the control stays as it is.
    virtual void DestroyPeer();
    void SyncPeer(TPeerSync what) const {
        if (FPeer) FPeer->Sync(what);
    }
    /// Hooks after a change of the caption, the font or the bounds.
    virtual void CaptionChanged() {}
    virtual void FontChanged() {}
    virtual void BoundsChanged() {}
    /// Store without pushing to the peer (the peer reported them, or the caller pushes).
    void StoreBounds(int left, int top, int width, int height);
    void StoreVisible(bool v) { FVisible = v; }
    bool Loading() const { return IsLoading(); }

private:
    friend class TWinControl;
    void OwnFontChanged();
    void ParentFontChanged();

    int FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
    AnsiString FCaption;
    bool FVisible = true;
    bool FEnabled = true;
    bool FParentFont = true;
    bool FFollowingParent = false;
    bool FWindowed = false; ///< a TWinControl; known even while the control is destroyed
    std::unique_ptr<TFont> FFont;
    TWinControl* FParent = nullptr;
    TPeerPtr<TControlPeer> FPeer;
    struct Fields; ///< the accessible name, and what comes beyond the fields above (Controls.cpp)
    const std::unique_ptr<Fields> F;
};

class CHSL_API TWinControl : public TControl {
    CHSL_CLASS(TWinControl)
public:
    explicit TWinControl(TComponent* owner);
    ~TWinControl() override;

    int ControlCount() const { return static_cast<int>(FControls.size()); }
    /// Raises EListError "List index out of bounds (i)" outside 0..ControlCount()-1.
    TControl* Controls(int i) const;

    /// The control's window handle: HandleNeeded, then an opaque value that SendMessage
    /// takes. Without a widgetset the handle reaches the control as data.
    HWND Handle();
    bool HandleAllocated() const { return FHandleAllocated; }
    /// Creates the peer of this control (with its parent's and its children's) when a
    /// widgetset is installed; idempotent.
    void HandleNeeded();
    /// The control of a handle, or null for a value that is no live control's handle.
    static TWinControl* FromHandle(HWND h);

    /// The control's window procedure. The base handles messages as the platform does when
    /// nobody else does (the "inherited" handling); a derived class calls it for that.
    virtual void WndProc(TMessage& m);
    LRESULT Perform(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0);

    /// Focus. SetFocus on a control whose form has no window yet makes it the form's
    /// active control, which gets the focus when the form is shown.
    void SetFocus();
    bool Focused() const;
    /// Visible and enabled, with every parent.
    virtual bool CanFocus() const;
    /// Position in the parent's tab order; lower first, equal values in creation order.
    int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int v);
    /// Tab reaches the control; without TabStop only a click (or code) gives it the focus.
    bool TabStop() const { return FTabStop; }
    void SetTabStop(bool v);
    /// The children that take part in the tab order, in that order.
    std::vector<TWinControl*> TabList() const;

protected:
    void CreatePeer() override;
    void DestroyPeer() override;

private:
    friend class TControl;
    void InsertControl(TControl* c);
    void RemoveControl(TControl* c);

    std::vector<TControl*> FControls;
    int FWindowedCount = 0; ///< of FControls, the next windowed child's default tab order
    int FTabOrder = -1;
    bool FTabStop = false;
    bool FHandleAllocated = false;

protected:
    void SetTabStopDefault(bool v) { FTabStop = v; }
};

} // namespace chsl::controls
