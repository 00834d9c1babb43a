/*
 * Checks a control that moves a parameter by normalized position, with gestures, a fine mode and
 * an enabled flag. A position is clamped, mapped through zoom and position count, and written to
 * the parameter. Three capture states must be told apart: the control's own, the parameter's, and
 * the mirror returned by GetParamCapture, which follows the parameter. A full gesture marks the
 * control first and the parameter after it, and has to be closed on the same parameter even if the
 * control is reconnected or destroyed in between.
 */
#include "Zolva/DataModel/Controls/CParamControl.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Controls/ControlsTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Zolva::DataModel::Controls;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::ICaptureParam;
using ZolvaTest::CEventLog;
using ZolvaTest::ConfigureParam;
using ZolvaTest::kInteger;
using ZolvaTest::kReal;

namespace {

// A real parameter 0..10 at 4 with default 2, and a control over it.
struct SControlled
{
    // Init configures the parameter before the control's constructor receives it, so the control
    // starts from the finished range and value.
    SControlled() : control(Init(param)) {}

    static CCaptureParam& Init(CCaptureParam& param)
    {
        ConfigureParam(param, kReal, 0, 10, 4);
        param.GetParamInfo().SetDefaultValue(2);
        return param;
    }

    // Must stay declared before the control: members are built in this order and destroyed in
    // reverse, so the parameter exists for the control's whole life.
    CCaptureParam param;
    CParamControl control;
};

} // namespace

TEST(CParamControl, NewControl_IsEnabledWithTheDocumentedRatios)
{
    SControlled s;
    EXPECT_TRUE(s.control.IsEnabled());
    EXPECT_FALSE(s.control.IsFineMode());
    EXPECT_EQ(10, s.control.GetFineRatio());
    EXPECT_EQ(5.0, s.control.GetCoarseRatio());
    EXPECT_FALSE(s.control.IsCaptured());
    // The cast brings both addresses to the same interface type, so the comparison is about the
    // object itself.
    EXPECT_EQ(&s.param, &static_cast<ICaptureParam&>(s.control.GetControlledParam()));
    EXPECT_DOUBLE_EQ(0.4, s.control.GetPosition());
}

TEST(CParamControl, SetNormalizedValue_ClampsThePositionAndGoesThroughTheConfiguration)
{
    SControlled s;
    struct SCase
    {
        double zoom;
        double position;
        // Position 2 at zoom 2 gives 5, not 10: the position is clamped to 1 before it is mapped,
        // so a value outside the visible part cannot be reached. At zoom 1 the same position gives
        // the full 10.
        double expected;
    } cases[] = {
        {1, 0.25, 2.5}, {1, -0.5, 0}, {1, 2, 10}, {2, 1, 5}, {2, 2, 5}, {2, 0.5, 2.5},
    };
    for (const SCase& c : cases)
    {
        s.control.SetZoom(c.zoom);
        s.control.SetNormalizedValue(c.position);
        EXPECT_DOUBLE_EQ(c.expected, s.param.GetValue()) << "zoom " << c.zoom << " position " << c.position;
    }
    s.control.SetZoom(1);
    s.control.SetNormalizedValue(0.7);
    // NaN compares false with both bounds, so clamping by comparison need not catch it. The 7 set
    // just before has to survive.
    s.control.SetNormalizedValue(std::numeric_limits<double>::quiet_NaN());
    EXPECT_DOUBLE_EQ(7.0, s.param.GetValue());

    s.control.ResetToDefault();
    EXPECT_DOUBLE_EQ(2.0, s.param.GetValue());
    // The default 2 on 0..10 is position 0.2, which holds because the zoom was put back to 1
    // above.
    EXPECT_DOUBLE_EQ(0.2, s.control.GetPosition());
}

