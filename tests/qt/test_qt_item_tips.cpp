// Reading items the list cannot show whole: an item wider than its row shows its text in a
// tooltip (bounded for a very long item, markup shown as text), one that fits shows none;
// control characters are shown and measured as their pictures, while sorting and filtering
// use the bytes; the shown text's and the tip's bounds hold exactly at their limits. (The
// chooser's tests hold the pictures against the bytes handed back.)

#include "support/Input.h"
#include "support/Print.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include "qt/ItemText.h"

#include <QtTest/QTest>

#include <QAbstractItemView>
#include <QApplication>
#include <QGlyphRun>
#include <QHelpEvent>
#include <QTextDocumentFragment>
#include <QTextLayout>
#include <QToolTip>

#include <functional>
#include <memory>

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

// An item's bytes in storage of exactly their size, so that a read past the item's end is one
// the address sanitizer sees (a std::string's storage goes on past its size).
class ExactBytes {
public:
    explicit ExactBytes(const std::string& text)
        : FData(std::make_unique<char[]>(text.size())), FSize(text.size()) {
        std::copy(text.begin(), text.end(), FData.get());
    }
    std::string_view View() const { return {FData.get(), FSize}; }

private:
    std::unique_ptr<char[]> FData;
    size_t FSize;
};

const QChar kEllipsis(0x2026);

// Items of up to 4,096 bytes are shown whole; a longer one shows its first 4,096 bytes (back
// to a character's start) and an ellipsis.
TEST(ShownItemText, AnItemOfUpTo4096BytesIsShownWholeAndALongerOneCut) {
    const std::string euro = "\xE2\x82\xAC";
    struct Case {
        const char* proves;
        std::string item;
        QString shown;
    };
    const Case cases[] = {
        {"OneByteShort", std::string(4095, 'x'), QString(4095, u'x')},
        {"Exactly4096", std::string(4096, 'x'), QString(4096, u'x')},
        {"Exactly4096EndingInACharacterOfThreeBytes", std::string(4093, 'x') + euro,
         QString(4093, u'x') + QChar(0x20AC)},
        {"OneByteOver", std::string(4097, 'x'), QString(4096, u'x') + kEllipsis},
        {"OverWithACharacterAcrossTheCut", std::string(4094, 'x') + euro,
         QString(4094, u'x') + kEllipsis},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        const ExactBytes item(c.item);
        EXPECT_EQ(ShownItemText(item.View()), c.shown);
    }
}

// The tip's text as its lines of plain text.
QStringList TipLines(std::string_view item) {
    return QTextDocumentFragment::fromHtml(ItemTipText(item)).toPlainText().split(u'\n');
}

// A tip holds at most 2,000 characters (then an ellipsis), in lines of at most 100 that break
// after a space in the line's second half, and never inside a surrogate pair.
TEST(ItemTipText, KeepsItsBoundsExactly) {
    const std::string face = "\xF0\x9F\x98\x80"; // U+1F600, two UTF-16 units
    const QString faceText = QString::fromUtf8(face);
    const auto xs = [](qsizetype n) { return QString(n, u'x'); };
    struct Case {
        const char* proves;
        std::string item;
        QStringList lines;
    };
    const Case cases[] = {
        {"ALineOf100", std::string(100, 'x'), {xs(100)}},
        {"ALineOf101", std::string(101, 'x'), {xs(100), xs(1)}},
        {"ASpaceAtTheLinesHalfBreaksAfterIt",
         std::string(50, 'x') + " " + std::string(60, 'x'),
         {xs(50) + u' ', xs(60)}},
        {"ASpaceJustBeforeTheHalfIsPassedOver",
         std::string(49, 'x') + " " + std::string(61, 'x'),
         {xs(49) + u' ' + xs(50), xs(11)}},
        {"ALineNeverEndsInsideAPair", std::string(99, 'x') + face + "x", {xs(99), faceText + u'x'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.proves);
        EXPECT_EQ(TipLines(ExactBytes(c.item).View()), c.lines);
    }

    struct LengthCase {
        const char* proves;
        std::string item;
        QString text; // the tip's lines joined
    };
    const LengthCase lengths[] = {
        {"Exactly2000Characters", std::string(2000, 'x'), xs(2000)},
        {"OneCharacterOver", std::string(2001, 'x'), xs(2000) + kEllipsis},
        {"APairEndingAt2000", std::string(1998, 'x') + face, xs(1998) + faceText},
        {"APairAcrossTheCut", std::string(1999, 'x') + face, xs(1999) + kEllipsis},
    };
    for (const LengthCase& c : lengths) {
        SCOPED_TRACE(c.proves);
        const QStringList lines = TipLines(ExactBytes(c.item).View());
        for (const QString& line : lines)
            EXPECT_LE(line.size(), 100);
        EXPECT_EQ(lines.join(QString()), c.text);
    }
}

// The pictures are drawn, not shown as the boxes of missing glyphs: some installed font (one
// the packages depend on) has them, and the list's font falls back to it.
TEST_F(ItemTips, ThePicturesOfControlCharactersHaveGlyphs) {
    list->Items()->Clear();
    list->Items()->Add("\t\n\r\x7f");
    const QStringList shown = RowsShown(view);
    ASSERT_EQ(shown, QStringList{QString::fromUtf8("\u2409\u240A\u240D\u2421")});
    QTextLayout layout(shown[0], view->font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (const quint32 glyph : run.glyphIndexes()) {
            ++glyphs;
            EXPECT_NE(glyph, 0u) << "missing in " << run.rawFont().familyName().toStdString();
        }
    EXPECT_EQ(glyphs, 4);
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
