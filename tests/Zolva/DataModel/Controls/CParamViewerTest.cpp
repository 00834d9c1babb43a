#include "Zolva/DataModel/Controls/CParamViewer.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva::DataModel::Controls;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::IConstCaptureParam;
using ZolvaTest::CEventLog;
using ZolvaTest::ConfigureParam;
using ZolvaTest::kInteger;
using ZolvaTest::kReal;

namespace {

// The viewer's position now, and the events the log took since it was last read.
void ExpectPosition(double position, CParamViewer& viewer, CEventLog& log, const char* events = "position ")
{
    EXPECT_DOUBLE_EQ(position, viewer.GetPosition());
    EXPECT_EQ(events, log.Take());
}

} // namespace

TEST(CParamViewer, Position_FollowsTheParameterAndNotifiesOnChangeOnly)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 10, 2.5);
    CParamViewer viewer(param);
    EXPECT_EQ(&param, &static_cast<IConstCaptureParam&>(viewer.GetParam()));
    EXPECT_EQ(&param.GetInfo(), viewer.GetParamInfo());
    EXPECT_DOUBLE_EQ(0.25, viewer.GetPosition());

    CEventLog log;
    log.Watch(viewer.GetPositionChangedEvent(), "position");
    param.SetValue(5);
    ExpectPosition(0.5, viewer, log);

    // Zoomed to the lower half: values above 5 all lie at the clipped position 1.
    viewer.SetZoom(2);
    EXPECT_EQ("position ", log.Take());
    EXPECT_DOUBLE_EQ(1.0, viewer.GetPosition());
    param.SetValue(7);
    param.SetValue(9);
    EXPECT_EQ("", log.Take());
    EXPECT_DOUBLE_EQ(1.0, viewer.GetPosition());
    param.SetValue(1);
    ExpectPosition(0.2, viewer, log);
}

TEST(CParamViewer, ConfigurationAndDescriptorChanges_RecomputeThePosition)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 10, 2);
    CParamViewer viewer(param);
    CEventLog log;
    log.Watch(viewer.GetPositionChangedEvent(), "position");

    viewer.SetReverse(true);
    ExpectPosition(0.8, viewer, log);
    viewer.SetPositionsCount(3);
    ExpectPosition(1.0, viewer, log);
    viewer.SetReverse(false);
    viewer.SetPositionsCount(-1);
    log.Take();

    param.GetParamInfo().SetMax(4);
    ExpectPosition(0.5, viewer, log);
}

// The parameter hears of the descriptor change before the viewer's configuration does, and re-clamps its value:
// the viewer must not compute a position from its old range in between. The scales that read the configuration's
// copy of the range (logarithmic, or linear without the parameter's own mapper) would show the stale position.
TEST(CParamViewer, RangeChangeThatMovesTheValue_NotifiesOnceFromTheNewRange)
{
    struct Case
    {
        const char* name;
        double min, max, value, newMax;
        bool log;
    };
    const Case cases[] = {
        {"linear without the parameter's mapper", 0, 10, 8, 4, false},
        {"logarithmic", 1, 100, 50, 10, true},
    };
    for (const Case& c : cases)
    {
        CCaptureParam param;
        ConfigureParam(param, kReal, c.min, c.max, c.value);
        CParamViewer viewer(param);
        viewer.SetLogScale(c.log);
        viewer.SetUseParameterCurve(false);
        std::vector<double> seen;
        CEventLog log;
        log.Watch(viewer.GetPositionChangedEvent(), "position", [&] { seen.push_back(viewer.GetPosition()); });

        param.GetParamInfo().SetMax(c.newMax);
        EXPECT_DOUBLE_EQ(c.newMax, param.GetValue()) << c.name;
        EXPECT_EQ("position ", log.Take()) << c.name;
        ASSERT_EQ(1u, seen.size()) << c.name;
        EXPECT_DOUBLE_EQ(1.0, seen[0]) << c.name;
    }
}

TEST(CParamViewer, ParamCapture_MirrorsTheParametersGestures)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 1, 0);
    CParamViewer viewer(param);
    CEventLog log;
    log.Watch(viewer.GetParamCapture().GetBeginCaptureEvent(), "mirror-begin");
    log.Watch(viewer.GetParamCapture().GetEndCaptureEvent(), "mirror-end");
    log.Watch(viewer.GetBeginCaptureEvent(), "own-begin");
    log.Watch(viewer.GetEndCaptureEvent(), "own-end");

    param.BeginCapture();
    EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());
    EXPECT_FALSE(viewer.IsCaptured()); // a plain viewer makes no gesture of its own
    param.EndCapture();
    EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());
    EXPECT_EQ("mirror-begin mirror-end ", log.Take());
}

TEST(CParamViewer, ConnectingDuringAGesture_LeavesTheMirrorAsItWas)
{
    ZolvaTest::SFirstAndSecondParam params(1, 0, 1, 0);
    params.second.BeginCapture();
    CParamViewer viewer(params.second);
    EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());
    params.second.EndCapture();
    params.second.BeginCapture();
    EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());

    // Moving away during the gesture: the mirror stays captured until some parameter ends a gesture.
    viewer.Connect(params.first);
    EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());
    params.second.EndCapture();
    EXPECT_TRUE(viewer.GetParamCapture().IsCaptured());
    params.first.BeginCapture();
    params.first.EndCapture();
    EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());
}

TEST(CParamViewer, Connect_MovesListenersAndFollowsTheNewDescriptor)
{
    CCaptureParam first;
    CCaptureParam second;
    ConfigureParam(first, kReal, 0, 10, 5);
    ConfigureParam(second, kInteger, 0, 4, 1);
    CParamViewer viewer(first);
    CEventLog log;
    log.Watch(viewer.GetPositionChangedEvent(), "position");
    log.Watch(viewer.GetParamInfoChangedEvent(), "info");

    viewer.Connect(second);
    EXPECT_EQ(&second.GetInfo(), viewer.GetParamInfo());
    EXPECT_EQ(5, viewer.GetPositionsCount());
    ExpectPosition(0.25, viewer, log, "position info ");

    first.SetValue(9);
    first.GetParamInfo().SetMax(20);
    first.BeginCapture();
    EXPECT_EQ("", log.Take());
    EXPECT_FALSE(viewer.GetParamCapture().IsCaptured());
    first.EndCapture();

    second.SetValue(3);
    ExpectPosition(0.75, viewer, log);
}

TEST(CParamViewer, Destruction_LeavesNoListenerBehind)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 10, 5);
    {
        std::unique_ptr<CParamViewer> viewer(new CParamViewer(param));
        param.SetValue(6);
        EXPECT_DOUBLE_EQ(0.6, viewer->GetPosition());
    }
    // Under the address sanitizer a listener left registered would be a use after free here.
    param.SetValue(7);
    param.BeginCapture();
    param.EndCapture();
    param.GetParamInfo().SetName("gone");
}
