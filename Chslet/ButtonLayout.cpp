// The rule that places the list and the buttons of a selection window.
#include "Chslet/Chslet.h"

TButtonLayout ComputeButtonLayout(const TButtonLayoutInput& in) {
    TButtonLayout out;
    switch (in.Layout) {
    case bpBottom:
        out.ListWidth = in.W - 16;
        out.ListHeight = in.H - in.T - in.Hc - 16;
        out.CancelTop = in.H - in.Hc - 8;
        out.CancelLeft = in.W - in.Wc - 8;
        out.OkTop = in.H - in.Ho - 8;
        out.OkLeft = in.W - 2 * in.Wc - 16; // from the cancel button's width, not its own
        break;
    case bpRight:
        out.ListWidth = in.W - in.Wc - 24;
        out.ListHeight = in.H - in.T - 8;
        out.CancelTop = in.H - 2 * in.Hc - 16;
        out.CancelLeft = in.W - in.Wc - 8;
        out.OkTop = in.H - in.Ho - 8;
        out.OkLeft = out.CancelLeft;
        break;
    case bpNone:
        out.ListWidth = in.W - 16;
        out.ListHeight = in.H - in.T - 16;
        out.HideButtons = true;
        break;
    default:
        return out;
    }
    out.Places = true;
    return out;
}

void TSelectForm::ApplyButtonLayout() {
    const TButtonLayout r =
        ComputeButtonLayout({ClientWidth(), ClientHeight(), SelectList->Top(), cancelbtn->Width(),
                             cancelbtn->Height(), okbtn->Height(), ButtonLayout});
    if (!r.Places) return;
    SelectList->SetWidth(r.ListWidth);
    SelectList->SetHeight(r.ListHeight);
    if (r.HideButtons) {
        cancelbtn->SetVisible(false);
        okbtn->SetVisible(false);
        return;
    }
    cancelbtn->SetTop(r.CancelTop);
    cancelbtn->SetLeft(r.CancelLeft);
    okbtn->SetTop(r.OkTop);
    okbtn->SetLeft(r.OkLeft);
}