TEST(CParamControl, DisabledControl_IgnoresValuesButStillBracketsGestures)
{
    SControlled s;
    CEventLog log;
    log.Watch(s.control.GetEnabledChangedEvent(), "enable");
    log.Watch(s.param.GetBeginCaptureEvent(), "param-begin");
    log.Watch(s.param.GetEndCaptureEvent(), "param-end");
    s.control.SetEnabled(false);
    // The repeated call changes nothing, so only one event is expected.
    s.control.SetEnabled(false);
    EXPECT_EQ("enable ", log.Take());
    EXPECT_FALSE(s.control.IsEnabled());

    // The bracket still reaches the parameter, so its listeners see a balanced begin and end. The
    // value stays at 4: neither the maximum 10 nor the default 2 gets through.
    s.control.BeginCapture();
    s.control.SetNormalizedValue(1);
    s.control.ResetToDefault();
    s.control.EndCapture();
    EXPECT_DOUBLE_EQ(4.0, s.param.GetValue());
    EXPECT_EQ("param-begin param-end ", log.Take());

    s.control.SetEnabled(true);
    s.control.SetNormalizedValue(1);
    EXPECT_DOUBLE_EQ(10.0, s.param.GetValue());
}

TEST(CParamControl, Gesture_MarksTheControlThenTheParameter)
{
    SControlled s;
    CEventLog log;
    // The probe fixes the order from the inside: when the control announces its gesture, its own
    // flag is already set and the parameter is not yet captured.
    log.Watch(s.control.GetBeginCaptureEvent(), "own-begin",
              [&] { EXPECT_FALSE(s.param.IsCaptured()); EXPECT_TRUE(s.control.IsCaptured()); });
    log.Watch(s.control.GetEndCaptureEvent(), "own-end");
    log.Watch(s.param.GetBeginCaptureEvent(), "param-begin");
    log.Watch(s.param.GetEndCaptureEvent(), "param-end");
    log.Watch(s.control.GetParamCapture().GetBeginCaptureEvent(), "mirror-begin");
    log.Watch(s.control.GetParamCapture().GetEndCaptureEvent(), "mirror-end");

    s.control.BeginCapture();
    EXPECT_TRUE(s.control.IsCaptured());
    EXPECT_TRUE(s.control.GetParamCapture().IsCaptured());
    EXPECT_TRUE(s.param.IsCaptured());
    // The parameter's listeners run in registration order: the viewer's mirror registered first.
    EXPECT_EQ("own-begin mirror-begin param-begin ", log.Take());
    // A second begin within the gesture is ignored on all three levels, so one end is enough to
    // close it.
    s.control.BeginCapture();
    EXPECT_EQ("", log.Take());

    s.control.EndCapture();
    EXPECT_FALSE(s.control.IsCaptured());
    EXPECT_FALSE(s.control.GetParamCapture().IsCaptured());
    EXPECT_FALSE(s.param.IsCaptured());
    EXPECT_EQ("own-end mirror-end param-end ", log.Take());
    s.control.EndCapture();
    EXPECT_EQ("", log.Take());
}

TEST(CParamControl, OwnCapture_MarksTheControlAndLeavesTheParameterAlone)
{
    SControlled s;
    CEventLog log;
    log.Watch(s.control.GetBeginCaptureEvent(), "own-begin");
    log.Watch(s.control.GetEndCaptureEvent(), "own-end");
    log.Watch(s.param.GetBeginCaptureEvent(), "param-begin");
    log.Watch(s.param.GetEndCaptureEvent(), "param-end");

    EXPECT_FALSE(s.control.EndOwnCapture()) << "no gesture yet";
    // The result tells whether the call changed the state: true for the call that opens or closes
    // the gesture, false for a repeated begin or an end without a gesture.
    EXPECT_TRUE(s.control.BeginOwnCapture());
    EXPECT_TRUE(s.control.IsCaptured());
    EXPECT_FALSE(s.param.IsCaptured());
    EXPECT_FALSE(s.control.BeginOwnCapture()) << "once per gesture";
    EXPECT_EQ("own-begin ", log.Take());

    // A full gesture begun on the control's own capture does not reach the parameter either.
    s.control.BeginCapture();
    EXPECT_EQ("", log.Take());
    // The own capture is still open after the ignored BeginCapture, so this end succeeds, and it
    // closes the control's side alone.
    EXPECT_TRUE(s.control.EndOwnCapture());
    EXPECT_FALSE(s.control.IsCaptured());
    EXPECT_EQ("own-end ", log.Take());
}

