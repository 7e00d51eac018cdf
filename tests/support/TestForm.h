#pragma once
// The test form: a small dialog built from its description, shared by the form-description
// tests of the core and the windowed tests of the widgetset. Qt-free.
//
// title (label), List (list box with 5 items), okbtn (Default, ModalResult mrOk),
// cancelbtn (Cancel, ModalResult mrCancel); 272 x 243 client, bsDialog, centred, bold
// 11-pixel font.

#include "controls/Forms.h"

#include <functional>
#include <string>
#include <vector>

class TTestForm : public TForm {
    CHSL_CLASS(TTestForm)
public:
    // failInCreate: the OnCreate handler throws, for the reporting of faults in construction.
    explicit TTestForm(TComponent* owner, bool failInCreate = false);
    TLabel* title = nullptr;
    TListBox* List = nullptr;
    TButton* okbtn = nullptr;
    TButton* cancelbtn = nullptr;
    int creates = 0;                 // runs of OnCreate
    std::vector<std::string> events; // "click 2", "dblclick 2", "ok", "cancel"
    std::function<void()> onOk;      // extra work in okbtn's handler
    void FormCreate(TObject*);
    void ListClick(TObject*);
    void ListDblClick(TObject*);
    void okbtnClick(TObject*);
    void cancelbtnClick(TObject*);

private:
    bool FFailInCreate;
};
