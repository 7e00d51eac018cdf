#pragma once
/// @file
/// The standard controls: TLabel, TButton, TListBox, TEdit.

#include "classes/Guard.h"
#include "controls/Controls.h"
#include "rtl/Export.h"
#include "rtl/MatchMode.h"
#include "rtl/MatchRanges.h"
#include "rtl/Namespaces.h"
#include "rtl/Strings.h"

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace chsl::rtl {
CHSL_ENUM(TMatchMode, "mmWords", "mmFuzzy", "mmExact", "mmGlob", "mmRegex");
} // namespace chsl::rtl

namespace chsl::controls {

/// A line of text. With AutoSize (the default) it sizes itself to its caption: the text's
/// width and one line's height, also for an empty caption. With ShowAccelChar (the default)
/// "&" marks the next character as the accelerator and "&&" shows one "&".
class CHSL_API TLabel : public TControl {
    CHSL_CLASS(TLabel)
public:
    explicit TLabel(TComponent* owner);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool v);
    bool ShowAccelChar() const { return FShowAccelChar; }
    void SetShowAccelChar(bool v);
    /// The caption as shown: accelerator marks resolved.
    AnsiString DisplayText() const;
    void Loaded() override;

protected:
    TPeerPtr<TControlPeer> MakePeer(TWidgetset& ws) override;
    void CaptionChanged() override { AdjustBounds(); }
    void FontChanged() override { AdjustBounds(); }

private:
    void AdjustBounds();
    bool FAutoSize = true;
    bool FShowAccelChar = true;
};

/// Resolves accelerator marks: "&&" becomes "&", a single "&" is dropped.
CHSL_API AnsiString StripAccelChars(const AnsiString& caption);

/// A push button. Enter clicks the focused button, or else the form's Default button; Esc
/// clicks its Cancel button; each only while that button can take the focus.
class CHSL_API TButton : public TWinControl {
    CHSL_CLASS(TButton)
public:
    explicit TButton(TComponent* owner);
    bool Default() const { return FDefault; }
    void SetDefault(bool v);
    bool Cancel() const { return FCancel; }
    void SetCancel(bool v);
    int ModalResult() const { return FModalResult; }
    void SetModalResult(int v) { FModalResult = v; }
    TNotifyEvent OnClick;

    /// Copies ModalResult into the parent form's ModalResult (also 0), then calls OnClick.
    virtual void Click();

protected:
    TPeerPtr<TControlPeer> MakePeer(TWidgetset& ws) override;

private:
    bool FDefault = false;
    bool FCancel = false;
    int FModalResult = 0;
};

/// A list of strings, each with its item data, with a current item and a selection.
/// Single selection: the selected item is the current one (ItemIndex). MultiSelect: each
/// item is selected or not, and ItemIndex is the item with the focus. Changes made from code
/// raise no notification; OnClick follows each selection change by the user, OnDblClick
/// each double-click.
class CHSL_API TListBox : public TWinControl {
    CHSL_CLASS(TListBox)
public:
    explicit TListBox(TComponent* owner);
    ~TListBox() override;

    /// The items. Strings(i), Data(i) and the other entry accessors raise EStringListError
    /// "List index out of bounds (i)" outside the items.
    TStrings* Items() const;
    /// The same items as the string list that holds them, to read: a TStringList that takes
    /// entries from it (Assign, AddRange, AddRows) shares their texts instead of copying them.
    const TStringList& ItemList() const;
    void SetItems(const TStrings* items); ///< copies; null is ignored
    void Clear();

    /// -1: none. Setting an index outside the items leaves -1.
    int ItemIndex() const { return FItemIndex; }
    void SetItemIndex(int v);
    /// Raise EListError "List index out of bounds (i)" outside the items.
    bool Selected(int i) const;
    void SetSelected(int i, bool v);
    int SelCount() const; ///< single selection: 1 while there is a current item, else 0
    void ClearSelection();

    bool MultiSelect() const { return FMultiSelect; }
    void SetMultiSelect(bool v);
    /// With MultiSelect: Shift and Ctrl extend the selection (default); off: a click toggles.
    bool ExtendedSelect() const { return FExtendedSelect; }
    void SetExtendedSelect(bool v);
    /// Switching Sorted on sorts the items (case-insensitive, stable), each with its data, its
    /// selection and its place as the current item; new items then go to their sorted place.
    bool Sorted() const;
    void SetSorted(bool v);
    int ItemHeight() const { return FItemHeight; }
    void SetItemHeight(int v); ///< values below 1 are ignored, those above MaxCoord clamped
    /// Marking, for a MultiSelect list worked from the keyboard (off by default; ignored
    /// without MultiSelect): each selected item shows a check mark (its checked state for
    /// assistive technology) and the current row a frame; moving the current item (keys, or
    /// a click without Shift or Ctrl) keeps the selection; Tab, Shift+Enter and Ctrl+Space
    /// toggle the current item and move to the next row; Ctrl+A and Alt+A select every shown
    /// item, Alt+D clears the whole selection (hidden items too). Shift and Ctrl keep their
    /// extended-selection meaning.
    bool CheckMarks() const;
    void SetCheckMarks(bool v);
    /// MultiSelect with CheckMarks: the list marks as CheckMarks says.
    bool Marking() const { return FMultiSelect && CheckMarks(); }

