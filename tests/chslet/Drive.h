#pragma once
// Driving a chooser's real windows with real input, for the windowed tests.

#include "Chslet/Chslet.h"

#include <QListView>
#include <QPoint>
#include <QWidget>
#include <QWindow>

#include <functional>

#include "qt/ChildPeer.h" // PeerWidget: the Qt widget that shows a control
QListView* ListView(const TListBox* list);
QWindow* WindowOf(const TForm* form);

// Real input through the window system's path (blocked by modality like a user's input).
QPoint ItemCenterInWindow(const TListBox* list, int index);
void ClickItem(const TListBox* list, int index, Qt::KeyboardModifiers mods = {});
void DoubleClickItem(const TListBox* list, int index);
void PressKey(const TForm* form, Qt::Key key, Qt::KeyboardModifiers mods = {});
void ClickButton(const TButton* button);
// Asks the window to close, as its title bar's close button does.
void CloseWindow(const TForm* form);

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
