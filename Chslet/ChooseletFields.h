#pragma once
// The chooser's state behind its one private pointer, so that new properties change no layout
// that a host program was compiled against. Internal: only the chooser's own sources include it.

#include "Chslet/Chslet.h"

#include <memory>
#include <vector>

namespace chsl {

// An action beside OK and Cancel (AddAction).
struct TChooseletAction {
    AnsiString Caption;
    TShortCut Key = 0;
    int Result = 0;
};

struct TChooselet::Fields {
    AnsiString Caption;
    AnsiString Title;
    std::unique_ptr<TStringList> PickItems = std::make_unique<TStringList>();
    int ItemIndex = -1;
    AnsiString SelectedItem; ///< made from Chosen when asked for (SelectedItemStale)
    /// The last run's chosen item, sharing the list's texts: a long item is not copied for
    /// a host that reads it as SelectedText.
    std::unique_ptr<TStringList> Chosen = std::make_unique<TStringList>();
    bool SelectedItemStale = false;
    std::unique_ptr<TStringList> SelectedItems = std::make_unique<TStringList>();
    TButtonPosition ButtonPosition = bpBottom;
    bool MultiSel = false;
    bool Sort = false;
    bool ShowTitle = false;
    TDialogPosition DialogPosition = fposCenter;
    bool AcceptDblClick = false;
    int Height = 270;
    int Width = 280;
    int TopPosition = 0;
    int LeftPosition = 0;
    AnsiString CancelCaption = "Cancel";
    AnsiString OkCaption = "OK";
    TItemData ItemData = 0;
    bool Sizeable = false;
    bool ToolWindow = false;
    bool ShowFilter = false;
    TMatchOptions Match; ///< how the filter line selects items
    bool EnterActivates = false;
    AnsiString FilterText;
    bool FilterTextSet = false; ///< FilterText is the next build's start, not a run's result
    TGuarded<TSelectForm> FormInstance;
    int BuildCount = 0;
    TClickItemEvent OnClickItem;
    TDblClickItemEvent OnDblClickItem;
    AnsiString StatusText;
    TNotifyEvent OnFirstPaint;
    bool AcceptTyped = false;
    bool TypedResult = false;    ///< the last modal run's answer is the filter line's text
    std::vector<int> StartMarks; ///< marked by the next build, under MultiSel
    std::vector<TChooseletAction> Actions;
    TActionEvent OnAction;
    AnsiString FilterHint; ///< empty: the default hint
    bool ShowFilterCount = false;
    bool HighlightMatches = false;
    AnsiString NoMatchText;
    bool Reading = false;
    TPreviewPosition PreviewPosition = ppNone;
    TPreviewEvent OnPreview;
    std::unique_ptr<TStringList> Columns = std::make_unique<TStringList>();
    int FieldDelimiter = '\t';
    AnsiString ShownFields;
    AnsiString MatchFields;
};

} // namespace chsl
