// The chooser's preview pane (PreviewPosition, OnPreview, SetPreviewText) on the real selection
// window with real keys: where it stands, when it asks for a text, which answers it shows, and
// what assistive technology and the eye get of it.
#include "classes/Filer.h"
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include <QAccessible>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

namespace {

// The tests rely on this order: three steps down from "alpha" (0) reach "delta" (3).
const std::vector<AnsiString> kItems{"alpha", "beta", "gamma", "delta"};

// Records what the window asks for; answers at once with "text of <item>" when told to.
class PreviewLog : public TObject {
public:
    // The handler is bound to this object, so a log has to be set up before Shown() to catch the
    // question asked on opening.
    explicit PreviewLog(TChooselet& chooser, bool answer) : FChooser(chooser), FAnswer(answer) {
        chooser.SetOnPreview(TPreviewEvent(this, &PreviewLog::Preview));
    }
    // Records first and answers within the same event, so a test that has waited for an entry in
    // `asked` can read the pane at once.
    void Preview(TObject*, int index, AnsiString itemstr) {
        asked.emplace_back(index, itemstr);
        if (FAnswer) FChooser.SetPreviewText(index, "text of " + itemstr);
    }
    std::vector<std::pair<int, AnsiString>> asked;

private:
    TChooselet& FChooser;
    bool FAnswer;
};

// Waits in 5 ms steps that keep the event loop running, so the window's timers and paints go on
// meanwhile. The condition is evaluated once more at the end, so one that comes true just as the
// time runs out still counts.
bool WaitFor(const std::function<bool()>& done, int ms = 2000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms)
        QTest::qWait(5);
    return done();
}

// Searches all descendants of the window and gives null when there is no such editor, which is how
// a window without a pane is recognised.
QPlainTextEdit* Pane(TSelectForm& f) {
    return WidgetOf(&f)->findChild<QPlainTextEdit*>();
}

struct Host : ChooserHost {
    explicit Host(TPreviewPosition at = ppRight) : ChooserHost(kItems) {
        chooser->SetPreviewPosition(at);
        chooser->SetWidth(500);
        chooser->SetHeight(400);
    }
};

TEST(Preview, NoPaneByDefault) {
    ChooserHost h(kItems);
    TSelectForm& f = h.Shown();
    EXPECT_EQ(Pane(f), nullptr);
    EXPECT_FALSE(h.chooser->SetPreviewText(0, "x")) << "no pane takes no text";
}

struct PlaceRow {
    const char* name;
    TPreviewPosition at;
};

class PreviewPlace : public ::testing::TestWithParam<PlaceRow> {};

// The pane takes the list's second half: beside it at the same height, or below it as wide.
TEST_P(PreviewPlace, SharesTheListsRoom) {
    Host h(GetParam().at);
    TSelectForm& f = h.Shown();
    QPlainTextEdit* pane = Pane(f);
    ASSERT_NE(pane, nullptr);
    // QRect's right() and bottom() are the last pixel inside: a list at left 10 with width 200 has
    // right() 209, so a pane starting at 210 passes the strict comparison without overlap.
    const QRect list = WidgetOf(f.SelectList)->geometry();
    const QRect p = pane->geometry();
    if (GetParam().at == ppRight) {
        EXPECT_EQ(p.top(), list.top());
        EXPECT_EQ(p.height(), list.height());
        EXPECT_GT(p.left(), list.right());
        // Two pixels of slack, since an odd width cannot be halved evenly.
        EXPECT_NEAR(p.width(), list.width(), 2);
    } else {
        EXPECT_EQ(p.left(), list.left());
        EXPECT_EQ(p.width(), list.width());
        EXPECT_GT(p.top(), list.bottom());
        EXPECT_NEAR(p.height(), list.height(), 2);
    }
    EXPECT_LT(p.right(), WidgetOf(&f)->width()) << "inside the window";
    EXPECT_TRUE(pane->isReadOnly());
    // QFontInfo tells about the font really in use, where QFont would only repeat what was
    // requested.
    EXPECT_TRUE(QFontInfo(pane->font()).fixedPitch()) << "monospaced";
}

