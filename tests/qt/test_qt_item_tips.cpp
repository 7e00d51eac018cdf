// Reading items the list cannot show whole: an item wider than its row shows its text in a
// tooltip (bounded for a very long item, markup shown as text), one that fits shows none;
// control characters are shown and measured as their pictures, while sorting and filtering
// use the bytes. (The chooser's tests hold the pictures against the bytes handed back.)

#include "support/Input.h"
#include "support/Print.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QtTest/QTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QToolTip>

#include <functional>

namespace {

// A text of words that is wider than `min` pixels in the list's font and no wider than max.
AnsiString TextWiderThan(const QWidget* view, int min, int max) {
    AnsiString text = "A long item:";
    while (view->fontMetrics().horizontalAdvance(QString::fromStdString(text)) <= min)
        text += " word";
    EXPECT_LE(view->fontMetrics().horizontalAdvance(QString::fromStdString(text)), max);
    return text;
}

class ItemTips : public TestFormListTest {
protected:
    void SetUp() override {
        TestFormListTest::SetUp();
        QApplication::setEffectEnabled(Qt::UI_FadeTooltip, false);
        QApplication::setEffectEnabled(Qt::UI_AnimateTooltip, false);
    }
    // The tooltip shown when the mouse rests on a row (the event the application sends after
    // the pointer stays), as plain text; empty when none is shown. A tip shown before is gone
    // first (a hidden tip leaves after a delay).
    QString TipOn(int row) {
        QToolTip::hideText();
        EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }));
        const QPoint at = view->visualRect(view->model()->index(row, 0)).center();
        QHelpEvent event(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        QApplication::sendEvent(view->viewport(), &event);
        return ShownTip();
    }
    static QString ShownTip() {
        return QToolTip::isVisible()
                   ? QTextDocumentFragment::fromHtml(QToolTip::text()).toPlainText()
                   : QString();
    }
    int AddItem(const AnsiString& text) {
        list->Items()->Add(text);
        return list->Items()->Count() - 1;
    }
};

struct TipCase {
    const char* proves;
    std::function<AnsiString(const QWidget* view)> item;
    std::function<void(const QString& tip)> check; // null: no tooltip
};
[[maybe_unused]] void PrintTo(const TipCase& c, std::ostream* os) {
    *os << c.proves;
}

QString Pictures(QChar picture, int n) {
    return QString(n, picture);
}

class ItemTipCases : public ItemTips, public ::testing::WithParamInterface<TipCase> {};

TEST_P(ItemTipCases, ShowTheTextOfAnItemOnlyWhenItsRowCannot) {
    const TipCase& c = GetParam();
    const int row = AddItem(c.item(view));
    const QString tip = TipOn(row);
    if (!c.check) {
        EXPECT_EQ(tip, QString());
        EXPECT_FALSE(QToolTip::isVisible());
    } else {
        ASSERT_TRUE(QToolTip::isVisible());
        c.check(tip);
    }
}

const std::vector<TipCase> kTipCases = {
    {"AShortItemHasNone", [](const QWidget*) { return AnsiString("Audi"); }, nullptr},
    {"AnItemThatJustFitsHasNone", [](const QWidget* view) { return TextWiderThan(view, 100, 150); },
     nullptr},
    {"AWideItemShowsItsWholeText",
     [](const QWidget* view) { return TextWiderThan(view, 200, 260); },
     [](const QString& tip) {
         EXPECT_TRUE(tip.startsWith(QStringLiteral("A long item: word word")));
         EXPECT_TRUE(tip.endsWith(QStringLiteral(" word")));
     }},
    {"ControlCharactersAreMeasuredAsTheirMarks",
     [](const QWidget*) { return AnsiString(60, '\n'); },
     [](const QString& tip) { EXPECT_EQ(tip, Pictures(QChar(0x240A), 60)); }},
    {"MarkupIsShownAsText",
     [](const QWidget* view) { return "<b>bold</b> &amp; " + TextWiderThan(view, 200, 260); },
     [](const QString& tip) { EXPECT_TRUE(tip.startsWith(QStringLiteral("<b>bold</b> &amp; "))); }},
    {"ALongSentenceBreaksAfterItsSpaces",
     [](const QWidget*) {
         AnsiString text;
         for (int i = 0; i < 60; ++i)
             text += "word" + std::to_string(i) + " ";
         return text;
     },
     [](const QString& tip) {
         const QStringList lines = tip.split(QLatin1Char('\n'));
         ASSERT_GT(lines.size(), 2);
         for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
             EXPECT_LE(lines[i].size(), 100);
             EXPECT_TRUE(lines[i].endsWith(QLatin1Char(' '))) << lines[i].toStdString();
             EXPECT_GT(lines[i].size(), 50);
         }
         EXPECT_TRUE(lines.join(QString()).startsWith(QStringLiteral("word0 word1 ")));
         EXPECT_TRUE(lines.join(QString()).endsWith(QStringLiteral(" word59 ")));
     }},
    {"AMegabyteItemGivesABoundedTip", [](const QWidget*) { return AnsiString(1 << 20, 'x'); },
     [](const QString& tip) {
         EXPECT_LE(tip.size(), 2000 + 1 + 2000 / 100);
         EXPECT_TRUE(tip.endsWith(QChar(0x2026)));
         for (const QString& line : tip.split(QLatin1Char('\n')))
             EXPECT_LE(line.size(), 100);
         EXPECT_EQ(QString(tip).remove(QLatin1Char('\n')),
                   QString(2000, QLatin1Char('x')) + QChar(0x2026));
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, ItemTipCases, ::testing::ValuesIn(kTipCases),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST_F(ItemTips, WideningTheListRemovesTheNeed) {
    const int row = AddItem(TextWiderThan(view, 200, 250));
    ASSERT_FALSE(TipOn(row).isEmpty());
    form->SetClientWidth(300);
    list->SetWidth(284);
    Pump();
    EXPECT_EQ(TipOn(row), QString());
    EXPECT_FALSE(QToolTip::isVisible());
    list->SetWidth(177); // and narrowing it brings it back
    Pump();
    EXPECT_FALSE(TipOn(row).isEmpty());
}

TEST_F(ItemTips, AMouseRestingOnAWideItemShowsItsTip) {
    const AnsiString text = TextWiderThan(view, 200, 260);
    const int row = AddItem(text);
    QTest::mouseMove(WindowOf(*form), ItemPoint(*list, row));
    ASSERT_TRUE(QTest::qWaitFor([] { return QToolTip::isVisible(); }, 5000));
    EXPECT_EQ(ShownTip(), QString::fromStdString(text));
}

TEST_F(ItemTips, SortAndFilterUseTheBytesNotThePictures) {
    list->Items()->Clear();
    for (const char* text : {"a0", "a\x01", "b\tc"})
        list->Items()->Add(text);
    list->SetSorted(true); // the byte 0x01 sorts before "0"; its picture U+2401 would not
    EXPECT_EQ(RowsShown(view),
              (QStringList{QString::fromUtf8("a\u2401"), "a0", QString::fromUtf8("b\u2409c")}));
    list->SetFilter("\t"); // a tab, as typed into the item: the rows are the filter's view
    EXPECT_EQ(RowsShown(view), QStringList{QString::fromUtf8("b\u2409c")});
    EXPECT_EQ(TipOn(0), QString());
    ClickItem(*list, 0);
    EXPECT_EQ(list->ItemIndex(), 2);
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "b\tc");
}

} // namespace
