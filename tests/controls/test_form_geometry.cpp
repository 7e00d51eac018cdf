// Forms as data: outer and client size by border style, WM_SIZE on client-size changes,
// placement at show, size limits.

#include "controls/Forms.h"

#include <gtest/gtest.h>

namespace {

// Must stay out of reach of real offsets, because other negative values count from the right or
// bottom edge. Only x is tested for it; y is then ignored.
constexpr int kScreenCentre = -100000; // an expected place: centred on the screen

// Records the WM_SIZE messages the form sends itself.
class TSizeLog : public TForm {
public:
    explicit TSizeLog(TComponent* owner) : TForm(owner) {}
    std::vector<TSize> sizes;
    // Notes the message and still passes it on, so the form handles it as any other form would.
    void WndProc(TMessage& m) override {
        // WM_SIZE packs the client width into the low word and the height into the high word.
        if (m.Msg == WM_SIZE)
            sizes.push_back(
                {static_cast<int>(LOWORD(m.LParam)), static_cast<int>(HIWORD(m.LParam))});
        TForm::WndProc(m);
    }
};

struct FrameCase {
    const char* proves;
    TFormBorderStyle style;
    TSize client; // of an outer 280 x 270
};
// Names the case in test listings.
[[maybe_unused]] void PrintTo(const FrameCase& c, std::ostream* os) {
    *os << c.proves;
}

class FrameMetrics : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameMetrics, OuterAndClientFollowTheNominalFrame) {
    const FrameCase& c = GetParam();
    TForm form(nullptr);
    form.SetBorderStyle(c.style);
    form.SetBounds(10, 20, 280, 270);
    EXPECT_EQ((TSize{form.ClientWidth(), form.ClientHeight()}), c.client);
    // The two sizes grow by different amounts so that swapped axes would show. The frame stays the
    // same, so the outer size must grow equally: 280 + 5 and 270 + 7, whatever the style.
    form.SetClientWidth(c.client.cx + 5);
    form.SetClientHeight(c.client.cy + 7);
    EXPECT_EQ(form.Width(), 285);
    EXPECT_EQ(form.Height(), 277);
    // The client area starts at the window's corner moved in by the frame's left and top edges.
    const TRect f = FormFrame(c.style);
    EXPECT_EQ(form.ClientOrigin(), (TPoint{10 + f.Left, 20 + f.Top}));
}

// The frame takes 8 x 27 from the outer size for the single, sizing and dialog borders, 8 x 24 for
// both tool windows (270 - 246) and nothing without a border.
INSTANTIATE_TEST_SUITE_P(PerBorderStyle, FrameMetrics,
                         ::testing::Values(FrameCase{"NoFrame", bsNone, {280, 270}},
                                           FrameCase{"SingleFrame", bsSingle, {272, 243}},
                                           FrameCase{"SizingFrame", bsSizeable, {272, 243}},
                                           FrameCase{"DialogFrame", bsDialog, {272, 243}},
                                           FrameCase{"ToolCaption", bsToolWindow, {272, 246}},
                                           FrameCase{
                                               "SizingToolCaption", bsSizeToolWin, {272, 246}}),
                         [](const auto& p) { return std::string(p.param.proves); });

TEST(FormGeometry, BorderStyleChangeKeepsOuterSizeAndAnnouncesNewClientSize) {
    TSizeLog form(nullptr);
    form.SetBorderStyle(bsDialog);
    form.SetClientWidth(272);
    form.SetClientHeight(243);
    // Drops the messages of the set-up, so that the list holds only what the style change sends.
    form.sizes.clear();
    // The outer size is what stays fixed: the frame's height falls from 27 to 24, so the client
    // height grows from 243 to 246.
    form.SetBorderStyle(bsSizeToolWin);
    EXPECT_EQ(form.Width(), 280);
    EXPECT_EQ(form.Height(), 270);
    EXPECT_EQ(form.sizes, (std::vector<TSize>{{272, 246}}));
    form.SetBorderStyle(bsToolWindow); // same frame: no client change, no message
    EXPECT_EQ(form.sizes.size(), 1u);
}

