#pragma once
/// @file
/// Forms, the application object and the screen.
///
/// A form's Left, Top, Width and Height are its outer frame; its client area follows from the
/// platform's nominal frame metrics (FormFrame), the same on every machine. The real window
/// gets exactly the client size and the window manager draws its own frame.

#include "controls/ShortCuts.h"
#include "controls/StdCtrls.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <functional>
#include <new>
#include <optional>
#include <type_traits>
#include <vector>

namespace chsl::controls {

enum class TFormBorderStyle : uint8_t {
    bsNone,
    bsSingle,
    bsSizeable,
    bsDialog,
    bsToolWindow,
    bsSizeToolWin
};
CHSL_ENUM(TFormBorderStyle, "bsNone", "bsSingle", "bsSizeable", "bsDialog", "bsToolWindow",
          "bsSizeToolWin");
using enum TFormBorderStyle;

enum class TPosition : uint8_t {
    poDesigned,        ///< Left and Top as set
    poDefault,         ///< the window system chooses the position (the size is kept)
    poDefaultPosOnly,  ///< the window system chooses the position
    poDefaultSizeOnly, ///< Left and Top as set
    poScreenCenter,    ///< centred on the screen at each show
    poDesktopCenter,   ///< as poScreenCenter
    poMainFormCenter,  ///< centred over the visible main form, else on the screen
    poOwnerFormCenter, ///< centred over the visible owner form, else on the screen
};
CHSL_ENUM(TPosition, "poDesigned", "poDefault", "poDefaultPosOnly", "poDefaultSizeOnly",
          "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter");
using enum TPosition;

enum class TFormStyle : uint8_t { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
CHSL_ENUM(TFormStyle, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop");
using enum TFormStyle;

constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrAbort = 3;
constexpr int mrRetry = 4;
constexpr int mrIgnore = 5;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

/// The nominal frame of a border style: Left, Right and Bottom are the side thicknesses,
/// Top the frame with the caption bar (bsSingle 4 sides and 23 on top, bsToolWindow 4 and 20).
CHSL_API TRect FormFrame(TFormBorderStyle style);

/// A window that the host program made itself (a Qt program's widget, say), standing as the
/// owner of forms: a form it owns is that window's dialog (the window system keeps it above the
/// window while the window is shown) and poOwnerFormCenter centres it over the window. The
/// widgetset makes these (qt/QtHost.h: HostWindow); a host program does not derive from it.
class CHSL_API THostWindow : public TComponent {
    CHSL_CLASS(THostWindow)
public:
    explicit THostWindow(TComponent* owner) : TComponent(owner) {}
    /// The window's outer frame in screen coordinates while it is shown (not minimised);
    /// nothing otherwise.
    virtual std::optional<TRect> ShownFrame() const = 0;
};

/// The keys that a form handles for its buttons.
enum class TDialogKey { Enter, Escape, CtrlEnter };

class CHSL_API TForm : public TWinControl {
    CHSL_CLASS(TForm)
public:
    /// A form without a description; hidden, 320 x 240, sizeable, at its designed place.
    explicit TForm(TComponent* owner);
    ~TForm() override;

    /// A change keeps the outer size; the client size follows (and WM_SIZE tells of it).
    TFormBorderStyle BorderStyle() const { return FBorderStyle; }
    void SetBorderStyle(TFormBorderStyle v);
    /// fsStayOnTop keeps the window above normal windows. The other styles act as fsNormal.
    TFormStyle FormStyle() const { return FFormStyle; }
    void SetFormStyle(TFormStyle v);
    /// Centring over a window (poMainFormCenter, poOwnerFormCenter, the owner being a form or a
    /// THostWindow) keeps the form on the screen where it fits.
    TPosition Position() const { return FPosition; }
    void SetPosition(TPosition v) { FPosition = v; }
    /// Keys that run a handler (Sender: the form) wherever the focus is in the form, unless the
    /// focused control uses the key itself (the letters of an edit, the arrows of a list). A
    /// key added again runs the later handler only. Not stored in descriptions.
    void AddShortCut(TShortCut key, const TNotifyEvent& onKey);
    void ClearShortCuts();
    /// The keys added, in the order they were first added.
    std::vector<TShortCut> ShortCuts() const;
    /// Assistive technology presents the window as a dialog rather than as an application
    /// window. Off by default; not stored in descriptions.
    bool DialogRole() const;
    void SetDialogRole(bool v);
    TColor Color() const { return FColor; }
    void SetColor(TColor v);
    /// Scaling values of the description; stored, not applied (the platform is at 96).
    int PixelsPerInch() const { return FPixelsPerInch; }
    void SetPixelsPerInch(int v) { FPixelsPerInch = v; }
    int TextHeight() const { return FTextHeight; }
    void SetTextHeight(int v) { FTextHeight = v; }

    int ClientWidth() const override;
    int ClientHeight() const override;
    void SetClientSize(int width, int height) override;
    /// Creates the form's window first when it has none (as the platform does).
    TRect ClientRect() override;
    /// From the window when there is one; else Left and Top plus the nominal frame.
    TPoint ClientOrigin() const override;

    int ModalResult() const { return FModalResult; }
    void SetModalResult(int v) { FModalResult = v; }
    /// Shows the form and brings it to the front (a visible form only comes to the front).
    void Show();
    void Hide() { SetVisible(false); }
    void SetVisible(bool v) override;
    void BringToFront();
    /// Sets ModalResult to 0, shows the form modally (the program's other windows take no
    /// input), handles messages until ModalResult is non-zero or the application terminates
    /// (then mrCancel), hides the form without destroying it and returns ModalResult.
    /// Raises EInvalidOperation "Cannot make a visible window modal" for a visible or
    /// disabled form, or one already in a modal run.
    int ShowModal();
    bool InModalRun() const { return FModal; }
    /// A form in a modal run gets ModalResult mrCancel; the main form ends the application;
    /// any other form is hidden.
    void Close();

    TCanvas* Canvas() const { return FCanvas.get(); }
    /// The control that has (or gets, when the form is shown) the focus; null: the first
    /// in the tab order.
    TWinControl* ActiveControl() const;
    void SetActiveControl(TWinControl* c);

    TNotifyEvent OnCreate;
    /// Raised at each paint of the form (WM_PAINT), after its background and before its
    /// controls paint over it; it may draw on Canvas.
    TNotifyEvent OnPaint;

    /// WM_ERASEBKGND fills the client area with Color on the given device context (Result
    /// 1); WM_PAINT raises OnPaint; WM_NCHITTEST answers HTCLIENT; WM_GETMINMAXINFO leaves the
    /// record; WM_SIZE does nothing more; CM_DIALOGKEY clicks the button the key belongs to (Result
    /// 1 when it did). A form class overrides this and calls TForm::WndProc.
    void WndProc(TMessage& m) override;

    // ---- the window system's side
    /// The size limits: the system's defaults (ptMaxTrackSize: the screen), then the
    /// form's answer to WM_GETMINMAXINFO.
    MINMAXINFO SizeLimits();
    /// Enter, Esc or Ctrl+Enter, sent to the form as CM_DIALOGKEY; true when the key was used
    /// (by default: a button was clicked).
    bool DialogKey(TDialogKey key);
    /// The user pressed key, one of ShortCuts(); true when a handler ran.
    bool ShortCutPressed(TShortCut key);
    /// The user resized or moved the window, or asked to close it.
    void UserResized(int clientWidth, int clientHeight);
    void UserMoved(int left, int top);
    void UserClose() { Close(); }
    /// True until the first show of a form whose position the window system chooses.
    bool PlacedByWindowSystem() const;
    TWinControl* FirstFocusable() const;

protected:
    /// For a form class with a description: reads the resource named after the class, then
    /// calls OnCreate. An exception leaving OnCreate goes to Application->HandleException
    /// and construction goes on. Call from the constructor's body.
    void InitFromDescription();
    virtual void DoCreate();
    TPeerPtr<TControlPeer> MakePeer(TWidgetset& ws) override;
    void BoundsChanged() override;
    void FontChanged() override;

private:
    TFormPeer* FormPeer() const;
    void AnnounceClientSize();
    /// The outer size of a client size under the current border style, clamped.
    TSize OuterSize(int clientWidth, int clientHeight) const;
    void PlaceForShow();
    void CenterOn(const TRect& area);
    std::optional<TRect> WindowToCenterOver() const;
    TButton* FindButton(const TWinControl& parent, TDialogKey key) const;
    bool ClickDialogButton(TDialogKey key);
    TWinControl* FocusedControl(const TWinControl& parent) const;

    TFormBorderStyle FBorderStyle = bsSizeable;
    TFormStyle FFormStyle = fsNormal;
    TPosition FPosition = poDesigned;
    TColor FColor = clBtnFace;
    int FPixelsPerInch = 96;
    int FTextHeight = 13;
    int FModalResult = mrNone;
    bool FModal = false;
    bool FShown = false;
    std::unique_ptr<TCanvas> FCanvas;
    TGuarded<TWinControl> FActiveControl;
    struct Fields; ///< the dialog role, the last size announced, what comes later (Form.cpp)
    const std::unique_ptr<Fields> F;
};

CHSL_EVENT(TExceptionEvent, TObject* /*Sender*/, const std::exception& /*E*/);

/// The program's application object: its forms, its message loop and its exception report.
class CHSL_API TApplication : public TComponent {
    CHSL_CLASS(TApplication)
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    /// Prepares the window system; with the program's arguments when the host has them.
    void Initialize();
    void Initialize(int& argc, char** argv);

    /// Assigns ref, then constructs the form with the application as owner (so the form's
    /// OnCreate may already use ref, as on the platform). The first form becomes MainForm.
    template <class T> void CreateForm(T*& ref);
    TForm* MainForm() const { return FMainForm.Get(); }

    /// Shows the main form and handles messages until the main form is closed or Terminate.
    /// Returns at once without a main form.
    void Run();
    void Terminate();
    bool Terminated() const { return FTerminated; }
    /// Handles the pending messages; HandleMessage waits for at least one. Without a window
    /// system HandleMessage raises EInvalidOperation, since nothing could ever arrive.
    void ProcessMessages();
    void HandleMessage();

    /// Thread-safe: queues call to run once on the user-interface thread, inside the message
    /// handling of whatever loop runs there (a modal run, Run, HandleMessage, ProcessMessages,
    /// the window system's own loop), in the order queued; it wakes a waiting HandleMessage.
    /// An exception leaving the call goes to HandleException. A call queued while no loop runs
    /// waits for the next message handling. Without a window system ProcessMessages runs the
    /// calls. Calls that wait when the application object is destroyed at exit, and calls
    /// queued after that, are destroyed without running. Static, so another thread need not
    /// read Application: TApplication::QueueCall(...).
    static void QueueCall(std::function<void()> call);
    /// Runs the calls queued so far (the message handling calls it by itself).
    static void RunQueuedCalls();

    /// The program's file name without its directory, unless set.
    const AnsiString& Title() const { return FTitle; }
    void SetTitle(const AnsiString& v) { FTitle = v; }

    /// OnException when assigned, else ShowException.
    void HandleException(const std::exception& e);
    /// A modal message box with the title, a stop icon, the message and OK.
    void ShowException(const std::exception& e);
    TExceptionEvent OnException;

private:
    void FormCreated(TForm* form);
    TGuarded<TForm> FMainForm;
    AnsiString FTitle;
    bool FTerminated = false;
};

template <class T> void TApplication::CreateForm(T*& ref) {
    static_assert(std::is_base_of_v<TForm, T>, "CreateForm makes forms");
    void* storage = ::operator new(sizeof(T));
    ref = static_cast<T*>(storage);
    try {
        ::new (storage) T(this);
    } catch (...) {
        ref = nullptr;
        ::operator delete(storage);
        throw;
    }
    FormCreated(ref);
}

/// The screen: its size (the primary screen's) and the program's forms.
class CHSL_API TScreen : public TComponent {
    CHSL_CLASS(TScreen)
public:
    explicit TScreen(TComponent* owner);
    int Width() const;
    int Height() const;
    int PixelsPerInch() const { return 96; }
    int FormCount() const { return static_cast<int>(FForms.size()); }
    /// Raises EListError "List index out of bounds (i)" outside 0..FormCount()-1.
    TForm* Forms(int i) const;

private:
    friend class TForm;
    std::vector<TForm*> FForms;
};

/// Created at start-up, destroyed (with the forms the application owns) at exit.
extern CHSL_API TApplication* Application;
extern CHSL_API TScreen* Screen;

} // namespace chsl::controls
