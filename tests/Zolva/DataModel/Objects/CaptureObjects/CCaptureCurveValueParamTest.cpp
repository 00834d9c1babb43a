/*
 * Checks a parameter whose value is computed from two sources, a curve and a position: the curve
 * evaluated at the position's value. The parameter listens to both and passes on their changes and
 * capture gestures as its own, while its descriptor follows the curve's y axis. The fixture
 * connects real sources and logs the parameter's events; taking the log also empties it, so each
 * check sees just what happened since the last one.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurveValueParam.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;
using ZolvaTest::CLinearFunction;
using ZolvaTest::HasListeners;

namespace {

// A curve y = 2x whose value axis is "out" (range 0 to 1, default 0.5), a position at 3, and the value parameter
// over them with its events logged as "begin", "changed" and "end".
class CCaptureCurveValueParamTest : public ::testing::Test
{
protected:
    CCaptureCurveValueParamTest()
    {
        CParamInfo& y = m_Curve.GetCurveInfo().GetYParamInfo();
        y.SetName("out");
        y.SetMax(1.0);
        y.SetDefaultValue(0.5);
        m_Curve.SetValue(CLinearFunction(2.0));
        // The range has to be widened first: a new parameter's range is [0, 0], and 3 would be
        // clamped to 0.
        m_Position.GetParamInfo().SetMax(10.0);
        m_Position.SetValue(3.0);
        // Declared after the sources, the parameter is destroyed before them, while it can still
        // remove its listeners. The log starts watching after this set-up and so begins empty.
        m_Param.reset(new CCaptureCurveValueParam(&m_Curve, &m_Position));
        m_Log.Watch(m_Param->GetBeginCaptureEvent(), "begin");
        m_Log.Watch(m_Param->GetValueChangedEvent(), "changed");
        m_Log.Watch(m_Param->GetEndCaptureEvent(), "end");
    }

    bool SourcesHaveListeners()
    {
        return HasListeners(m_Curve.GetValueChangedEvent()) || HasListeners(m_Curve.GetBeginCaptureEvent()) ||
               HasListeners(m_Curve.GetEndCaptureEvent()) || HasListeners(m_Curve.GetInfo().GetEventProvider()) ||
               HasListeners(m_Position.GetValueChangedEvent()) || HasListeners(m_Position.GetBeginCaptureEvent()) ||
               HasListeners(m_Position.GetEndCaptureEvent());
    }

    CCaptureCurve m_Curve;
    CCaptureParam m_Position;
    std::unique_ptr<CCaptureCurveValueParam> m_Param;
    CEventLog m_Log;
};

} // namespace

// At 3 the curve gives 2 * 3 = 6, although the axis ends at 1. Later 2 * 0.25 = 0.5, and then -4 *
// 0.25 = -1, which is under the minimum of 0.
TEST_F(CCaptureCurveValueParamTest, GetValue_IsTheCurveAtThePositionUnclamped)
{
    EXPECT_EQ(6.0, m_Param->GetValue());
    EXPECT_STREQ("out", m_Param->GetInfo().GetName());
    EXPECT_EQ(1.0, m_Param->GetInfo().GetMax());

    m_Position.SetValue(0.25);
    EXPECT_EQ("changed ", m_Log.Take());
    EXPECT_EQ(0.5, m_Param->GetValue());
    m_Curve.SetValue(CLinearFunction(-4.0));
    EXPECT_EQ("changed ", m_Log.Take());
    EXPECT_EQ(-1.0, m_Param->GetValue());
}

TEST_F(CCaptureCurveValueParamTest, GetValue_WithoutCurveOrPositionIsTheDefault)
{
    CCaptureCurveValueParam alone(nullptr, &m_Position);
    EXPECT_EQ(0.0, alone.GetValue());
    EXPECT_EQ(2, alone.GetInfo().GetType());
    EXPECT_EQ(0.0, alone.GetInfo().GetMax());

    m_Param->ConnectPosition(nullptr);
    EXPECT_EQ(0.5, m_Param->GetValue());
    m_Param->ConnectPosition(&m_Position);
    EXPECT_EQ(6.0, m_Param->GetValue());
    // The default of 0.5 came from the curve's axis and stays after the curve is detached.
    // Connecting and detaching leave the log empty, even where the value moves from 6 to 0.5.
    m_Param->ConnectCurve(nullptr);
    EXPECT_EQ(0.5, m_Param->GetValue());
    EXPECT_EQ("", m_Log.Take());
}

TEST_F(CCaptureCurveValueParamTest, Descriptor_FollowsTheCurvesValueAxis)
{
    CEventLog infoLog;
    infoLog.Watch(m_Param->GetInfo().GetEventProvider(), "info");
    m_Curve.GetCurveInfo().GetYParamInfo().SetDefaultValue(0.75);
    EXPECT_EQ(0.75, m_Param->GetInfo().GetDefaultValue());
    EXPECT_EQ("info ", infoLog.Take());
    EXPECT_EQ("", m_Log.Take());
    // The x axis is not the parameter's.
    m_Curve.GetCurveInfo().GetXParamInfo().SetName("position");
    EXPECT_STREQ("out", m_Param->GetInfo().GetName());
}

// The two captures overlap as in a count: position begins 1, curve begins 2, curve ends 1,
// position ends 0. Just the first and last steps notify.
TEST_F(CCaptureCurveValueParamTest, Capture_OneGestureFromFirstBeginToLastEnd)
{
    m_Position.BeginCapture();
    EXPECT_EQ("begin ", m_Log.Take());
    m_Curve.BeginCapture();
    EXPECT_EQ("", m_Log.Take());
    m_Curve.EndCapture();
    EXPECT_EQ("", m_Log.Take());
    EXPECT_TRUE(m_Param->IsCaptured());
    m_Position.EndCapture();
    EXPECT_EQ("end ", m_Log.Take());
    EXPECT_FALSE(m_Param->IsCaptured());
}

TEST_F(CCaptureCurveValueParamTest, Capture_DetachingACapturedSourceEndsItsPart)
{
    m_Position.BeginCapture();
    m_Curve.BeginCapture();
    m_Log.Take();
    m_Param->ConnectCurve(nullptr);
    EXPECT_EQ("", m_Log.Take());
    // The position is the last captured source, so detaching it ends the gesture; detaching the
    // curve above left one capture open.
    m_Param->ConnectPosition(nullptr);
    EXPECT_EQ("end ", m_Log.Take());
    EXPECT_FALSE(m_Param->IsCaptured());
    // The detached sources' gestures no longer reach the parameter.
    m_Position.EndCapture();
    m_Curve.EndCapture();
    EXPECT_EQ("", m_Log.Take());
}

TEST_F(CCaptureCurveValueParamTest, DisconnectAndDestruction_LeaveNoListenerOnTheSources)
{
    m_Param->Disconnect();
    EXPECT_FALSE(SourcesHaveListeners());
    EXPECT_EQ(0.5, m_Param->GetValue());
    m_Position.SetValue(4.0);
    EXPECT_EQ("", m_Log.Take());

    m_Param->ConnectCurve(&m_Curve);
    m_Param->ConnectPosition(&m_Position);
    // 2 * 4 = 8: the position changed while detached, and its present value is read after
    // reconnecting.
    EXPECT_EQ(8.0, m_Param->GetValue());
    EXPECT_TRUE(SourcesHaveListeners());
    {
        CCaptureCurveValueParam second(&m_Curve, &m_Position);
    }
    // The second parameter took only its own registrations with it.
    m_Position.SetValue(1.0);
    EXPECT_EQ("changed ", m_Log.Take());
}
