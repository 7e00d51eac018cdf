// TChooselet: construction, published properties and their write rules.
#include "Chslet/ChooseletFields.h"
#include "Chslet/Chslet.h"

namespace chsl {

// Publishes the chooser's properties by name and holds their accessors, which read and write the
// one Fields object behind F. Most setters only store a value: BuildForm copies the values into
// the selection window, so a change made while a window is up waits for the next build. Results
// travel the other way, as CaptureResults fills the same fields after a modal run and the getters
// here read them. A few setters refuse or translate a value, and the selected item's text is made
// only when asked for.
const TClassInfo& TChooselet::StaticClass() {
    using C = TChooselet;
    // Built once, on the first call. Each Default has to agree with the field's initial value in
    // Fields, as '\t' does for FieldDelimiter, because a property at its default is not stored.
    static const TClassInfo info =
        TClassBuilder<C>("TChooselet", &TComponent::StaticClass())
            .Creatable()
            .Prop("PickItems", &C::PickItems, &C::SetPickItems)
            .Prop("Caption", &C::Caption, &C::SetCaption)
            .Prop("Title", &C::Title, &C::SetTitle)
            .Prop("MultiSel", &C::MultiSel, &C::SetMultiSel)
            .Prop("AcceptDblClick", &C::AcceptDblClick, &C::SetAcceptDblClick)
            .Prop("Sort", &C::Sort, &C::SetSort)
            .Prop("ShowTitle", &C::ShowTitle, &C::SetShowTitle)
            .Prop("ButtonPosition", &C::ButtonPosition, &C::SetButtonPosition)
            .Prop("Width", &C::Width, &C::SetWidth)
            .Prop("Height", &C::Height, &C::SetHeight)
            .Prop("TopPosition", &C::TopPosition, &C::SetTopPosition)
            .Prop("LeftPosition", &C::LeftPosition, &C::SetLeftPosition)
            .Prop("DialogPosition", &C::DialogPosition, &C::SetDialogPosition)
            .Prop("CancelCaption", &C::CancelCaption, &C::SetCancelCaption)
            .Prop("OkCaption", &C::OkCaption, &C::SetOkCaption)
            .Prop("Sizeable", &C::Sizeable, &C::SetSizeable)
            .Prop("ToolWindow", &C::ToolWindow, &C::SetToolWindow)
            .Prop("ShowFilter", &C::ShowFilter, &C::SetShowFilter)
            .Default(0)
            .Prop("MatchMode", &C::MatchMode, &C::SetMatchMode)
            .Default(static_cast<int64_t>(mmWords))
            .Prop("SmartCase", &C::SmartCase, &C::SetSmartCase)
            .Default(0)
            .Prop("IgnoreAccents", &C::IgnoreAccents, &C::SetIgnoreAccents)
            .Default(0)
            .Prop("EnterActivates", &C::EnterActivates, &C::SetEnterActivates)
            .Default(0)
            .Prop("AcceptTyped", &C::AcceptTyped, &C::SetAcceptTyped)
            .Default(0)
            // The hint as set: empty while it is the default, which is therefore not stored.
            .Prop(
                "FilterHint", [](const C& c) { return c.F->FilterHint; }, &C::SetFilterHint)
            .Prop("ShowFilterCount", &C::ShowFilterCount, &C::SetShowFilterCount)
            .Default(0)
            .Prop("HighlightMatches", &C::HighlightMatches, &C::SetHighlightMatches)
            .Default(0)
            .Prop("NoMatchText", &C::NoMatchText, &C::SetNoMatchText)
            .Prop("PreviewPosition", &C::PreviewPosition, &C::SetPreviewPosition)
            .Default(0)
            .Prop("Columns", &C::Columns, &C::SetColumns)
            .Prop("FieldDelimiter", &C::FieldDelimiter, &C::SetFieldDelimiter)
            .Default('\t')
            .Prop("ShownFields", &C::ShownFields, &C::SetShownFields)
            .Prop("MatchFields", &C::MatchFields, &C::SetMatchFields)
            .Prop("OnClickItem", &C::OnClickItem, &C::SetOnClickItem)
            .Prop("OnDblClickItem", &C::OnDblClickItem, &C::SetOnDblClickItem)
            .Prop("OnPreview", &C::OnPreview, &C::SetOnPreview)
            .Build();
    return info;
}

// Every field starts at its declared default (ChooseletFields.h).
TChooselet::TChooselet(TComponent* owner) : TComponent(owner), F(std::make_unique<Fields>()) {
    InstallChslet();
}

TChooselet::~TChooselet() {
    // Done in the body, while F still exists. Execute's guard then finds the chooser gone and
    // captures no results.
    EndRunOnDestroy();
}

void TChooselet::SetPickItems(const TStrings* value) {
    // Copies into the chooser's own list, so a pointer got from PickItems stays good; null changes
    // nothing. A window already built has its own items, which AddItems extends.
    if (value) F->PickItems->Assign(*value);
}

void TChooselet::SetWidth(int v) {
    // A width of 180 or less is ignored and the old one kept: SetWidth(180) on a new chooser
    // leaves 280. BuildForm also uses the width as the window's smallest.
    if (v > 180) F->Width = v;
}

void TChooselet::SetHeight(int v) {
    // The same limit as for the width; a new chooser keeps its 270.
    if (v > 180) F->Height = v;
}

void TChooselet::SetFilterText(const AnsiString& v) {
    F->FilterText = v;
    // Marks the text as the next build's start. BuildForm clears the mark, and CaptureResults
    // stores a run's text without it, so one run's filter does not carry over into the next.
    F->FilterTextSet = true;
}

// ---- property accessors ----

namespace {
constexpr const char* kDefaultFilterHint = "Filter";
} // namespace

const AnsiString& TChooselet::FilterHint() const {
    // Static, because the method returns a reference that must outlive the call.
    static const AnsiString fallback = kDefaultFilterHint;
    return F->FilterHint.empty() ? fallback : F->FilterHint;
}

void TChooselet::SetFilterHint(const AnsiString& v) {
    // The default is kept as empty, so setting "Filter" reads back as "Filter" while the stored
    // property stays empty.
    F->FilterHint = v == kDefaultFilterHint ? AnsiString() : v;
}

bool TChooselet::ShowFilterCount() const {
    return F->ShowFilterCount;
}

void TChooselet::SetShowFilterCount(bool v) {
    F->ShowFilterCount = v;
}

bool TChooselet::HighlightMatches() const {
    return F->HighlightMatches;
}

void TChooselet::SetHighlightMatches(bool v) {
    F->HighlightMatches = v;
}

const AnsiString& TChooselet::NoMatchText() const {
    return F->NoMatchText;
}

void TChooselet::SetNoMatchText(const AnsiString& v) {
    F->NoMatchText = v;
}

TStringList* TChooselet::PickItems() const {
    return F->PickItems.get();
}

const AnsiString& TChooselet::Caption() const {
    return F->Caption;
}

void TChooselet::SetCaption(const AnsiString& v) {
    F->Caption = v;
}

const AnsiString& TChooselet::Title() const {
    return F->Title;
}

void TChooselet::SetTitle(const AnsiString& v) {
    // The title line shows this only while StatusText is empty.
    F->Title = v;
}

bool TChooselet::MultiSel() const {
    return F->MultiSel;
}

void TChooselet::SetMultiSel(bool v) {
    // Together with ShowFilter this also turns on the list's check marks.
    F->MultiSel = v;
}

bool TChooselet::AcceptDblClick() const {
    return F->AcceptDblClick;
}

void TChooselet::SetAcceptDblClick(bool v) {
    F->AcceptDblClick = v;
}

bool TChooselet::Sort() const {
    return F->Sort;
}

void TChooselet::SetSort(bool v) {
    // The build sorts the list before it applies ItemIndex and the start marks.
    F->Sort = v;
}

bool TChooselet::ShowTitle() const {
    return F->ShowTitle;
}

void TChooselet::SetShowTitle(bool v) {
    F->ShowTitle = v;
}

TButtonPosition TChooselet::ButtonPosition() const {
    return F->ButtonPosition;
}

void TChooselet::SetButtonPosition(TButtonPosition v) {
    F->ButtonPosition = v;
}

int TChooselet::Width() const {
    return F->Width;
}

int TChooselet::Height() const {
    return F->Height;
}

int TChooselet::TopPosition() const {
    return F->TopPosition;
}

void TChooselet::SetTopPosition(int v) {
    // Used, like LeftPosition, only when DialogPosition is fposAbsolute.
    F->TopPosition = v;
}

int TChooselet::LeftPosition() const {
    return F->LeftPosition;
}

void TChooselet::SetLeftPosition(int v) {
    F->LeftPosition = v;
}

TDialogPosition TChooselet::DialogPosition() const {
    return F->DialogPosition;
}

void TChooselet::SetDialogPosition(TDialogPosition v) {
    F->DialogPosition = v;
}

const AnsiString& TChooselet::CancelCaption() const {
    return F->CancelCaption;
}

void TChooselet::SetCancelCaption(const AnsiString& v) {
    F->CancelCaption = v;
}

const AnsiString& TChooselet::OkCaption() const {
    return F->OkCaption;
}

void TChooselet::SetOkCaption(const AnsiString& v) {
    F->OkCaption = v;
}

bool TChooselet::Sizeable() const {
    return F->Sizeable;
}

void TChooselet::SetSizeable(bool v) {
    F->Sizeable = v;
}

bool TChooselet::ToolWindow() const {
    return F->ToolWindow;
}

void TChooselet::SetToolWindow(bool v) {
    // Chooses the border together with Sizeable: both set give bsSizeToolWin, this one alone
    // bsToolWindow.
    F->ToolWindow = v;
}

bool TChooselet::ShowFilter() const {
    return F->ShowFilter;
}

void TChooselet::SetShowFilter(bool v) {
    F->ShowFilter = v;
}

TMatchMode TChooselet::MatchMode() const {
    return F->Match.Mode;
}

void TChooselet::SetMatchMode(TMatchMode v) {
    F->Match.Mode = v;
}

bool TChooselet::SmartCase() const {
    return F->Match.SmartCase;
}

void TChooselet::SetSmartCase(bool v) {
    F->Match.SmartCase = v;
}

bool TChooselet::IgnoreAccents() const {
    return F->Match.IgnoreAccents;
}

void TChooselet::SetIgnoreAccents(bool v) {
    F->Match.IgnoreAccents = v;
}

bool TChooselet::EnterActivates() const {
    return F->EnterActivates;
}

void TChooselet::SetEnterActivates(bool v) {
    F->EnterActivates = v;
}

bool TChooselet::AcceptTyped() const {
    return F->AcceptTyped;
}

void TChooselet::SetAcceptTyped(bool v) {
    F->AcceptTyped = v;
}

bool TChooselet::TypedResult() const {
    // Cleared when Execute starts and set only by a run that ended with mrOk, so a modeless window
    // leaves it alone.
    return F->TypedResult;
}

void TChooselet::SetStartMarks(const std::vector<int>& items) {
    // Good for one build, which clears the marks even without MultiSel. Indices outside the list
    // are skipped: of {-1, 0, 5}, a list of three items marks only 0.
    F->StartMarks = items;
}

const TClickItemEvent& TChooselet::OnClickItem() const {
    return F->OnClickItem;
}

void TChooselet::SetOnClickItem(const TClickItemEvent& v) {
    F->OnClickItem = v;
}

const TDblClickItemEvent& TChooselet::OnDblClickItem() const {
    return F->OnDblClickItem;
}

void TChooselet::SetOnDblClickItem(const TDblClickItemEvent& v) {
    F->OnDblClickItem = v;
}

int TChooselet::ItemIndex() const {
    return F->ItemIndex;
}

void TChooselet::SetItemIndex(int v) {
    // -1 means no item, but a build starts such a chooser on item 0. A modal run overwrites the
    // value, and the next run starts from it.
    F->ItemIndex = v;
}

const AnsiString& TChooselet::SelectedItem() const {
    // CaptureResults only puts the row into Chosen and raises this flag. The first call afterwards
    // makes the string, and later calls return the same one until another item is captured.
    if (F->SelectedItemStale) {
        F->SelectedItem = AnsiString(F->Chosen->StringView(0));
        F->SelectedItemStale = false;
    }
    return F->SelectedItem;
}

std::string_view TChooselet::SelectedText() const {
    // Never makes the copy itself. The view points into Chosen or SelectedItem, so it must not be
    // kept past the next run.
    return F->SelectedItemStale ? F->Chosen->StringView(0) : std::string_view(F->SelectedItem);
}

TStringList* TChooselet::SelectedItems() const {
    // Owned by the chooser, and refilled in list order only by a MultiSel run whose list has
    // items.
    return F->SelectedItems.get();
}

TItemData TChooselet::ItemData() const {
    return F->ItemData;
}

const AnsiString& TChooselet::FilterText() const {
    return F->FilterText;
}

TSelectForm* TChooselet::FormInstance() const {
    // Null while no window is built, so test it before use.
    return F->FormInstance.Get();
}

int TChooselet::BuildCount() const {
    // Not a lifetime total: Hide and the end of Execute set it back to 0.
    return F->BuildCount;
}

const AnsiString& TChooselet::StatusText() const {
    return F->StatusText;
}

const TNotifyEvent& TChooselet::OnFirstPaint() const {
    return F->OnFirstPaint;
}

void TChooselet::SetOnFirstPaint(const TNotifyEvent& v) {
    // Must be set before the build, which watches for the paint only if a handler is there. The
    // handler is read again when the event fires.
    F->OnFirstPaint = v;
}

bool TChooselet::Running() const {
    // True only in a modal run; Showing covers a modeless window too.
    return RunningForm() != nullptr;
}

} // namespace chsl
