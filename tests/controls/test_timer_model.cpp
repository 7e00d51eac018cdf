// The timer as data (no widgetset: it never fires): its classic defaults, its properties, and
// a form description that holds one, read and written back.

#include "classes/Filer.h"
#include "classes/Resources.h"
#include "controls/ExtCtrls.h"
#include "controls/Forms.h"

#include <gtest/gtest.h>

namespace {

// Checks a timer's state and its way through a form description, with UserTimer called by hand in
// place of a real tick. TClockForm's class information ties the names in the description to its
// fields and handler, and the registered resource lets its constructor build itself from that
// text. Tests that read a text of their own pass false to start from an empty form.
TEST(TimerModel, DefaultsAreTheClassicOnesAndItRunsOnlyWithAHandler) {
    TTimer timer(nullptr);
    EXPECT_TRUE(timer.Enabled());
    EXPECT_EQ(timer.Interval(), 1000u);
    // Running needs three things together: Enabled, an interval above 0 and a handler. The steps
    // below take the other two away in turn.
    EXPECT_FALSE(timer.Running()); // no OnTimer
    int fired = 0;
    timer.SetOnTimer(TNotifyEvent([&](TObject* sender) {
        EXPECT_EQ(sender, &timer);
        ++fired;
    }));
    EXPECT_TRUE(timer.Running());
    timer.SetInterval(0);
    EXPECT_FALSE(timer.Running());
    // The interval is made valid again first, so that the stop below is due to Enabled alone.
    timer.SetInterval(250);
    timer.SetEnabled(false);
    EXPECT_FALSE(timer.Running());
    EXPECT_EQ(timer.Interval(), 250u);
    // The timer is disabled here, and the event is raised all the same: UserTimer does not ask
    // whether it is running.
    timer.UserTimer(); // what the widgetset reports raises the event
    EXPECT_EQ(fired, 1);
}

// Tick sets values that differ from the defaults and Plain sets only its position, so a value read
// can be told from one left alone.
const char kDescription[] = R"(object ClockForm: TClockForm
  Caption = 'Clock'
  ClientHeight = 100
  ClientWidth = 200
  object Tick: TTimer
    Enabled = False
    Interval = 250
    OnTimer = TickTimer
    Left = 16
    Top = 8
  end
  object Plain: TTimer
    Left = 48
    Top = 8
  end
end
)";
// The 1 taken off leaves the string's terminating null out of the resource.
const TResourceRegistrar kResource{
    "TCLOCKFORM", reinterpret_cast<const unsigned char*>(kDescription), sizeof kDescription - 1};

class TClockForm : public TForm {
    CHSL_CLASS(TClockForm)
public:
    explicit TClockForm(TComponent* owner, bool fromResource = true) : TForm(owner) {
        // Called in this class's constructor body, after the null initialisers of Tick and Plain
        // have run; any earlier and they would wipe the pointers the reader had set.
        if (fromResource) InitFromDescription();
    }
    TTimer* Tick = nullptr;
    TTimer* Plain = nullptr;
    int ticks = 0;
    void TickTimer(TObject*) { ++ticks; }
};

const TClassInfo& TClockForm::StaticClass() {
    // The names given here must match those in the description. The object is built on the first
    // call and lives on, so the reference returned stays valid.
    static const TClassInfo info = TClassBuilder<TClockForm>("TClockForm", &TForm::StaticClass())
                                       .Field("Tick", &TClockForm::Tick)
                                       .Field("Plain", &TClockForm::Plain)
                                       .Method("TickTimer", &TClockForm::TickTimer)
                                       .Build();
    return info;
}

// A timer keeping its defaults writes none of them, only its designer position.
TEST(TimerModel, AFormDescriptionWithTimersReadsWritesAndReadsBack) {
    TClockForm form(nullptr);
    ASSERT_NE(form.Tick, nullptr);
    ASSERT_NE(form.Plain, nullptr);
    EXPECT_FALSE(form.Tick->Enabled());
    EXPECT_EQ(form.Tick->Interval(), 250u);
    // The outer parentheses keep the macro from splitting its arguments at the commas inside the
    // braces.
    EXPECT_EQ((std::pair{form.Tick->DesignLeft(), form.Tick->DesignTop()}), (std::pair{16, 8}));
    EXPECT_TRUE(form.Plain->Enabled());
    EXPECT_EQ(form.Plain->Interval(), 1000u);
    // Enabled with an interval of 1000, so only the missing handler keeps it from running.
    EXPECT_FALSE(form.Plain->Running());
    form.Tick->UserTimer();
    EXPECT_EQ(form.ticks, 1);

    const AnsiString written = WriteComponent(form);
    // The unbroken block proves that no Enabled or Interval line was written for Plain. Searching
    // for a part leaves the form's own properties out of the comparison.
    EXPECT_NE(written.find(R"(  object Tick: TTimer
    Enabled = False
    Interval = 250
    OnTimer = TickTimer
    Left = 16
    Top = 8
  end
  object Plain: TTimer
    Left = 48
    Top = 8
  end
)"),
              AnsiString::npos)
        << written;
    // Starts empty, because a form built from the resource would already own a Tick and a Plain,
    // and the names would clash.
    TClockForm again(nullptr, false);
    ReadComponent(again, written);
    ASSERT_NE(again.Tick, nullptr);
    EXPECT_EQ(again.Tick->Interval(), 250u);
    EXPECT_EQ(WriteComponent(again), written);
}

TEST(TimerModel, ANegativeIntervalInADescriptionIsOutOfRange) {
    TClockForm form(nullptr, false);
    try {
        // Interval is unsigned, so -1 must be refused and not wrap round to a huge interval.
        ReadComponent(form, "object ClockForm: TClockForm\n  object Tick: TTimer\n"
                            "    Interval = -1\n  end\nend\n");
        FAIL() << "read a negative interval";
    } catch (const Exception& e) {
        EXPECT_NE(std::string(e.what()).find("Value out of range"), std::string::npos) << e.what();
    }
    EXPECT_EQ(form.ComponentCount(), 0); // nothing half-built left behind
}

} // namespace
