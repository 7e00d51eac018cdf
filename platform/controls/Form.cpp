/*
 * Implements forms: the conversion between outer and client size, showing and modal runs, focus
 * search, dialog keys and shortcuts. Sizes are stored as the outer frame, and the client size is
 * computed from FormFrame on demand. Changes made by code are pushed to the peer, while the
 * User... methods only store what the window reports. Dialog keys, size limits and size changes
 * travel as messages through Perform, so a form class can answer them in WndProc before TForm
 * does. Handlers may destroy the form, which is why ShowModal and ShortCutPressed hold what they
 * need outside it.
 */
#include "classes/Filer.h"
#include "controls/ExtCtrls.h"
#include "controls/Forms.h"
#include "controls/Published.h"
#include "controls/WinApi.h"
#include "rtl/Exceptions.h"

#include <algorithm>

namespace chsl::controls {

// ---- class information

void RegisterControlClasses() {
    RegisterClass(TLabel::StaticClass());
    RegisterClass(TButton::StaticClass());
    RegisterClass(TListBox::StaticClass());
    RegisterClass(TEdit::StaticClass());
    RegisterClass(TTimer::StaticClass());
}

const TClassInfo& THostWindow::StaticClass() {
    // The class is abstract, so its information is built without Creatable().
    static const TClassInfo info =
        TClassBuilder<THostWindow>("THostWindow", &TComponent::StaticClass()).Build();
    return info;
}

const TClassInfo& TForm::StaticClass() {
    TClassBuilder<TForm> b("TForm", &TWinControl::StaticClass());
    // Setting ClientWidth or ClientHeight converts with the border style of that moment. A
    // BorderStyle set afterwards keeps the outer size and so changes the client size.
    static const TClassInfo info =
        PublishBounds(b)
            .Prop("BorderStyle", &TForm::BorderStyle, &TForm::SetBorderStyle)
            .Default(static_cast<int64_t>(bsSizeable))
            .Prop("Caption", &TControl::Caption, &TControl::SetCaption)
            .Prop("ClientHeight", &TControl::ClientHeight, &TControl::SetClientHeight)
            .Prop("ClientWidth", &TControl::ClientWidth, &TControl::SetClientWidth)
            .Prop("Color", &TForm::Color, &TForm::SetColor)
            .Idents(&ColorIdents())
            .Default(clBtnFace)
            .Prop("Font", &TControl::Font, &TControl::Font)
            .Prop("FormStyle", &TForm::FormStyle, &TForm::SetFormStyle)
            .Default(static_cast<int64_t>(fsNormal))
            .Prop("Position", &TForm::Position, &TForm::SetPosition)
            .Default(static_cast<int64_t>(poDesigned))
            .Prop("PixelsPerInch", &TForm::PixelsPerInch, &TForm::SetPixelsPerInch)
            .Prop("TextHeight", &TForm::TextHeight, &TForm::SetTextHeight)
            .Prop("OnCreate", &TForm::OnCreate, &TForm::OnCreate)
            .Build();
    return info;
}

// ---- geometry

TRect FormFrame(TFormBorderStyle style) {
    switch (style) {
    case bsNone:
        return {0, 0, 0, 0};
    case bsSingle:
    case bsSizeable:
    case bsDialog:
        return {4, 23, 4, 4};
    case bsToolWindow:
    case bsSizeToolWin:
        return {4, 20, 4, 4};
    }
    // Reached only by a value outside the enumeration, which counts as having no frame.
    return {0, 0, 0, 0};
}

struct TForm::Fields {
    bool DialogRole = false;
    // No real client size is negative, so the first comparison in AnnounceClientSize always finds
    // a change.
    TSize Announced{-1, -1};
    std::vector<std::pair<TShortCut, TNotifyEvent>> ShortCuts;
};

TForm::TForm(TComponent* owner)
    : TWinControl(owner), FCanvas(std::make_unique<TCanvas>()), F(std::make_unique<Fields>()) {
    // Descriptions may name the standard controls in any program that has forms. Done on
    // first use, not at start-up, so that no other unit's start-up order matters.
    static const bool registered = (RegisterControlClasses(), true);
    (void)registered;
    // TControl starts out visible; storing the flag directly avoids the showing and hiding work of
    // SetVisible.
    StoreVisible(false);
    // The BoundsChanged hook uses F, which therefore has to be built in the initialiser list.
    // Virtual calls made here stop at TForm, so a derived class's overrides take no part.
    SetBounds(0, 0, 320, 240);
    FCanvas->Font()->Assign(*Font());
    FCanvas->Brush()->SetColor(FColor);
    // The screen keeps plain pointers and owns nothing; the destructor takes this one out again.
    if (Screen) Screen->FForms.push_back(this);
}

bool TForm::DialogRole() const {
    return F->DialogRole;
}

void TForm::SetDialogRole(bool v) {
    F->DialogRole = v;
}

TForm::~TForm() {
    DestroyComponents(); // the controls go while the form is still whole
    DestroyPeer();
    if (Screen) std::erase(Screen->FForms, this);
}

// Width and Height lie within MaxCoord, so the differences fit.
int TForm::ClientWidth() const {
    const TRect f = FormFrame(FBorderStyle);
    // A default form 320 wide has a client width of 320 - 4 - 4 = 312. One 5 wide would give -3,
    // so it is cut to 0.
    return std::max(0, Width() - f.Left - f.Right);
}

int TForm::ClientHeight() const {
    const TRect f = FormFrame(FBorderStyle);
    return std::max(0, Height() - f.Top - f.Bottom);
}

// A negative client size is none: the window is its frame alone.
TSize TForm::OuterSize(int clientWidth, int clientHeight) const {
    const TRect f = FormFrame(FBorderStyle);
    // The arguments arrive unclamped, hence the 64-bit sum: 2147483647 + 4 + 4 would overflow an
    // int, but here it ends as 32767.
    return {ClampSize(int64_t{std::max(clientWidth, 0)} + f.Left + f.Right),
            ClampSize(int64_t{std::max(clientHeight, 0)} + f.Top + f.Bottom)};
}

void TForm::SetClientSize(int width, int height) {
    const TSize outer = OuterSize(width, height);
    SetBounds(Left(), Top(), outer.cx, outer.cy);
}

TRect TForm::ClientRect() {
    HandleNeeded();
    return {0, 0, ClientWidth(), ClientHeight()};
}

TPoint TForm::ClientOrigin() const {
    if (TFormPeer* p = FormPeer()) return p->ClientOrigin();
    const TRect f = FormFrame(FBorderStyle);
    return {Left() + f.Left, Top() + f.Top};
}

void TForm::BoundsChanged() {
    AnnounceClientSize();
}

// WM_SIZE after every change of the client size, whether code or the user made it.
void TForm::AnnounceClientSize() {
    const TSize now{ClientWidth(), ClientHeight()};
    // A mere move leaves the client size alone and sends nothing.
    if (now == F->Announced) return;
    // Recorded before the message goes out: a WM_SIZE handler that sets the bounds gets back here,
    // and the nested call must compare with the size being announced.
    F->Announced = now;
    Perform(WM_SIZE, SIZE_RESTORED, MAKELPARAM(now.cx, now.cy));
}

void TForm::SetBorderStyle(TFormBorderStyle v) {
    if (v == FBorderStyle) return;
    FBorderStyle = v;
    SyncPeer(TPeerSync::BorderStyle);
    // The outer size stays, so no bounds change would announce this. From bsSizeable to
    // bsToolWindow at height 240, the client height goes from 213 to 216.
    AnnounceClientSize();
}

void TForm::SetFormStyle(TFormStyle v) {
    if (v == FFormStyle) return;
    FFormStyle = v;
    SyncPeer(TPeerSync::FormStyle);
}

void TForm::SetColor(TColor v) {
    FColor = v;
    // The canvas brush has its own colour, which must follow FColor.
    FCanvas->Brush()->SetColor(v);
    Invalidate();
}

void TForm::FontChanged() {
    FCanvas->Font()->Assign(*Font());
}

void TForm::UserResized(int clientWidth, int clientHeight) {
    // An echo of the present size must not alter the outer one. A form 5 wide has client width 0;
    // converting that 0 back would make it 8 wide.
    if (clientWidth == ClientWidth() && clientHeight == ClientHeight()) return;
    const TSize outer = OuterSize(clientWidth, clientHeight);
    // The window already has this size, so it is stored without being pushed back.
    StoreBounds(Left(), Top(), outer.cx, outer.cy);
}

void TForm::UserMoved(int left, int top) {
    if (left != Left() || top != Top()) StoreBounds(left, top, Width(), Height());
}

MINMAXINFO TForm::SizeLimits() {
    const TPoint screen{Screen ? Screen->Width() : 0, Screen ? Screen->Height() : 0};
    MINMAXINFO mmi{};
    mmi.ptMaxSize = screen;
    mmi.ptMaxPosition = {0, 0};
    mmi.ptMinTrackSize = {GetSystemMetrics(SM_CXMINTRACK), GetSystemMetrics(SM_CYMINTRACK)};
    mmi.ptMaxTrackSize = screen;
    // The handler edits mmi in place through the pointer, which is valid only during this call.
    Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    return mmi;
}

// ---- showing

TFormPeer* TForm::FormPeer() const {
    // The cast relies on MakePeer returning a form peer; an override has to keep to that. Without
    // a peer the result is null.
    return static_cast<TFormPeer*>(Peer());
}

TPeerPtr<TControlPeer> TForm::MakePeer(TWidgetset& ws) {
    return ws.CreateFormPeer(*this);
}

bool TForm::PlacedByWindowSystem() const {
    return !FShown && (FPosition == poDefault || FPosition == poDefaultPosOnly);
}

void TForm::CenterOn(const TRect& area) {
    // On a screen 1920 wide, a form 320 wide gets Left (1920 - 320) / 2 = 800. A form larger than
    // the area gets an offset before the area's edge.
    SetBounds(area.Left + (area.Width() - Width()) / 2, area.Top + (area.Height() - Height()) / 2,
              Width(), Height());
}

// The visible window that poMainFormCenter or poOwnerFormCenter centres the form over.
std::optional<TRect> TForm::WindowToCenterOver() const {
    const TComponent* over = Owner();
    if (FPosition == poMainFormCenter) over = Application ? Application->MainForm() : nullptr;
    // A host window's answer is final: when it is not shown, the result is empty and the caller
    // centres on the screen.
    if (const auto* host = dynamic_cast<const THostWindow*>(over)) return host->ShownFrame();
    const auto* form = dynamic_cast<const TForm*>(over);
    // The main form may itself have poMainFormCenter, and it cannot be centred over itself.
    if (form && form != this && form->Visible()) return form->BoundsRect();
    return std::nullopt;
}

void TForm::PlaceForShow() {
    const TRect screen{0, 0, Screen ? Screen->Width() : 0, Screen ? Screen->Height() : 0};
    switch (FPosition) {
    case poScreenCenter:
    case poDesktopCenter:
        return CenterOn(screen);
    case poMainFormCenter:
    case poOwnerFormCenter:
        break;
    default:
        return;
    }
    const std::optional<TRect> over = WindowToCenterOver();
    if (!over) return CenterOn(screen);
    // Over a window near the screen's edge the form stays on the screen, its top-left corner
    // first when it is larger than the screen.
    CenterOn(*over);
    // With a screen 1920 wide and a form 320 wide, Left 1800 becomes 1600. For a form 2000 wide
    // the inner minimum is at most -80, and the outer maximum makes it 0.
    const int left = std::max(0, std::min(Left(), screen.Right - Width()));
    const int top = std::max(0, std::min(Top(), screen.Bottom - Height()));
    SetBounds(left, top, Width(), Height());
}

void TForm::SetVisible(bool v) {
    // Placement below thus happens once per change from hidden to shown, not on a repeated call.
    if (v == Visible()) return;
    if (v) {
        HandleNeeded();
        PlaceForShow();
    }
    StoreVisible(v);
    // The peer learns here whether the show is modal, so ShowModal has to set FModal before it
    // calls SetVisible.
    if (TFormPeer* p = FormPeer()) v ? p->ShowWindow(FModal) : p->HideWindow();
    // Set after ShowWindow, so PlacedByWindowSystem still answers true while the first show is
    // under way.
    if (v) FShown = true;
}

void TForm::Show() {
    SetVisible(true);
    BringToFront();
}

void TForm::BringToFront() {
    if (TFormPeer* p = FormPeer(); p && Visible()) p->BringToFront();
}

int TForm::ShowModal() {
    // Checked before the scope object exists; otherwise a refused call would hide a form that is
    // already visible.
    if (Visible() || !Enabled() || FModal) throw EInvalidOperation(SysMsg::CannotShowModal);
    TGuarded<TForm> alive(this);
    // Hides the form and ends the modal state on every way out, an exception's included.
    struct TModalScope {
        TGuarded<TForm>& form;
        // Runs before alive is destroyed, as scope is declared after it. If the form is gone, the
        // guard is null and nothing is touched.
        ~TModalScope() {
            if (!form) return;
            form->SetVisible(false);
            form->FModal = false;
        }
    } scope{alive};
    // A result left from an earlier run would end the loop after its first message.
    FModalResult = mrNone;
    FModal = true;
    SetVisible(true);
    for (;;) {
        if (!Application->Terminated()) Application->HandleMessage();
        if (!alive) return mrCancel; // destroyed by a handler during the run
        // Termination overrides a result that a handler set during the same message, mrOk
        // included.
        if (Application->Terminated()) FModalResult = mrCancel;
        if (FModalResult != mrNone) break;
    }
    return FModalResult;
}

void TForm::Close() {
    // Only sets the result: the loop in ShowModal sees it after the current message and does the
    // hiding.
    if (FModal) return SetModalResult(mrCancel);
    Hide();
    if (Application && Application->MainForm() == this) Application->Terminate();
}

// ---- focus and dialog keys

TWinControl* TForm::ActiveControl() const {
    return FActiveControl.Get();
}

void TForm::SetActiveControl(TWinControl* c) {
    // Records the choice without moving the focus. The guard drops to null if the control is
    // destroyed.
    FActiveControl = c;
}

TWinControl* TForm::FirstFocusable() const {
    if (TWinControl* a = ActiveControl(); a && a->CanFocus()) return a;
    // Depth first through the tab order, as Tab would go.
    struct Walk {
        static TWinControl* First(const TWinControl& parent) {
            for (TWinControl* c : parent.TabList()) {
                // A hidden or disabled container is skipped with everything inside it.
                if (!c->CanFocus()) continue;
                if (c->ControlCount() == 0) return c;
                if (TWinControl* inner = First(*c)) return inner;
                // A container none of whose children can take the focus takes it itself.
                return c;
            }
            return nullptr;
        }
    };
    return Walk::First(*this);
}

TWinControl* TForm::FocusedControl(const TWinControl& parent) const {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        auto* c = dynamic_cast<TWinControl*>(parent.Controls(i));
        if (!c) continue;
        if (c->Focused()) return c;
        if (TWinControl* inner = FocusedControl(*c)) return inner;
    }
    return nullptr;
}

