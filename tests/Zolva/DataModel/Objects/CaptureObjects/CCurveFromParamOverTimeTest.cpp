/*
 * Checks a curve built from a parameter's history, with time in seconds back from the latest
 * sample on x and the parameter's value on y. SampleAt sets the source, then the clock, then fires
 * the timer by hand, so the sample times are exact. Between samples the curve interpolates; before
 * the oldest it shows the source's default. The source's descriptor is followed by a listener that
 * moves with Connect and Disconnect, and such changes are announced on the curve's own descriptor
 * and not as value changes.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCurveFromParamOverTime.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/OverTimeKinds.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CCountingListener;
using ZolvaTest::HasListeners;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// The history object on a clock that the test sets.
typedef ZolvaTest::SParamOverTimeKind::Object CClockedCurveFromParamOverTime;

class CCurveFromParamOverTimeTest : public ::testing::Test
{
protected:
    CCurveFromParamOverTimeTest()
    {
        CParamInfo& info = m_Source.GetParamInfo();
        info.SetMin(-1.0);
        info.SetMax(1.0);
        info.SetDefaultValue(0.5);
        info.SetName("gain");
        info.SetUnit("dB");
    }

    // Samples value at the time (ms) and returns whether the tick notified.
    bool SampleAt(CClockedCurveFromParamOverTime& curve, double ms, double value)
    {
        // The listener lives for this call only, so it counts just this tick. The result is true
        // for exactly one notification; none or several give false.
        CCountingListener changed(curve.GetValueChangedEvent());
        m_Source.SetValue(value);
        curve.m_NowMs = ms;
        EXPECT_TRUE(m_Timers.Tick());
        return changed.Count() == 1;
    }

    CCaptureParam m_Source;
    CRecordingTimerProvider m_Timers;
};

} // namespace

TEST_F(CCurveFromParamOverTimeTest, New_ShowsTenSecondsOfTheSourceAtFiftyMs)
{
    CClockedCurveFromParamOverTime curve(m_Source, m_Timers);
    EXPECT_EQ(50, m_Timers.PeriodOf(m_Timers.Single()));
    EXPECT_EQ(50, curve.GetRefreshTime());
    EXPECT_EQ(10000, curve.GetDuration());
    EXPECT_FALSE(curve.IsPaused());
    EXPECT_FALSE(curve.IsCaptured());
    // 10000 / 50 = 200 samples, in a ring of 256.
    EXPECT_EQ(256, curve.GetHistory().GetSlotsCount());

    const IConstParamInfo& x = curve.GetInfo().GetXInfo();
    EXPECT_STREQ("time", x.GetName());
    EXPECT_STREQ("s", x.GetUnit());
    EXPECT_EQ(2, x.GetType());
    EXPECT_EQ(-10.0, x.GetMin());
    EXPECT_EQ(0.0, x.GetMax());
    EXPECT_EQ(0.0, x.GetDefaultValue());
    const IConstParamInfo& y = curve.GetInfo().GetYInfo();
    EXPECT_STREQ("gain", y.GetName());
    EXPECT_STREQ("dB", y.GetUnit());
    EXPECT_EQ(-1.0, y.GetMin());
    EXPECT_EQ(1.0, y.GetMax());
    EXPECT_STREQ("", curve.GetInfo().GetName());
    // Before the first sample the curve shows the source's default.
    EXPECT_EQ(0.5, curve.GetValue().GetValue(-3.0));
    // The value is the history object itself, so a reference taken once goes on showing later
    // samples, as the tick test below relies on.
    EXPECT_EQ(&curve.GetHistory(), &curve.GetValue());
}

TEST_F(CCurveFromParamOverTimeTest, SetDuration_SetsTheTimeAxisAndBoundsTheRing)
{
    CClockedCurveFromParamOverTime curve(m_Source, m_Timers);
    // At 50 ms, 5000 ms is 100 samples in 128 slots. 100 ms and 50 ms both get two slots, and zero
    // or a negative duration gets one. INT_MAX is kept as the duration; only the ring is bounded,
    // by MaxSamples.
    const struct
    {
        int requested;
        int kept;
        int slots;
    } cases[] = {
        {5000, 5000, 128},   {10000, 10000, 256}, {100, 100, 2}, {50, 50, 2}, {0, 0, 1}, {-300, 0, 1},
        {INT_MAX, INT_MAX, CCurveFromParamOverTime::MaxSamples},
    };
    // One curve goes through all the cases, so the ring is also resized from one case to the next,
    // from 1 slot up to MaxSamples at the end.
    for (const auto& c : cases)
    {
        curve.SetDuration(c.requested);
        EXPECT_EQ(c.kept, curve.GetDuration()) << c.requested;
        EXPECT_EQ(c.slots, curve.GetHistory().GetSlotsCount()) << c.requested;
        EXPECT_DOUBLE_EQ(-c.kept * 0.001, curve.GetInfo().GetXInfo().GetMin()) << c.requested;
        EXPECT_DOUBLE_EQ(c.kept * 0.001, curve.GetHistory().GetDuration()) << c.requested;
    }
}

// SetRefreshTime and the pause as such: OverTimeObjectTest, over both histories.

TEST_F(CCurveFromParamOverTimeTest, Tick_SamplesTheSourceAtTheClocksTime)
{
    CClockedCurveFromParamOverTime curve(m_Source, m_Timers);
    EXPECT_TRUE(SampleAt(curve, 1000.0, 0.1));
    EXPECT_TRUE(SampleAt(curve, 1050.0, 0.2));
    EXPECT_TRUE(SampleAt(curve, 1100.0, 0.6));
    const Zolva::Math::IFunction& f = curve.GetValue();
    // Times count back from the latest sample at 1100 ms: -0.05 is the one at 1050 ms, and -0.025
    // lies halfway between 0.2 and 0.6, giving 0.4. A time after the latest sample, such as 2.0,
    // holds its value.
    EXPECT_DOUBLE_EQ(0.6, f.GetValue(0.0));
    EXPECT_DOUBLE_EQ(0.6, f.GetValue(2.0));
    EXPECT_DOUBLE_EQ(0.2, f.GetValue(-0.05));
    EXPECT_NEAR(0.4, f.GetValue(-0.025), 1e-9);
    EXPECT_DOUBLE_EQ(0.1, f.GetValue(-0.1));
    // Before the oldest sample: the source's default.
    EXPECT_DOUBLE_EQ(0.5, f.GetValue(-0.2));

    // A tick whose time did not advance adds nothing but still notifies.
    EXPECT_EQ(3, curve.GetHistory().GetPointsCount());
    EXPECT_TRUE(SampleAt(curve, 1100.0, -1.0));
    EXPECT_EQ(3, curve.GetHistory().GetPointsCount());
    // The value -1 was dropped and did not replace the sample already taken at 1100 ms.
    EXPECT_DOUBLE_EQ(0.6, f.GetValue(0.0));
}

TEST_F(CCurveFromParamOverTimeTest, Paused_TicksDoNothingAndTheHistoryBridgesThePause)
{
    CClockedCurveFromParamOverTime curve(m_Source, m_Timers);
    EXPECT_TRUE(SampleAt(curve, 100.0, 0.1));
    curve.SetPaused(true);
    EXPECT_TRUE(curve.IsPaused());
    // False here means that the tick ran but sent no notification, since SampleAt itself checks
    // that Tick succeeds.
    EXPECT_FALSE(SampleAt(curve, 150.0, 0.2));
    EXPECT_FALSE(SampleAt(curve, 200.0, 0.3));
    EXPECT_EQ(1, curve.GetHistory().GetPointsCount());

    curve.SetPaused(false);
    EXPECT_TRUE(SampleAt(curve, 900.0, 0.9));
    const Zolva::Math::CSweptValues& history = curve.GetHistory();
    EXPECT_EQ(2, history.GetPointsCount());
    // Slot times are in seconds on the clock's own scale, so 900 ms is 0.9.
    EXPECT_DOUBLE_EQ(0.9, history.GetSlotTime(history.GetCurrentIndex()));
    // Linear across the pause.
    EXPECT_DOUBLE_EQ(0.5, curve.GetValue().GetValue(-0.4));
}

TEST_F(CCurveFromParamOverTimeTest, SourceDescriptorChange_FollowedWithoutValueNotification)
{
    CClockedCurveFromParamOverTime curve(m_Source, m_Timers);
    CCountingListener changed(curve.GetValueChangedEvent());
    CCountingListener infoChanged(curve.GetInfo().GetEventProvider());

    m_Source.GetParamInfo().SetDefaultValue(0.25);
    EXPECT_EQ(0.25, curve.GetValue().GetValue(-1.0));
    EXPECT_EQ(0.25, curve.GetInfo().GetYInfo().GetDefaultValue());
    // One change of the source's descriptor gives one notification on the curve's descriptor.
    EXPECT_EQ(1, infoChanged.Count());
    EXPECT_EQ(0, changed.Count());
}

TEST_F(CCurveFromParamOverTimeTest, ConnectAndDisconnect_MoveTheDescriptorListenerAndNotifyNothing)
{
    CCaptureParam other;
    other.GetParamInfo().SetName("other");
    other.GetParamInfo().SetMax(10.0);
    other.GetParamInfo().SetDefaultValue(7.0);
    {
        CClockedCurveFromParamOverTime curve(m_Source, m_Timers);
        CCountingListener changed(curve.GetValueChangedEvent());
        CCountingListener infoChanged(curve.GetInfo().GetEventProvider());

        curve.Connect(other);
        EXPECT_STREQ("other", curve.GetInfo().GetYInfo().GetName());
        // With no samples yet, the curve shows the default of the source it is now connected to.
        EXPECT_EQ(7.0, curve.GetValue().GetValue(-1.0));
        // Only the new source's descriptor is followed.
        infoChanged.Reset();
        // The old source changes first and must stay silent; the new one then shows that the
        // counter does react.
        m_Source.GetParamInfo().SetDefaultValue(0.0);
        EXPECT_EQ(0, infoChanged.Count());
        other.GetParamInfo().SetDefaultValue(8.0);
        EXPECT_EQ(1, infoChanged.Count());
        EXPECT_EQ(8.0, curve.GetValue().GetValue(-1.0));
        EXPECT_EQ(0, changed.Count());

        curve.Disconnect();
        // Without a source the constant before any sample is 0.
        EXPECT_EQ(0.0, curve.GetValue().GetValue(-1.0));
        // Notifications made by the disconnect itself are discarded, so the count below covers
        // only the change to the detached source.
        infoChanged.Reset();
        other.GetParamInfo().SetDefaultValue(9.0);
        EXPECT_EQ(0, infoChanged.Count());
        // Without source a tick samples nothing and notifies nothing.
        curve.m_NowMs = 50.0;
        ASSERT_TRUE(m_Timers.Tick());
        EXPECT_EQ(0, curve.GetHistory().GetPointsCount());
        EXPECT_EQ(0, changed.Count());

        // Connected again so that the destructor has a descriptor listener to remove.
        curve.Connect(m_Source);
    }
    EXPECT_EQ(0u, m_Timers.Count());
    // The destroyed object's listener is gone from the source's descriptor.
    m_Source.GetParamInfo().SetDefaultValue(0.1);
}