TEST(FormGeometry, WmSizeFollowsEveryClientSizeChangeFromCodeOnly) {
    TSizeLog form(nullptr);
    form.SetBorderStyle(bsSingle);
    form.sizes.clear();
    form.SetBounds(0, 0, 280, 270); // client 272 x 243
    form.SetLeft(50);               // a move only
    form.SetClientHeight(243);      // unchanged
    form.SetWidth(300);
    // UserResized takes a client size: 300 x 200 becomes 308 x 227 outside. The first call adds
    // one entry and its repeat none. Before it only SetBounds and SetWidth added one, as the other
    // two calls leave the client size alone.
    form.UserResized(300, 200); // as the window system reports a user's resize
    form.UserResized(300, 200);
    EXPECT_EQ(form.sizes, (std::vector<TSize>{{272, 243}, {292, 243}, {300, 200}}));
    EXPECT_EQ(form.Width(), 308);
    EXPECT_EQ(form.Height(), 227);
}

TEST(FormGeometry, ScreenCenterPlacesAtEachShow) {
    TForm form(nullptr);
    form.SetBounds(0, 0, 280, 270);
    form.SetPosition(poScreenCenter);
    form.Show();
    EXPECT_EQ(form.Left(), (Screen->Width() - 280) / 2);
    EXPECT_EQ(form.Top(), (Screen->Height() - 270) / 2);
    form.Hide();
    // Moved away while hidden, so the second Show has to centre the form again and not just keep
    // its place.
    form.SetLeft(0);
    form.Show();
    EXPECT_EQ(form.Left(), (Screen->Width() - 280) / 2);
}

// A host program's window standing as the owner, at a frame the test sets (none: hidden).
class TFakeHostWindow : public THostWindow {
public:
    TFakeHostWindow() : THostWindow(nullptr) {}
    std::optional<TRect> frame;
    std::optional<TRect> ShownFrame() const override { return frame; }
};

// One owner and the place expected over it. A negative left or top in over or expected counts from
// the screen's far edge, so the rows hold on any screen large enough for them.
struct CentreRow {
    const char* name;
    TPosition position;
    bool hostOwner;            // else a form owner
    std::optional<TRect> over; // the owner's frame; none: not shown
    TPoint expected;           // of a 280 x 270 form
};
[[maybe_unused]] void PrintTo(const CentreRow& r, std::ostream* os) {
    *os << r.name;
}

class FormCentring : public testing::TestWithParam<CentreRow> {};

// Over the visible owner, kept on the screen; over the screen when the owner is hidden.
TEST_P(FormCentring, OverTheOwnersWindowOnTheScreen) {
    const CentreRow& row = GetParam();
    const int sw = Screen->Width(), sh = Screen->Height();
    auto at = [&](TPoint p) { // negative: from the right or bottom edge
        // On a screen 1920 wide -100 becomes 1820; zero stays at the left or top edge.
        return TPoint{p.x < 0 ? sw + p.x : p.x, p.y < 0 ? sh + p.y : p.y};
    };
    TFakeHostWindow host;
    TForm ownerForm(nullptr);
    // Both owners get the same frame, and the row picks one of them below. Without a frame the
    // host reports none and the owner form is never shown.
    if (row.over) {
        const TPoint tl = at({row.over->Left, row.over->Top});
        // Only the corner is converted. Right and bottom are worked out again from the size:
        // {-100, -80, 0, 0} is 100 x 80 and ends at the screen's corner.
        const TRect r{tl.x, tl.y, tl.x + row.over->Width(), tl.y + row.over->Height()};
        host.frame = r;
        ownerForm.SetBounds(r.Left, r.Top, r.Width(), r.Height());
        ownerForm.Show();
    }
    // The cast gives both branches one type. The form is declared after its owners and so is
    // destroyed before them.
    TForm form(row.hostOwner ? static_cast<TComponent*>(&host) : &ownerForm);
    form.SetBounds(0, 0, 280, 270);
    form.SetPosition(row.position);
    form.Show();
    const TPoint expected =
        row.expected.x == kScreenCentre ? TPoint{(sw - 280) / 2, (sh - 270) / 2} : at(row.expected);
    EXPECT_EQ(form.Left(), expected.x);
    EXPECT_EQ(form.Top(), expected.y);
}