TButton* TForm::FindButton(const TWinControl& parent, TDialogKey key) const {
    for (int i = 0; i < parent.ControlCount(); ++i) {
        TControl* c = parent.Controls(i);
        if (auto* b = dynamic_cast<TButton*>(c)) {
            // Any key but Enter is looked up as Cancel; WndProc turns Ctrl+Enter away before it
            // gets this far.
            const bool flagged = key == TDialogKey::Enter ? b->Default() : b->Cancel();
            // The first match in Controls order wins, not the first in tab order; a flagged button
            // that cannot take the focus lets the search go on.
            if (flagged && b->CanFocus()) return b;
        } else if (auto* wc = dynamic_cast<TWinControl*>(c)) {
            if (TButton* inner = FindButton(*wc, key)) return inner;
        }
    }
    return nullptr;
}

// Enter clicks the focused button, else the Default button; Esc the Cancel button. A button
// that cannot take the focus (hidden, disabled) takes no key.
bool TForm::ClickDialogButton(TDialogKey key) {
    TButton* target = nullptr;
    if (key == TDialogKey::Enter) target = dynamic_cast<TButton*>(FocusedControl(*this));
    if (!target) target = FindButton(*this, key);
    // A focused button has not been through FindButton's check, so it is tested here. If it fails,
    // the Default button is not tried instead.
    if (!target || !target->CanFocus()) return false;
    target->Click();
    return true;
}