    /// Columns (off by default): with titles in Columns, or a ShownFields list, each item is
    /// split into fields at FieldDelimiter and shown in aligned columns, under a header of the
    /// titles when one is not empty. Column k shows field ShownFields[k] (from 1), or without
    /// that list field k+1, the last column then the rest of the item; a missing field shows
    /// empty. Items, their order (Sorted compares whole items), the filter and the results stay
    /// the whole items'.
    TStrings* Columns() const;
    void SetColumns(const TStrings* titles); ///< copies; null is ignored
    /// The character between fields, as its code point (a tab, 9, by default); values outside
    /// 1..0x10FFFF and the surrogates are ignored.
    int FieldDelimiter() const;
    void SetFieldDelimiter(int v);
    /// The fields shown, such as "2,3" (ParseFieldList); empty: from the first on. A text that
    /// is not such a list is ignored.
    const AnsiString& ShownFields() const;
    void SetShownFields(const AnsiString& v);
    /// The fields the filter looks at, as ShownFields; empty: the whole item.
    const AnsiString& MatchFields() const;
    void SetMatchFields(const AnsiString& v);
    bool Columned() const;   ///< titles or shown fields given
    int ColumnCount() const; ///< columns shown; 0 while not Columned
    /// The text of an item shown in column k (0..ColumnCount()-1), as a view into the item;
    /// empty outside the items and columns.
    std::string_view ColumnText(int item, int column) const;

    /// The filtered view. The list shows the items that Filter selects in MatchMode: by default
    /// those whose texts hold every space-separated word of Filter (letters without case, by
    /// Unicode's simple case folding; bytes that are not UTF-8 as they are), in the items'
    /// order; every item while Filter has no words. Items, ItemIndex and the selection stay those
    /// of the whole list. While the filter hides items the current item is a shown one or none: a
    /// filter (or a change of the items) that hides it makes the first shown item current, or
    /// none when no item is shown, and setting ItemIndex to a hidden item leaves -1. Hidden
    /// items keep their selection (MultiSelect).
    const AnsiString& Filter() const;
    void SetFilter(const AnsiString& text);
    /// How Filter selects items (rtl/MatchMode.h); mmWords by default. A mode this build does
    /// not have filters as mmWords does.
    TMatchMode MatchMode() const;
    void SetMatchMode(TMatchMode v);
    /// A filter holding an upper-case letter matches case-sensitively (off by default).
    bool SmartCase() const;
    void SetSmartCase(bool v);
    /// Letters match with or without their accents (off by default).
    bool IgnoreAccents() const;
    void SetIgnoreAccents(bool v);
    /// The bytes of item's text that the filter matched, ascending (for highlighting a shown
    /// item); none for a hidden item or while every item is shown.
    std::vector<TMatchSpan> FilterSpans(int item) const;
    /// Why the filter takes no item when its mode cannot use the text (a regular expression
    /// that does not compile: the library's message with the offset), for the filter line to
    /// show; empty otherwise.
    AnsiString FilterInvalid() const;
    int ViewCount() const;
    /// The item shown at a position of the view; raises EListError "List index out of bounds
    /// (i)" outside 0..ViewCount()-1.
    int ViewItem(int position) const;
    /// The position at which an item is shown, or -1 when it is hidden or no item.
    int ViewPosition(int item) const;
    /// Shown rows mark the parts of their texts that the filter matched (in bold). Stored only
    /// when true.
    bool HighlightMatches() const;
    void SetHighlightMatches(bool v);
    /// The matched parts of an item's text, in bytes: none without HighlightMatches, without
    /// filter words or for an index outside the items. Asked for by the rows being painted.
    std::vector<TMatchRange> MatchRanges(int item) const;
    /// Shown centred in the list while its filter hides every item (the list has items, none
    /// shown), and then also the list's accessible description; empty (the default): nothing.
    const AnsiString& NoMatchText() const;
    void SetNoMatchText(const AnsiString& v);
    /// Whether NoMatchText is shown now.
    bool ShowsNoMatch() const;

    TNotifyEvent OnClick;
    TNotifyEvent OnDblClick;

