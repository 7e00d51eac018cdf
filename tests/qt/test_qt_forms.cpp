// Forms on real windows: geometry from a description, frames by border style, the messages
// the window system sends a form (WM_SIZE, WM_ERASEBKGND, WM_PAINT, WM_NCHITTEST,
// WM_GETMINMAXINFO) with the size grip they make, and what assistive technology reads.

#include "controls/WinApi.h"
#include "support/Input.h"
#include "support/Modal.h"
#include "support/TestForm.h"
#include "support/WindowTest.h"
#include "support/Windows.h"

#include <QtTest/QTest>

#include <QAbstractItemView>
#include <QAccessible>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPushButton>

namespace {

// Adds nothing to WindowTest: the tests build their own forms, because some set colour, position
// or captions before the window is shown.
class FormPeer : public WindowTest {};

TEST_F(FormPeer, ADescribedFormGetsItsExactGeometry) {
    TTestForm form(nullptr);
    ShowAndWait(form);
    QWidget* w = WidgetOf(&form);
    EXPECT_EQ(w->size(), QSize(272, 243)); // the client area; the frame is the window manager's
    // Equal minimum and maximum sizes are how a form that can't be resized appears in Qt.
    EXPECT_EQ(w->minimumSize(), w->maximumSize());
    // Centring uses the outer size, 280 x 270, which is the 272 x 243 client area plus 8 and 27
    // for the frame. Left, Top and QWidget::pos() all refer to the outer corner too.
    const QPoint centred((Screen->Width() - 280) / 2, (Screen->Height() - 270) / 2);
    EXPECT_EQ(QPoint(form.Left(), form.Top()), centred);
    EXPECT_EQ(w->pos(), centred);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Test form"));
    EXPECT_EQ(WidgetOf(form.List)->geometry(), QRect(8, 24, 177, 209));
    EXPECT_EQ(WidgetOf(form.okbtn)->geometry(), QRect(192, 208, 75, 25));
    EXPECT_EQ(WidgetOf(form.cancelbtn)->geometry(), QRect(192, 176, 75, 25));
    QWidget* title = WidgetOf(form.title);
    const QFontInfo font(title->font());
    EXPECT_EQ(font.family(), QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(font.pixelSize(), 11);
    EXPECT_EQ(title->geometry(), QRect(8, 8, form.title->Width(), 13)); // one line is 13
    EXPECT_EQ(form.title->Width(), QFontMetrics(title->font()).horizontalAdvance("title"));
    const TPoint origin = form.ClientOrigin();
    EXPECT_EQ(QPoint(origin.x, origin.y), w->mapToGlobal(QPoint(0, 0)));
}

TEST_F(FormPeer, PositionDecidesWhoPlacesTheWindow) {
    TForm designed(nullptr), chosen(nullptr);
    // Both forms get the same bounds, so only Position can account for the difference in
    // placement.
    designed.SetBounds(33, 44, 200, 200);
    chosen.SetBounds(33, 44, 200, 200);
    chosen.SetPosition(poDefaultPosOnly);
    ShowAndWait(designed);
    ShowAndWait(chosen);
    EXPECT_EQ(WidgetOf(&designed)->pos(), QPoint(33, 44));
    // Qt sets WA_Moved once a window has been given an explicit position; without it, the window
    // system is free to place the window.
    EXPECT_TRUE(WidgetOf(&designed)->testAttribute(Qt::WA_Moved));
    EXPECT_FALSE(WidgetOf(&chosen)->testAttribute(Qt::WA_Moved)); // the window system's choice
    const QPoint placed = WidgetOf(&chosen)->pos();
    EXPECT_EQ(QPoint(chosen.Left(), chosen.Top()), placed); // and the form learns it
}

struct FrameCase {
    const char* proves;
    TFormBorderStyle style;
    Qt::WindowType type;
    bool sizeable;
    // What the frame leaves: 8 x 27 goes for an ordinary frame, giving 272 x 243, and 8 x 24 for a
    // tool window, giving 272 x 246. Without a border nothing is taken off.
    QSize client; // of 280 x 270 outer
};
// Names the case in test listings.
[[maybe_unused]] void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.proves;
}

class FormFrames : public WindowTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(FormFrames, BorderStyleSetsTheWindowKindAndSizing) {
    const FrameCase& c = GetParam();
    TForm form(nullptr);
    form.SetBorderStyle(c.style);
    form.SetBounds(10, 10, 280, 270);
    ShowAndWait(form);
    QWidget* w = WidgetOf(&form);
    // windowType() returns only the type bits, so the frameless hint needs its own check below.
    EXPECT_EQ(w->windowType(), c.type);
    EXPECT_EQ(w->size(), c.client);
    EXPECT_EQ(w->minimumSize() != w->maximumSize(), c.sizeable);
    EXPECT_EQ(bool(w->windowFlags() & Qt::FramelessWindowHint), c.style == bsNone);
}

INSTANTIATE_TEST_SUITE_P(
    Table, FormFrames,
    ::testing::Values(FrameCase{"None", bsNone, Qt::Window, false, {280, 270}},
                      FrameCase{"Single", bsSingle, Qt::Window, false, {272, 243}},
                      FrameCase{"Sizeable", bsSizeable, Qt::Window, true, {272, 243}},
                      FrameCase{"Dialog", bsDialog, Qt::Dialog, false, {272, 243}},
                      FrameCase{"ToolWindow", bsToolWindow, Qt::Tool, false, {272, 246}},
                      FrameCase{"SizeToolWin", bsSizeToolWin, Qt::Tool, true, {272, 246}}),
    [](const auto& p) { return std::string(p.param.proves); });

// A form that handles the four messages the way a sizeable dialog with a grip does.
class TGripForm : public TTestForm {
public:
    explicit TGripForm(TComponent* owner) : TTestForm(owner) {}
    std::vector<TSize> sizes;
    std::vector<TPoint> hits; // client points of WM_NCHITTEST
    int erases = 0;
    bool gripDrawn = false;
    // Worked out from the current client area at each call, so the square follows the bottom right
    // corner through every resize.
    RECT Grip() {
        const TRect c = ClientRect();
        return {c.Right - GetSystemMetrics(SM_CXVSCROLL), c.Bottom - GetSystemMetrics(SM_CXHSCROLL),
                c.Right, c.Bottom};
    }
    // A case that breaks goes on to the base handler at the end; a case that returns has given the
    // full answer or has already called the base itself.
    void WndProc(TMessage& m) override {
        switch (m.Msg) {
        case WM_SIZE:
            sizes.push_back({int(LOWORD(m.LParam)), int(HIWORD(m.LParam))});
            break;
        case WM_GETMINMAXINFO:
            // The minimum is an outer size, frame included. Only this member is written, so the
            // rest of the structure keeps what the sender put there.
            reinterpret_cast<MINMAXINFO*>(m.LParam)->ptMinTrackSize = {300, 290};
            return;
        case WM_ERASEBKGND: {
            // The background must come first, or it would paint over the grip. Returning
            // afterwards keeps the base from erasing a second time.
            TForm::WndProc(m);
            ++erases;
            RECT grip = Grip();
            gripDrawn =
                DrawFrameControl(Canvas()->Handle(), &grip, DFC_SCROLL, DFCS_SCROLLSIZEGRIP);
            return;
        }
        case WM_NCHITTEST: {
            // The message carries screen coordinates, and these macros keep their sign, which
            // matters on a screen left of or above the primary one.
            const TPoint p = ScreenToClient({GET_X_LPARAM(m.LParam), GET_Y_LPARAM(m.LParam)});
            hits.push_back(p);
            if (PtInRect(Grip(), p)) {
                m.Result = HTBOTTOMRIGHT;
                return;
            }
            break;
        }
        }
        TForm::WndProc(m);
    }
};

class GripForm : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        form = std::make_unique<TGripForm>(nullptr);
        form->SetBorderStyle(bsSizeable);
        // Keeps the bounds set below; the test form's description would otherwise have it centred.
        form->SetPosition(poDesigned);
        form->SetBounds(20, 20, 300, 290);
        ShowAndWait(*form);
        window = WindowOf(*form);
        // Showing the window may already have sent WM_SIZE; clearing the list leaves only the
        // sizes a test causes itself.
        form->sizes.clear();
    }
    std::unique_ptr<TGripForm> form;
    QWindow* window = nullptr;
};