TEST(FormGeometry, DesignedAndDefaultPositionsKeepLeftTop) {
    for (TPosition p : {poDesigned, poDefaultPosOnly}) {
        TForm form(nullptr);
        form.SetBounds(329, 133, 280, 270);
        form.SetPosition(p);
        // Before the first Show only poDefaultPosOnly leaves the place to the window system; after
        // it neither position does.
        EXPECT_EQ(form.PlacedByWindowSystem(), p == poDefaultPosOnly);
        form.Show();
        EXPECT_EQ(form.Left(), 329);
        EXPECT_EQ(form.Top(), 133);
        EXPECT_FALSE(form.PlacedByWindowSystem());
    }
}

// The owner from 100 to 500 has its centre at 300, and 300 - 140 = 160; vertically 200 - 135 = 65.
// At the top left edge 50 - 140 = -90 is pulled back to 0. At the bottom right the form would pass
// the screen's edge, so it ends there, with its corner 280 and 270 before it.
INSTANTIATE_TEST_SUITE_P(
    FormGeometry, FormCentring,
    testing::Values(
        CentreRow{"HostWindow", poOwnerFormCenter, true, TRect{100, 50, 500, 350}, {160, 65}},
        CentreRow{"OwnerForm", poOwnerFormCenter, false, TRect{100, 50, 500, 350}, {160, 65}},
        CentreRow{"HostWindowHidden", poOwnerFormCenter, true, std::nullopt, {kScreenCentre, 0}},
        CentreRow{"OwnerFormHidden", poOwnerFormCenter, false, std::nullopt, {kScreenCentre, 0}},
        CentreRow{"AtTheTopLeftEdge", poOwnerFormCenter, true, TRect{0, 0, 100, 80}, {0, 0}},
        CentreRow{
            "AtTheBottomRightEdge", poOwnerFormCenter, true, TRect{-100, -80, 0, 0}, {-280, -270}},
        CentreRow{"ScreenCentreIgnoresTheHost",
                  poScreenCenter,
                  true,
                  TRect{0, 0, 100, 80},
                  {kScreenCentre, 0}}),
    [](const testing::TestParamInfo<CentreRow>& i) { return i.param.name; });

// Answers the size query by itself and returns without the base class, so what it does not set
// keeps the value it came with.
class TMinTrack : public TForm {
public:
    explicit TMinTrack(TComponent* owner) : TForm(owner) {}
    void WndProc(TMessage& m) override {
        if (m.Msg == WM_GETMINMAXINFO) {
            // LParam carries the address of the caller's structure; the answer is written straight
            // into it.
            auto* mmi = reinterpret_cast<MINMAXINFO*>(m.LParam);
            mmi->ptMinTrackSize = {200, 270};
            return;
        }
        TForm::WndProc(m);
    }
};

TEST(FormGeometry, SizeLimitsStartFromTheScreenAndTakeTheFormsAnswer) {
    TForm plain(nullptr);
    const MINMAXINFO d = plain.SizeLimits();
    EXPECT_EQ(d.ptMaxTrackSize, (TPoint{Screen->Width(), Screen->Height()}));
    EXPECT_EQ(d.ptMinTrackSize, (TPoint{112, 27}));
    TMinTrack limited(nullptr);
    const MINMAXINFO m = limited.SizeLimits();
    EXPECT_EQ(m.ptMinTrackSize, (TPoint{200, 270}));
    // The maximum was not touched by the form's answer, so it must still be the screen's size.
    EXPECT_EQ(m.ptMaxTrackSize, d.ptMaxTrackSize);
}

TEST(FormGeometry, ScreenListsTheLiveForms) {
    // Counts are relative to this, so forms alive elsewhere don't disturb the test.
    const int before = Screen->FormCount();
    {
        TForm a(nullptr), b(nullptr);
        EXPECT_EQ(Screen->FormCount(), before + 2);
        // Indexes start at 0 and new forms go to the end, so b is at before + 1.
        EXPECT_EQ(Screen->Forms(before + 1), &b);
    }
    EXPECT_EQ(Screen->FormCount(), before);
    // With both forms gone this index is one past the last and must raise.
    EXPECT_THROW(Screen->Forms(before), EListError);
}

} // namespace
