// Long and odd items: the window shows and measures a bounded part of a very long item, and
// control characters as their pictures; the chooser hands back every byte as it was.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Print.h"
#include "support/Windows.h"

#include <QAbstractItemModel>
#include <QAccessible>

#include <gtest/gtest.h>

namespace {

// Chooses awkward items through the real window and compares two things: the text the view's model
// hands out, which may be shortened or altered, and the bytes the chooser returns, which may not.
// The shown texts are copied inside the callback, while the window is up, and checked after the
// run. The first test takes one huge item; the table after it takes short items with control or
// invalid bytes, chosen by key or by click, and also checks the name given to screen readers.
TEST(LongItem, IsShownFromAPrefixAndComesBackWhole) {
    TComponent owner(nullptr);
    auto* chooser = new TChooselet(&owner);
    AnsiString longText(10'000'000, 'x');
    // Three bytes replace three, so the length stays 10,000,000. The sign fills bytes 4094 to
    // 4096, and a cut after 4096 bytes would keep two of its three bytes and show a replacement
    // character.
    longText.replace(4094, 3, "\xE2\x82\xAC"); // a euro sign across the shown part's end
    longText += "end";
    chooser->PickItems()->Add("short");
    chooser->PickItems()->Add(longText);
    QString shownShort, shownLong;
    const int result = ExecuteWith(*chooser, [&](TSelectForm& f) {
        const QAbstractItemModel* model = ListView(f.SelectList)->model();
        shownShort = model->data(model->index(0, 0)).toString();
        shownLong = model->data(model->index(1, 0)).toString();
        ClickItem(*f.SelectList, 1);
        ClickOn(*f.okbtn);
    });
    EXPECT_EQ(result, mrOk);
    EXPECT_EQ(shownShort, QStringLiteral("short"));
    // The extra one is the ellipsis that marks the cut.
    EXPECT_LE(shownLong.size(), 4096 + 1);
    EXPECT_GE(shownLong.size(), 1000) << "enough to fill any list's width";
    EXPECT_TRUE(shownLong.endsWith(QChar(0x2026))) << "the cut is shown";
    EXPECT_FALSE(shownLong.contains(QChar::ReplacementCharacter)) << "cut between characters";
    EXPECT_EQ(chooser->SelectedItem().size(), longText.size());
    EXPECT_EQ(chooser->SelectedItem(), longText);
}

struct OddCase {
    const char* proves;
    // Carries its own length because one row ends in a zero byte: its 7 bytes would shrink to 6 if
    // read as a C string.
    AnsiString item;
    const char* shown; // UTF-8
    bool byKey;        // chosen with Down and Enter, else with a click and OK
};
[[maybe_unused]] void PrintTo(const OddCase& c, std::ostream* os) {
    *os << c.proves;
}

class OddItem : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddItem, ShowsItsControlCharactersAsPicturesAndComesBackUnchanged) {
    const OddCase& c = GetParam();
    TComponent owner(nullptr);
    auto* chooser = new TChooselet(&owner);
    chooser->PickItems()->Add("first");
    chooser->PickItems()->Add(c.item);
    QString shown, spoken;
    const int result = ExecuteWith(*chooser, [&](TSelectForm& f) {
        QAbstractItemView* view = ListView(f.SelectList);
        shown = view->model()->index(1, 0).data().toString();
        spoken = QAccessible::queryAccessibleInterface(view)->child(1)->text(QAccessible::Name);
        if (c.byKey) {
            // Makes row 0 current first, so that one Down lands on row 1, the item under test.
            ClickItem(*f.SelectList, 0);
            KeyTo(f, Qt::Key_Down);
            KeyTo(f, Qt::Key_Return);
        } else {
            ClickItem(*f.SelectList, 1);
            ClickOn(*f.okbtn);
        }
    });
    EXPECT_EQ(result, mrOk);
    // Low control bytes map to U+2400 plus their value, so a tab, 0x09, becomes U+2409; delete,
    // 0x7F, has its own picture at U+2421.
    EXPECT_EQ(shown, QString::fromUtf8(c.shown));
    EXPECT_EQ(spoken, QString::fromUtf8(c.shown));
    EXPECT_EQ(chooser->ItemIndex(), 1);
    // The byte 0xE9 shows as a replacement mark but must come back as 0xE9, so the result cannot
    // be rebuilt from the shown text.
    EXPECT_EQ(chooser->SelectedItem(), c.item);
}

INSTANTIATE_TEST_SUITE_P(Table, OddItem,
                         ::testing::Values(OddCase{"TabByKey", "a\tb", "a\u2409b", true},
                                           OddCase{"NewlineAndCarriageReturnByClick", "one\r\ntwo",
                                                   "one\u240D\u240Atwo", false},
                                           OddCase{"OtherControlBytesAndDelete",
                                                   AnsiString("\x01\x1b[0m\x7f\0", 7),
                                                   "\u2401\u241B[0m\u2421\u2400", true},
                                           OddCase{"InvalidUtf8KeepsItsReplacementMark",
                                                   "caf\xE9\t", "caf\uFFFD\u2409", false}),
                         [](const auto& p) { return std::string(p.param.proves); });

} // namespace
