// Resizing the selection window: the least size, the size grip and the re-placement of the
// controls after a size change, driven through the real window with real input.
#include "support/Chooser.h"
#include "support/Input.h"
#include "support/Windows.h"

#include "controls/WinApi.h"

#include <QGuiApplication>
#include <QImage>
#include <QPaintEvent>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int kGrip = 16; // SM_CXVSCROLL and SM_CXHSCROLL

// A chooser of the given layout, window kind and size.
struct Host : ChooserHost {
    explicit Host(TButtonPosition layout = bpNone, bool toolWindow = false, bool sizeable = true,
                  int width = 280, int height = 270) {
        chooser->SetButtonPosition(layout);
        chooser->SetToolWindow(toolWindow);
        chooser->SetSizeable(sizeable);
        chooser->SetWidth(width);
        chooser->SetHeight(height);
    }
};

QPoint BottomRight(TForm& f) {
    return {f.ClientWidth(), f.ClientHeight()};
}

QRect GripSquare(TForm& f) {
    return {f.ClientWidth() - kGrip, f.ClientHeight() - kGrip, kGrip, kGrip};
}

// The screen point of a client point, packed as WM_NCHITTEST carries it.
LPARAM ScreenPoint(TForm& f, QPoint client) {
    const TPoint o = f.ClientOrigin();
    return MAKELPARAM(o.x + client.x(), o.y + client.y());
}

LRESULT HitTest(TForm& f, QPoint client) {
    return SendMessage(f.Handle(), WM_NCHITTEST, 0, ScreenPoint(f, client));
}

// A fresh rendering of the window with its controls.
QImage Rendered(const TControl* c) {
    return WidgetOf(c)->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// What the window shows now: the window system's copy of its last paints (the offscreen
// platform keeps it in the backing store), without painting anything anew.
QImage OnScreen(TForm& f) {
    return QGuiApplication::primaryScreen()
        ->grabWindow(WidgetOf(&f)->winId())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

int PixelsUnlike(const QImage& image, const QRect& area, QRgb colour) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            n += image.pixel(x, y) != colour;
    return n;
}

// Records the paints of a widget that cover the whole of it.
class WholePaints : public QObject {
public:
    explicit WholePaints(QWidget* w) : FWidget(w) { w->installEventFilter(this); }
    ~WholePaints() override {
        if (FWidget) FWidget->removeEventFilter(this);
    }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(e)->region().contains(FWidget->rect()))
            ++count;
        return false;
    }

private:
    QPointer<QWidget> FWidget;
};

// The form's background, at a spot no control and no grip covers.
QRgb Background(const QImage& image) {
    return image.pixel(1, 1);
}

// A point of the grip that no control covers in any layout (the buttons of bpBottom and
// bpRight reach into the grip square's top-left quarter).
QPoint GripHandle(TForm& f) {
    return BottomRight(f) - QPoint(4, 4);
}

// ---- the layout at the new client size

struct Placement {
    int listWidth, listHeight;
    int cancelLeft, cancelTop, okLeft, okTop; // not read when the buttons are hidden
};

enum class TSizeBy { Drag, ResizeEvent };

struct LayoutRow {
    const char* name;
    TButtonPosition layout;
    TSizeBy by;
    Placement expected; // at client 320 x 280, the list at Top 7 (no title)
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const LayoutRow& r, std::ostream* os) {
    *os << r.name;
}

class SizingLayout : public testing::TestWithParam<LayoutRow> {};

