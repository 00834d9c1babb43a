/*
 * Checks a parameter whose value is that of a surface at the point given by two other parameters.
 * The fixture connects all three sources and logs the events passed on. A change of any source
 * comes out as one change, and overlapping captures are merged into one. Take returns the log and
 * empties it, so each check sees only the events since the previous one.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceValueParam.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;
using ZolvaTest::CLinearSurface;
using ZolvaTest::HasListeners;

namespace {

// A surface z = 2x + 3y whose value axis is "level" (default 0.5), x at 1 and y at 2, and the value parameter
// over them with its events logged as "begin", "changed" and "end".
class CCaptureSurfaceValueParamTest : public ::testing::Test
{
protected:
    CCaptureSurfaceValueParamTest()
    {
        CParamInfo& z = m_Surface.GetSurfaceInfo().GetZParamInfo();
        z.SetName("level");
        z.SetMax(1.0);
        z.SetDefaultValue(0.5);
        m_Surface.SetValue(CLinearSurface(2.0, 3.0));
        m_X.GetParamInfo().SetMax(10.0);
        m_X.SetValue(1.0);
        m_Y.GetParamInfo().SetMax(10.0);
        m_Y.SetValue(2.0);
        m_Param.reset(new CCaptureSurfaceValueParam(&m_Surface, &m_X, &m_Y));
        // The log is attached after the sources have their values, so it starts empty.
        m_Log.Watch(m_Param->GetBeginCaptureEvent(), "begin");
        m_Log.Watch(m_Param->GetValueChangedEvent(), "changed");
        m_Log.Watch(m_Param->GetEndCaptureEvent(), "end");
    }

    // Members are destroyed in reverse order: the log first, then the parameter, and the three
    // sources it is connected to last.
    CCaptureSurface m_Surface;
    CCaptureParam m_X;
    CCaptureParam m_Y;
    std::unique_ptr<CCaptureSurfaceValueParam> m_Param;
    CEventLog m_Log;
};

} // namespace

TEST_F(CCaptureSurfaceValueParamTest, GetValue_IsTheSurfaceAtThePoint)
{
    // 2 * 1 + 3 * 2 = 8. The surface's maximum of 1 does not clamp the result.
    EXPECT_EQ(8.0, m_Param->GetValue());
    EXPECT_STREQ("level", m_Param->GetInfo().GetName());
    EXPECT_EQ(0.5, m_Param->GetInfo().GetDefaultValue());

    m_X.SetValue(2.0);
    EXPECT_EQ("changed ", m_Log.Take());
    m_Y.SetValue(0.0);
    EXPECT_EQ("changed ", m_Log.Take());
    m_Surface.SetValue(CLinearSurface(1.0, 1.0, 1.0));
    EXPECT_EQ("changed ", m_Log.Take());
    // With x = 2 and y = 0 the new surface gives 2 + 0 + 1 = 3.
    EXPECT_EQ(3.0, m_Param->GetValue());
}

TEST_F(CCaptureSurfaceValueParamTest, GetValue_WithASourceMissingIsTheDefault)
{
    // Null detaches a source. One missing source is enough for the default of the value axis, and
    // reconnecting it brings back 8.
    m_Param->ConnectY(nullptr);
    EXPECT_EQ(0.5, m_Param->GetValue());
    m_Param->ConnectY(&m_Y);
    m_Param->ConnectX(nullptr);
    EXPECT_EQ(0.5, m_Param->GetValue());
    m_Param->ConnectX(&m_X);
    EXPECT_EQ(8.0, m_Param->GetValue());
    m_Param->ConnectSurface(nullptr);
    EXPECT_EQ(0.5, m_Param->GetValue());

    // No surface has ever supplied a default here, so the value is 0.
    CCaptureSurfaceValueParam empty(nullptr, nullptr, nullptr);
    EXPECT_EQ(0.0, empty.GetValue());
}

TEST_F(CCaptureSurfaceValueParamTest, SameParameterForXAndY_DetachingOneKeepsTheOther)
{
    CCaptureSurfaceValueParam diagonal(&m_Surface, &m_X, &m_X);
    // Both coordinates are 1: 2 * 1 + 3 * 1 = 5.
    EXPECT_EQ(5.0, diagonal.GetValue());
    CEventLog log;
    log.Watch(diagonal.GetValueChangedEvent(), "changed");
    log.Watch(diagonal.GetBeginCaptureEvent(), "begin");
    log.Watch(diagonal.GetEndCaptureEvent(), "end");

    // Moving x to m_Y must leave m_X attached as y. With both at 2 the value is 2 * 2 + 3 * 2 =
    // 10, and m_X still reports its change.
    diagonal.ConnectX(&m_Y);
    m_X.SetValue(2.0);
    EXPECT_EQ("changed ", log.Take());
    EXPECT_EQ(10.0, diagonal.GetValue());

    diagonal.ConnectX(&m_X);
    // m_X fills both roles again, yet its capture is reported once.
    m_X.BeginCapture();
    EXPECT_EQ("begin ", log.Take());
    m_X.EndCapture();
    EXPECT_EQ("end ", log.Take());
}

TEST_F(CCaptureSurfaceValueParamTest, Capture_OneGestureOverThreeSources)
{
    m_Surface.BeginCapture();
    m_X.BeginCapture();
    m_Y.BeginCapture();
    EXPECT_EQ("begin ", m_Log.Take());
    // Two of the three captures end here, but m_X still holds the gesture open.
    m_Surface.EndCapture();
    m_Y.EndCapture();
    EXPECT_EQ("", m_Log.Take());
    // Detaching the last captured source ends the gesture.
    m_Param->ConnectX(nullptr);
    EXPECT_EQ("end ", m_Log.Take());
    EXPECT_FALSE(m_Param->IsCaptured());
}

TEST_F(CCaptureSurfaceValueParamTest, Disconnect_LeavesNoListenerOnTheSources)
{
    m_Surface.GetSurfaceInfo().GetZParamInfo().SetDefaultValue(0.25);
    EXPECT_EQ(0.25, m_Param->GetInfo().GetDefaultValue());
    m_Param->Disconnect();
    EXPECT_FALSE(HasListeners(m_Surface.GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(m_Surface.GetInfo().GetEventProvider()));
    EXPECT_FALSE(HasListeners(m_Surface.GetBeginCaptureEvent()));
    EXPECT_FALSE(HasListeners(m_X.GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(m_Y.GetEndCaptureEvent()));
    // The last default followed from the surface stays after the disconnect, and neither that
    // change nor the disconnect raised a logged event.
    EXPECT_EQ(0.25, m_Param->GetValue());
    EXPECT_EQ("", m_Log.Take());
}
