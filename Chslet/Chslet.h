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
#include <string_view>
#include <vector>

namespace chsl {

/// Where the OK and Cancel buttons stand.
enum TButtonPosition : uint8_t { bpBottom, bpRight, bpNone };
CHSL_ENUM(TButtonPosition, "bpBottom", "bpRight", "bpNone");

/// How the window is placed on the screen.
enum TDialogPosition : uint8_t { fposCenter, fposAbsolute, fposDefault };
CHSL_ENUM(TDialogPosition, "fposCenter", "fposAbsolute", "fposDefault");

/// Where the preview pane stands (TChooselet::PreviewPosition): none, right of the list, below it.
enum TPreviewPosition : uint8_t { ppNone, ppRight, ppBottom };
CHSL_ENUM(TPreviewPosition, "ppNone", "ppRight", "ppBottom");

/// Item events: Sender is the chooser's owner, index the item's position as displayed (in the
/// whole list: a filter line hides items but changes no index), itemstr its text.
CHSL_EVENT(TClickItemEvent, TObject* /*Sender*/, int /*index*/, AnsiString /*itemstr*/);
CHSL_EVENT(TDblClickItemEvent, TObject* /*Sender*/, int /*index*/, AnsiString /*itemstr*/);
/// An action of a modeless window (TChooselet::AddAction): its number, and the current item
/// (index -1 and an empty text without one).
CHSL_EVENT(TActionEvent, TObject* /*Sender*/, int /*action*/, int /*index*/,
           AnsiString /*itemstr*/);

/// The preview pane asks for the text of the current item (TChooselet::OnPreview).
CHSL_EVENT(TPreviewEvent, TObject* /*Sender*/, int /*index*/, AnsiString /*itemstr*/);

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
    bool EnterActivates() const;
    void SetEnterActivates(bool v);
    /// Whether the run was ended by Ctrl+Enter for the typed text (the chooser's AcceptTyped).
    bool TypedAnswer() const;

    /// Places the list and the buttons for the current client size by ButtonLayout; the
    /// filter line, when there is one, as wide as the list; action buttons beside OK (in a row,
    /// left of it) or above Cancel (in the column).
    void ApplyButtonLayout();
    /// The chooser's build adds its actions (TChooselet::AddAction): a button when caption is
    /// not empty, the key when it is not 0. Either ends a modal run with result or, in a
    /// modeless window, raises the chooser's OnAction with number.
    void AddAction(int number, const AnsiString& caption, TShortCut key, int result);
    /// Puts the filter line where the list's top edge is and moves the list below it; the line
    /// starts with `text`, already applied, and has the focus when the form is shown.
    void AddFilterLine(const AnsiString& text);
    /// With a list that marks (the filter line with MultiSel): the OK button's caption shows
    /// how many items are marked, hidden ones included, as "OK (3)"; the caption alone when
    /// none is. Nothing for any other list, or once the chooser is gone.
    void ShowMarkCount();
    /// The read-only preview pane beside or below the list (TChooselet::PreviewPosition); the
    /// list gives it half its room. Named "Preview" for assistive technology.
    void AddPreviewPane(TPreviewPosition position);
    /// Shows text in the preview pane if index is still the item it was asked for; a text for
    /// an item the user has left is dropped. False when it was dropped, or without a pane.
    bool SetPreviewText(int index, const AnsiString& text);
    /// The pane's text as given (escapes included); empty without a pane.
    AnsiString PreviewText() const;
    /// The size grip's square in client coordinates: the bottom-right corner, one scroll bar
    /// wide and one scroll arrow high.
    TRect GripRect();

    void okbtnClick(TObject* Sender);
    void cancelbtnClick(TObject* Sender);
    void SelectListDblClick(TObject* Sender);
    void SelectListClick(TObject* Sender);
    /// The filter line's OnChange: the list shows the items that hold every word of it.
    void FilterEditChange(TObject* Sender);
    /// Whether the filter line shows how many items are shown of how many ("12/1113"), and
    /// that more are still being read ("Reading\u2026 12/1113"). Both off by default.
    void SetShowFilterCount(bool v);
    void SetReading(bool v);
    /// Brings the filter line's count up to date with the list (after items were added).
    void UpdateFilterCount();

protected:
    void WndProc(TMessage& message) override;

private:
    void PaintSizeGrip(TMessage& message);   ///< WM_ERASEBKGND
    void RelayoutOnSize(TMessage& message);  ///< WM_SIZE
    void HitTestSizeGrip(TMessage& message); ///< WM_NCHITTEST
    void LimitTrackSize(TMessage& message);  ///< WM_GETMINMAXINFO
    void ActivateOnEnter(TMessage& message); ///< CM_DIALOGKEY
    void AcceptTypedText(TMessage& message); ///< CM_DIALOGKEY of Ctrl+Enter
    void RunAction(int number, int result);
    void WidenForActionButtons();
    void PlaceActionButtons(int okLeft, int okTop, int cancelLeft, int cancelTop);
    void KeepFocusOnFilterLine();
    void PlacePreviewPane();
    void PreviewTimerTick(TObject* Sender);
    bool Sizeable() const;
    template <class E> void RaiseItemEvent(const E& (TChooselet::*event)() const);

