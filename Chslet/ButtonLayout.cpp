// The rule that places the list and the buttons of a selection window.
#include "Chslet/Chslet.h"
#include "Chslet/SelectFormFields.h"
#include "Chslet/Spacing.h"

namespace chsl {

// Turns a window's client size, list top and button sizes into places for the list, OK and Cancel,
// without touching a control. ApplyButtonLayout feeds it the live measurements, moves the controls
// to the result and passes OK's and Cancel's places on to PlaceActionButtons. The list's top is an
// input, so BuildForm shifts the list for a hidden title before it asks for the layout.
TButtonLayout ComputeButtonLayout(const TButtonLayoutInput& in) {
    TButtonLayout out;
    switch (in.Layout) {
    case bpBottom: // the buttons in a row below the list, Cancel at the right
        out.ListWidth = in.ClientWidth - 2 * kEdgeMargin;
        // The list ends one gap above Cancel: ListTop plus ListHeight equals CancelTop less
        // kControlGap.
        out.ListHeight = in.ClientHeight - in.ListTop - in.CancelHeight - kControlGap - kEdgeMargin;
        out.CancelTop = in.ClientHeight - in.CancelHeight - kEdgeMargin;
        out.CancelLeft = in.ClientWidth - in.CancelWidth - kEdgeMargin;
        out.OkTop = in.ClientHeight - in.OkHeight - kEdgeMargin;
        // from the cancel button's width, not its own
        out.OkLeft = in.ClientWidth - 2 * in.CancelWidth - kControlGap - kEdgeMargin;
        break;
    case bpRight: // the buttons in a column right of the list, OK at the bottom
        out.ListWidth = in.ClientWidth - in.CancelWidth - kControlGap - 2 * kEdgeMargin;
        out.ListHeight = in.ClientHeight - in.ListTop - kEdgeMargin;
        // Counts Cancel's height twice, once for OK below it: with a height of 270 and both
        // buttons 25 high, Cancel starts at 220 less gap and margin and ends one gap above OK.
        out.CancelTop = in.ClientHeight - 2 * in.CancelHeight - kControlGap - kEdgeMargin;
        out.CancelLeft = in.ClientWidth - in.CancelWidth - kEdgeMargin;
        out.OkTop = in.ClientHeight - in.OkHeight - kEdgeMargin;
        out.OkLeft = out.CancelLeft;
        break;
    case bpNone:
        out.ListWidth = in.ClientWidth - 2 * kEdgeMargin;
        out.ListHeight = in.ClientHeight - in.ListTop - 2 * kEdgeMargin;
        out.HideButtons = true;
        break;
    default:
        return out;
    }
    // Reached only for the three known layouts; without it ApplyButtonLayout leaves every control
    // where it stands.
    out.Places = true;
    return out;
}

void TSelectForm::ApplyButtonLayout() {
    const TButtonLayout r = ComputeButtonLayout({.ClientWidth = ClientWidth(),
                                                 .ClientHeight = ClientHeight(),
                                                 .ListTop = SelectList->Top(),
                                                 .CancelWidth = cancelbtn->Width(),
                                                 .CancelHeight = cancelbtn->Height(),
                                                 .OkHeight = okbtn->Height(),
                                                 .Layout = ButtonLayout});
    if (!r.Places) return;
    if (filteredit) filteredit->SetWidth(r.ListWidth);
    SelectList->SetWidth(r.ListWidth);
    SelectList->SetHeight(r.ListHeight);
    PlacePreviewPane();
    if (r.HideButtons) {
        cancelbtn->SetVisible(false);
        okbtn->SetVisible(false);
        // Only the buttons go: an action's key is registered apart from its button.
        for (TButton* b : F->ActionButtons)
            b->SetVisible(false);
        return;
    }
    cancelbtn->SetTop(r.CancelTop);
    cancelbtn->SetLeft(r.CancelLeft);
    okbtn->SetTop(r.OkTop);
    okbtn->SetLeft(r.OkLeft);
    PlaceActionButtons(r.OkLeft, r.OkTop, r.CancelLeft, r.CancelTop);
}

} // namespace chsl
