// TChooselet: the columns' properties, handed to the list box when a window is built.
#include "Chslet/ChooseletFields.h"
#include "Chslet/Chslet.h"

namespace chsl {

// Keeps the column titles, delimiter and field lists that BuildForm hands to the list box, so
// changes wait for the next build. A null list or a value that fails its check is dropped silently
// and the old one stays.
TStringList* TChooselet::Columns() const {
    return F->Columns.get();
}

void TChooselet::SetColumns(const TStrings* titles) {
    if (titles) F->Columns->Assign(*titles);
}

int TChooselet::FieldDelimiter() const {
    return F->FieldDelimiter;
}

void TChooselet::SetFieldDelimiter(int v) {
    if (IsFieldDelimiter(v)) F->FieldDelimiter = v;
}

const AnsiString& TChooselet::ShownFields() const {
    return F->ShownFields;
}

void TChooselet::SetShownFields(const AnsiString& v) {
    // Parsed only as a check; the text is stored as given.
    if (ParseFieldList(v)) F->ShownFields = v;
}

const AnsiString& TChooselet::MatchFields() const {
    return F->MatchFields;
}

void TChooselet::SetMatchFields(const AnsiString& v) {
    if (ParseFieldList(v)) F->MatchFields = v;
}

AnsiString TChooselet::FieldOf(std::string_view item, int n, int delimiter) {
    return AnsiString(ItemField(item, n, delimiter));
}

} // namespace chsl
