// The ranked view of a fuzzy filter (TMatchFilter over TRankedRows): the rows in rank order (equal
// ranks in the list's order) through typing and deleting, narrowing scans, positions, and changes
// of the list followed in place, checked against a plain reference and against a mirror of the view
// that applies only the reported changes, as the list's window does.

#include "rtl/MatchFilter.h"
#include "rtl/ModeMatchers.h"
#include "rtl/RankedRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <random>

namespace {

// The reference: each matching row with its score, stably sorted, best first.
std::vector<int> ReferenceRows(const TStrings& items, std::string_view query) {
    const TFuzzyMatcher m(query, {});
    std::vector<std::pair<double, int>> ranked;
    for (int i = 0; i < items.Count(); ++i)
        if (m.Matches(items.StringView(i))) ranked.push_back({m.Score(items.StringView(i)), i});
    // Rows were pushed in list order, so a stable sort by score alone leaves equal scores in that
    // order. std::sort could swap them and make the reference disagree at random.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<int> rows;
    for (const auto& r : ranked)
        rows.push_back(r.second);
    return rows;
}

// The filter of a list box in fuzzy mode.
struct TRankedView : TMatchFilter {
    int scanned = 0;
    // Hides the base's Apply overloads, so a test can't switch to another mode by accident. The
    // base must be called by its full name, or this would not reach it.
    void Apply(const TStrings& items, std::string_view query) {
        TMatchFilter::Apply(items, query, TMatchOptions{.Mode = mmFuzzy});
        scanned = LastScanned();
    }
};

std::vector<int> Shown(const TRankedView& f) {
    std::vector<int> rows;
    for (int k = 0; k < f.Count(); ++k)
        rows.push_back(f.Row(k));
    return rows;
}

std::vector<AnsiString> Names(int n, unsigned seed) {
    std::mt19937 rng(seed);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    static const char* const kParts[] = {"lib", "src", "doc", "Tab", "ab", "/", "-", "_", "."};
    std::vector<AnsiString> out;
    for (int i = 0; i < n; ++i) {
        AnsiString s;
        for (int k = pick(1, 6); k > 0; --k)
            s += kParts[pick(0, 8)];
        // A final letter from a to f sets apart names built from the same parts. No part and no
        // ending holds a z, which the query "zzz" below relies on to find nothing.
        s += static_cast<char>('a' + pick(0, 5));
        out.push_back(std::move(s));
    }
    return out;
}

// Same meaning as in the matcher tests: the whole list is scored, only the rows shown before, or
// none.
struct Step {
    const char* query;
    enum Scan { All, Previous, None } scan;
};

void RunSteps(const TStringList& items, const std::vector<Step>& steps) {
    TRankedView filter;
    int previous = items.Count();
    for (const Step& s : steps) {
        SCOPED_TRACE(std::string("query '") + s.query + "'");
        filter.Apply(items, s.query);
        // Without words there is no ranking to compare, so only the scan count is checked here.
        // That such a query shows the whole list is tested on its own further down.
        if (!TFuzzyWords(s.query).Empty()) {
            EXPECT_EQ(Shown(filter), ReferenceRows(items, s.query));
        }
        const int expected = s.scan == Step::All        ? items.Count()
                             : s.scan == Step::Previous ? previous
                                                        : 0;
        EXPECT_EQ(filter.scanned, expected);
        previous = filter.Count();
    }
}

TEST(RankedRows, TypingAndDeletingKeepTheReferenceOrderAndNarrowWherePossible) {
    TStringList items;
    items.SetTexts(Names(3000, 5));
    // The space after "lba" adds no word, so nothing is scanned; the "t" starts a second word and
    // narrows. Going back to "lba" asks for less, so rows dropped before may return and the whole
    // list is needed.
    RunSteps(items, {{"", Step::None},
                     {"l", Step::All},
                     {"lb", Step::Previous},
                     {"lba", Step::Previous},
                     {"lba ", Step::None},
                     {"lba t", Step::Previous},
                     {"lba", Step::All},
                     {"sd", Step::All},
                     {"TAB", Step::All},
                     {"", Step::None},
                     {"zzz", Step::All}});
}

TEST(RankedRows, ALargeListScoredInPartsKeepsTheReferenceOrder) {
    TStringList items;
    items.SetTexts(Names(200'000, 9));
    RunSteps(items, {{"a", Step::All}, {"ab", Step::Previous}, {"d.", Step::All}});
}

TEST(RankedRows, ShowsAllWithoutWordsAndPositionsFollowTheRanking) {
    TStringList items;
    items.SetTexts({"axxxxb", "ab", "xab", "none"});
    TRankedView filter;
    filter.Apply(items, "");
    EXPECT_TRUE(filter.ShowsAll());
    EXPECT_EQ(filter.Count(), 4);
    // Without words the view is the list itself, so position and index are equal.
    EXPECT_EQ(filter.PositionOf(3), 3);
    filter.Apply(items, "ab");
    // The text that is just "ab" ranks first, then "xab" with the letters together, then "axxxxb"
    // with them far apart, though it stands first in the list.
    EXPECT_EQ(Shown(filter), (std::vector<int>{1, 2, 0}));
    EXPECT_EQ(filter.PositionOf(0), 2);
    EXPECT_EQ(filter.PositionOf(1), 0);
    EXPECT_EQ(filter.PositionOf(3), -1);
    // Indices just past either end of the list also give -1, the same answer as for the hidden
    // "none".
    EXPECT_EQ(filter.PositionOf(4), -1);
    EXPECT_EQ(filter.PositionOf(-1), -1);
}

// The list's window mirrored: texts in view order, changed only as reported.
struct TMirror {
    std::vector<std::string> texts;
    void Reread(const TStrings& items, const TRankedView& f) {
        texts.clear();
        for (int k = 0; k < f.Count(); ++k)
            texts.emplace_back(items.StringView(f.Row(k)));
    }
    // The change's index and count are positions in the view, not in the list. The filter must
    // have followed the change already, because new texts are read from it. No change means the
    // view stays as it is.
    void Take(const TStrings& items, const TRankedView& f, const std::optional<TStringsChange>& c) {
        if (!c) return;
        // Worked out afresh on each call, since emplace may move the vector's storage and leave
        // earlier iterators dangling.
        const auto at = [&](int k) { return texts.begin() + c->index + k; };
        switch (c->kind) {
        case TStringsChange::Inserted:
            // Goes upwards, so each new text lands at its final place: with index 2 and count 2,
            // the first goes to 2 and the second to 3, behind it.
            for (int k = 0; k < c->count; ++k)
                texts.emplace(at(k), items.StringView(f.Row(c->index + k)));
            break;
        case TStringsChange::Removed:
            // Needs nothing from the filter, whose rows at these positions are already others. The
            // end of the erased part is left out.
            texts.erase(at(0), at(c->count));
            break;
        case TStringsChange::Changed:
            for (int k = 0; k < c->count; ++k)
                texts[size_t(c->index + k)] = items.StringView(f.Row(c->index + k));
            break;
        case TStringsChange::Reset:
            Reread(items, f);
            break;
        }
    }
};

struct FollowCase {
    const char* name;
    std::function<void(TStringList&)> change;
    std::optional<TStringsChange::Kind> shown; // the kind of change the view hears of
};
[[maybe_unused]] void PrintTo(const FollowCase& c, std::ostream* os) {
    *os << c.name;
}

class RankedFollow : public ::testing::TestWithParam<FollowCase> {};

const std::vector<AnsiString> kNames = {"nooty", "nxtxy", "none", "nty", "anty", "cat"};

TEST_P(RankedFollow, TheRankingStaysTheReferenceAndTheViewHearsWhatMoved) {
    TStringList items;
    items.SetTexts(kNames); // "nty" shows nty, anty, nooty, nxtxy
    TRankedView filter;
    filter.Apply(items, "nty");
    TMirror mirror;
    // The mirror starts from the ranked view, before the handler is set. From here on it learns of
    // changes only through the reports.
    mirror.Reread(items, filter);
    std::optional<TStringsChange> reported;
    // Kept apart from reported, because an empty report is a valid answer for a hidden item and
    // must not look like a handler that wasn't called.
    bool heard = false;
    items.SetOnChange([&](const TStringsChange& c) {
        // Follow comes first: it brings the filter up to date, and the mirror then reads the new
        // rows from it.
        reported = filter.Follow(items, c);
        mirror.Take(items, filter, reported);
        heard = true;
    });
    GetParam().change(items);
    ASSERT_TRUE(heard);
    EXPECT_EQ(Shown(filter), ReferenceRows(items, "nty"));
    TMirror now;
    now.Reread(items, filter);
    // A ranking that is right with a wrong report would pass the check above. Only the mirror,
    // compared with a fresh reading, shows that the report was enough to redraw the view.
    EXPECT_EQ(mirror.texts, now.texts);
    // Fatal, so that below a report present means an expected kind is present too and can be read.
    ASSERT_EQ(reported.has_value(), GetParam().shown.has_value());
    if (reported) {
        EXPECT_EQ(reported->kind, *GetParam().shown);
    }
    // Position and row must undo each other after the change, also where an insertion or deletion
    // shifted the indices.
    for (int k = 0; k < filter.Count(); ++k)
        EXPECT_EQ(filter.PositionOf(filter.Row(k)), k);
}

using C = TStringsChange;
// One report describes one run of positions. Two equal names added together sit side by side and
// arrive as Inserted, while "nty" and the long name land at opposite ends of the ranking and need
// a Reset. A hidden insertion shifts the rows' indices but no shown text, so the view hears
// nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, RankedFollow,
    ::testing::Values(
        FollowCase{"AppendBest", [](TStringList& l) { l.Add("nty"); }, C::Inserted},
        FollowCase{"AppendWorst", [](TStringList& l) { l.Add("n-x-x-x-t-x-x-y"); }, C::Inserted},
        FollowCase{"AppendHidden", [](TStringList& l) { l.Add("tyn"); }, std::nullopt},
        FollowCase{"InsertAtTheFrontShiftsRows", [](TStringList& l) { l.Insert(0, "ntyy"); },
                   C::Inserted},
        FollowCase{"InsertHiddenShiftsRows", [](TStringList& l) { l.Insert(1, "x"); },
                   std::nullopt},
        FollowCase{"DeleteShown", [](TStringList& l) { l.Delete(0); }, C::Removed},
        FollowCase{"DeleteHidden", [](TStringList& l) { l.Delete(5); }, std::nullopt},
        FollowCase{"ChangeKeepsItsPlace", [](TStringList& l) { l.SetStrings(3, "NTY"); },
                   C::Changed},
        FollowCase{"ChangeMovesInTheRanking", [](TStringList& l) { l.SetStrings(1, "nty"); },
                   C::Reset},
        FollowCase{"ChangeShownToHidden", [](TStringList& l) { l.SetStrings(0, "x"); }, C::Removed},
        FollowCase{"ChangeHiddenToShown", [](TStringList& l) { l.SetStrings(5, "n/t/y"); },
                   C::Inserted},
        FollowCase{"ManyAddedSpreadOverTheRanking",
                   [](TStringList& l) { l.AddSeparated("nty\nlime\nn-x-x-x-t-x-x-y\n", '\n', 0); },
                   C::Reset},
        FollowCase{"ManyAddedTogether",
                   [](TStringList& l) { l.AddSeparated("n-xx-t-y\nn-xx-t-y\n", '\n', 0); },
                   C::Inserted},
        FollowCase{"ResetRescans",
                   [](TStringList& l) {
                       l.SetTexts({"x", "nty"});
                   },
                   C::Reset}),
    [](const auto& p) { return std::string(p.param.name); });

// Items streamed in, in batches, while the query stays: after every batch the ranking is the
// reference's and the mirrored view shows what the filter shows.
TEST(RankedRows, StreamedBatchesKeepTheRankingAndTheViewInStep) {
    const std::vector<AnsiString> names = Names(5000, 3);
    TStringList items;
    TRankedView filter;
    // The query is set while the list is still empty, so each row the view ever shows arrives
    // through Follow.
    filter.Apply(items, "ab");
    TMirror mirror;
    // Follow runs while the arguments are evaluated, so the filter is up to date before Take reads
    // it.
    items.SetOnChange(
        [&](const TStringsChange& c) { mirror.Take(items, filter, filter.Follow(items, c)); });
    for (size_t at = 0; at < names.size();) {
        // Batches take 1 to 97 names, cut to what is left: at 0 one name, at 1 two, at 3 four. The
        // minimum of one keeps the loop moving.
        const size_t n = std::min(names.size() - at, size_t{1} + at % 97);
        std::string batch;
        for (size_t k = at; k < at + n; ++k)
            batch += names[k] + "\n";
        items.AddSeparated(batch, '\n', 0);
        at += n;
        TMirror now;
        now.Reread(items, filter);
        // Checked after each batch and fatal, so the message names the number of items at which
        // the view first went astray.
        ASSERT_EQ(mirror.texts, now.texts) << "after " << at;
    }
    EXPECT_EQ(Shown(filter), ReferenceRows(items, "ab"));
    // Narrowing afterwards still works from the followed rows.
    filter.Apply(items, "abc");
    // "abc" extends "ab", so exactly the rows that "ab" showed may be scored. A larger count would
    // mean that following the changes had cost the filter its ability to narrow.
    EXPECT_EQ(filter.scanned, static_cast<int>(ReferenceRows(items, "ab").size()));
    EXPECT_EQ(Shown(filter), ReferenceRows(items, "abc"));
}

} // namespace
