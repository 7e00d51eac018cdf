// A very long item: the window shows and measures a bounded part of it, the chooser hands
// back every byte.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include <QAbstractItemModel>

#include <gtest/gtest.h>

namespace {

TEST(LongItem, IsShownFromAPrefixAndComesBackWhole) {
    TComponent owner(nullptr);
    auto* chooser = new TChooselet(&owner);
    AnsiString longText(10'000'000, 'x');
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
    EXPECT_LE(shownLong.size(), 4096 + 1);
    EXPECT_GE(shownLong.size(), 1000) << "enough to fill any list's width";
    EXPECT_TRUE(shownLong.endsWith(QChar(0x2026))) << "the cut is shown";
    EXPECT_FALSE(shownLong.contains(QChar::ReplacementCharacter)) << "cut between characters";
    EXPECT_EQ(chooser->SelectedItem().size(), longText.size());
    EXPECT_EQ(chooser->SelectedItem(), longText);
}

} // namespace