INSTANTIATE_TEST_SUITE_P(Rows, PreviewPlace,
                         ::testing::Values(PlaceRow{"right", ppRight},
                                           PlaceRow{"bottom", ppBottom}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST(Preview, AsksForTheCurrentItemOnceItRestsAndShowsTheAnswer) {
    Host h;
    PreviewLog log(*h.chooser, true);
    TSelectForm& f = h.Shown();
    ASSERT_TRUE(WaitFor([&] { return !log.asked.empty(); }));
    // No key has been pressed yet: opening the window is enough to have item 0 asked for.
    EXPECT_EQ(log.asked.front(), std::make_pair(0, AnsiString("alpha")));
    EXPECT_EQ(Pane(f)->toPlainText(), "text of alpha");
    // Three moves within one rest ask for the last item only.
    for (int i = 0; i < 3; ++i)
        QTest::keyClick(WindowOf(f), Qt::Key_Down);
    ASSERT_TRUE(WaitFor([&] { return log.asked.size() >= 2; }));
    // Gives a surplus question time to arrive; without this wait the count would be checked the
    // moment the second one came.
    QTest::qWait(100);
    ASSERT_EQ(log.asked.size(), 2u) << "nothing for the items passed over, nothing twice";
    EXPECT_EQ(log.asked.back(), std::make_pair(3, AnsiString("delta")));
    EXPECT_EQ(h.chooser->PreviewText(), "text of delta");
    EXPECT_EQ(Pane(f)->toPlainText(), "text of delta");
}

TEST(Preview, AnAnswerForAnItemLeftIsDropped) {
    Host h;
    PreviewLog log(*h.chooser, false); // answers come later, from the test
    TSelectForm& f = h.Shown();
    // The first question has to be in before the key goes out. Moving sooner could pass over
    // "alpha" unasked, and the count would then not reach 2.
    ASSERT_TRUE(WaitFor([&] { return log.asked.size() == 1; }));
    QTest::keyClick(WindowOf(f), Qt::Key_Down);
    ASSERT_TRUE(WaitFor([&] { return log.asked.size() == 2; }));
    // The valid answer goes first, so that the late one has a text it could wrongly overwrite.
    EXPECT_TRUE(h.chooser->SetPreviewText(1, "for beta"));
    EXPECT_FALSE(h.chooser->SetPreviewText(0, "late, for alpha")) << "its item was left";
    Pump();
    EXPECT_EQ(Pane(f)->toPlainText(), "for beta");
    EXPECT_TRUE(h.chooser->SetPreviewText(1, "for beta, more")) << "the same item may go on";
    // The whole text is compared, so a second answer must replace the first and not be appended to
    // it.
    EXPECT_EQ(Pane(f)->toPlainText(), "for beta, more");
}

TEST(Preview, ThePaneIsNamedAndItsTextIsReadable) {
    Host h;
    PreviewLog log(*h.chooser, true);
    TSelectForm& f = h.Shown();
    ASSERT_TRUE(WaitFor([&] { return !log.asked.empty(); }));
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(Pane(f));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->text(QAccessible::Name), "Preview");
    ASSERT_NE(a->textInterface(), nullptr);
    // The end offset is exclusive, so the character count reaches the last character.
    EXPECT_EQ(a->textInterface()->text(0, a->textInterface()->characterCount()), "text of alpha");
}

// Colour escapes show as colours of the text they stand before, never as codes.
TEST(Preview, ColourEscapesShowAsColours) {
    Host h;
    PreviewLog log(*h.chooser, false);
    TSelectForm& f = h.Shown();
    ASSERT_TRUE(WaitFor([&] { return !log.asked.empty(); }));
    // 1;31 is bold and red, 0 and the empty form both reset, 42 is a green background. With the
    // codes gone, "plain " fills positions 0 to 5, "red" 6 to 8 and "green" 10 to 14, so 7 and 11
    // below fall inside the coloured words.
    ASSERT_TRUE(h.chooser->SetPreviewText(0, "plain \x1b[1;31mred\x1b[0m \x1b[42mgreen\x1b[m."));
    QPlainTextEdit* pane = Pane(f);
    EXPECT_EQ(pane->toPlainText(), "plain red green.");
    const QTextBlock block = pane->document()->firstBlock();
    // Finds the run of equally formatted text that holds `pos`. Fragment positions count from the
    // start of the document, which for the first block equals the index in its text. A position
    // outside every fragment gives a default format.
    const auto formatAt = [&](int pos) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment frag = it.fragment();
            if (frag.position() <= pos && pos < frag.position() + frag.length())
                return frag.charFormat();
        }
        return QTextCharFormat();
    };
    EXPECT_EQ(formatAt(7).foreground().color(), QColor(0xcd, 0, 0)) << "red";
    EXPECT_EQ(formatAt(7).fontWeight(), QFont::Bold);
    // A format without a foreground of its own has no brush, and its colour then says nothing, so
    // the style is tested before the colour.
    EXPECT_FALSE(formatAt(0).foreground().style() != Qt::NoBrush &&
                 formatAt(0).foreground().color() == QColor(0xcd, 0, 0))
        << "plain text keeps the pane's colour";
    EXPECT_EQ(formatAt(11).background().color(), QColor(0, 0xcd, 0)) << "green background";
    EXPECT_NE(formatAt(11).fontWeight(), QFont::Bold) << "reset ended the bold";
}

} // namespace

namespace {

// A chooser without a pane writes no word of it; one with a pane writes its place alone, and
// reads back with it.
TEST(PreviewDescription, PreviewPositionIsStoredOnlyWhenNotNone) {
    TComponent owner(nullptr);
    owner.SetName("Host");
    auto* c = new TChooselet(&owner);
    c->SetName("Chooselet1");
    EXPECT_EQ(c->PreviewPosition(), ppNone);
    // The bare word matches both PreviewPosition and OnPreview, so neither may appear.
    EXPECT_EQ(WriteComponent(owner).find("Preview"), AnsiString::npos);
    c->SetPreviewPosition(ppBottom);
    const AnsiString text = WriteComponent(*c);
    // The line breaks and indent in the pattern pin the entire line, not just a part of a longer
    // one.
    EXPECT_NE(text.find("\n  PreviewPosition = ppBottom\n"), AnsiString::npos) << text;
    EXPECT_EQ(text.find("OnPreview"), AnsiString::npos) << "an unassigned event is not written";
    TComponent again(nullptr);
    // The cast gives null if the text reads back as another class, so the check after it must stop
    // the test before `copy` is used.
    auto* copy = dynamic_cast<TChooselet*>(ReadNewComponent(text, &again));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->PreviewPosition(), ppBottom);
}

} // namespace
