// TChooselet: building the selection window and running it modally or modelessly.
#include "Chslet/ChooseletFields.h"
#include "Chslet/Chslet.h"
#include "Chslet/Spacing.h"

#include "controls/StandardCaptions.h"
#include "controls/WinApi.h"
#include "rtl/Assert.h"
#include "rtl/Exceptions.h"

#include <vector>

namespace chsl {

namespace {
// Runs a clean-up on every way out of a scope.
template <class F> struct TScopeExit {
    F f;
    ~TScopeExit() { f(); }
};
template <class F> TScopeExit(F) -> TScopeExit<F>;

TFormBorderStyle BorderStyleFor(bool toolWindow, bool sizeable) {
    if (toolWindow) return sizeable ? bsSizeToolWin : bsToolWindow;
    return sizeable ? bsSizeable : bsSingle;
}
} // namespace

void TChooselet::BuildForm() {
    if (F->BuildCount > 0 && F->FormInstance) return;
    TComponent* owner = IsDesigning() ? static_cast<TComponent*>(Application) : Owner();
    auto* form = new TSelectForm(owner);
    F->FormInstance = form;

    form->SetWidth(F->Width);
    form->SetHeight(F->Height);
    form->MinTrackWidth = F->Width;
    form->MinTrackHeight = F->Height;
    form->CloseOnDblClick = F->AcceptDblClick;
    form->ButtonLayout = F->ButtonPosition;
    form->Chooser = this;
    form->SetEnterActivates(F->EnterActivates);

    switch (F->DialogPosition) {
    case fposCenter: // over the host's window when the chooser belongs to one
        form->SetPosition(dynamic_cast<THostWindow*>(owner) ? poOwnerFormCenter : poScreenCenter);
        break;
    case fposAbsolute:
        form->SetTop(F->TopPosition);
        form->SetLeft(F->LeftPosition);
        form->SetPosition(poDesigned);
        break;
    case fposDefault:
        form->SetPosition(poDefaultPosOnly);
        break;
    }
    form->SetBorderStyle(BorderStyleFor(F->ToolWindow, F->Sizeable));
    (void)form->ClientRect(); // the window exists with its final frame before it is filled

    TListBox& list = *form->SelectList;
    list.Items()->Assign(*F->PickItems); // the description's list is empty: this appends them all

    form->SetCaption(F->Caption);
    form->okbtn->SetCaption(ShownCaption(F->OkCaption));
    form->cancelbtn->SetCaption(ShownCaption(F->CancelCaption));
    form->title->SetCaption(F->StatusText.empty() ? F->Title : F->StatusText);

    list.SetMultiSelect(F->MultiSel);
    list.SetCheckMarks(F->MultiSel && F->ShowFilter); // marking from the filter line's keys
    list.SetSorted(F->Sort);
    list.SetFieldDelimiter(F->FieldDelimiter);
    list.SetShownFields(F->ShownFields);
    list.SetMatchFields(F->MatchFields);
    list.SetColumns(F->Columns.get());

    // The second item first, then the real start. The first assignment looks redundant but is
    // kept: with an ItemIndex the list does not hold, or in a multi-selection list, what the
    // list shows is the list box's answer to both assignments, and hosts rely on that. An
    // empty list ignores it.
    list.SetItemIndex(1);
    if (list.Items()->Count() > 0) list.SetItemIndex(F->ItemIndex == -1 ? 0 : F->ItemIndex);
    for (const int i : F->MultiSel ? F->StartMarks : std::vector<int>())
        if (i >= 0 && i < list.Items()->Count()) list.SetSelected(i, true);
    F->StartMarks.clear();

    // Assistive technology announces the window as a dialog and names the list by the text
    // above it: the title, or the caption when no title is shown.
    form->SetDialogRole(true);
    const bool titled = F->ShowTitle && !F->Title.empty();
    list.SetAccessibleName(titled ? form->title->DisplayText() : F->Caption);

    if (!F->ShowTitle) {
        TLabel& t = *form->title;
        t.SetVisible(false);
        list.SetTop(list.Top() - t.Height() - kTitleGap);
        list.SetHeight(list.Height() + t.Height() + kTitleGap);
        list.SetLeft(kEdgeMargin);
    }
    // A start text set for this run is used once; any other run starts with an empty line.
    const AnsiString startFilter = F->FilterTextSet ? F->FilterText : AnsiString();
    F->FilterTextSet = false;
    list.SetMatchMode(F->Match.Mode);
    list.SetSmartCase(F->Match.SmartCase);
    list.SetIgnoreAccents(F->Match.IgnoreAccents);
    list.SetHighlightMatches(F->HighlightMatches);
    list.SetNoMatchText(F->NoMatchText);
    form->SetShowFilterCount(F->ShowFilterCount);
    form->SetReading(F->Reading);
    if (F->ShowFilter) {
        form->AddFilterLine(startFilter);
        form->filteredit->SetTextHint(FilterHint());
    }
    for (size_t i = 0; i < F->Actions.size(); ++i) {
        const TChooseletAction& a = F->Actions[i];
        form->AddAction(static_cast<int>(i), a.Caption, a.Key, a.Result);
    }
    if (F->PreviewPosition != ppNone) form->AddPreviewPane(F->PreviewPosition);
    form->ApplyButtonLayout();
    if (F->OnFirstPaint) WatchFirstPaint(*form);
    ++F->BuildCount;
}

void TChooselet::DestroyForm() {
    delete F->FormInstance.Get();
    F->FormInstance = nullptr;
}

TSelectForm* TChooselet::RunningForm() const {
    TSelectForm* form = F->FormInstance.Get();
    return form && form->InModalRun() ? form : nullptr;
}

// The run's own window is guarded: a handler inside the run may hide it, destroy the chooser
// or its owner, or build a new window, and nothing destroyed is touched afterwards.
int TChooselet::Execute() {
    if (RunningForm()) throw EInvalidOperation(SysMsg::CannotShowModal); // the run goes on
    F->TypedResult = false;
    TGuarded<TChooselet> self(this);
    TGuarded<TSelectForm> form;
    TScopeExit cleanup{[&] {
        if (self && !form) form = F->FormInstance.Get(); // a build that failed part-way
        TSelectForm* built = form.Get();
        if (self && (!F->FormInstance || F->FormInstance.Get() == built)) {
            F->FormInstance = nullptr;
            F->BuildCount = 0;
        }
        delete built;
    }};
    BuildForm();
    form = F->FormInstance.Get();
    CHSL_ASSERT(form, "BuildForm leaves a built form or raises");
    const int result = form->ShowModal();
    if (self && form) {
        CaptureResults(*form.Get());
        // The typed text answers a run that confirmed without an item (none current, none
        // marked), or that asked for it.
        const bool noItem = F->ItemIndex < 0 && !(F->MultiSel && F->SelectedItems->Count() > 0);
        F->TypedResult =
            result == mrOk && F->AcceptTyped && form->filteredit && (form->TypedAnswer() || noItem);
    }
    return result;
}

// The list's ItemIndex, Items and selection are those of the whole list whatever its filter
// shows; a filter that hides every item leaves no current item. Hidden items keep their
// selection, so a MultiSel choice gathered under several filters comes back whole.
void TChooselet::CaptureResults(TSelectForm& form) {
    F->FilterText = form.filteredit ? form.filteredit->Text() : AnsiString();
    TListBox& list = *form.SelectList;
    F->ItemIndex = list.ItemIndex();
    const int count = list.Items()->Count();
    // The results share the list's texts (kept alive with them) instead of copying them.
    if (F->ItemIndex >= 0 && F->ItemIndex < count) {
        F->Chosen->Clear();
        F->Chosen->AddRows(list.ItemList(), {F->ItemIndex});
        F->SelectedItemStale = true;
        F->ItemData =
            SendMessage(list.Handle(), LB_GETITEMDATA, static_cast<WPARAM>(F->ItemIndex), 0);
    }
    if (F->MultiSel && count > 0) {
        std::vector<int> rows;
        for (int i = 0; i < count; ++i)
            if (list.Selected(i)) rows.push_back(i);
        F->SelectedItems->Clear();
        F->SelectedItems->AddRows(list.ItemList(), rows);
    }
}

void TChooselet::Show() {
    if (TSelectForm* running = RunningForm()) return running->Show(); // to the front only
    BuildForm();
    CHSL_ASSERT(F->FormInstance, "BuildForm leaves a built form or raises");
    TSelectForm& form = *F->FormInstance.Get();
    form.SetFormStyle(fsStayOnTop);
    form.Show();
}

// A window in a modal run is not destroyed under the run: the run ends (as the close box ends
// it, unless a result is already set) and Execute destroys the window after capturing.
void TChooselet::Hide() {
    TSelectForm* running = F->BuildCount > 0 ? RunningForm() : nullptr;
    if (running) {
        if (running->ModalResult() == mrNone) running->SetModalResult(mrCancel);
        F->FormInstance = nullptr;
    } else if (F->BuildCount > 0) {
        DestroyForm();
    }
    F->BuildCount = 0;
}

// Called by the destructor: a modal run of this chooser's window ends as cancelled.
void TChooselet::EndRunOnDestroy() {
    if (TSelectForm* running = RunningForm(); running && running->ModalResult() == mrNone)
        running->SetModalResult(mrCancel);
}

} // namespace chsl
