#pragma once
/// @file
/// TChooselet: a non-visual component that lets the user choose from a list, either in a modal
/// dialog (Execute) or in a modeless, always-on-top list window (Show / Hide).
/// TSelectForm: the window a chooser builds for each use, from the description TSELECTFORM.
///
///   TChooselet* chooser = new TChooselet(this);          // owned by the host form
///   chooser->PickItems()->Add("Audi");
///   if (chooser->Execute() == mrOk) use(chooser->SelectedItem());

#include "classes/Component.h"
#include "controls/Forms.h"
#include "controls/StdCtrls.h"
#include "rtl/Export.h"
#include "rtl/Namespaces.h"

#include <cstdint>
#include <memory>

namespace chsl {

/// Where the OK and Cancel buttons stand.
enum TButtonPosition : uint8_t { bpBottom, bpRight, bpNone };
CHSL_ENUM(TButtonPosition, "bpBottom", "bpRight", "bpNone");

/// How the window is placed on the screen.
enum TDialogPosition : uint8_t { fposCenter, fposAbsolute, fposDefault };
CHSL_ENUM(TDialogPosition, "fposCenter", "fposAbsolute", "fposDefault");

/// Item events: Sender is the chooser's owner, index the item's position as displayed (in the
/// whole list: a filter line hides items but changes no index), itemstr its text.
CHSL_EVENT(TClickItemEvent, TObject* /*Sender*/, int /*index*/, AnsiString /*itemstr*/);
CHSL_EVENT(TDblClickItemEvent, TObject* /*Sender*/, int /*index*/, AnsiString /*itemstr*/);

class TChooselet;

/// Makes the chooser's library ready in this program: registers the classes a description may
/// name (TLabel, TButton, TListBox, TEdit, TTimer, TSelectForm, TChooselet) and installs the Qt
/// widgetset as the window system, unless the program installed one of its own. Cheap and
/// idempotent. A host need not call it: the start-up object calls it before main (Startup.cpp: part
/// of the shared library, or linked with the static ones), and every chooser and selection window
/// calls it again when made.
CHSL_API void InstallChslet();

// ---- the button layout rule, usable without any window ----

struct CHSL_API TButtonLayoutInput {
    int ClientWidth;
    int ClientHeight;
    int ListTop;
    int CancelWidth;
    int CancelHeight;
    int OkHeight;
    int Layout; ///< a TButtonPosition; any other value places nothing
};

struct CHSL_API TButtonLayout {
    bool Places = false; ///< false for a layout value outside bpBottom..bpNone
    int ListWidth = 0, ListHeight = 0;
    bool HideButtons = false; ///< bpNone: both buttons hidden, their places kept
    int CancelTop = 0, CancelLeft = 0, OkTop = 0, OkLeft = 0;
};

CHSL_API TButtonLayout ComputeButtonLayout(const TButtonLayoutInput& in);

// ---- the selection window ----

class CHSL_API TSelectForm : public TForm {
    CHSL_CLASS(TSelectForm)
public:
    /// Builds the form and its controls from the description TSELECTFORM, hidden.
    explicit TSelectForm(TComponent* owner);
    ~TSelectForm() override;

    TListBox* SelectList = nullptr;
    TButton* okbtn = nullptr;
    TButton* cancelbtn = nullptr;
    TLabel* title = nullptr;
    /// The filter line above the list (ShowFilter); null without one. Made by the build, not
    /// by the description, so a form without it is the described one exactly.
    TEdit* filteredit = nullptr;

    /// Set once by the chooser's build. Chooser owns nothing and reads null once the chooser
    /// is gone, so the item events of an orphaned window reach no one.
    TGuarded<TChooselet> Chooser;
    int MinTrackWidth = 0;
    int MinTrackHeight = 0;
    TButtonPosition ButtonLayout = bpBottom;
    bool CloseOnDblClick = false;
    /// Enter on the list (or the filter line) acts as a double-click in a modeless window or
    /// one without buttons.
    bool EnterActivates = false;

    /// Places the list and the buttons for the current client size by ButtonLayout; the
    /// filter line, when there is one, as wide as the list.
    void ApplyButtonLayout();
    /// Puts the filter line where the list's top edge is and moves the list below it; the line
    /// starts with `text`, already applied, and has the focus when the form is shown.
    void AddFilterLine(const AnsiString& text);
    /// The size grip's square in client coordinates: the bottom-right corner, one scroll bar
    /// wide and one scroll arrow high.
    TRect GripRect();

