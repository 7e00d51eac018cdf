// What the filter line tells of its matches: the count at its end (ShowFilterCount, and
// SetReading while a host streams items), the matched parts of the shown rows
// (HighlightMatches), the text of a filter that hides every item (NoMatchText) and the line's
// hint (FilterHint); on the real selection window with real keys, and the description rules.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include "classes/Filer.h"

#include <QAccessible>
#include <QImage>
#include <QLineEdit>
#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

using Texts = std::vector<AnsiString>;

// The order matters: "au" is held by items 1 and 4 alone, and "a" by 1, 4 and 5. The counts, item
// indexes and rows in the tests below follow from it.
const Texts kCars{"Volvo", "Audi", "BMW", "Opel", "Audi TT", "Ferrari", "Porsche"};

struct Host : ChooserHost {
    explicit Host(const Texts& items = kCars) : ChooserHost(items) { chooser->SetShowFilter(true); }
};

// An object without an accessible interface gives a text of its own, so a test that expects an
// empty description cannot pass just because nothing was found.
QString Description(QObject* o) {
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(o);
    return a ? a->text(QAccessible::Description) : QString("(not accessible)");
}

// How much a rectangle of the picture differs from its background, taken as the colour of its
// top-right pixel: the ink of what is drawn there.
long Ink(const QImage& picture, const QRect& area) {
    // The top-right pixel must be free of drawing, since every other pixel is measured against it.
    // Callers choose rectangles whose text ends before that corner.
    const QRgb background = picture.pixel(area.topRight());
    long ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            // The three colour channels are summed, so a black pixel on white adds 3 * 255 = 765
            // and a background pixel adds 0. Half-tone edge pixels count in part, which makes
            // bolder text weigh more.
            ink += std::abs(qRed(p) - qRed(background)) + std::abs(qGreen(p) - qGreen(background)) +
                   std::abs(qBlue(p) - qBlue(background));
        }
    return ink;
}