    struct Fields; ///< what the window holds beyond its described fields (SelectFormFields.h)
    const std::unique_ptr<Fields> F;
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
    TStringList* PickItems() const;
    /// Copies the given list's strings with their values; a null list is ignored.
    void SetPickItems(const TStrings* value);
    const AnsiString& Caption() const;
    void SetCaption(const AnsiString& v);
    const AnsiString& Title() const;
    void SetTitle(const AnsiString& v);
    bool MultiSel() const;
    void SetMultiSel(bool v);
    bool AcceptDblClick() const;
    void SetAcceptDblClick(bool v);
    bool Sort() const;
    void SetSort(bool v);
    bool ShowTitle() const;
    void SetShowTitle(bool v);
    TButtonPosition ButtonPosition() const;
    void SetButtonPosition(TButtonPosition v);
    int Width() const;
    void SetWidth(int v); ///< stores only values above 180
    int Height() const;
    void SetHeight(int v); ///< stores only values above 180
    int TopPosition() const;
    void SetTopPosition(int v);
    int LeftPosition() const;
    void SetLeftPosition(int v);
    TDialogPosition DialogPosition() const;
    void SetDialogPosition(TDialogPosition v);
    const AnsiString& CancelCaption() const;
    void SetCancelCaption(const AnsiString& v);
    const AnsiString& OkCaption() const;
    void SetOkCaption(const AnsiString& v);
    bool Sizeable() const;
    void SetSizeable(bool v);
    bool ToolWindow() const;
    void SetToolWindow(bool v);
    /// A filter line above the list: typing narrows the list to the items holding every
    /// space-separated word (case folded, see MatchMode for the other ways), in the order shown;
    /// Up, Down, PageUp, PageDown, Ctrl+Home and Ctrl+End move in the list while the line keeps the
    /// focus (the line stands for the list in the tab order). Under MultiSel the list marks
    /// (TListBox::CheckMarks): moves keep the marks, Tab, Shift+Enter and Ctrl+Space toggle the
    /// current item and move on (Tab then leaves the focus on the line), Alt+A marks every
    /// shown item, Alt+D clears every mark; marks stay on items the filter hides, and OK shows
    /// their count. The results still name items of the whole list. Stored only when true.
    bool ShowFilter() const;
    void SetShowFilter(bool v);
    /// How the filter line selects items, as the list box's properties of the same names say:
    /// MatchMode (mmWords by default), SmartCase and IgnoreAccents (off by default). Each is
    /// stored only when it differs from its default; a change shows from the next build on.
    TMatchMode MatchMode() const;
    void SetMatchMode(TMatchMode v);
    bool SmartCase() const;
    void SetSmartCase(bool v);
    bool IgnoreAccents() const;
    void SetIgnoreAccents(bool v);
    /// Enter on the list of a modeless window (Show), or of a window without buttons, raises
    /// OnDblClickItem for the current item as a double-click does (with AcceptDblClick, a
    /// modal run without buttons then ends with mrOk). Stored only when true.
    bool EnterActivates() const;
    void SetEnterActivates(bool v);
    /// With ShowFilter, a modal run may end with the filter line's text as its answer
    /// (TypedResult): OK (or Enter) while the filter shows no item and none is marked, or
    /// Ctrl+Enter at any time, even with nothing in the list. Stored only when true.
    bool AcceptTyped() const;
    void SetAcceptTyped(bool v);
    /// The filter line's hint, shown while it is empty and read as its accessible name:
    /// "Filter" by default, stored only when changed; an empty text gives the default back.
    const AnsiString& FilterHint() const;
    void SetFilterHint(const AnsiString& v);
    /// The filter line shows, at its right end, how many items are shown of how many
    /// ("12/1113"). Stored only when true.
    bool ShowFilterCount() const;
    void SetShowFilterCount(bool v);
    /// The rows show the parts of their texts that the filter line matched, in bold. Stored
    /// only when true.
    bool HighlightMatches() const;
    void SetHighlightMatches(bool v);
    /// Shown in the list while the filter line hides every item (such as "No match"); empty,
    /// the default, shows nothing there. Stored only when set.
    const AnsiString& NoMatchText() const;
    void SetNoMatchText(const AnsiString& v);
    /// A pane beside (ppRight) or below (ppBottom) the list that shows a text for the current
    /// item, monospaced and scrollable, with a terminal's colour escapes as colours. Once the
    /// current item has rested for 30 ms the window raises OnPreview for it; the host answers
    /// with SetPreviewText, at once or later (from a command it runs, say). Stored when not
    /// ppNone.
    TPreviewPosition PreviewPosition() const;
    void SetPreviewPosition(TPreviewPosition v);
    const TPreviewEvent& OnPreview() const;
    void SetOnPreview(const TPreviewEvent& v);
    /// The built window's preview pane shows text when index is still the item OnPreview last
    /// asked for; returns false (showing nothing) for an item the user has left, or without a
    /// pane. Public, never stored.
    bool SetPreviewText(int index, const AnsiString& text);
    /// What the built window's pane shows (as given); empty without one.
    AnsiString PreviewText() const;
    /// Columns (TListBox::Columns and its companions): each item is split into fields at
    /// FieldDelimiter (a code point, a tab by default) and shown in columns under the titles of
    /// Columns; ShownFields ("2,3") chooses the fields shown, MatchFields those the filter
    /// looks at (empty: all of each). Results and item events still name whole items
    /// (FieldOf takes a field of one). Each stored only when set.
    TStringList* Columns() const;
    void SetColumns(const TStrings* titles); ///< copies; null is ignored
    int FieldDelimiter() const;
    void SetFieldDelimiter(int v); ///< not a character (TListBox's rule): ignored
    const AnsiString& ShownFields() const;
    void SetShownFields(const AnsiString& v); ///< not a list of fields: ignored
    const AnsiString& MatchFields() const;
    void SetMatchFields(const AnsiString& v); ///< not a list of fields: ignored
    /// Field n (from 1) of item, its fields separated by delimiter; empty for a field the item
    /// does not have.
    static AnsiString FieldOf(std::string_view item, int n, int delimiter = '\t');
    const TClickItemEvent& OnClickItem() const;
    void SetOnClickItem(const TClickItemEvent& v);
    const TDblClickItemEvent& OnDblClickItem() const;
    void SetOnDblClickItem(const TDblClickItemEvent& v);

