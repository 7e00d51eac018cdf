#pragma once
// TForm1: the demonstration's main form, with a modal car chooser and a modeless file list.

#include "Chslet/Chslet.h"
#include "controls/Forms.h"
#include "controls/StdCtrls.h"

class TForm1 : public TForm {
    CHSL_CLASS(TForm1)
public:
    explicit TForm1(TComponent* owner);

    TChooselet* Chooselet1 = nullptr;
    TLabel* Label1 = nullptr;
    TLabel* Label2 = nullptr;
    TButton* Button1 = nullptr;
    TLabel* Label3 = nullptr;
    TLabel* Label4 = nullptr;
    TListBox* ListBox1 = nullptr;
    TButton* Button2 = nullptr;
    TButton* Button3 = nullptr;
    TChooselet* Chooselet2 = nullptr;
    TLabel* Label5 = nullptr;

    void Button1Click(TObject* Sender);
    void FormCreate(TObject* Sender);
    void Button2Click(TObject* Sender);
    void Button3Click(TObject* Sender);
    void Chooselet2DblClickItem(TObject* Sender, int index, AnsiString itemstr);

    // The directory whose files the file list offers; the system directory unless the
    // program was given another. Read when the form is created.
    static void SetListingDirectory(const AnsiString& dir);
    static const AnsiString& ListingDirectory();
};

extern TForm1* Form1;