// Both Ink and the comparison of whole pictures need one fixed pixel format, whatever the grab
// delivers.
QImage Picture(QWidget* w) {
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// ---- the count

TEST(FilterCount, FollowsTypingStreamedItemsAndReading) {
    Host h;
    h.chooser->SetShowFilterCount(true);
    TSelectForm& f = h.Shown();
    QLineEdit* line = FilterLine(f);
    ASSERT_NE(line, nullptr);
    auto shows = [&](const char* text) {
        EXPECT_EQ(f.filteredit->InfoText(), text);
        EXPECT_EQ(Description(line), QString::fromUtf8(text)) << "read as the line's description";
    };
    // Shown items before the slash, all items after it; with no filter text the two are equal.
    shows("7/7");
    Type(f, "au");
    shows("2/7");
    TStringList more;
    more.Add("Audi A4");
    more.Add("Saab");
    h.chooser->AddItems(more, 0, 2);
    Pump();
    // Of the two new items only "Audi A4" holds "au", so 2 + 1 are shown out of 7 + 2.
    shows("3/9");
    h.chooser->SetReading(true);
    shows("Reading\xE2\x80\xA6 3/9");
    KeyTo(f, Qt::Key_Backspace);
    shows("Reading\xE2\x80\xA6 5/9"); // Audi, Audi TT, Ferrari, Audi A4, Saab
    h.chooser->SetReading(false);
    shows("5/9");
    // Drawn at the line's right end, greyed, where typed text does not reach.
    const QImage picture = Picture(line);
    // The right margin is what keeps typed text away from the count, so it has to be wider than
    // the count's own text.
    EXPECT_GT(line->textMargins().right(), line->fontMetrics().horizontalAdvance("5/9"));
    // Only the strip inside that margin is measured, 4 pixels in from the top, right and bottom
    // edges, to leave the line's border out of the ink.
    EXPECT_GT(Ink(picture, QRect(line->width() - line->textMargins().right(), 4,
                                 line->textMargins().right() - 4, line->height() - 8)),
              0);
    h.chooser->Hide();
}

// A regular expression that does not compile shows as such, with the count or without it, and
// matches nothing; the next key that mends it brings the count back.
TEST(FilterCount, ABadPatternSaysSoInTheLine) {
    for (const bool counted : {true, false}) {
        SCOPED_TRACE(counted ? "with the count" : "without it");
        Host h;
        h.chooser->SetShowFilterCount(counted);
        h.chooser->SetMatchMode(mmRegex);
        TSelectForm& f = h.Shown();
        // The group is left open, so the pattern does not compile. The key typed below completes
        // it to "(Au)", which finds Audi and Audi TT.
        Type(f, "(Au");
        EXPECT_EQ(f.filteredit->InfoText(), "Bad pattern");
        EXPECT_EQ(f.SelectList->ViewCount(), 0);
        Type(f, ")");
        EXPECT_EQ(f.filteredit->InfoText(), counted ? "2/7" : "");
        h.chooser->Hide();
    }
}

TEST(FilterCount, OffByDefaultTheLineIsAsBefore) {
    Host h;
    TSelectForm& f = h.Shown();
    Type(f, "au");
    EXPECT_EQ(f.filteredit->InfoText(), "");
    // Without a count no room is reserved at the right end, so the margins stay at zero.
    EXPECT_EQ(FilterLine(f)->textMargins(), QMargins());
    EXPECT_EQ(Description(FilterLine(f)), QStringLiteral("Filter")) << "Qt's own: the hint";
    h.chooser->Hide();
}

TEST(FilterCount, AWindowBuiltWhileReadingSaysSo) {
    Host h;
    h.chooser->SetShowFilterCount(true);
    h.chooser->SetReading(true);
    // The reading state was set before there was a window, so the build itself has to carry it
    // into the line; no later call refreshes it here.
    TSelectForm& f = h.Build();
    EXPECT_EQ(f.filteredit->InfoText(), "Reading\xE2\x80\xA6 7/7");
    EXPECT_TRUE(h.chooser->Reading());
}

// ---- the matched parts

// Each shown row with its match in bold carries more ink than drawn plain, the current
// (selected) row too; the ranges are the ones the list box gives for the row's item.
TEST(MatchHighlight, ShownRowsDrawTheirMatchedPartsInBold) {
    Host h;
    h.chooser->SetHighlightMatches(true);
    TSelectForm& f = h.Shown();
    Type(f, "au");
    QAbstractItemView* view = View(f);
    ASSERT_EQ(RowsShown(view), (QStringList{"Audi", "Audi TT"}));
    // MatchRanges takes the item's index in the whole list, not the shown row: Audi TT is row 1
    // but item 4. The range covers its first two letters, found although the filter is typed in
    // lower case.
    EXPECT_EQ(f.SelectList->MatchRanges(4), (std::vector<TMatchRange>{{0, 2}}));
    EXPECT_EQ(f.SelectList->MatchRanges(0), std::vector<TMatchRange>{}) << "Volvo holds no au";
    const QImage bold = Picture(view->viewport());
    // Switched off on the list box itself, so the same window with the same rows and current row
    // is drawn again and the two pictures differ in the highlighting alone.
    f.SelectList->SetHighlightMatches(false);
    Pump();
    const QImage plain = Picture(view->viewport());
    for (int row = 0; row < 2; ++row) {
        const QRect r = view->visualRect(view->model()->index(row, 0));
        // The left half holds the matched text, and its top-right corner lies past these short
        // texts. Ink therefore takes the row's own colour as background, which also works for the
        // selected row.
        const QRect text(r.left(), r.top(), r.width() / 2, r.height());
        // Bold must bring more than 5 percent extra ink, so that a stray pixel does not pass: a
        // plain row of 10000 needs over 10500. Multiplying before dividing keeps the integer
        // arithmetic from rounding the factor to 1.
        EXPECT_GT(Ink(bold, text), Ink(plain, text) * 21 / 20)
            << "row " << row << (row == CurrentRow(view) ? " (current)" : "");
    }
    EXPECT_EQ(f.SelectList->MatchRanges(4), std::vector<TMatchRange>{}) << "asked only when on";
    h.chooser->Hide();
}

TEST(MatchHighlight, RowsWithoutAFilterDrawAsWithoutHighlighting) {
    Host h;
    h.chooser->SetHighlightMatches(true);
    TSelectForm& f = h.Shown();
    QAbstractItemView* view = View(f);
    const QImage on = Picture(view->viewport());
    f.SelectList->SetHighlightMatches(false);
    Pump();
    // Compared pixel by pixel: with an empty filter, highlighting may not change the drawing at
    // all, not even by the way the text is laid out.
    EXPECT_EQ(on, Picture(view->viewport()));
    h.chooser->Hide();
}

// ---- no match

TEST(NoMatch, ShownCentredAndReadWhileTheFilterHidesEveryItem) {
    Host h;
    h.chooser->SetNoMatchText("No match");
    TSelectForm& f = h.Shown();
    QAbstractItemView* view = View(f);
    QWidget* viewport = view->viewport();
    // A band 16 pixels high and half the viewport wide around its middle. The list has no rows at
    // that point, so ink found there comes from the text.
    const QRect centre(viewport->width() / 4, viewport->height() / 2 - 8, viewport->width() / 2,
                       16);
    EXPECT_FALSE(f.SelectList->ShowsNoMatch());
    Type(f, "zz");
    EXPECT_TRUE(f.SelectList->ShowsNoMatch());
    EXPECT_EQ(Description(view), QStringLiteral("No match"));
    EXPECT_GT(Ink(Picture(viewport), centre), 0) << "drawn in the middle of the list";
    KeyTo(f, Qt::Key_Backspace);
    EXPECT_EQ(RowsShown(view).size(), 0) << "z matches nothing either";
    // The second Backspace empties the line. All items show again, and both the text and its
    // description have to go with it.
    KeyTo(f, Qt::Key_Backspace);
    EXPECT_FALSE(f.SelectList->ShowsNoMatch());
    EXPECT_EQ(Description(view), QString());
    h.chooser->Hide();
}

TEST(NoMatch, ComesWithItemsStreamedBehindTheFilterAndNotForAnEmptyList) {
    // The empty list is passed explicitly because the default argument would bring the seven cars.
    Host h(Texts{});
    h.chooser->SetNoMatchText("No match");
    TSelectForm& f = h.Shown();
    Type(f, "zz");
    EXPECT_FALSE(f.SelectList->ShowsNoMatch()) << "no items yet: nothing to match";
    EXPECT_EQ(Description(View(f)), QString());
    TStringList more;
    more.Add("Audi");
    h.chooser->AddItems(more, 0, 1);
    Pump();
    // The new item does not hold "zz" and is hidden on arrival. The typed text did not change, so
    // the list has to decide anew when items come, not just when keys do.
    EXPECT_TRUE(f.SelectList->ShowsNoMatch());
    EXPECT_EQ(Description(View(f)), QStringLiteral("No match"));
    h.chooser->Hide();
}

TEST(NoMatch, WithoutTheTextAnEmptyFilteredListStaysEmpty) {
    Host h;
    TSelectForm& f = h.Shown();
    Type(f, "zz");
    QWidget* viewport = View(f)->viewport();
    EXPECT_FALSE(f.SelectList->ShowsNoMatch());
    // Zero ink means the whole area has one colour, so neither a row nor a text is drawn; the 2
    // pixels at each side are left out.
    EXPECT_EQ(Ink(Picture(viewport), viewport->rect().adjusted(2, 2, -2, -2)), 0);
    EXPECT_EQ(Description(View(f)), QString());
    h.chooser->Hide();
}

// ---- the hint

TEST(FilterHint, TheLineShowsAndIsNamedByIt) {
    Host h;
    EXPECT_EQ(h.chooser->FilterHint(), "Filter");
    h.chooser->SetFilterHint("Search cars");
    TSelectForm& f = h.Shown();
    EXPECT_EQ(FilterLine(f)->placeholderText(), QStringLiteral("Search cars"));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(FilterLine(f));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), QStringLiteral("Search cars"));
    h.chooser->Hide();
    h.chooser->SetFilterHint("");
    EXPECT_EQ(h.chooser->FilterHint(), "Filter") << "empty gives the default back";
}

