#pragma once
// The chooser's windows in the windowed tests: a modal run of Execute with input inside it,
// the item events it raises, and the list view of a selection window.

#include "Chslet/Chslet.h"

#include <QAbstractItemView>
#include <QLineEdit>
#include <QWidget>

#include <functional>
#include <vector>

// A host form owning one chooser; whatever a test builds is destroyed with it.
struct ChooserHost {
    // Items get the data 1000, 1001, ... in their order.
    explicit ChooserHost(const std::vector<AnsiString>& items = {});
    ChooserHost(const ChooserHost&) = delete;
    ChooserHost& operator=(const ChooserHost&) = delete;
    // Builds the window without showing it.
    TSelectForm& Build();
    // Shows the built window modelessly and waits until it is on the screen.
    TSelectForm& Shown();

    TComponent owner{nullptr};
    TChooselet* chooser = new TChooselet(&owner);
};

// Runs Execute; `act` runs inside the modal run once the chooser's window is up (see
// WithModalWindow in support/Modal.h, which also reaps a run that does not end).
int ExecuteWith(TChooselet& chooser, const std::function<void(TSelectForm&)>& act);

// The list view of a selection window, found by its name as a user's tool would.
QAbstractItemView* ChooserList(QWidget* window);
QAbstractItemView* View(TSelectForm& f);
// The selection window's filter line (ShowFilter), or null.
QLineEdit* FilterLine(TSelectForm& f);
// Types text into the window, a key a character, as a user does.
void Type(TForm& form, const char* text);

// Records the item events a chooser raises.
class TEventLog : public TObject {
public:
    struct Event {
        char kind; // 'c' click, 'd' double-click
        TObject* sender;
        int index;
        AnsiString text;
        bool formVisible; // the window was still up when the event ran
    };
    explicit TEventLog(TChooselet& chooser);
    void Click(TObject* sender, int index, AnsiString text);
    void DblClick(TObject* sender, int index, AnsiString text);
    std::vector<Event> events;

private:
    TChooselet& FChooser;
};