    /// LB_GETCOUNT, LB_GETITEMDATA, LB_SETITEMDATA (LB_ERR for a bad index), LB_GETCURSEL,
    /// LB_SETCURSEL, LB_GETSEL; the rest as any control.
    void WndProc(TMessage& m) override;

    /// The user's actions, reported by the widgetset in positions of the view: each updates the
    /// list first; the widgetset then raises the notification with UserClick or UserDblClick.
    void UserSetCurrent(int position);
    void UserSetSelected(int first, int last, bool selected);
    void UserClick() { Click(); }
    void UserDblClick() { DblClick(); }

protected:
    TPeerPtr<TControlPeer> MakePeer(TWidgetset& ws) override;
    virtual void Click() { OnClick(this); }
    virtual void DblClick() { OnDblClick(this); }

private:
    class TListBoxStrings;
    friend class TListBoxStrings;
    void ItemsAltered(const TStringsChange& change, const std::vector<int>* order);
    void ItemsAnnounced(const TStringsChange& change);
    void SetSelectedFlag(int i, bool v);
    void KeepCurrentShown();
    void ApplyFilter(); ///< the filter of Filter and the match options, applied anew
    TListBoxPeer* ListPeer() const;
    void Refilter();     ///< the filter looks at every item again (ListColumns.cpp)
    struct TColumnState; ///< the columns' settings (controls/ListColumns.h)
    TColumnState& ColumnState() const;

    std::unique_ptr<TListBoxStrings> FItems;
    std::vector<unsigned char> FSelected; ///< MultiSelect only; one flag per item
    int FSelCount = 0;
    int FItemIndex = -1;
    bool FMultiSelect = false;
    bool FExtendedSelect = true;
    int FItemHeight = 13;
    struct Fields; ///< the filtered view and what comes beyond the fields above (ListBox.cpp)
    const std::unique_ptr<Fields> F;
};

/// Field n (from 1) of an item whose fields are separated by the character delimiter (a code
/// point, a tab by default), as a view into item; empty when the item has fewer fields.
CHSL_API std::string_view ItemField(std::string_view item, int n, int delimiter = '\t');
/// Whether c may separate fields: a character (1..0x10FFFF, not a surrogate).
CHSL_API bool IsFieldDelimiter(int c);
/// A list of fields from 1, such as "2,3" or "1,3-5": numbers and ranges separated by commas,
/// each from 1 to 4096. Nothing when the text is not such a list; an empty list for "".
CHSL_API std::optional<std::vector<int>> ParseFieldList(std::string_view text);

/// A line of text for the user to edit. Text is the model's: setting it from code raises no
/// notification; each edit by the user updates Text first, then raises OnChange. With a
/// ListBox linked, the keys that move in a list (Up, Down, PageUp, PageDown, Ctrl+Home,
/// Ctrl+End; with Shift too) and Ctrl+Space (which toggles the selection of a MultiSelect
/// list's current item) go to that list box as if it had the focus, while the edit keeps it: a
/// line that filters a list is typed into and moves in the list at once. A list that marks
/// (TListBox::Marking) takes its marking keys from the line too (Tab, Shift+Enter, Alt+A,
/// Alt+D, and the moves with Ctrl), all but Ctrl+A, which selects the line's text; Tab then
/// leaves the focus where it is.
class CHSL_API TEdit : public TWinControl {
    CHSL_CLASS(TEdit)
public:
    explicit TEdit(TComponent* owner);
    ~TEdit() override;

    const AnsiString& Text() const { return FText; }
    void SetText(const AnsiString& v);
    /// Shown greyed while the line is empty; also the line's accessible name, as for a line
    /// whose only label is its hint.
    const AnsiString& TextHint() const;
    void SetTextHint(const AnsiString& v);
    /// A short text shown greyed at the line's right end, beside what is typed (a count, a
    /// state), and the line's accessible description; empty (the default): none. Not stored.
    const AnsiString& InfoText() const;
    void SetInfoText(const AnsiString& v);
    /// The list box that takes the moving keys; null: none. It reads null once the list box is
    /// destroyed.
    TListBox* ListBox() const;
    void SetListBox(TListBox* v);

    TNotifyEvent OnChange;

    /// The user edited the text, reported by the widgetset: the text first, then the
    /// notification.
    void UserSetText(const AnsiString& v) { FText = v; }
    void UserChange() { Change(); }

protected:
    TPeerPtr<TControlPeer> MakePeer(TWidgetset& ws) override;
    virtual void Change() { OnChange(this); }

private:
    AnsiString FText;
    struct Fields; ///< the hint, the list box, what comes later (Edit.cpp)
    const std::unique_ptr<Fields> F;
};

} // namespace chsl::controls
