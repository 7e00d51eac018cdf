// TSelectForm: the selection window, its description and its control handlers.
#include "Chslet/Chslet.h"
#include "Chslet/SelectFormFields.h"

#include "TSELECTFORM.res.inc"

namespace chsl {

const TClassInfo& TSelectForm::StaticClass() {
    using F = TSelectForm;
    static const TClassInfo info = TClassBuilder<F>("TSelectForm", &TForm::StaticClass())
                                       .Creatable()
                                       .Field("SelectList", &F::SelectList)
                                       .Field("okbtn", &F::okbtn)
                                       .Field("cancelbtn", &F::cancelbtn)
                                       .Field("title", &F::title)
                                       .Method("okbtnClick", &F::okbtnClick)
                                       .Method("cancelbtnClick", &F::cancelbtnClick)
                                       .Method("SelectListDblClick", &F::SelectListDblClick)
                                       .Method("SelectListClick", &F::SelectListClick)
                                       .Build();
    return info;
}

TSelectForm::TSelectForm(TComponent* owner) : TForm(owner), F(std::make_unique<Fields>()) {
    InstallChslet();
    InitFromDescription();
}

TSelectForm::~TSelectForm() = default;

bool TSelectForm::EnterActivates() const {
    return F->EnterActivates;
}

void TSelectForm::SetEnterActivates(bool v) {
    F->EnterActivates = v;
}

bool TSelectForm::TypedAnswer() const {
    return F->TypedAnswer;
}

void TSelectForm::SetShowFilterCount(bool v) {
    F->ShowFilterCount = v;
    UpdateFilterCount();
}

void TSelectForm::SetReading(bool v) {
    F->Reading = v;
    UpdateFilterCount();
}

void TSelectForm::okbtnClick(TObject*) {
    SetModalResult(mrOk);
}

void TSelectForm::cancelbtnClick(TObject*) {
    SetModalResult(mrCancel);
}

void TSelectForm::SelectListDblClick(TObject*) {
    KeepFocusOnFilterLine();
    if (CloseOnDblClick) SetModalResult(mrOk);
    RaiseItemEvent(&TChooselet::OnDblClickItem);
}

void TSelectForm::SelectListClick(TObject*) {
    KeepFocusOnFilterLine();
    ShowMarkCount();
    RaiseItemEvent(&TChooselet::OnClickItem);
}

// Where Enter confirms nothing (a modeless window, or one without buttons), EnterActivates
// makes Enter on the list, or on the filter line that moves in it, a double-click of the
// current item. Anywhere else Enter belongs to the buttons.
void TSelectForm::ActivateOnEnter(TMessage& message) {
    if (message.LParam & MK_CONTROL) return AcceptTypedText(message);
    const bool onList = SelectList->Focused() || (filteredit && filteredit->Focused());
    const bool confirmsNothing = !InModalRun() || ButtonLayout == bpNone;
    if (message.WParam != VK_RETURN || !F->EnterActivates || !onList || !confirmsNothing)
        return TForm::WndProc(message);
    message.Result = 1;
    SelectList->OnDblClick(SelectList); // may destroy this form: nothing touches it after
}

// Ctrl+Enter: a modal run whose chooser accepts typed text ends with the filter line's text as
// its answer, whatever the list shows.
void TSelectForm::AcceptTypedText(TMessage& message) {
    const TChooselet* chooser = Chooser.Get();
    if (!chooser || !chooser->AcceptTyped() || !filteredit || !InModalRun())
        return TForm::WndProc(message);
    F->TypedAnswer = true;
    SetModalResult(mrOk);
    message.Result = 1;
}

// Passes a click or double-click on to the chooser's event, with the chooser's owner as Sender.
// Without a current item (an empty list) there is no item to report, so nothing is raised;
// nor is anything raised once the chooser is gone.
template <class E> void TSelectForm::RaiseItemEvent(const E& (TChooselet::*event)() const) {
    TChooselet* chooser = Chooser.Get();
    if (!chooser) return;
    const E& handler = (chooser->*event)();
    if (!handler || SelectList->ItemIndex() < 0) return;
    const AnsiString itemstr = SelectList->Items()->Strings(SelectList->ItemIndex());
    const int index = SelectList->ItemIndex();
    handler(chooser->Owner(), index, itemstr);
}

} // namespace chsl
