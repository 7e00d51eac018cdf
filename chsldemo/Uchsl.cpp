// The demonstration's main form and its five handlers.
#include "chsldemo/Uchsl.h"

#include "rtl/FindFile.h"

#include "TFORM1.res.inc"

// Fills one chooser from a directory and passes what the user picks to the form's other controls.
// The directory must be set before FormCreate runs, because the names are read there once and a
// later change does not refill the list. Button1Click waits for a modal answer, while Chooselet2
// is shown and hidden by two handlers and reports picks through a third.
TForm1* Form1 = nullptr;

namespace {
// A static inside a function is built on first use, so callers in other files' static initialisers
// find it ready.
AnsiString& Directory() {
    static AnsiString dir = "/etc";
    return dir;
}
} // namespace

void TForm1::SetListingDirectory(const AnsiString& dir) {
    Directory() = dir;
}
const AnsiString& TForm1::ListingDirectory() {
    return Directory();
}

const TClassInfo& TForm1::StaticClass() {
    using F = TForm1;
    static const TClassInfo info = TClassBuilder<F>("TForm1", &TForm::StaticClass())
                                       .Creatable()
                                       .Field("Chooselet1", &F::Chooselet1)
                                       .Field("Label1", &F::Label1)
                                       .Field("Label2", &F::Label2)
                                       .Field("Button1", &F::Button1)
                                       .Field("Label3", &F::Label3)
                                       .Field("Label4", &F::Label4)
                                       .Field("ListBox1", &F::ListBox1)
                                       .Field("Button2", &F::Button2)
                                       .Field("Button3", &F::Button3)
                                       .Field("Chooselet2", &F::Chooselet2)
                                       .Field("Label5", &F::Label5)
                                       .Method("Button1Click", &F::Button1Click)
                                       .Method("FormCreate", &F::FormCreate)
                                       .Method("Button2Click", &F::Button2Click)
                                       .Method("Button3Click", &F::Button3Click)
                                       .Method("Chooselet2DblClickItem", &F::Chooselet2DblClickItem)
                                       .Build();
    return info;
}

namespace {
// The comma operator drops the call's result and yields true, so the class is registered during
// static initialisation.
const bool kRegistered = (RegisterClass(TForm1::StaticClass()), true);
} // namespace

TForm1::TForm1(TComponent* owner) : TForm(owner) {
    InitFromDescription();
}

void TForm1::Button1Click(TObject*) {
    // Any result but mrOk leaves the label's previous caption.
    if (Chooselet1->Execute() == mrOk) Label3->SetCaption(Chooselet1->SelectedItem());
}

// Offers the directory's plain files (no hidden or system entries, no subdirectories).
void TForm1::FormCreate(TObject*) {
    TSearchRec rec;
    int found = FindFirst(ListingDirectory() + "/*.*", faArchive, rec);
    while (found == 0) {
        Chooselet2->PickItems()->Add(rec.Name);
        found = FindNext(rec);
    }
    FindClose(rec);
}

void TForm1::Button2Click(TObject*) {
    Chooselet2->Show();
}

void TForm1::Button3Click(TObject*) {
    Chooselet2->Hide();
}

void TForm1::Chooselet2DblClickItem(TObject*, int, AnsiString itemstr) {
    // No check for repeats is made here, so picking the same file twice calls Add twice.
    ListBox1->Items()->Add(itemstr);
}
