// Window messages and functions without a window system.

#include "controls/Forms.h"
#include "controls/WinApi.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks message packing, hit tests, system metrics, dialog keys, stale handles and modal runs.
// Most cases put an ownerless TForm on the stack, drive it through Perform, SendMessage or
// DialogKey, and then read the result or the form's state. The dialog key cases override WndProc
// to record each CM_DIALOGKEY before deciding whether to pass it on, so the key list and the click
// list can be compared. The last case borrows the shared Application's exception event and has to
// give it back.
TEST(Messages, PackedPointsAreSigned16BitPairs) {
    // Negative values prove the sign extension: -5 is stored as 0xFFFB, which would read back as
    // 65531 if the half were taken as unsigned. The last pair holds both ends of the 16-bit range.
    const std::pair<int, int> points[] = {
        {0, 0}, {272, 243}, {-5, 7}, {-1280, -1}, {32767, -32768}};
    for (const auto& [x, y] : points) {
        const LPARAM lp = MAKELPARAM(x, y);
        EXPECT_EQ(GET_X_LPARAM(lp), x);
        EXPECT_EQ(GET_Y_LPARAM(lp), y);
    }
    // x lies in the low word and y in the high one, so this pair packs to 0x00F30110. LOWORD and
    // HIWORD give the halves unsigned.
    EXPECT_EQ(LOWORD(MAKELPARAM(272, 243)), 272u);
    EXPECT_EQ(HIWORD(MAKELPARAM(272, 243)), 243u);
}

TEST(Messages, PtInRectHasInclusiveLeftTopAndExclusiveRightBottom) {
    // A 16 x 16 square whose last inside point is (271, 242). Each refused point below is outside
    // in one coordinate only, so the four edges are tested separately.
    const RECT grip{256, 227, 272, 243};
    EXPECT_TRUE(PtInRect(grip, {256, 227}));
    EXPECT_TRUE(PtInRect(grip, {271, 242}));
    EXPECT_FALSE(PtInRect(grip, {255, 230}));
    EXPECT_FALSE(PtInRect(grip, {260, 226}));
    EXPECT_FALSE(PtInRect(grip, {272, 230}));
    EXPECT_FALSE(PtInRect(grip, {260, 243}));
}

TEST(Messages, SystemMetricsAreTheNominalOnes) {
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CXHSCROLL), 16);
    EXPECT_EQ(GetSystemMetrics(SM_CYHSCROLL), 16);
    // Compared with the frame of a bsSingle form instead of a number, so that the metrics and
    // FormFrame cannot drift apart unnoticed.
    EXPECT_EQ(GetSystemMetrics(SM_CYCAPTION) + GetSystemMetrics(SM_CYFRAME),
              FormFrame(bsSingle).Top);
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), Screen->Width());
    // An index without a metric gives 0, not an error.
    EXPECT_EQ(GetSystemMetrics(9999), 0);
}

TEST(Messages, FormDefaultHandling) {
    TForm form(nullptr);
    TCanvas canvas;
    // The device context's handle travels in WParam, and a result of 1 reports the background as
    // erased.
    EXPECT_EQ(form.Perform(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas.Handle()), 0), 1);
    EXPECT_EQ(form.Perform(WM_NCHITTEST, 0, MAKELPARAM(10, 10)), HTCLIENT);
    MINMAXINFO mmi{};
    // Values set beforehand show that the default handling leaves the caller's structure as it
    // was.
    mmi.ptMinTrackSize = {1, 2};
    EXPECT_EQ(form.Perform(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&mmi)), 0);
    EXPECT_EQ(mmi.ptMinTrackSize, (TPoint{1, 2}));
}

// A form class that sees its dialog keys, and takes them from the buttons when asked to.
class TKeyTaker : public TForm {
public:
    explicit TKeyTaker(TComponent* owner) : TForm(owner) {}
    // When set, WndProc answers the key itself and TForm never sees the message.
    bool take = false;
    // Filled before take is looked at, so keys the form takes are listed too.
    std::vector<WPARAM> seen;
    std::vector<const char*> clicks;
    void Ok(TObject*) { clicks.push_back("ok"); }
    void Cancel(TObject*) { clicks.push_back("cancel"); }
    void WndProc(TMessage& m) override {
        if (m.Msg == CM_DIALOGKEY) {
            seen.push_back(m.WParam);
            // The nonzero result is what DialogKey reports as a used key. Leaving here skips the
            // inherited handling.
            if (take) return void(m.Result = 1);
        }
        TForm::WndProc(m);
    }
};

TEST(Messages, DialogKeysReachTheFormAsCmDialogKeyBeforeTheButtons) {
    TKeyTaker form(nullptr);
    // The form owns the button and frees it, so the test deletes nothing; SetParent is what places
    // it on the form.
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetDefault(true);
    ok->OnClick = TNotifyEvent(&form, &TKeyTaker::Ok);
    auto* cancel = new TButton(&form);
    cancel->SetParent(&form);
    cancel->SetCancel(true);
    cancel->OnClick = TNotifyEvent(&form, &TKeyTaker::Cancel);
    EXPECT_TRUE(form.DialogKey(TDialogKey::Enter));
    EXPECT_TRUE(form.DialogKey(TDialogKey::Escape));
    EXPECT_EQ(form.clicks, (std::vector<const char*>{"ok", "cancel"}));
    form.take = true;
    EXPECT_TRUE(form.DialogKey(TDialogKey::Enter)) << "taken by the form";
    // Still the two earlier clicks: the Enter that the form took reached no button.
    EXPECT_EQ(form.clicks.size(), 2u);
    form.take = false;
    cancel->SetVisible(false);
    EXPECT_FALSE(form.DialogKey(TDialogKey::Escape)) << "a hidden button takes no key";
    // All four keys passed through the form, including the one it took and the Escape that nothing
    // used.
    EXPECT_EQ(form.seen, (std::vector<WPARAM>{VK_RETURN, VK_ESCAPE, VK_RETURN, VK_ESCAPE}));
    EXPECT_EQ(form.clicks.size(), 2u);
}