TEST(CParamControl, OwnGesture_IsTheControlsOnly)
{
    SControlled s;
    s.param.BeginCapture(); // another controller, e.g. the host
    EXPECT_FALSE(s.control.IsCaptured());
    // The mirror reports a gesture whoever makes it, while the control's own flag stays false for
    // one it did not start.
    EXPECT_TRUE(s.control.GetParamCapture().IsCaptured());
    s.param.EndCapture();
}

TEST(CParamControl, ParamCaptureBracket_TouchesOnlyTheMirror)
{
    SControlled s;
    CEventLog log;
    log.Watch(s.control.GetParamCapture().GetBeginCaptureEvent(), "mirror-begin");
    log.Watch(s.control.GetParamCapture().GetEndCaptureEvent(), "mirror-end");
    log.Watch(s.param.GetBeginCaptureEvent(), "param-begin");
    log.Watch(s.param.GetEndCaptureEvent(), "param-end");
    log.Watch(s.control.GetBeginCaptureEvent(), "own-begin");

    // Sets the mirror directly. Neither the parameter nor the control's own capture may take part,
    // so their events stay out of the log.
    s.control.BeginParamCapture();
    EXPECT_TRUE(s.control.GetParamCapture().IsCaptured());
    EXPECT_FALSE(s.param.IsCaptured());
    s.control.EndParamCapture();
    EXPECT_FALSE(s.control.GetParamCapture().IsCaptured());
    EXPECT_EQ("mirror-begin mirror-end ", log.Take());
}

TEST(CParamControl, FineMode_MultipliesTheStepsAndRestoresThem)
{
    SControlled s;
    s.control.SetPositionsCount(11);
    CEventLog log;
    log.Watch(s.control.GetConfigChangedEvent(), "config");

    s.control.SetFineMode(true);
    EXPECT_TRUE(s.control.IsFineMode());
    // Fine mode multiplies steps, not positions: 11 positions are 10 steps, 10 times as many are
    // 100 steps, and those have 101 positions.
    EXPECT_EQ(101, s.control.GetPositionsCount());
    EXPECT_EQ("config ", log.Take());
    s.control.SetNormalizedValue(0.123);
    // With 100 steps on 0..10 the grid is 0.1 wide, so 1.23 snaps to 1.2. After the return to 10
    // steps below, the same position snaps to 1.
    EXPECT_DOUBLE_EQ(1.2, s.param.GetValue());

    s.control.SetFineMode(false);
    EXPECT_FALSE(s.control.IsFineMode());
    EXPECT_EQ(11, s.control.GetPositionsCount());
    EXPECT_EQ("", log.Take()); // restored without a configuration notification
    s.control.SetNormalizedValue(0.123);
    EXPECT_DOUBLE_EQ(1.0, s.param.GetValue());
}

TEST(CParamControl, FineMode_IsRefusedWhereTheDescriptorAllowsFewerPositions)
{
    CCaptureParam param;
    ConfigureParam(param, kInteger, 0, 4, 0);
    CParamControl control(param);
    ASSERT_EQ(5, control.GetPositionsCount());
    CEventLog log;
    log.Watch(control.GetConfigChangedEvent(), "config");
    // The refinement would need 4 * 10 + 1 = 41 positions, but the integers 0..4 offer 5. The
    // request is dropped as a whole: flag, count and event stay as they were.
    control.SetFineMode(true);
    EXPECT_FALSE(control.IsFineMode());
    EXPECT_EQ(5, control.GetPositionsCount());
    EXPECT_EQ("", log.Take());

    // An integer range wide enough for the refinement accepts it.
    ConfigureParam(param, kInteger, 0, 100, 0);
    control.SetPositionsCount(11);
    control.SetFineMode(true);
    EXPECT_TRUE(control.IsFineMode());
    // The integers 0..100 are exactly 101 values, so the refined count just fits.
    EXPECT_EQ(101, control.GetPositionsCount());
}

