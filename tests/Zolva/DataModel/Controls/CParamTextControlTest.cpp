/*
 * Exercises CParamTextControl, a control that shows a parameter as text and takes typed text back.
 * Typed text is parsed, limited to the parameter's range and set on the parameter, after which the
 * control shows the text that the converter writes for the resulting value. The other half
 * concerns gestures: the control passes begin and end on to the parameter, but may end only a
 * gesture that it began itself. That rule is tried with nested calls, with destruction and with a
 * reconnection in mid-gesture.
 */
#include "Zolva/DataModel/Controls/CParamTextControl.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Controls/ControlsTestSupport.h"
#include "Zolva/DataModel/Controls/ParamTextTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zolva::DataModel::Controls;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::ICaptureParam;
using ZolvaTest::CEventLog;
using ZolvaTest::ConfigureParam;
using ZolvaTest::CWaveNames;
using ZolvaTest::kInteger;
using ZolvaTest::kReal;

namespace {

// Types the text into the control: the parameter takes the value and the control then shows its own text of it.
void ExpectTyped(CParamTextControl& control, const CCaptureParam& param, const char* typed, double value,
                 const char* shown)
{
    control.SetValue(typed);
    EXPECT_EQ(value, param.GetValue());
    EXPECT_STREQ(shown, control.GetValue());
}

} // namespace

TEST(CParamTextControl, SetValue_ParsesLimitsAndSetsTheParameter)
{
    // The range is 0..100 and the start value 10, so 150 is limited to 100 and -20 to 0.
    // Unreadable, empty or null text leaves the 10 alone: listeners see the text as typed and then
    // the restored "10.00 %".
    struct SCase
    {
        const char* text;
        double expected;
        // The texts seen by the text-changed listeners, in order.
        std::vector<std::string> seen;
    } cases[] = {
        {"150", 100, {"100.00 %", "100.00 %"}},
        {"-20", 0, {"0.00 %", "0.00 %"}},
        {"42.5", 42.5, {"42.50 %", "42.50 %"}},
        {"abc", 10, {"abc", "10.00 %"}},
        {"", 10, {"", "10.00 %"}},
        {nullptr, 10, {"", "10.00 %"}},
        // Text naming the current value still ends as the converter writes it, and the shown text changes twice.
        {"10", 10, {"10", "10.00 %"}},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.text ? c.text : "null");
        CCaptureParam param;
        ConfigureParam(param, kReal, 0, 100, 10);
        param.GetParamInfo().SetUnit("%");
        CParamTextControl control(param);
        EXPECT_EQ(&param, &static_cast<ICaptureParam&>(control.GetControlledParam()));
        std::vector<std::string> seen;
        CEventLog log;
        // The callback reads the text while the event is being sent, so the list holds what a
        // listener could see at that moment and not just the final text.
        log.Watch(control.GetValueChangedEvent(), "text", [&] { seen.push_back(control.GetValue()); });
        control.SetValue(c.text);
        EXPECT_EQ(c.expected, param.GetValue());
        EXPECT_EQ(c.seen, seen);
    }
}

TEST(CParamTextControl, SetValue_ReadsTheDescriptorsOwnWordsFirst)
{
    // "Square" is a name the descriptor knows and gives 2. "1" is no name, so it is read as a
    // number and comes back as "Saw". The space at the end stands before the unit, and no unit is
    // set here.
    CCaptureParam param;
    ConfigureParam(param, kInteger, 0, 2, 0);
    param.GetParamInfo().SetValueToText(new CWaveNames(), true);
    CParamTextControl control(param);
    ExpectTyped(control, param, "Square", 2.0, "Square ");
    ExpectTyped(control, param, "1", 1.0, "Saw ");
}

TEST(CParamTextControl, SetValue_AcceptsItsOwnShownText)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 100, 25);
    CParamTextControl control(param);
    // The input is the pointer that GetValue returned. If it leads into the control's own text,
    // SetValue must finish reading it before replacing that text.
    ExpectTyped(control, param, control.GetValue(), 25.0, "25.00 ");
}

TEST(CParamTextControl, Gestures_GoStraightToTheParameter)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 1, 0);
    CParamTextControl control(param);
    CEventLog log;
    log.Watch(control.GetBeginCaptureEvent(), "begin");
    log.Watch(control.GetEndCaptureEvent(), "end");
    control.BeginCapture();
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_TRUE(control.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(param.IsCaptured());
    EXPECT_EQ("begin end ", log.Take());

    // A gesture that someone else began outlives the control's own begin and end.
    param.BeginCapture();
    control.BeginCapture();
    control.SetValue("0.5");
    control.EndCapture();
    EXPECT_TRUE(param.IsCaptured());
    EXPECT_DOUBLE_EQ(0.5, param.GetValue());
    param.EndCapture();
    // There is one begin and one end although two parties asked for each: the events follow the
    // parameter's gesture, which the control's nested calls neither restart nor stop.
    EXPECT_EQ("begin end ", log.Take());
    // Ending without having begun touches nothing.
    param.BeginCapture();
    control.EndCapture();
    EXPECT_TRUE(param.IsCaptured());
    param.EndCapture();
}

TEST(CParamTextControl, DestroyedDuringItsGesture_EndsTheGesture)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 1, 0);
    {
        CParamTextControl control(param);
        control.BeginCapture();
    }
    // The control went out of scope without EndCapture, so its destructor had to end the gesture;
    // otherwise the parameter would stay captured for good.
    EXPECT_FALSE(param.IsCaptured());

    // A gesture begun elsewhere, or one that already ended, is not the control's to end.
    {
        CParamTextControl control(param);
        param.BeginCapture();
        control.BeginCapture();
    }
    EXPECT_TRUE(param.IsCaptured());
    param.EndCapture();
    {
        // The control's claim must lapse when its gesture is ended on the parameter. If it still
        // counted itself as the owner, its destructor would end the later gesture too.
        CParamTextControl control(param);
        control.BeginCapture();
        param.EndCapture();
        param.BeginCapture(); // someone else's gesture
    }
    EXPECT_TRUE(param.IsCaptured());
    param.EndCapture();
}

TEST(CParamTextControl, ConnectDuringItsGesture_EndsItOnTheOldParameter)
{
    // The parameters start at the different values 1 and 2, so the text and the values below tell
    // which one the control is connected to.
    ZolvaTest::SFirstAndSecondParam params(10, 1, 10, 2);
    CParamTextControl control(params.first);
    ZolvaTest::ExpectConnectEndsTheGestureOnTheOldParameter(control, params);
    EXPECT_STREQ("2.00 ", control.GetValue());
    control.SetValue("7");
    EXPECT_EQ(7.0, params.second.GetValue());
    EXPECT_EQ(1.0, params.first.GetValue());
}
