// The row-number list view against stock QListView: both show one model with rows of one
// height, take the same random real input (keys with and without Shift and Ctrl, clicks,
// drags, resizes, rows added and removed), and after every step must agree on the current
// row, the selection, the scroll position, the geometric answers (visualRect, indexAt) and
// the pixels they paint. A seeded sequence: the seed of each table row is fixed, the
// environment variable CHSL_LISTVIEW_SEED replaces it, and a failure prints it.
//
// The two views sit side by side in one window, so that both are painted as in the active
// window; the one that takes a key has the focus, as after a click on it.

#include "qt/UniformListView.h"
#include "support/Input.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QApplication>
#include <QImage>
#include <QKeySequence>
#include <QScrollBar>
#include <QStringListModel>
#include <QtTest/QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace {

struct DiffCase {
    const char* name;
    unsigned seed;
    QAbstractItemView::SelectionMode selection;
    QAbstractItemView::ScrollMode scroll;
    int steps;
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const DiffCase& c, std::ostream* os) {
    *os << c.name << " (seed " << c.seed << ")";
}

unsigned SeedFor(const DiffCase& c) {
    const char* text = std::getenv("CHSL_LISTVIEW_SEED");
    return text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : c.seed;
}

// Both views on windows of their own with the same settings, the ones the list box uses.
void SetUpView(QListView& view, QStringListModel& model, const DiffCase& c) {
    view.setModel(&model);
    view.setUniformItemSizes(true);
    view.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view.setEditTriggers(QAbstractItemView::NoEditTriggers);
    view.setTextElideMode(Qt::ElideNone);
    view.setSelectionBehavior(QAbstractItemView::SelectRows);
    view.setSelectionMode(c.selection);
    view.setVerticalScrollMode(c.scroll);
    view.setFont(QApplication::font());
}

QString RowText(int n) {
    return QStringLiteral("row %1").arg(n);
}

std::vector<int> SelectedRows(const QListView& view) {
    std::vector<int> rows;
    for (const QModelIndex& i : view.selectionModel()->selectedIndexes())
        rows.push_back(i.row());
    std::sort(rows.begin(), rows.end());
    return rows;
}

// What a user or a caller can learn of a view, written out so that two can be compared and
// a difference read.
std::string StateOf(QListView& view, const std::vector<QPoint>& probes) {
    std::ostringstream out;
    const QScrollBar* bar = view.verticalScrollBar();
    out << "current " << CurrentRow(&view) << "\nselected";
    for (int r : SelectedRows(view))
        out << ' ' << r;
    out << "\nscroll " << bar->value() << " of " << bar->minimum() << ".." << bar->maximum()
        << " page " << bar->pageStep() << " step " << bar->singleStep()
        << (bar->isVisible() ? " shown" : " hidden") << "\nhorizontal "
        << view.horizontalScrollBar()->value() << "\nrows";
    const QAbstractItemModel* m = view.model();
    const QRect area = view.viewport()->rect();
    for (int r = 0; r < m->rowCount(); ++r) {
        const QRect rect = view.visualRect(m->index(r, 0));
        if (rect.intersects(area) || r == CurrentRow(&view))
            out << ' ' << r << '@' << rect.x() << ',' << rect.y() << ' ' << rect.width() << 'x'
                << rect.height();
    }
    out << "\nat";
    for (const QPoint& p : probes) {
        const QModelIndex i = view.indexAt(p);
        out << ' ' << (i.isValid() ? i.row() : -1);
    }
    return out.str();
}