TEST_P(SizingLayout, ListAndButtonsFollowTheNewClientSize) {
    const LayoutRow& r = GetParam();
    Host h(r.layout);
    TSelectForm& f = h.Shown();
    ASSERT_EQ(BottomRight(f), QPoint(272, 243));
    if (r.by == TSizeBy::Drag)
        Drag(f, GripHandle(f), {{20, 10}, {48, 37}});
    else
        WidgetOf(&f)->resize(320, 280);
    Pump();

    EXPECT_EQ(BottomRight(f), QPoint(320, 280));
    EXPECT_EQ(f.Width(), 328);
    EXPECT_EQ(f.Height(), 307);
    const Placement& e = r.expected;
    EXPECT_EQ(f.SelectList->BoundsRect(), (TRect{8, 7, 8 + e.listWidth, 7 + e.listHeight}));
    EXPECT_EQ(WidgetOf(f.SelectList)->geometry(), QRect(8, 7, e.listWidth, e.listHeight))
        << "the list's window follows";
    if (r.layout == bpNone) {
        EXPECT_FALSE(f.okbtn->Visible());
        EXPECT_FALSE(f.cancelbtn->Visible());
        EXPECT_FALSE(WidgetOf(f.okbtn)->isVisible());
        EXPECT_FALSE(WidgetOf(f.cancelbtn)->isVisible());
        return;
    }
    EXPECT_EQ(QPoint(f.cancelbtn->Left(), f.cancelbtn->Top()), QPoint(e.cancelLeft, e.cancelTop));
    EXPECT_EQ(QPoint(f.okbtn->Left(), f.okbtn->Top()), QPoint(e.okLeft, e.okTop));
    EXPECT_EQ(WidgetOf(f.cancelbtn)->pos(), QPoint(e.cancelLeft, e.cancelTop));
    EXPECT_EQ(WidgetOf(f.okbtn)->pos(), QPoint(e.okLeft, e.okTop));
}

constexpr Placement kBottom{304, 232, 237, 247, 154, 247};
constexpr Placement kRight{221, 265, 237, 214, 237, 247};
constexpr Placement kNone{304, 257, 0, 0, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    , SizingLayout,
    testing::Values(LayoutRow{"BottomByDrag", bpBottom, TSizeBy::Drag, kBottom},
                    LayoutRow{"RightByDrag", bpRight, TSizeBy::Drag, kRight},
                    LayoutRow{"NoneByDrag", bpNone, TSizeBy::Drag, kNone},
                    LayoutRow{"BottomByResize", bpBottom, TSizeBy::ResizeEvent, kBottom},
                    LayoutRow{"RightByResize", bpRight, TSizeBy::ResizeEvent, kRight},
                    LayoutRow{"NoneByResize", bpNone, TSizeBy::ResizeEvent, kNone}),
    [](const testing::TestParamInfo<LayoutRow>& i) { return i.param.name; });

// ---- the least size

struct ShrinkRow {
    const char* name;
    bool toolWindow;
    int width, height;
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const ShrinkRow& r, std::ostream* os) {
    *os << r.name;
}

class SizingShrink : public testing::TestWithParam<ShrinkRow> {};

TEST_P(SizingShrink, DragStopsAtTheBuiltSize) {
    const ShrinkRow& r = GetParam();
    Host h(bpNone, r.toolWindow, true, r.width, r.height);
    TSelectForm& f = h.Shown();
    const QSize builtClient(f.ClientWidth(), f.ClientHeight());
    std::vector<QSize> outer;
    Drag(f, GripHandle(f), {{40, 30}, {-60, -50}, {-150, -150}},
         [&] { outer.emplace_back(f.Width(), f.Height()); });
    ASSERT_EQ(outer.size(), 3u);
    EXPECT_EQ(outer[0], QSize(r.width + 40, r.height + 30)) << "larger is allowed";
    EXPECT_EQ(outer[1], QSize(r.width, r.height)) << "back to the built size, not below";
    EXPECT_EQ(outer[2], QSize(r.width, r.height));
    EXPECT_EQ(f.MinTrackWidth, r.width);
    EXPECT_EQ(f.MinTrackHeight, r.height);
    EXPECT_EQ(WidgetOf(&f)->size(), builtClient);
}

