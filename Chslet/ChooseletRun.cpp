// TChooselet: building the selection window and running it modally or modelessly.
#include "Chslet/Chslet.h"
#include "Chslet/Spacing.h"

#include "controls/WinApi.h"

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

    switch (FDialogPosition) {
    case fposCenter:
        form->SetPosition(poScreenCenter);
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
    form->title->SetCaption(FTitle);

    list.SetMultiSelect(FMultiSel);
    list.SetSorted(FSort);

    // The second item first, then the real start. The first assignment looks redundant but is
    // kept: with an ItemIndex the list does not hold, or in a multi-selection list, what the
    // list shows is the list box's answer to both assignments, and hosts rely on that. An
    // empty list ignores it.
    list.SetItemIndex(1);
    if (list.Items()->Count() > 0) list.SetItemIndex(FItemIndex == -1 ? 0 : FItemIndex);

    if (!FShowTitle) {
        TLabel& t = *form->title;
        t.SetVisible(false);
        list.SetTop(list.Top() - t.Height() - kTitleGap);
        list.SetHeight(list.Height() + t.Height() + kTitleGap);
        list.SetLeft(kEdgeMargin);
    }
    form->ApplyButtonLayout();
    ++FBuildCount;
}

void TChooselet::DestroyForm() {
    delete FFormInstance.Get();
    FFormInstance = nullptr;
}

int TChooselet::Execute() {
    TScopeExit cleanup{[this] {
        DestroyForm();
        FBuildCount = 0;
    }};
    BuildForm();
    TSelectForm& form = *FFormInstance.Get();
    const int result = form.ShowModal();
    CaptureResults(*form.SelectList);
    return result;
}

void TChooselet::CaptureResults(TListBox& list) {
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
    BuildForm();
    TSelectForm& form = *FFormInstance.Get();
    form.SetFormStyle(fsStayOnTop);
    form.Show();
}

void TChooselet::Hide() {
    if (FBuildCount > 0) DestroyForm();
    FBuildCount = 0;
}
