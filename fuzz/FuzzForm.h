#pragma once
// A form class for the fuzzer with the published members that the project's own descriptions
// name, so that fuzzed variants of them reach deep into the component reader.

#include "controls/Forms.h"

class TFuzzForm : public TForm {
    CHSL_CLASS(TFuzzForm)
public:
    explicit TFuzzForm(TComponent* owner) : TForm(owner) {}
    TListBox* SelectList = nullptr;
    TButton* okbtn = nullptr;
    TButton* cancelbtn = nullptr;
    TLabel* title = nullptr;
    void Click(TObject*) {}
};

inline const TClassInfo& TFuzzForm::StaticClass() {
    // Named as the selection form, whose description seeds the corpus.
    static const TClassInfo info = TClassBuilder<TFuzzForm>("TSelectForm", &TForm::StaticClass())
                                       .Field("SelectList", &TFuzzForm::SelectList)
                                       .Field("okbtn", &TFuzzForm::okbtn)
                                       .Field("cancelbtn", &TFuzzForm::cancelbtn)
                                       .Field("title", &TFuzzForm::title)
                                       .Method("okbtnClick", &TFuzzForm::Click)
                                       .Method("cancelbtnClick", &TFuzzForm::Click)
                                       .Method("SelectListClick", &TFuzzForm::Click)
                                       .Method("SelectListDblClick", &TFuzzForm::Click)
                                       .Method("FormCreate", &TFuzzForm::Click)
                                       .Build();
    return info;
}
