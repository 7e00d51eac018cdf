// TChooselet: building the selection window and running it modally or modelessly.
#include "Chslet/Chslet.h"
#include "Chslet/Spacing.h"

#include "controls/WinApi.h"
#include "rtl/Assert.h"
#include "rtl/Exceptions.h"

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
    if (FBuildCount > 0 && FFormInstance) return;
    TComponent* owner = IsDesigning() ? static_cast<TComponent*>(Application) : Owner();
    auto* form = new TSelectForm(owner);
    FFormInstance = form;

    form->SetWidth(FWidth);
    form->SetHeight(FHeight);
    form->MinTrackWidth = FWidth;
    form->MinTrackHeight = FHeight;
    form->CloseOnDblClick = FAcceptDblClick;
    form->ButtonLayout = FButtonPosition;
    form->Chooser = this;
    form->EnterActivates = FEnterActivates;

    switch (FDialogPosition) {
    case fposCenter: // over the host's window when the chooser belongs to one
        form->SetPosition(dynamic_cast<THostWindow*>(owner) ? poOwnerFormCenter : poScreenCenter);
        break;
    case fposAbsolute:
        form->SetTop(FTopPosition);
        form->SetLeft(FLeftPosition);
        form->SetPosition(poDesigned);
        break;
    case fposDefault:
        form->SetPosition(poDefaultPosOnly);
        break;
    }
    form->SetBorderStyle(BorderStyleFor(FToolWindow, FSizeable));
    (void)form->ClientRect(); // the window exists with its final frame before it is filled

    TListBox& list = *form->SelectList;
    list.Items()->Assign(*FPickItems); // the description's list is empty: this appends them all

    form->SetCaption(FCaption);
    form->okbtn->SetCaption(FOkCaption);
    form->cancelbtn->SetCaption(FCancelCaption);
    form->title->SetCaption(FStatusText.empty() ? FTitle : FStatusText);

    list.SetMultiSelect(FMultiSel);
    list.SetSorted(FSort);

    // The second item first, then the real start. The first assignment looks redundant but is
    // kept: with an ItemIndex the list does not hold, or in a multi-selection list, what the
    // list shows is the list box's answer to both assignments, and hosts rely on that. An
    // empty list ignores it.
    list.SetItemIndex(1);
    if (list.Items()->Count() > 0) list.SetItemIndex(FItemIndex == -1 ? 0 : FItemIndex);

    // Assistive technology announces the window as a dialog and names the list by the text
    // above it: the title, or the caption when no title is shown.
    form->SetDialogRole(true);
    const bool titled = FShowTitle && !FTitle.empty();
    list.SetAccessibleName(titled ? form->title->DisplayText() : FCaption);

    if (!FShowTitle) {
        TLabel& t = *form->title;
        t.SetVisible(false);
        list.SetTop(list.Top() - t.Height() - kTitleGap);
        list.SetHeight(list.Height() + t.Height() + kTitleGap);
        list.SetLeft(kEdgeMargin);
    }
    // A start text set for this run is used once; any other run starts with an empty line.
    const AnsiString startFilter = FFilterTextSet ? FFilterText : AnsiString();
    FFilterTextSet = false;
    if (FShowFilter) form->AddFilterLine(startFilter);
    form->ApplyButtonLayout();
    if (FOnFirstPaint) WatchFirstPaint(*form);
    ++FBuildCount;
}

void TChooselet::DestroyForm() {
    delete FFormInstance.Get();
    FFormInstance = nullptr;
}

TSelectForm* TChooselet::RunningForm() const {
    TSelectForm* form = FFormInstance.Get();
    return form && form->InModalRun() ? form : nullptr;
}

// The run's own window is guarded: a handler inside the run may hide it, destroy the chooser
// or its owner, or build a new window, and nothing destroyed is touched afterwards.
int TChooselet::Execute() {
    if (RunningForm()) throw EInvalidOperation(SysMsg::CannotShowModal); // the run goes on
    TGuarded<TChooselet> self(this);
    TGuarded<TSelectForm> form;
    TScopeExit cleanup{[&] {
        if (self && !form) form = FFormInstance.Get(); // a build that failed part-way
        TSelectForm* built = form.Get();
        if (self && (!FFormInstance || FFormInstance.Get() == built)) {
            FFormInstance = nullptr;
            FBuildCount = 0;
        }
        delete built;
    }};
    BuildForm();
    form = FFormInstance.Get();
    CHSL_ASSERT(form, "BuildForm leaves a built form or raises");
    const int result = form->ShowModal();
    if (self && form) CaptureResults(*form.Get());
    return result;
}

// The list's ItemIndex, Items and selection are those of the whole list whatever its filter
// shows; a filter that hides every item leaves no current item. Hidden items keep their
// selection, so a MultiSel choice gathered under several filters comes back whole.
void TChooselet::CaptureResults(TSelectForm& form) {
    FFilterText = form.filteredit ? form.filteredit->Text() : AnsiString();
    TListBox& list = *form.SelectList;
    FItemIndex = list.ItemIndex();
    const int count = list.Items()->Count();
    if (FItemIndex >= 0 && FItemIndex < count) {
        FSelectedItem = list.Items()->Strings(FItemIndex);
        FItemData = SendMessage(list.Handle(), LB_GETITEMDATA, static_cast<WPARAM>(FItemIndex), 0);
    }
    if (FMultiSel && count > 0) {
        FSelectedItems->Clear();
        for (int i = 0; i < count; ++i)
            if (list.Selected(i))
                FSelectedItems->AddData(list.Items()->StringView(i), list.Items()->Data(i));
    }
}

void TChooselet::Show() {
    if (TSelectForm* running = RunningForm()) return running->Show(); // to the front only
    BuildForm();
    CHSL_ASSERT(FFormInstance, "BuildForm leaves a built form or raises");
    TSelectForm& form = *FFormInstance.Get();
    form.SetFormStyle(fsStayOnTop);
    form.Show();
}

// A window in a modal run is not destroyed under the run: the run ends (as the close box ends
// it, unless a result is already set) and Execute destroys the window after capturing.
void TChooselet::Hide() {
    TSelectForm* running = FBuildCount > 0 ? RunningForm() : nullptr;
    if (running) {
        if (running->ModalResult() == mrNone) running->SetModalResult(mrCancel);
        FFormInstance = nullptr;
    } else if (FBuildCount > 0) {
        DestroyForm();
    }
    FBuildCount = 0;
}

// Called by the destructor: a modal run of this chooser's window ends as cancelled.
void TChooselet::EndRunOnDestroy() {
    if (TSelectForm* running = RunningForm(); running && running->ModalResult() == mrNone)
        running->SetModalResult(mrCancel);
}

} // namespace chsl