INSTANTIATE_TEST_SUITE_P(, SizingShrink,
                         testing::Values(ShrinkRow{"Sizeable", false, 280, 270},
                                         ShrinkRow{"SizeableToolWindow", true, 200, 270}),
                         [](const testing::TestParamInfo<ShrinkRow>& i) { return i.param.name; });

struct TrackRow {
    const char* name;
    bool toolWindow, sizeable;
    int width, height;
    QSize windowMinimum; // the least client size of the real window
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const TrackRow& r, std::ostream* os) {
    *os << r.name;
}

class SizingTrackSize : public testing::TestWithParam<TrackRow> {};

TEST_P(SizingTrackSize, MinMaxInfoAnswersTheBuiltSizeAndTheWindowKeepsIt) {
    const TrackRow& r = GetParam();
    Host h(bpNone, r.toolWindow, r.sizeable, r.width, r.height);
    TSelectForm& f = h.Build();
    MINMAXINFO mmi{{-1, -2}, {-3, -4}, {-5, -6}, {-7, -8}, {-9, -10}};
    SendMessage(f.Handle(), WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi));
    EXPECT_EQ(mmi.ptMinTrackSize, (TPoint{r.width, r.height}));
    EXPECT_EQ(mmi.ptReserved, (TPoint{-1, -2}));
    EXPECT_EQ(mmi.ptMaxSize, (TPoint{-3, -4}));
    EXPECT_EQ(mmi.ptMaxPosition, (TPoint{-5, -6}));
    EXPECT_EQ(mmi.ptMaxTrackSize, (TPoint{-9, -10}));
    EXPECT_EQ(WidgetOf(&f)->minimumSize(), r.windowMinimum);
}

INSTANTIATE_TEST_SUITE_P(
    , SizingTrackSize,
    testing::Values(TrackRow{"Sizeable", false, true, 280, 270, {272, 243}},
                    TrackRow{"SizeableToolWindow", true, true, 200, 270, {192, 246}},
                    TrackRow{"ToolWindow", true, false, 200, 270, {192, 246}},
                    TrackRow{"Fixed", false, false, 250, 260, {242, 233}}),
    [](const testing::TestParamInfo<TrackRow>& i) { return i.param.name; });

// ---- what each border style gets

struct StyleRow {
    const char* name;
    bool toolWindow, sizeable; // for the chooser's build
    bool setDirectly;          // then the style is set on the built form
    TFormBorderStyle style;
    bool grip;     // painted
    LRESULT hit;   // at the grip
    bool relayout; // invalidated and the controls re-placed after a size change
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const StyleRow& r, std::ostream* os) {
    *os << r.name;
}

class SizingBorderStyle : public testing::TestWithParam<StyleRow> {};

TEST_P(SizingBorderStyle, GripHitTestAndRelayout) {
    const StyleRow& r = GetParam();
    Host h(bpNone, r.toolWindow, r.sizeable);
    TSelectForm& built = h.Build();
    if (r.setDirectly) built.SetBorderStyle(r.style);
    TSelectForm& f = h.Shown();
    ASSERT_EQ(f.BorderStyle(), r.style);

    const QImage image = Rendered(&f);
    const int gripPixels = PixelsUnlike(image, GripSquare(f), Background(image));
    if (r.grip)
        EXPECT_GE(gripPixels, 8) << "the grip is painted";
    else
        EXPECT_EQ(gripPixels, 0) << "the corner is plain background";

    EXPECT_EQ(HitTest(f, GripHandle(f)), r.hit);
    QTest::mouseMove(WindowOf(f), QPoint(1, 1));
    QTest::mouseMove(WindowOf(f), GripHandle(f));
    EXPECT_EQ(WidgetOf(&f)->cursor().shape(),
              r.hit == HTBOTTOMRIGHT ? Qt::SizeFDiagCursor : Qt::ArrowCursor)
        << "the cursor over the grip";

    // Offscreen, every resize of a window exposes all of it; the form's own invalidation shows
    // only on a WM_SIZE that comes without a new size.
    {
        WholePaints paints(WidgetOf(&f));
        SendMessage(f.Handle(), WM_SIZE, SIZE_RESTORED,
                    MAKELPARAM(f.ClientWidth(), f.ClientHeight()));
        Pump();
        EXPECT_EQ(paints.count > 0, r.relayout) << "WM_SIZE repaints the whole client area";
    }

    const TRect list = f.SelectList->BoundsRect();
    f.SetBounds(f.Left(), f.Top(), f.Width() + 40, f.Height() + 30);
    Pump();
    if (r.relayout) {
        EXPECT_EQ(f.SelectList->Width(), f.ClientWidth() - 16);
        EXPECT_EQ(f.SelectList->Height(), f.ClientHeight() - f.SelectList->Top() - 16);
    } else {
        EXPECT_EQ(f.SelectList->BoundsRect(), list) << "the controls stay where they were";
    }
}