    /// Adds an action beside OK and Cancel, for the windows built from now on: a button with
    /// caption (none for an empty caption; hidden, as OK and Cancel are, under bpNone) and/or a
    /// key, shortcut ("Ctrl+E", "Delete", "F2": TextToShortCut's names; empty for none) that
    /// works wherever the focus is unless the focused control uses the key itself. In a modal
    /// run either ends the run with result, the results captured as for OK; in a modeless
    /// window either raises OnAction. Returns the action's number (0, 1, ... in order). Raises
    /// EConvertError for a shortcut that names no key or is one of the window's own
    /// (IsWindowKey), an action with neither caption nor key, or the result mrNone (which ends
    /// no run). Actions are not stored in descriptions.
    int AddAction(const AnsiString& caption, const AnsiString& shortcut, int result);
    /// Enter, Ctrl+Enter and Esc: the window's own keys, which no action may take.
    static bool IsWindowKey(TShortCut key);
    void ClearActions();
    int ActionCount() const;
    /// A modeless window's action (Sender: the chooser's owner).
    const TActionEvent& OnAction() const;
    void SetOnAction(const TActionEvent& v);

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
    int ItemIndex() const;
    /// The item the next build starts on (-1: the first).
    void SetItemIndex(int v);
    const AnsiString& SelectedItem() const;
    /// SelectedItem's text where the list held it, without a copy (a long item costs no
    /// second copy); valid until the next run's results or the chooser's end.
    std::string_view SelectedText() const;
    /// Under MultiSel: the selected items in display order, each with its PickItems value.
    TStringList* SelectedItems() const;
    TItemData ItemData() const;
    /// With AcceptTyped: whether the last modal run (ending with mrOk) took the filter line's
    /// text, FilterText, as its answer rather than an item; false after any other run.
    bool TypedResult() const;
    /// Under MultiSel, the items (at the positions ItemIndex counts) that the next build starts
    /// marked; only that build, as for SetFilterText. Positions outside the list are left out.
    void SetStartMarks(const std::vector<int>& items);

    /// The filter line's text (ShowFilter); public, not published. Set before a run, it is the
    /// text that run starts with, already applied; only that run: the next build starts with
    /// an empty line unless it is set again. After a modal run: the text the line held at the
    /// end (empty without ShowFilter). A modeless window leaves it alone, as it leaves the
    /// results.
    const AnsiString& FilterText() const;
    void SetFilterText(const AnsiString& v);

    TSelectForm* FormInstance() const;
    int BuildCount() const;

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
    const AnsiString& StatusText() const;
    /// Raised once for each built window, once its first paint is done (Sender: the
    /// chooser): work started then does not hold the window's first picture back.
    const TNotifyEvent& OnFirstPaint() const;
    void SetOnFirstPaint(const TNotifyEvent& v);
    /// Whether the host is still reading items: the filter line's count (ShowFilterCount)
    /// then says so. At once in a built window, and in every window built while it is set.
    void SetReading(bool v);
    bool Reading() const;
    /// Whether Execute is running this chooser's window.
    bool Running() const;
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

    struct Fields; ///< the chooser's state (ChooseletFields.h), kept out of the layout
    const std::unique_ptr<Fields> F;
};

} // namespace chsl