    void okbtnClick(TObject* Sender);
    void cancelbtnClick(TObject* Sender);
    void SelectListDblClick(TObject* Sender);
    void SelectListClick(TObject* Sender);
    /// The filter line's OnChange: the list shows the items that hold every word of it.
    void FilterEditChange(TObject* Sender);

protected:
    void WndProc(TMessage& message) override;

private:
    void PaintSizeGrip(TMessage& message);   ///< WM_ERASEBKGND
    void RelayoutOnSize(TMessage& message);  ///< WM_SIZE
    void HitTestSizeGrip(TMessage& message); ///< WM_NCHITTEST
    void LimitTrackSize(TMessage& message);  ///< WM_GETMINMAXINFO
    void ActivateOnEnter(TMessage& message); ///< CM_DIALOGKEY
    void KeepFocusOnFilterLine();
    bool Sizeable() const;
    template <class E> void RaiseItemEvent(const E& (TChooselet::*event)() const);
};

// ---- the chooser ----

class CHSL_API TChooselet : public TComponent {
    CHSL_CLASS(TChooselet)
public:
    explicit TChooselet(TComponent* owner);
    /// Destroys the two lists; never a window (the window belongs to the owner). A modal run
    /// of its window ends; a modeless window stays with the owner and raises no events.
    ~TChooselet() override;

    /// Published properties, in declared order.
    TStringList* PickItems() const { return FPickItems.get(); }
    /// Copies the given list's strings with their values; a null list is ignored.
    void SetPickItems(const TStrings* value);
    const AnsiString& Caption() const { return FCaption; }
    void SetCaption(const AnsiString& v) { FCaption = v; }
    const AnsiString& Title() const { return FTitle; }
    void SetTitle(const AnsiString& v) { FTitle = v; }
    bool MultiSel() const { return FMultiSel; }
    void SetMultiSel(bool v) { FMultiSel = v; }
    bool AcceptDblClick() const { return FAcceptDblClick; }
    void SetAcceptDblClick(bool v) { FAcceptDblClick = v; }
    bool Sort() const { return FSort; }
    void SetSort(bool v) { FSort = v; }
    bool ShowTitle() const { return FShowTitle; }
    void SetShowTitle(bool v) { FShowTitle = v; }
    TButtonPosition ButtonPosition() const { return FButtonPosition; }
    void SetButtonPosition(TButtonPosition v) { FButtonPosition = v; }
    int Width() const { return FWidth; }
    void SetWidth(int v); ///< stores only values above 180
    int Height() const { return FHeight; }
    void SetHeight(int v); ///< stores only values above 180
    int TopPosition() const { return FTopPosition; }
    void SetTopPosition(int v) { FTopPosition = v; }
    int LeftPosition() const { return FLeftPosition; }
    void SetLeftPosition(int v) { FLeftPosition = v; }
    TDialogPosition DialogPosition() const { return FDialogPosition; }
    void SetDialogPosition(TDialogPosition v) { FDialogPosition = v; }
    const AnsiString& CancelCaption() const { return FCancelCaption; }
    void SetCancelCaption(const AnsiString& v) { FCancelCaption = v; }
    const AnsiString& OkCaption() const { return FOkCaption; }
    void SetOkCaption(const AnsiString& v) { FOkCaption = v; }
    bool Sizeable() const { return FSizeable; }
    void SetSizeable(bool v) { FSizeable = v; }
    bool ToolWindow() const { return FToolWindow; }
    void SetToolWindow(bool v) { FToolWindow = v; }
    /// A filter line above the list: typing narrows the list to the items holding every
    /// space-separated word (case folded as Sort compares), in the order shown; Up, Down,
    /// PageUp, PageDown, Ctrl+Home and Ctrl+End move in the list while the line keeps the
    /// focus (Ctrl+Space toggles the current item under MultiSel; the line stands for the list
    /// in the tab order). The results still name items of the whole list. Stored only when
    /// true.
    bool ShowFilter() const { return FShowFilter; }
    void SetShowFilter(bool v) { FShowFilter = v; }
    /// Enter on the list of a modeless window (Show), or of a window without buttons, raises
    /// OnDblClickItem for the current item as a double-click does (with AcceptDblClick, a
    /// modal run without buttons then ends with mrOk). Stored only when true.
    bool EnterActivates() const { return FEnterActivates; }
    void SetEnterActivates(bool v) { FEnterActivates = v; }
    const TClickItemEvent& OnClickItem() const { return FOnClickItem; }
    void SetOnClickItem(const TClickItemEvent& v) { FOnClickItem = v; }
    const TDblClickItemEvent& OnDblClickItem() const { return FOnDblClickItem; }
    void SetOnDblClickItem(const TDblClickItemEvent& v) { FOnDblClickItem = v; }