TEST_F(GripForm, TheFormsMinimumTrackSizeLessTheFrameIsTheWindowsMinimum) {
    // Qt's minimum counts the client area alone, so the outer 300 x 290 becomes 292 x 263. That is
    // also the size the fixture starts with.
    EXPECT_EQ(WidgetOf(form.get())->minimumSize(), QSize(300 - 8, 290 - 27));
    EXPECT_EQ(WidgetOf(form.get())->maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
}

TEST_F(GripForm, AResizeByTheWindowSystemSendsWmSize) {
    // Resizing the QWindow goes round the form's own setters, so the form can learn of it only
    // from the window system. The client size 400 x 300 then gives the outer 408 x 327.
    window->resize(400, 300);
    QTRY_COMPARE(WidgetOf(form.get())->size(), QSize(400, 300));
    EXPECT_EQ(form->sizes, (std::vector<TSize>{{400, 300}}));
    EXPECT_EQ(form->Width(), 408);
    EXPECT_EQ(form->Height(), 327);
}

TEST_F(GripForm, EachPaintErasesWithTheFormsColourAndTheGripIsDrawn) {
    form->SetColor(clRed);
    // grab() paints the widget at once, so the counters and the picture can be checked without
    // waiting.
    const QImage image = WidgetOf(form.get())->grab().toImage();
    EXPECT_GE(form->erases, 1);
    EXPECT_TRUE(form->gripDrawn);
    EXPECT_EQ(image.pixelColor(100, 4), QColor(Qt::red));
    bool marked = false; // the grip's marks differ from the background somewhere in its square
    // One differing pixel in the last 16 rows and columns is enough, which leaves the look of the
    // grip to the style.
    for (int y = image.height() - 16; y < image.height(); ++y)
        for (int x = image.width() - 16; x < image.width(); ++x)
            marked = marked || image.pixelColor(x, y) != QColor(Qt::red);
    EXPECT_TRUE(marked);
    EXPECT_EQ(image.pixelColor(WidgetOf(form->okbtn)->geometry().center()) == QColor(Qt::red),
              false);
}

// OnPaint comes with each paint, after the background: what it draws on Canvas shows, under
// the controls.
TEST_F(FormPeer, OnPaintComesWithEachPaintAfterTheBackgroundAndDrawsOnTheCanvas) {
    TTestForm form(nullptr);
    form.SetColor(clRed);
    int paints = 0;
    form.OnPaint = TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, &form);
        ++paints;
        form.Canvas()->FillRect({0, 0, 20, 10}, clBlue);
    });
    ShowAndWait(form);
    QTRY_VERIFY(paints > 0);
    const QImage image = WidgetOf(&form)->grab().toImage();
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(30, 5), QColor(Qt::red));
    // Counted after grab(), which paints too; only a later paint can satisfy the wait below.
    const int before = paints;
    EXPECT_TRUE(InvalidateRect(form.Handle(), nullptr, true));
    QTRY_VERIFY(paints > before);
}

