// The behaviour that the histories over time share (TOverTimeObject), run over both kinds: the refresh period and
// its timer, and the pause.

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/Objects/CaptureObjects/OverTimeKinds.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

template <class Kind>
class OverTimeObjectTest : public ::testing::Test
{
protected:
    // Prepare runs before a test builds its history object, so the object starts on a source that
    // is already set up. Kind supplies Source, Object, Prepare and Set, which lets one test body
    // serve both kinds.
    OverTimeObjectTest() { Kind::Prepare(m_Source); }

    // Gives the source value n, moves the clock to the time (ms) and ticks; whether the tick notified.
    bool SampleAt(typename Kind::Object& object, double ms, int n)
    {
        // A fresh listener for this call counts only what this tick causes.
        ZolvaTest::CCountingListener changed(object.GetValueChangedEvent());
        Kind::Set(m_Source, n);
        object.m_NowMs = ms;
        // Tick must report true even while the object is paused: a pause leaves the timer
        // registered, and only the sampling stops.
        EXPECT_TRUE(m_Timers.Tick());
        return changed.Count() == 1;
    }

    typename Kind::Source m_Source;
    CRecordingTimerProvider m_Timers;
};

typedef ::testing::Types<ZolvaTest::SParamOverTimeKind, ZolvaTest::SCurveOverTimeKind> OverTimeKinds;
TYPED_TEST_SUITE(OverTimeObjectTest, OverTimeKinds);

TYPED_TEST(OverTimeObjectTest, SetRefreshTime_ReRegistersAtLeast10MsAndResizes)
{
    typename TypeParam::Object object(this->m_Source, this->m_Timers);
    // Drops what the constructor logged, so the first comparison below sees only the work of
    // SetRefreshTime.
    this->m_Timers.TakeLog();
    // For the default duration of 10000 ms.
    const struct
    {
        int requested;
        int period;
        int slots;
    } cases[] = {{100, 100, 128}, {50, 50, 256}, {10, 10, 1024}, {1, 10, 1024}, {-5, 10, 1024}, {20000, 20000, 1}};
    // The slot count is the smallest power of two that holds duration / period: 10000 / 100 = 100
    // gives 128, 10000 / 10 = 1000 gives 1024, and 10000 / 20000 is below one and gives 1.
    // Requests of 1 and -5 are raised to 10 ms first.
    for (const auto& c : cases)
    {
        object.SetRefreshTime(c.requested);
        EXPECT_EQ((std::vector<std::string>{"remove destroy", "add " + std::to_string(c.period)}),
                  this->m_Timers.TakeLog());
        EXPECT_EQ(c.period, object.GetRefreshTime());
        EXPECT_EQ(c.slots, object.GetHistory().GetSlotsCount()) << c.requested;
    }
}

TYPED_TEST(OverTimeObjectTest, Paused_TicksDoNothingAndTheHistoryBridgesThePause)
{
    typename TypeParam::Object object(this->m_Source, this->m_Timers);
    EXPECT_TRUE(this->SampleAt(object, 100.0, 1));
    object.SetPaused(true);
    EXPECT_TRUE(object.IsPaused());
    EXPECT_FALSE(this->SampleAt(object, 150.0, 2));
    EXPECT_FALSE(this->SampleAt(object, 200.0, 3));
    EXPECT_EQ(1, object.GetHistory().GetPointsCount());

    object.SetPaused(false);
    EXPECT_FALSE(object.IsPaused());
    EXPECT_TRUE(this->SampleAt(object, 900.0, 9));
    EXPECT_EQ(2, object.GetHistory().GetPointsCount());
    // The second point carries its real time, 900 ms = 0.9 s, so the pause stays visible as a gap.
    EXPECT_DOUBLE_EQ(0.9, object.GetHistory().GetSlotTime(object.GetHistory().GetCurrentIndex()));
}

} // namespace