void TForm::AddShortCut(TShortCut key, const TNotifyEvent& onKey) {
    auto& keys = F->ShortCuts;
    auto it =
        std::find_if(keys.begin(), keys.end(), [key](const auto& k) { return k.first == key; });
    // Replacing the handler in place keeps the key's position in ShortCuts().
    if (it != keys.end())
        it->second = onKey;
    else
        keys.emplace_back(key, onKey);
    SyncPeer(TPeerSync::ShortCuts);
}

void TForm::ClearShortCuts() {
    F->ShortCuts.clear();
    SyncPeer(TPeerSync::ShortCuts);
}

std::vector<TShortCut> TForm::ShortCuts() const {
    std::vector<TShortCut> keys;
    for (const auto& k : F->ShortCuts)
        keys.push_back(k.first);
    return keys;
}

// The handler is copied first: it may clear the keys or destroy the form.
bool TForm::ShortCutPressed(TShortCut key) {
    for (const auto& k : F->ShortCuts)
        if (k.first == key && k.second) {
            const TNotifyEvent handler = k.second;
            handler(this);
            // The loop must not go on after the handler, which may have emptied the vector it
            // walks. A key with an empty handler is passed over and counts as unused.
            return true;
        }
    return false;
}

bool TForm::DialogKey(TDialogKey key) {
    // Enter and Ctrl+Enter share VK_RETURN; only MK_CONTROL in LParam tells them apart, and
    // WndProc decodes the pair the same way.
    const WPARAM vk = key == TDialogKey::Escape ? VK_ESCAPE : VK_RETURN;
    return Perform(CM_DIALOGKEY, vk, key == TDialogKey::CtrlEnter ? MK_CONTROL : 0) != 0;
}

