/*
 * Checks the surface formed by a curve's history: x is the time in seconds back from the latest
 * sample, y is the curve's own x axis, and z is its value. The fixture holds the source curve and
 * a recording timer provider, and each test builds its own surface on them. A test sets the source
 * and the clock m_NowMs first and then fires the timer with Tick, so no real time passes.
 * Connections and axis descriptions are followed through listeners on the source's descriptor,
 * which must be gone after a disconnect or destruction.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceFromCurveOverTime.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/DataModelTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/OverTimeKinds.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CCountingListener;
using ZolvaTest::CLinearFunction;
using ZolvaTest::HasListeners;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// The history object on a clock that the test sets.
typedef ZolvaTest::SCurveOverTimeKind::Object CClockedSurfaceFromCurveOverTime;

// Gives the curve an x axis named xName and a y axis named yName with the default value.
void Describe(CCaptureCurve& curve, const char* xName, const char* yName, double yDefault)
{
    curve.GetCurveInfo().GetXParamInfo().SetName(xName);
    curve.GetCurveInfo().GetYParamInfo().SetName(yName);
    curve.GetCurveInfo().GetYParamInfo().SetMax(100.0);
    curve.GetCurveInfo().GetYParamInfo().SetDefaultValue(yDefault);
}

class CCaptureSurfaceFromCurveOverTimeTest : public ::testing::Test
{
protected:
    CCaptureSurfaceFromCurveOverTimeTest() { Describe(m_Source, "freq", "level", 2.0); }

    // Tests create their surfaces as locals, so a surface is destroyed before the curve and the
    // timers it refers to.
    CCaptureCurve m_Source;
    CRecordingTimerProvider m_Timers;
};

} // namespace

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, New_ShowsTenSecondsOfTheCurveAtOneHundredMs)
{
    CClockedSurfaceFromCurveOverTime surface(m_Source, m_Timers);
    EXPECT_EQ(100, m_Timers.PeriodOf(m_Timers.Single()));
    EXPECT_EQ(100, surface.GetRefreshTime());
    EXPECT_EQ(10000, surface.GetDuration());
    // 10000 / 100 = 100 curves, in a ring of 128.
    EXPECT_EQ(128, surface.GetHistory().GetSlotsCount());
    EXPECT_FALSE(surface.IsCaptured());

    const IConstSurfaceInfo& info = surface.GetInfo();
    EXPECT_STREQ("time", info.GetXInfo().GetName());
    // The axis is in seconds and ends at the latest sample: 10000 ms gives -10 to 0.
    EXPECT_EQ(-10.0, info.GetXInfo().GetMin());
    EXPECT_EQ(0.0, info.GetXInfo().GetMax());
    EXPECT_STREQ("freq", info.GetYInfo().GetName());
    EXPECT_STREQ("level", info.GetZInfo().GetName());
    // Before the first sample: the constant at the curve's value default.
    EXPECT_EQ(2.0, surface.GetValue().GetValue(-1.0, 0.3));
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, Tick_KeepsClonesOfTheCurve)
{
    CClockedSurfaceFromCurveOverTime surface(m_Source, m_Timers);
    CCountingListener changed(surface.GetValueChangedEvent());
    m_Source.SetValue(CLinearFunction(1.0));
    surface.m_NowMs = 100.0;
    ASSERT_TRUE(m_Timers.Tick());
    m_Source.SetValue(CLinearFunction(3.0));
    surface.m_NowMs = 200.0;
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ(2, changed.Count());

    // The source moves on; the history keeps what it sampled.
    m_Source.SetValue(CLinearFunction(50.0));
    const Zolva::Math::IBinaryFunction& f = surface.GetValue();
    // Time 0 is the sample at 200 ms, 3 * 2 = 6, and -0.1 s is the one at 100 ms, 1 * 2 = 2.
    // Halfway between them the blend is 4. A history that referred to the source instead of
    // cloning it would give 50 * 2 = 100.
    EXPECT_DOUBLE_EQ(6.0, f.GetValue(0.0, 2.0));
    EXPECT_DOUBLE_EQ(2.0, f.GetValue(-0.1, 2.0));
    EXPECT_DOUBLE_EQ(4.0, f.GetValue(-0.05, 2.0));

    // Paused: nothing sampled, nothing notified.
    surface.SetPaused(true);
    // The clock still advances, so the pause alone keeps the point count at two.
    surface.m_NowMs = 300.0;
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ(2, changed.Count());
    EXPECT_EQ(2, surface.GetHistory().GetPointsCount());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, ConnectDisconnectAndDuration_NotifyOnceEach)
{
    CCaptureCurve other;
    Describe(other, "time-of-other", "other-level", 9.0);
    CClockedSurfaceFromCurveOverTime surface(m_Source, m_Timers);
    CCountingListener changed(surface.GetValueChangedEvent());

    surface.Connect(other);
    EXPECT_EQ(1, changed.Count());
    EXPECT_STREQ("time-of-other", surface.GetInfo().GetYInfo().GetName());
    EXPECT_STREQ("other-level", surface.GetInfo().GetZInfo().GetName());
    // Nothing has been sampled, so the new source's value default shows at once.
    EXPECT_EQ(9.0, surface.GetValue().GetValue(-1.0, 0.0));
    EXPECT_FALSE(HasListeners(m_Source.GetInfo().GetEventProvider()));
    EXPECT_TRUE(HasListeners(other.GetInfo().GetEventProvider()));

    // 5000 / 100 = 50 curves fit in a ring of 64, and the time axis now starts at -5 s.
    surface.SetDuration(5000);
    EXPECT_EQ(2, changed.Count());
    EXPECT_EQ(-5.0, surface.GetInfo().GetXInfo().GetMin());
    EXPECT_EQ(64, surface.GetHistory().GetSlotsCount());
    // The quotient would be over 21 million curves, so the ring stops at MaxSamples.
    surface.SetDuration(INT_MAX);
    EXPECT_EQ(CCaptureSurfaceFromCurveOverTime::MaxSamples, surface.GetHistory().GetSlotsCount());
    // A negative duration is kept as 0, and the ring still has one slot.
    surface.SetDuration(-1);
    EXPECT_EQ(0, surface.GetDuration());
    EXPECT_EQ(1, surface.GetHistory().GetSlotsCount());
    changed.Reset();

    surface.Disconnect();
    EXPECT_EQ(1, changed.Count());
    EXPECT_FALSE(HasListeners(other.GetInfo().GetEventProvider()));
    EXPECT_EQ(0.0, surface.GetValue().GetValue(-1.0, 0.0));
    // The timer goes on running without a source, but its tick samples nothing and the count stays
    // at 1.
    surface.m_NowMs = 100.0;
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ(1, changed.Count());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, SourceDescriptorChange_FollowedWithoutValueNotification)
{
    CClockedSurfaceFromCurveOverTime surface(m_Source, m_Timers);
    CCountingListener changed(surface.GetValueChangedEvent());
    // The curve's y axis is the surface's z axis, so its default becomes the constant shown before
    // the first sample, while the curve's x name moves to the surface's y axis.
    m_Source.GetCurveInfo().GetYParamInfo().SetDefaultValue(4.0);
    m_Source.GetCurveInfo().GetXParamInfo().SetName("hz");
    EXPECT_EQ(4.0, surface.GetValue().GetValue(-1.0, 0.0));
    EXPECT_STREQ("hz", surface.GetInfo().GetYInfo().GetName());
    EXPECT_EQ(4.0, surface.GetInfo().GetZInfo().GetDefaultValue());
    EXPECT_EQ(0, changed.Count());
}

TEST_F(CCaptureSurfaceFromCurveOverTimeTest, Destruction_LeavesNoTimerAndNoListener)
{
    {
        CClockedSurfaceFromCurveOverTime surface(m_Source, m_Timers);
        surface.SetRefreshTime(0);
        // A refresh time of 0 is raised to 10 ms, so 10000 / 10 = 1000 curves need a ring of 1024.
        EXPECT_EQ(10, m_Timers.PeriodOf(m_Timers.Single()));
        EXPECT_EQ(1024, surface.GetHistory().GetSlotsCount());
    }
    EXPECT_EQ(0u, m_Timers.Count());
    EXPECT_FALSE(HasListeners(m_Source.GetInfo().GetEventProvider()));
}