INSTANTIATE_TEST_SUITE_P(
    , SizingBorderStyle,
    testing::Values(
        StyleRow{"Single", false, false, false, bsSingle, false, HTCLIENT, false},
        StyleRow{"Sizeable", false, true, false, bsSizeable, true, HTBOTTOMRIGHT, true},
        StyleRow{"ToolWindow", true, false, false, bsToolWindow, true, HTBOTTOMRIGHT, false},
        StyleRow{"SizeToolWin", true, true, false, bsSizeToolWin, true, HTBOTTOMRIGHT, true},
        StyleRow{"NoneSetOnTheForm", false, true, true, bsNone, true, HTBOTTOMRIGHT, false},
        StyleRow{"DialogSetOnTheForm", false, true, true, bsDialog, true, HTBOTTOMRIGHT, false}),
    [](const testing::TestParamInfo<StyleRow>& i) { return i.param.name; });

// ---- the grip rectangle's edges, anywhere on the desktop

struct EdgeRow {
    const char* name;
    int formLeft, formTop;
    QPoint fromCorner; // client point relative to the client area's bottom-right corner
    bool onGrip;
};
// Names the row in test listings and failure messages.
[[maybe_unused]] void PrintTo(const EdgeRow& r, std::ostream* os) {
    *os << r.name;
}

class SizingGripEdges : public testing::TestWithParam<EdgeRow> {};

TEST_P(SizingGripEdges, HitTestAtTheEdges) {
    const EdgeRow& r = GetParam();
    Host h;
    TSelectForm& f = h.Shown();
    f.SetBounds(r.formLeft, r.formTop, f.Width(), f.Height());
    Pump();
    const TPoint origin = f.ClientOrigin();
    const QPoint client = BottomRight(f) + r.fromCorner;
    const QPoint screen(origin.x + client.x(), origin.y + client.y());
    if (r.formLeft < 0) {
        EXPECT_LT(screen.x(), 0) << "the row is about a negative x";
    }
    if (r.formTop < 0) {
        EXPECT_LT(screen.y(), 0) << "the row is about a negative y";
    }
    EXPECT_EQ(HitTest(f, client), r.onGrip ? HTBOTTOMRIGHT : HTCLIENT);
}