// Ctrl+Enter comes as Enter with MK_CONTROL: a form class may take it; no button does.
TEST(Messages, CtrlEnterReachesTheFormWithMkControlAndClicksNoButton) {
    struct TCtrlSeer : TKeyTaker {
        using TKeyTaker::TKeyTaker;
        std::vector<LPARAM> flags;
        void WndProc(TMessage& m) override {
            // Recorded ahead of the base class, which may return early when take is set.
            if (m.Msg == CM_DIALOGKEY) flags.push_back(m.LParam);
            TKeyTaker::WndProc(m);
        }
    } form(nullptr);
    auto* ok = new TButton(&form);
    ok->SetParent(&form);
    ok->SetDefault(true);
    // The cast gives the object pointer the same class as the member function pointer.
    ok->OnClick = TNotifyEvent(static_cast<TKeyTaker*>(&form), &TKeyTaker::Ok);
    EXPECT_FALSE(form.DialogKey(TDialogKey::CtrlEnter));
    EXPECT_TRUE(form.clicks.empty()) << "the Default button is Enter's alone";
    EXPECT_TRUE(form.DialogKey(TDialogKey::Enter));
    form.take = true;
    EXPECT_TRUE(form.DialogKey(TDialogKey::CtrlEnter)) << "taken by the form";
    // The key code is VK_RETURN with or without Ctrl; only LParam tells the two apart.
    EXPECT_EQ(form.seen, (std::vector<WPARAM>{VK_RETURN, VK_RETURN, VK_RETURN}));
    EXPECT_EQ(form.flags, (std::vector<LPARAM>{MK_CONTROL, 0, MK_CONTROL}));
    EXPECT_EQ(form.clicks.size(), 1u);
}

TEST(Messages, HandlesAndDeviceContextsOfDeadObjectsAreRefused) {
    // Declared outside the block so that the values outlive the form they came from.
    HWND h;
    HDC dc;
    {
        TForm form(nullptr);
        h = form.Handle();
        dc = form.Canvas()->Handle();
        EXPECT_EQ(TWinControl::FromHandle(h), &form);
        EXPECT_EQ(TCanvas::FromHandle(dc), form.Canvas());
        EXPECT_TRUE(InvalidateRect(h, nullptr, true));
    }
    // A live form answers this message with HTCLIENT, so 0 shows that no form was reached.
    EXPECT_EQ(SendMessage(h, WM_NCHITTEST, 0, 0), 0);
    EXPECT_FALSE(InvalidateRect(h, nullptr, true));
    // A proper rectangle, so that the refusal can only come from the dead device context.
    RECT r{0, 0, 16, 16};
    EXPECT_FALSE(DrawFrameControl(dc, &r, DFC_SCROLL, DFCS_SCROLLSIZEGRIP));
}

TEST(Messages, ShowModalRefusesAVisibleForm) {
    TForm form(nullptr);
    form.Show();
    try {
        form.ShowModal();
        // FAIL returns from the test, so the checks after the try block run only when the expected
        // error was caught.
        FAIL() << "no error";
    } catch (const EInvalidOperation& e) {
        EXPECT_STREQ(e.what(), "Cannot make a visible window modal");
    }
    EXPECT_TRUE(form.Visible());
    EXPECT_FALSE(form.InModalRun());
}

TEST(Messages, WithoutAWindowSystemAModalRunEndsInAnErrorNotAHang) {
    TForm form(nullptr);
    EXPECT_THROW(form.ShowModal(), EInvalidOperation);
    // The failed run must leave neither the form shown nor its modal state set.
    EXPECT_FALSE(form.Visible());
    EXPECT_FALSE(form.InModalRun());
}

} // namespace

TEST(ExceptionReport, MemoryExhaustionIsReportedAsOutOfMemory) {
    struct TCatcher : TObject {
        AnsiString message, className;
        void Caught(TObject*, const std::exception& e) {
            message = e.what();
            // A plain std::bad_alloc is no Exception and would leave className empty. The name
            // checked below therefore proves that HandleException turned it into the library's own
            // class before raising the event.
            if (auto* p = dynamic_cast<const Exception*>(&e)) className = p->ClassName();
        }
    } catcher;
    Application->OnException = TExceptionEvent(&catcher, &TCatcher::Caught);
    Application->HandleException(std::bad_alloc());
    // Application outlives this test but catcher does not, so the event must not keep pointing at
    // it.
    Application->OnException = {};
    EXPECT_EQ(catcher.message, "Out of memory");
    EXPECT_EQ(catcher.className, "EOutOfMemory");
}