    /// Runs the dialog modally; returns its modal result (mrOk 1, mrCancel 2) and leaves the
    /// choice in the results. The window is destroyed on every path, errors included.
    /// Host code that runs during the run (item events, timers, other windows) may:
    /// - call Hide: the run ends with the result already set, else mrCancel; the results are
    ///   captured and the window destroyed as after any run;
    /// - call Show: the running dialog comes to the front and the run goes on;
    /// - call Execute again: EInvalidOperation "Cannot make a visible window modal"; the
    ///   running dialog is left as it is;
    /// - destroy the chooser: the run ends with mrCancel (or the result already set) and
    ///   Execute returns it, capturing nothing; destroy the owner: the same, with mrCancel;
    /// - terminate the program (Application->Terminate, QCoreApplication::quit): mrCancel.
    int Execute();
    /// Shows the modeless, always-on-top list, building it if none is built; a built window
    /// is shown again if hidden, restored if minimised and brought to the front. During
    /// this chooser's own modal run it only brings the running dialog to the front.
    void Show();
    /// Destroys a built window; does nothing when there is none. It may be called from the
    /// window's own item events. During this chooser's modal run: see Execute.
    void Hide();
    /// Builds the window from the properties unless one is built. Execute and Show call it.
    void BuildForm();

    /// Results of the last modal run.
    int ItemIndex() const { return FItemIndex; }
    /// The item the next build starts on (-1: the first).
    void SetItemIndex(int v) { FItemIndex = v; }
    const AnsiString& SelectedItem() const { return FSelectedItem; }
    /// Under MultiSel: the selected items in display order, each with its PickItems value.
    TStringList* SelectedItems() const { return FSelectedItems.get(); }
    TItemData ItemData() const { return FItemData; }

    /// The filter line's text (ShowFilter); public, not published. Set before a run, it is the
    /// text that run starts with, already applied; only that run: the next build starts with
    /// an empty line unless it is set again. After a modal run: the text the line held at the
    /// end (empty without ShowFilter). A modeless window leaves it alone, as it leaves the
    /// results.
    const AnsiString& FilterText() const { return FFilterText; }
    void SetFilterText(const AnsiString& v);

    TSelectForm* FormInstance() const { return FFormInstance.Get(); }
    int BuildCount() const { return FBuildCount; }

    // ---- for a host that streams items in while a window is up (public, never stored) ----

    /// Adds count items of source from first on, each with its value: to the built window's
    /// list while one is built (appended, or merged into their places when Sort is on; the
    /// current item, selection and scroll position stay, and a list that came up empty starts
    /// on its first row), else to PickItems. A TStringList source shares its texts, and a list
    /// that holds the source's start takes the source's entries on. Raises EStringListError
    /// "List index out of bounds (%d)" for a range outside source, adding none.
    void AddItems(const TStrings& source, int first, int count);
    /// The title line's text (shown with ShowTitle) in place of Title: at once in a built
    /// window, and in every window built while it is set; empty gives Title back.
    void SetStatusText(const AnsiString& text);
    const AnsiString& StatusText() const { return FStatusText; }
    /// Raised once for each built window, once its first paint is done (Sender: the
    /// chooser): work started then does not hold the window's first picture back.
    const TNotifyEvent& OnFirstPaint() const { return FOnFirstPaint; }
    void SetOnFirstPaint(const TNotifyEvent& v) { FOnFirstPaint = v; }
    /// Whether Execute is running this chooser's window.
    bool Running() const { return RunningForm() != nullptr; }
    /// Whether a built window is shown (the user may have closed a modeless one: it is
    /// hidden then, not destroyed).
    bool Showing() const;
    /// The value stored with the item at index (as an item event names it) in the built
    /// window's list, or in PickItems when none is built. Raises EStringListError "List index
    /// out of bounds (%d)" outside the list.
    TItemData ItemDataAt(int index) const;

private:
    void CaptureResults(TSelectForm& form);
    void DestroyForm();
    TSelectForm* RunningForm() const; ///< the built window while Execute runs it, else null
    void EndRunOnDestroy();
    void WatchFirstPaint(TSelectForm& form);

    AnsiString FCaption;
    AnsiString FTitle;
    std::unique_ptr<TStringList> FPickItems = std::make_unique<TStringList>();
    int FItemIndex = -1;
    AnsiString FSelectedItem;
    std::unique_ptr<TStringList> FSelectedItems = std::make_unique<TStringList>();
    TButtonPosition FButtonPosition = bpBottom;
    bool FMultiSel = false;
    bool FSort = false;
    bool FShowTitle = false;
    TDialogPosition FDialogPosition = fposCenter;
    bool FAcceptDblClick = false;
    int FHeight = 270;
    int FWidth = 280;
    int FTopPosition = 0;
    int FLeftPosition = 0;
    AnsiString FCancelCaption = "Cancel";
    AnsiString FOkCaption = "OK";
    TItemData FItemData = 0;
    bool FSizeable = false;
    bool FToolWindow = false;
    bool FShowFilter = false;
    bool FEnterActivates = false;
    AnsiString FFilterText;
    bool FFilterTextSet = false; ///< FFilterText is the next build's start, not a run's result
    TGuarded<TSelectForm> FFormInstance;
    int FBuildCount = 0;
    TClickItemEvent FOnClickItem;
    TDblClickItemEvent FOnDblClickItem;
    AnsiString FStatusText;
    TNotifyEvent FOnFirstPaint;
};

} // namespace chsl