// ---- messages

void TForm::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_ERASEBKGND:
        // WParam carries the device context. If it belongs to no canvas, nothing is filled, yet
        // the message still counts as handled.
        if (TCanvas* c = TCanvas::FromHandle(reinterpret_cast<HDC>(m.WParam)))
            c->FillRect({0, 0, ClientWidth(), ClientHeight()}, FColor);
        m.Result = 1;
        return;
    case WM_PAINT:
        if (OnPaint) OnPaint(this);
        m.Result = 0;
        return;
    case WM_GETMINMAXINFO:
    case WM_SIZE:
        m.Result = 0;
        return;
    case CM_DIALOGKEY: // Ctrl+Enter has no button of its own
        m.Result =
            (m.LParam & MK_CONTROL) == 0 &&
            ClickDialogButton(m.WParam == VK_RETURN ? TDialogKey::Enter : TDialogKey::Escape);
        return;
    default:
        TWinControl::WndProc(m);
    }
}

// ---- construction from a description

void TForm::InitFromDescription() {
    ReadComponentResource(*this);
    DoCreate();
}

void TForm::DoCreate() {
    if (!OnCreate) return;
    try {
        OnCreate(this);
    } catch (const std::exception& e) {
        // Handling it here lets the constructor finish, so the form survives a failing OnCreate.
        // Something thrown that is not a std::exception still gets out.
        Application->HandleException(e);
    }
}

} // namespace chsl::controls
