/*
 * Holds the state of controls and mirrors it to an optional peer supplied by the widgetset. Most
 * setters ignore an unchanged value, store a new one and call SyncPeer with the aspect that
 * changed. A child gets a peer only once its parent has one, so peers are created from the parent
 * down and destroyed from the children up. SetParent ties together the child list, the inherited
 * font and the peer. Window handles are control addresses, checked against one shared set of live
 * controls.
 */
#include "controls/Controls.h"

#include "classes/SearchSteps.h"
#include "controls/Forms.h"
#include "rtl/Exceptions.h"
#include "rtl/Format.h"

#include <algorithm>
#include <unordered_set>

namespace chsl::controls {

namespace {
// Controls whose handle has been asked for; the destructor takes them out, so FromHandle stops
// accepting their address.
std::unordered_set<const TWinControl*>& LiveHandles() {
    static std::unordered_set<const TWinControl*> live;
    return live;
}
} // namespace

// ---- TControl

const TClassInfo& TControl::StaticClass() {
    // Each concrete control publishes its own set of properties.
    static const TClassInfo info =
        TClassBuilder<TControl>("TControl", &TComponent::StaticClass()).Build();
    return info;
}

struct TControl::Fields {
    AnsiString AccessibleName;
};

TControl::TControl(TComponent* owner)
    : TComponent(owner), FFont(std::make_unique<TFont>()), F(std::make_unique<Fields>()) {
    // Edits made directly to the font object reach the control through this callback.
    FFont->SetOnChange([this] { OwnFontChanged(); });
}

const AnsiString& TControl::AccessibleName() const {
    return F->AccessibleName;
}

TControl::~TControl() {
    DestroyPeer();
    if (FParent) FParent->RemoveControl(this);
}

void TControl::SetBounds(int left, int top, int width, int height) {
    // Clamping comes before the comparison, so an out-of-range request that clamps to the current
    // bounds changes nothing.
    left = ClampCoord(left);
    top = ClampCoord(top);
    width = ClampSize(width);
    height = ClampSize(height);
    if (left == FLeft && top == FTop && width == FWidth && height == FHeight) return;
    StoreBounds(left, top, width, height);
    SyncPeer(TPeerSync::Bounds);
}

// Updates the fields and calls BoundsChanged but leaves the peer alone; SetBounds adds the peer
// update.
void TControl::StoreBounds(int left, int top, int width, int height) {
    FLeft = ClampCoord(left);
    FTop = ClampCoord(top);
    FWidth = ClampSize(width);
    FHeight = ClampSize(height);
    BoundsChanged();
}

void TControl::SetClientSize(int width, int height) {
    SetBounds(FLeft, FTop, width, height);
}

// Adds up the offsets to the topmost parent: a control at (10, 20) in a panel at (5, 5) on a form
// at (100, 100) gives (115, 125).
TPoint TControl::ClientOrigin() const {
    if (!FParent) return {FLeft, FTop};
    const TPoint o = FParent->ClientOrigin();
    return {o.x + FLeft, o.y + FTop};
}

TPoint TControl::ClientToScreen(TPoint p) const {
    const TPoint o = ClientOrigin();
    return {p.x + o.x, p.y + o.y};
}

TPoint TControl::ScreenToClient(TPoint p) const {
    const TPoint o = ClientOrigin();
    return {p.x - o.x, p.y - o.y};
}

void TControl::SetCaption(const AnsiString& v) {
    if (v == FCaption) return;
    FCaption = v;
    CaptionChanged();
    SyncPeer(TPeerSync::Caption);
}

void TControl::SetAccessibleName(const AnsiString& v) {
    if (v == F->AccessibleName) return;
    F->AccessibleName = v;
    SyncPeer(TPeerSync::AccessibleName);
}

void TControl::SetVisible(bool v) {
    if (v == FVisible) return;
    FVisible = v;
    SyncPeer(TPeerSync::Visible);
}

void TControl::SetEnabled(bool v) {
    if (v == FEnabled) return;
    FEnabled = v;
    SyncPeer(TPeerSync::Enabled);
}

// Without a parent only the flag is stored; SetParent copies the font later.
void TControl::SetParentFont(bool v) {
    FParentFont = v;
    if (v && FParent) ParentFontChanged();
}

void TControl::OwnFontChanged() {
    // A change that did not come from the parent ends the inheritance. Children that still follow
    // are updated in turn, so a change travels down the tree until it meets controls with fonts of
    // their own.
    if (!FFollowingParent) FParentFont = false;
    FontChanged();
    SyncPeer(TPeerSync::Font);
    if (auto* self = dynamic_cast<TWinControl*>(this))
        for (TControl* c : self->FControls)
            if (c->FParentFont) c->ParentFontChanged();
}

// Needs a parent. The flag is raised around Assign so that the change it causes does not clear
// FParentFont.
void TControl::ParentFontChanged() {
    FFollowingParent = true;
    FFont->Assign(*FParent->Font());
    FFollowingParent = false;
}

void TControl::SetParent(TWinControl* parent) {
    if (parent == FParent) return;
    // The old peer goes while the old parent is still in place. The font is copied before the new
    // peer is made, and the tab order is synced again at the end because InsertControl did so
    // before this peer existed.
    DestroyPeer();
    if (FParent) FParent->RemoveControl(this);
    FParent = parent;
    if (!parent) return;
    parent->InsertControl(this);
    if (FParentFont) ParentFontChanged();
    if (!parent->Peer()) return;
    CreatePeer();
    parent->SyncPeer(TPeerSync::TabOrder);
}

void TControl::SetParentComponent(TComponent* parent) {
    // Null, or a component that is not a TWinControl, leaves the parent as it was.
    if (auto* wc = dynamic_cast<TWinControl*>(parent)) SetParent(wc);
}

TComponent* TControl::ParentComponent() const {
    return FParent;
}

TForm* TControl::ParentForm() const {
    // The search starts at the control itself, so a form returns itself.
    for (const TControl* c = this; c; c = c->FParent)
        if (auto* f = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(f);
    return nullptr;
}

void TControl::Invalidate() {
    if (FPeer) FPeer->Invalidate(nullptr);
}

void TControl::Loaded() {
    TComponent::Loaded();
}

TPeerPtr<TControlPeer> TControl::MakePeer(TWidgetset&) {
    return nullptr;
}

void TControl::CreatePeer() {
    if (FPeer) return;
    TWidgetset* ws = Widgetset();
    // Returns quietly while the parent has no peer; the parent's own CreatePeer calls this again
    // for each child.
    if (!ws || (FParent && !FParent->Peer())) return;
    FPeer = MakePeer(*ws);
}

void TControl::DestroyPeer() {
    FPeer.reset();
}

// ---- TWinControl

const TClassInfo& TWinControl::StaticClass() {
    static const TClassInfo info =
        TClassBuilder<TWinControl>("TWinControl", &TControl::StaticClass()).Build();
    return info;
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {
    FWindowed = true;
}

TWinControl::~TWinControl() {
    DestroyPeer();
    // Children are detached, not freed. Clearing FParent keeps their destructors from calling
    // RemoveControl on a parent that is gone.
    for (TControl* c : FControls)
        c->FParent = nullptr;
    FControls.clear();
    FWindowedCount = 0;
    LiveHandles().erase(this);
}

TControl* TWinControl::Controls(int i) const {
    if (i < 0 || i >= ControlCount()) throw EListError(Format(SysMsg::ListIndexError, {i}));
    return FControls[static_cast<size_t>(i)];
}

// A windowed control without a tab order of its own comes after its windowed siblings.
void TWinControl::InsertControl(TControl* c) {
    FControls.push_back(c);
    if (c->FWindowed) {
        auto* wc = static_cast<TWinControl*>(c);
        // The count is read before it grows, so the third windowed child gets 2. A tab order that
        // is already set is kept.
        if (wc->FTabOrder < 0) wc->FTabOrder = FWindowedCount;
        ++FWindowedCount;
    }
    SyncPeer(TPeerSync::TabOrder);
}

// Also called from the control's destructor, where c is no longer a TWinControl. Controls
// mostly go last created first (as their owner frees them), so the search starts at the back.
void TWinControl::RemoveControl(TControl* c) {
    auto it = std::find(FControls.rbegin(), FControls.rend(), c);
    // Finding the last child counts as one step; a miss counts one more than the number of
    // children.
    CountSearchSteps(static_cast<uint64_t>(it - FControls.rbegin()) + 1);
    if (it != FControls.rend()) {
        // erase needs a forward iterator, and next(it).base() is the one that points at the same
        // element.
        FControls.erase(std::next(it).base());
        if (c->FWindowed) --FWindowedCount;
    }
    SyncPeer(TPeerSync::TabOrder);
}

HWND TWinControl::Handle() {
    HandleNeeded();
    return reinterpret_cast<HWND>(this);
}

void TWinControl::HandleNeeded() {
    // The handle is registered even without a widgetset, so Handle and FromHandle work with no
    // peer at all.
    if (!FHandleAllocated) {
        FHandleAllocated = true;
        LiveHandles().insert(this);
    }
    if (Peer() || !Widgetset()) return;
    if (Parent() && !Parent()->Peer()) Parent()->HandleNeeded(); // brings ours along
    CreatePeer();
}

TWinControl* TWinControl::FromHandle(HWND h) {
    // The value is only looked up, not dereferenced, so an unknown handle yields nullptr.
    auto* c = reinterpret_cast<TWinControl*>(h);
    return LiveHandles().count(c) ? c : nullptr;
}

void TWinControl::WndProc(TMessage& m) {
    switch (m.Msg) {
    case WM_NCHITTEST:
        m.Result = HTCLIENT;
        break;
    default:
        m.Result = 0;
        break;
    }
}

LRESULT TWinControl::Perform(UINT msg, WPARAM wParam, LPARAM lParam) {
    TMessage m{msg, wParam, lParam, 0};
    WndProc(m);
    return m.Result;
}

bool TWinControl::CanFocus() const {
    const TForm* form = ParentForm();
    // The walk stops short of the form, of which only Enabled is tested; its visibility does not
    // count.
    for (const TControl* c = this; c && c != form; c = c->Parent())
        if (!c->Visible() || !c->Enabled()) return false;
    return !form || form->Enabled();
}

void TWinControl::SetFocus() {
    if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
    // The form records the active control first, so the choice is passed on even when there is no
    // peer to focus.
    if (TForm* form = ParentForm(); form && form != this) form->SetActiveControl(this);
    if (Peer()) Peer()->SetFocus();
}

bool TWinControl::Focused() const {
    return Peer() && Peer()->Focused();
}

void TWinControl::SetTabOrder(int v) {
    if (v == FTabOrder) return;
    FTabOrder = v;
    if (Parent()) Parent()->SyncPeer(TPeerSync::TabOrder);
}

void TWinControl::SetTabStop(bool v) {
    if (v == FTabStop) return;
    FTabStop = v;
    if (Parent()) Parent()->SyncPeer(TPeerSync::TabOrder);
}

std::vector<TWinControl*> TWinControl::TabList() const {
    std::vector<TWinControl*> list;
    for (TControl* c : FControls)
        if (auto* wc = dynamic_cast<TWinControl*>(c); wc && wc->FTabStop) list.push_back(wc);
    // The stable sort keeps controls with equal tab orders in the order they were inserted.
    std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) {
        return a->FTabOrder < b->FTabOrder;
    });
    return list;
}

void TWinControl::CreatePeer() {
    TControl::CreatePeer();
    if (!Peer()) return;
    // Children come after this control's own peer, since theirs depend on it, and the tab order is
    // synced once they have had their turn.
    for (TControl* c : FControls)
        c->CreatePeer();
    SyncPeer(TPeerSync::TabOrder);
}

void TWinControl::DestroyPeer() {
    for (TControl* c : FControls)
        c->DestroyPeer();
    TControl::DestroyPeer();
}

} // namespace chsl::controls