INSTANTIATE_TEST_SUITE_P(
    , SizingGripEdges,
    testing::Values(EdgeRow{"TopLeftCorner", 100, 80, {-16, -16}, true},
                    EdgeRow{"LeftEdge", 100, 80, {-16, -1}, true},
                    EdgeRow{"TopEdge", 100, 80, {-1, -16}, true},
                    EdgeRow{"LastColumnAndRow", 100, 80, {-1, -1}, true},
                    EdgeRow{"OneLeftOfTheLeftEdge", 100, 80, {-17, -8}, false},
                    EdgeRow{"OneAboveTheTopEdge", 100, 80, {-8, -17}, false},
                    EdgeRow{"RightOfTheClientArea", 100, 80, {0, -8}, false},
                    EdgeRow{"BelowTheClientArea", 100, 80, {-8, 0}, false},
                    EdgeRow{"LeftOfThePrimaryScreen", -300, 80, {-8, -8}, true},
                    EdgeRow{"LeftOfThePrimaryScreenOneLeft", -300, 80, {-17, -8}, false},
                    EdgeRow{"AboveThePrimaryScreen", 100, -400, {-8, -8}, true},
                    EdgeRow{"AboveLeftOfThePrimaryScreen", -300, -400, {-16, -16}, true},
                    EdgeRow{"AboveLeftOfThePrimaryScreenOneAbove", -300, -400, {-16, -17}, false}),
    [](const testing::TestParamInfo<EdgeRow>& i) { return i.param.name; });

// ---- repainting

class SizingRepaint : public testing::TestWithParam<bool> {};

// What the window shows after a drag that widens it, read back from the window system.
TEST_P(SizingRepaint, GripMovesToTheNewCornerAndLeavesNothingAtTheOld) {
    Host h(bpNone, GetParam());
    TSelectForm& f = h.Shown();
    const QRect oldSquare = GripSquare(f);
    Drag(f, GripHandle(f), {{100, 0}});
    const QRect newSquare = GripSquare(f);
    ASSERT_EQ(newSquare, oldSquare.translated(100, 0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return OnScreen(f).width() == f.ClientWidth(); }));

    const QImage shown = OnScreen(f);
    const QRgb bg = Background(shown);
    EXPECT_EQ(PixelsUnlike(shown, oldSquare, bg), 0) << "nothing of the grip at the old corner";
    EXPECT_GE(PixelsUnlike(shown, newSquare, bg), 8) << "the grip at the new corner";
    EXPECT_EQ(shown.copy(newSquare), Rendered(&f).copy(newSquare));
}

INSTANTIATE_TEST_SUITE_P(, SizingRepaint, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& i) {
                             return i.param ? "SizeToolWin" : "Sizeable";
                         });

// ---- a control over the corner

TEST(SizingCoveredCorner, CoveredPartShowsAndTakesInputAsTheControl) {
    Host h;
    for (int i = 0; i < 30; ++i)
        h.chooser->PickItems()->Add("file" + std::to_string(i));
    TSelectForm& f = h.Shown();
    WidgetOf(&f)->resize(f.ClientWidth() + 60, f.ClientHeight() + 50); // room to shrink
    Pump();
    TListBox& list = *f.SelectList;
    // The list's right edge runs through the middle of the grip square down to the bottom.
    list.SetBounds(8, 7, f.ClientWidth() - 16, f.ClientHeight() - 7);
    Pump();
    const QRect square = GripSquare(f);
    const QRect covered(square.left(), square.top(), kGrip / 2, kGrip);
    const QRect open = covered.translated(kGrip / 2, 0);

    const QImage image = Rendered(&f);
    EXPECT_EQ(image.copy(covered), Rendered(&list).copy(covered.translated(-8, -7)))
        << "the covered part shows the list";
    EXPECT_GT(PixelsUnlike(image, open, Background(image)), 0) << "the open part shows the grip";

    // There the list shows the lower end of its vertical scroll bar.
    QScrollBar* bar = ListView(&list)->verticalScrollBar();
    ASSERT_TRUE(bar->isVisible());
    ASSERT_EQ(bar->value(), 0);
    const QSize before(f.Width(), f.Height());
    Drag(f, covered.center(), {{-30, -20}});
    EXPECT_EQ(QSize(f.Width(), f.Height()), before) << "a press on the list resizes nothing";
    EXPECT_GT(bar->value(), 0) << "the press went to the list's scroll bar";

    Drag(f, GripHandle(f), {{-30, -20}});
    EXPECT_EQ(QSize(f.Width(), f.Height()), before - QSize(30, 20))
        << "the open part still resizes";
}

} // namespace
