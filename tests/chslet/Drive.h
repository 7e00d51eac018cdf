#pragma once
// Driving a chooser's real windows with real input, for the windowed tests.

#include "Chslet/Chslet.h"

#include <QListView>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "qt/ChildPeer.h"        // PeerWidget: the Qt widget that shows a control
#include "support/WindowInput.h" // WindowOf, ItemPoint, ClickOn, KeyTo

QListView* ListView(const TListBox* list);

// Real input on the chooser's window, each followed by the events it causes.
void ClickItem(TListBox* list, int index, Qt::KeyboardModifiers mods = {});
void DoubleClickItem(TListBox* list, int index);
void PressKey(TForm* form, Qt::Key key, Qt::KeyboardModifiers mods = {});
void ClickButton(TButton* button);
// Asks the window to close, as its title bar's close button does.
void CloseWindow(TForm* form);

// Runs Execute; `act` runs once the chooser's window is shown, inside the modal run. A run
// that has not ended after a few seconds fails the test and is ended as the program's end
// would end it.
int ExecuteWith(TChooselet& chooser, const std::function<void(TSelectForm&)>& act);

// Lets pending events run.
void Pump();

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