class ListViewDifferential : public WindowTest, public ::testing::WithParamInterface<DiffCase> {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        random.seed(SeedFor(GetParam()));
        QStringList rows;
        for (int r = 0; r < 40; ++r)
            rows << RowText(r);
        model.setStringList(rows);
        SetUpView(stock, model, GetParam());
        SetUpView(uniform, model, GetParam());
        Place(QSize(200, 150));
        window.show();
        ASSERT_TRUE(WaitUntilUp(&window));
        for (QListView* v : Both()) { // each has had the focus, as the window's first had
            v->setFocus();
            Pump();
        }
    }

    std::array<QListView*, 2> Both() { return {&stock, &uniform}; }

    // Both views at this size, side by side with a gap the mouse can rest in.
    void Place(QSize size) {
        stock.setGeometry(QRect(QPoint(0, 0), size));
        uniform.setGeometry(QRect(QPoint(size.width() + kGap, 0), size));
        window.resize(2 * size.width() + kGap, size.height());
        Pump();
    }

    // A point of the view's viewport in window coordinates.
    QPoint InWindow(QListView* view, QPoint p) { return view->viewport()->mapTo(&window, p); }

    // The view painted as the window shows it with the focus on it. The mouse rests in the gap
    // between the views, so that neither shows a row under it.
    QImage Painted(QListView* view) {
        view->setFocus();
        return view->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    void RestTheMouse() {
        QTest::mouseMove(WindowOf(&window), QPoint(stock.width() + kGap / 2, 1));
    }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); }

    // A point inside the viewport, in viewport coordinates; `margin` pixels from its edges.
    QPoint AnyPointIn(QListView& view, int margin = 0) {
        const QRect r = view.viewport()->rect().adjusted(margin, margin, -margin, -margin);
        return {r.left() + Below(r.width()), r.top() + Below(r.height())};
    }

    // Runs one random step on both views; returns what it did, for the failure message.
    std::string Step() {
        switch (Below(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            return PressAnyKey();
        case 4:
        case 5:
            return ClickAnywhere();
        case 6:
            return DragAnywhere();
        case 7:
            return ResizeBoth();
        case 8:
            return ChangeRows();
        default:
            return PressAnyKey();
        }
    }

    std::string PressAnyKey() {
        static const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                       Qt::Key_Home, Qt::Key_End,  Qt::Key_Space};
        static const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::ShiftModifier,
                                                     Qt::ControlModifier};
        const Qt::Key key = keys[Below(std::size(keys))];
        const Qt::KeyboardModifiers mod = mods[Below(std::size(mods))];
        for (QListView* v : Both()) {
            v->setFocus();
            KeyTo(&window, key, mod);
        }
        return "key " + QKeySequence(key | mod).toString().toStdString();
    }

    Qt::KeyboardModifiers AnyClickModifiers() {
        static const Qt::KeyboardModifiers mods[] = {Qt::NoModifier, Qt::NoModifier,
                                                     Qt::ShiftModifier, Qt::ControlModifier};
        return mods[Below(std::size(mods))];
    }

    std::string ClickAnywhere() {
        const QPoint at = AnyPointIn(stock);
        const Qt::KeyboardModifiers mods = AnyClickModifiers();
        for (QListView* v : Both()) {
            QTest::mouseClick(WindowOf(&window), Qt::LeftButton, mods, InWindow(v, at));
            Pump();
        }
        return "click at " + std::to_string(at.x()) + "," + std::to_string(at.y()) + " mods " +
               std::to_string(int(mods));
    }

    // Clear of the viewport's edges: a drag near one starts the time-driven auto-scroll.
    std::string DragAnywhere() {
        const int margin = stock.autoScrollMargin() + 1;
        const QPoint from = AnyPointIn(stock, margin), to = AnyPointIn(stock, margin);
        for (QListView* v : Both())
            Drag(WindowOf(&window), InWindow(v, from), {to - from});
        return "drag " + std::to_string(from.y()) + " to " + std::to_string(to.y());
    }

    std::string ResizeBoth() {
        const QSize size(80 + Below(240), 80 + Below(360));
        Place(size);
        return "resize " + std::to_string(size.width()) + "x" + std::to_string(size.height());
    }

    // A removal leaves the current row in place. When the current row goes, Qt makes the row
    // above the removed ones current; QListView then keeps its scroll position (the row may
    // stay out of view) while the uniform view scrolls that row into view: a known difference.
    std::string ChangeRows() {
        const int rows = model.rowCount();
        std::string did;
        if (rows > 1 && Below(2) == 0) {
            const int current = CurrentRow(&stock);
            int at = Below(rows), n = 1 + Below(std::min(rows - at, 30));
            if (current >= at && current < at + n) {
                n = current - at;
                if (n == 0)
                    std::tie(at, n) = std::pair(current + 1, std::min(1, rows - current - 1));
            }
            if (n > 0) model.removeRows(at, n);
            did = "remove " + std::to_string(n) + " at " + std::to_string(at);
        } else {
            const int at = Below(rows + 1), n = 1 + Below(30);
            model.insertRows(at, n);
            for (int r = at; r < at + n; ++r)
                model.setData(model.index(r, 0), RowText(1000 + r));
            did = "insert " + std::to_string(n) + " at " + std::to_string(at);
        }
        Pump();
        return did;
    }

    std::vector<QPoint> Probes() {
        std::vector<QPoint> probes;
        for (int i = 0; i < 8; ++i)
            probes.push_back(AnyPointIn(stock));
        probes.push_back({0, 0});
        probes.push_back({stock.viewport()->width() - 1, stock.viewport()->height() - 1});
        return probes;
    }

    static constexpr int kGap = 20;
    std::mt19937 random;
    QStringListModel model;
    QWidget window;
    QListView stock{&window};
    QtUniformListView uniform{&window};
};

TEST_P(ListViewDifferential, AgreesWithQListViewStepByStep) {
    const unsigned seed = SeedFor(GetParam());
    std::vector<std::string> done;
    std::string agreed = "(the first state)"; // what both showed before the last step
    for (int step = 0; step < GetParam().steps; ++step) {
        done.push_back(Step());
        const std::vector<QPoint> probes = Probes();
        const std::string want = StateOf(stock, probes), got = StateOf(uniform, probes);
        RestTheMouse();
        const QImage stockImage = Painted(&stock), uniformImage = Painted(&uniform);
        if (want == got && stockImage == uniformImage) {
            agreed = want;
            continue;
        }
        std::ostringstream steps; // the last few; the seed repeats the whole sequence
        for (size_t i = done.size() > 8 ? done.size() - 8 : 0; i < done.size(); ++i)
            steps << "\n  " << i << ": " << done[i];
        ADD_FAILURE() << "seed " << seed << ", step " << step << ": the views differ after"
                      << steps.str() << "\nboth before the last step:\n"
                      << agreed << "\nQListView:\n"
                      << want << "\nuniform:\n"
                      << got << "\npixels " << (stockImage == uniformImage ? "same" : "differ");
        return;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, ListViewDifferential,
    ::testing::Values(DiffCase{"ExtendedPerItem", 11, QAbstractItemView::ExtendedSelection,
                               QAbstractItemView::ScrollPerItem, 75},
                      DiffCase{"ExtendedPerPixel", 12, QAbstractItemView::ExtendedSelection,
                               QAbstractItemView::ScrollPerPixel, 75},
                      DiffCase{"SinglePerItem", 13, QAbstractItemView::SingleSelection,
                               QAbstractItemView::ScrollPerItem, 75},
                      DiffCase{"MultiPerPixel", 14, QAbstractItemView::MultiSelection,
                               QAbstractItemView::ScrollPerPixel, 75}),
    [](const auto& p) { return std::string(p.param.name); });

} // namespace
