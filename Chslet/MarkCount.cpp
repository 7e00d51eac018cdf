// TSelectForm: how many items are marked, shown on the OK button of a list that marks (the
// filter line with MultiSel), since marks may lie on items the filter hides.
#include "Chslet/Chslet.h"

#include "controls/StandardCaptions.h"
#include "rtl/Format.h"

namespace chsl {

void TSelectForm::ShowMarkCount() {
    const TChooselet* chooser = Chooser.Get();
    if (!chooser || !SelectList->Marking()) return;
    const int marked = SelectList->SelCount();
    const AnsiString ok = ShownCaption(chooser->OkCaption()); // as the build shows it
    okbtn->SetCaption(marked > 0 ? Format("%s (%d)", {ok, marked}) : ok);
}

} // namespace chsl
