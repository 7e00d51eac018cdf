// A columned list box on the real widgets: the header of titles above the rows, fields drawn
// in their columns, columns fitted to the fields painted, a header edge dragged with the mouse,
// and clicks that still name whole items.

#include "support/Input.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QAbstractItemView>
#include <QHeaderView>
#include <QImage>
#include <QTest>

namespace {

// Fills a list with tab-separated rows, one lacking its last field and one with a field of 200
// letters, turns columns on, and keeps the header widget found under the view. Geometry is read
// from the header's sections and painting from a grab of the viewport, so the tests check that the
// two agree. After changing the list, the tests call Pump before they read the header or the
// geometry again.
class ListColumnsInQt : public TestFormListTest {
protected:
    void SetUp() override {
        TestFormListTest::SetUp();
        list->Items()->SetTexts({"1\tAudi\tGermany", "2\tBMW\tGermany", "3\tFerrari\tItaly",
                                 "4\tVolvo", "5\t" + std::string(200, 'w') + "\tLast"});
        list->SetWidth(400);
        list->Columns()->SetTexts({"Id", "Car", "Country"});
        list->SetShownFields("2,3");
        list->SetShownFields(""); // back to the fields in order
        Pump();
        header = view->findChild<QHeaderView*>();
        // A fatal failure here keeps the test body from running, so the tests may use `header`
        // unchecked.
        ASSERT_NE(header, nullptr);
    }
    // Whether the row shows anything but its background between x0 and x1 (viewport pixels).
    bool Ink(int row, int x0, int x1) const {
        const QImage image = view->viewport()->grab().toImage();
        const QRect r = view->visualRect(view->model()->index(row, 0));
        // The colour is sampled in the row itself, two pixels from the right edge; the row must
        // have no text there.
        const QRgb background = image.pixel(view->viewport()->width() - 2, r.center().y());
        // The row's first and last pixel lines are skipped. The range is clamped to the image and
        // excludes x1, so an empty one gives false.
        for (int y = r.top() + 1; y < r.bottom(); ++y)
            for (int x = std::max(x0, 0); x < std::min(x1, image.width()); ++x)
                if (image.pixel(x, y) != background) return true;
        return false;
    }
    int Left(int k) const { return header->sectionPosition(k); }
    // The first pixel past the column, not its last one.
    int Right(int k) const { return Left(k) + header->sectionSize(k); }
    QHeaderView* header = nullptr;
};

TEST_F(ListColumnsInQt, HeaderOfTitlesStandsAboveTheRows) {
    EXPECT_TRUE(header->isVisible());
    ASSERT_EQ(header->count(), 3);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(header->model()->headerData(k, Qt::Horizontal).toString(),
                  QString::fromStdString(list->Columns()->Strings(k)));
    const QRect rows = view->viewport()->geometry();
    // QRect::bottom() is the last line inside the header, so the rows begin one below it.
    EXPECT_EQ(header->geometry().bottom() + 1, rows.top());
    EXPECT_EQ(header->width(), rows.width());
    EXPECT_EQ(view->indexAt(QPoint(5, 1)).row(), 0) << "the first row is not under the header";
    const int height = header->height();
    list->SetShownFields("2");
    list->Columns()->SetTexts({"", ""});
    Pump();
    // Looked up again, since the pointer from SetUp may not outlive the change of columns.
    header = view->findChild<QHeaderView*>();
    ASSERT_NE(header, nullptr);
    EXPECT_FALSE(header->isVisible()) << "no title to show";
    EXPECT_EQ(view->viewport()->geometry().top(), rows.top() - height)
        << "no room kept for a hidden header";
    list->Columns()->Clear();
    list->SetShownFields("");
    Pump();
    EXPECT_EQ(view->findChild<QHeaderView*>(), nullptr) << "not columned: no header";
}

// Each field starts at its column; a missing field is empty; a long one stops at its edge.
TEST_F(ListColumnsInQt, FieldsAreDrawnInTheirColumns) {
    const QFontMetrics metrics(view->font());
    EXPECT_GE(header->sectionSize(1), metrics.horizontalAdvance("Ferrari"));
    // 200 letters would fill far more than the view; the limit of two thirds leaves the country
    // column in sight.
    EXPECT_LE(header->sectionSize(1), view->viewport()->width() * 2 / 3) << "a long field";
    EXPECT_TRUE(Ink(2, Left(2), Left(2) + 12)) << "Italy at its column";
    EXPECT_FALSE(Ink(2, Left(2) - 4, Left(2))) << "a gap between Ferrari and Italy";
    EXPECT_FALSE(Ink(3, Left(2), view->viewport()->width())) << "Volvo has no country";
    // Two pixels, one on each side of the column's edge.
    EXPECT_FALSE(Ink(4, Right(1) - 1, Right(1) + 1)) << "the long field stops before its edge";
    EXPECT_TRUE(Ink(4, Left(1), Left(1) + 12));
    EXPECT_TRUE(Ink(4, Left(2), Left(2) + 12)) << "and the next column shows";
}

TEST_F(ListColumnsInQt, DraggingAHeaderEdgeResizesItsColumn) {
    const int before = header->sectionSize(0);
    const int was = Left(1);
    // The last pixel of column 0, near enough to its edge for the header to take the press as a
    // resize.
    const QPoint edge(Right(0) - 1, header->height() / 2);
    Drag(WindowOf(*form), header->viewport()->mapTo(header->window(), edge), {QPoint(30, 0)});
    Pump();
    EXPECT_NEAR(header->sectionSize(0), before + 30, 1);
    EXPECT_TRUE(Ink(2, Left(1), Left(1) + 12)) << "the next column moved with it";
    // The old start of column 1 now lies inside the widened column 0, right of the short "3".
    EXPECT_FALSE(Ink(2, was, was + 12));
    // Thirty wide letters need more room than the dragged width, so a new fit would show as
    // growth.
    list->Items()->Insert(0, std::string(30, 'W') + "\tx");
    Pump();
    EXPECT_NEAR(header->sectionSize(0), before + 30, 1) << "a dragged column keeps its width";
}

TEST_F(ListColumnsInQt, ClicksNameWholeItems) {
    form->events.clear();
    QTest::mouseClick(WindowOf(*form), Qt::LeftButton, {}, ItemPoint(*list, 2));
    Pump();
    EXPECT_EQ(form->events, (std::vector<std::string>{"click 2"}));
    EXPECT_EQ(list->Items()->Strings(list->ItemIndex()), "3\tFerrari\tItaly");
}

} // namespace
