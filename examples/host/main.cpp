// A host of the chooser: picks a fruit in a modal dialog and prints it.
// chslet_host --no-wait tells the program to end first, so the dialog closes at once as
// cancelled (what a session logout does); handy for a smoke test.
#include <chslet/Chslet.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    Application->Initialize();
    auto* chooser = new TChooselet(Application); // the application destroys it at exit
    chooser->SetCaption("Pick a fruit");
    for (const char* fruit : {"Cherry", "Apple", "Banana"})
        chooser->PickItems()->Add(fruit);
    chooser->SetSort(true);
    if (argc > 1 && std::strcmp(argv[1], "--no-wait") == 0) Application->Terminate();
    if (chooser->Execute() == mrOk)
        std::printf("chosen: %s\n", chooser->SelectedItem().c_str());
    else
        std::printf("cancelled\n");
    return 0;
}