TEST_F(GripForm, InvalidateRectBringsAnotherErase) {
    // Waits for the first paint, so that it isn't taken for the one InvalidateRect asks for.
    QTRY_VERIFY(form->erases > 0);
    const int before = form->erases;
    EXPECT_TRUE(InvalidateRect(form->Handle(), nullptr, true));
    QTRY_VERIFY(form->erases > before);
}

TEST_F(GripForm, HitTestOnTheOwnSurfaceGivesTheSizeCursorAndADragResizes) {
    // Four pixels in from the corner, (288, 259) in a client area of 292 x 263, which lies inside
    // the grip's square.
    const QPoint grip(form->ClientWidth() - 4, form->ClientHeight() - 4);
    QTest::mouseMove(window, grip);
    ASSERT_FALSE(form->hits.empty());
    EXPECT_EQ(form->hits.back(), (TPoint{grip.x(), grip.y()}));
    EXPECT_EQ(WidgetOf(form.get())->cursor().shape(), Qt::SizeFDiagCursor);
    const size_t before = form->hits.size();
    QTest::mouseMove(window, PointIn(*form->okbtn)); // over a child: the form is not asked
    EXPECT_EQ(form->hits.size(), before);
    EXPECT_EQ(WidgetOf(form->okbtn)->cursor().shape(), Qt::ArrowCursor);

    Drag(window, grip, {{40, 30}});
    QTRY_COMPARE(window->size(), QSize(292 + 40, 263 + 30));
    EXPECT_EQ(form->sizes.back(), (TSize{332, 293}));
    // The start is again four pixels in from the corner, now of 332 x 293. Dragging to (100, 100)
    // would leave about 104 x 104, so the size stops at the minimum.
    Drag(window, {328, 289}, {{100 - 328, 100 - 289}}); // smaller than the minimum: held at it
    QTRY_COMPARE(window->size(), QSize(292, 263));
    EXPECT_EQ(form->sizes.back(), (TSize{292, 263}));
}

TEST_F(FormPeer, AssistiveTechnologyReadsTheVisibleTexts) {
    TTestForm form(nullptr);
    // A doubled ampersand stands for a literal one, while a single one marks the access key and is
    // not shown or read out.
    form.title->SetCaption("grip && stayontop &active");
    form.okbtn->SetCaption("&Yes");
    form.List->SetMultiSelect(true);
    form.List->SetSelected(1, true);
    form.List->SetSelected(3, true);
    form.List->SetItemIndex(3);
    ShowAndWait(form);
    // focusChild() reports an item only while the list has the keyboard focus.
    form.List->SetFocus();
    auto name = [](QWidget* w) {
        return QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name);
    };
    EXPECT_EQ(name(WidgetOf(&form)), QStringLiteral("Test form"));
    EXPECT_EQ(name(WidgetOf(form.title)), QStringLiteral("grip & stayontop active"));
    EXPECT_EQ(static_cast<QLabel*>(WidgetOf(form.title))->text(),
              QStringLiteral("grip & stayontop active"));
    EXPECT_EQ(name(WidgetOf(form.okbtn)), QStringLiteral("Yes"));
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(WidgetOf(form.List));
    EXPECT_EQ(list->role(), QAccessible::List);
    ASSERT_GE(list->childCount(), 5);
    EXPECT_EQ(list->child(2)->text(QAccessible::Name), QStringLiteral("Ferrari"));
    ASSERT_NE(list->focusChild(), nullptr);
    EXPECT_EQ(list->focusChild()->text(QAccessible::Name), QStringLiteral("Opel"));
    ASSERT_NE(list->tableInterface(), nullptr);
    // Items 1 and 3 are both still selected: making 3 the current item did not clear the other.
    EXPECT_EQ(list->tableInterface()->selectedCellCount(), 2);
}

} // namespace