TEST(CParamControl, FineMode_OnAContinuousConfigurationOnlySetsTheFlag)
{
    SControlled s;
    // A count of -1 stands for a continuous range. It has no steps to multiply, so it must pass
    // through both switches unchanged.
    ASSERT_EQ(-1, s.control.GetPositionsCount());
    s.control.SetFineMode(true);
    EXPECT_TRUE(s.control.IsFineMode());
    EXPECT_EQ(-1, s.control.GetPositionsCount());
    s.control.SetFineMode(false);
    EXPECT_EQ(-1, s.control.GetPositionsCount());
}

TEST(CParamControl, FineMode_RefusesACountBeyondTheIntRange)
{
    SControlled s;
    // About 1.07 billion steps times 10 is far beyond the largest 32-bit int, 2147483647, so the
    // mode is refused and the count kept.
    s.control.SetPositionsCount(1 << 30);
    s.control.SetFineMode(true);
    EXPECT_FALSE(s.control.IsFineMode());
    EXPECT_EQ(1 << 30, s.control.GetPositionsCount());
}

TEST(CParamControl, SetFineRatio_LimitsAndRebuildsTheFineCount)
{
    SControlled s;
    // Ratios below 1 are raised to 1, so zero and negative values can never shrink the count.
    s.control.SetFineRatio(0);
    EXPECT_EQ(1, s.control.GetFineRatio());
    s.control.SetFineRatio(-4);
    EXPECT_EQ(1, s.control.GetFineRatio());

    s.control.SetFineRatio(10);
    s.control.SetPositionsCount(11);
    s.control.SetFineMode(true);
    ASSERT_EQ(101, s.control.GetPositionsCount());
    // The new count is rebuilt from the normal 11 positions, 10 * 5 + 1 = 51, and not from the 101
    // in force. The normal count also survives, as leaving fine mode shows.
    s.control.SetFineRatio(5);
    EXPECT_TRUE(s.control.IsFineMode());
    EXPECT_EQ(51, s.control.GetPositionsCount());
    s.control.SetFineMode(false);
    EXPECT_EQ(11, s.control.GetPositionsCount());
}

TEST(CParamControl, DestroyedDuringItsGesture_EndsTheGesture)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 1, 0);
    CEventLog log;
    log.Watch(param.GetEndCaptureEvent(), "param-end");
    {
        CParamControl control(param);
        // Left open on purpose: the destructor has to end the gesture, or the parameter would stay
        // captured with nobody left to close it.
        control.BeginCapture();
        ASSERT_TRUE(param.IsCaptured());
    }
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ("param-end ", log.Take());

    // A gesture the control did not make is left alone.
    param.BeginCapture();
    {
        // Connecting to a parameter that is already captured does not make the gesture the
        // control's own, so its destructor must not end it.
        CParamControl control(param);
    }
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_EQ("", log.Take());
    param.EndCapture();
}

TEST(CParamControl, ConnectDuringItsGesture_EndsItOnTheOldParameter)
{
    ZolvaTest::SFirstAndSecondParam params(1, 0, 100, 50);
    CParamControl control(params.first);
    ZolvaTest::ExpectConnectEndsTheGestureOnTheOldParameter(control, params);
    // The control now reads the second parameter, and the writes below must reach that one while
    // the first keeps its 0.
    EXPECT_DOUBLE_EQ(0.5, control.GetPosition());

    control.SetNormalizedValue(1);
    EXPECT_DOUBLE_EQ(100.0, params.second.GetValue());
    EXPECT_DOUBLE_EQ(0.0, params.first.GetValue());
    // A new gesture after the reconnection has to open on the second parameter, so the one that
    // was cut short leaves no stale state in the control.
    control.BeginCapture();
    EXPECT_TRUE(params.second.IsCaptured());
    control.EndCapture();
}