// ---- the description

struct StoredRow {
    const char* name;
    // Applied to a chooser that has nothing but its name set, so a line that appears in the
    // description comes from this one change.
    std::function<void(TChooselet&)> set;
    const char* stored; // the line written, or null: nothing written
};
[[maybe_unused]] void PrintTo(const StoredRow& r, std::ostream* os) {
    *os << r.name;
}

class FeedbackStored : public testing::TestWithParam<StoredRow> {};

// The owner is written before and after the change. Rows without a stored line demand the very
// same text; the others look for their line, then read the chooser back and write it again.
TEST_P(FeedbackStored, OnlyWhenChangedAndReadBack) {
    const StoredRow& row = GetParam();
    TComponent owner(nullptr);
    owner.SetName("Host");
    auto* c = new TChooselet(&owner);
    c->SetName("Chooselet1");
    const AnsiString plain = WriteComponent(owner);
    row.set(*c);
    const AnsiString text = WriteComponent(owner);
    if (!row.stored) {
        EXPECT_EQ(text, plain);
        return;
    }
    // The searched text starts with the ToolWindow line, so the place of the new property is
    // checked along with its value. The four spaces are the indentation of a component nested in
    // its owner.
    EXPECT_NE(text.find(AnsiString("    ToolWindow = False\n") + row.stored + "\n"),
              AnsiString::npos)
        << text;
    // The chooser is written on its own and read in under another owner. Comparing the two written
    // texts covers every stored property at once, so a value written but not read back shows as a
    // difference.
    TComponent again(nullptr);
    auto* copy = dynamic_cast<TChooselet*>(ReadNewComponent(WriteComponent(*c), &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(WriteComponent(*copy), WriteComponent(*c));
}

// A null line stands for changes that leave the description alone: a hint equal to the default, an
// empty hint, which falls back to it, and the reading state.
INSTANTIATE_TEST_SUITE_P(
    Table, FeedbackStored,
    testing::Values(
        StoredRow{"HintChanged", [](TChooselet& c) { c.SetFilterHint("Search"); },
                  "    FilterHint = 'Search'"},
        StoredRow{"HintSetToTheDefault", [](TChooselet& c) { c.SetFilterHint("Filter"); }, nullptr},
        StoredRow{"HintEmpty", [](TChooselet& c) { c.SetFilterHint(""); }, nullptr},
        StoredRow{"CountOn", [](TChooselet& c) { c.SetShowFilterCount(true); },
                  "    ShowFilterCount = True"},
        StoredRow{"HighlightOn", [](TChooselet& c) { c.SetHighlightMatches(true); },
                  "    HighlightMatches = True"},
        StoredRow{"NoMatchTextSet", [](TChooselet& c) { c.SetNoMatchText("No match"); },
                  "    NoMatchText = 'No match'"},
        StoredRow{"ReadingIsNeverStored", [](TChooselet& c) { c.SetReading(true); }, nullptr}),
    [](const testing::TestParamInfo<StoredRow>& i) { return i.param.name; });

} // namespace
