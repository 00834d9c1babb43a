/*
 * Exercises CParamTextViewer, which shows a parameter as text and only listens to it. The viewer
 * follows three sources: the value, the descriptor and the begin and end of gestures. It sends its
 * own text event only when the resulting text differs, and its state is already up to date when a
 * listener is called. Connect moves the viewer to another parameter and takes over that
 * parameter's text and gesture state. Most tests collect event names in a log, whose Take returns
 * them in order and empties it.
 */
#include "Zolva/DataModel/Controls/CParamTextViewer.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Controls/ControlsTestSupport.h"
#include "Zolva/DataModel/Controls/ParamTextTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel::Controls;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CParamDataToText;
using Zolva::DataModel::Objects::IConstCaptureParam;
using ZolvaTest::CEventLog;
using ZolvaTest::ConfigureParam;
using ZolvaTest::CWaveNames;
using ZolvaTest::kBoolean;
using ZolvaTest::kInteger;
using ZolvaTest::kReal;
using ZolvaTest::kTrigger;

namespace {

// Shows the converter's number format, which only construction chooses.
class CInspectedTextViewer : public CParamTextViewer
{
public:
    using CParamTextViewer::CParamTextViewer;
    const char* NumberFormat() const { return GetConverter().GetNumberFormat(); }
};

} // namespace

TEST(CParamTextViewer, Text_IsTheValueInTheDescriptorsWordsWithTheUnit)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 1000, 440);
    param.GetParamInfo().SetUnit("Hz");
    CParamTextViewer viewer(param);
    EXPECT_EQ(&param, &static_cast<IConstCaptureParam&>(viewer.GetParam()));
    EXPECT_STREQ("440.00 Hz", viewer.GetValue());

    CEventLog log;
    // The check runs inside the event, so it fails if the viewer notifies before it has stored the
    // new text.
    log.Watch(viewer.GetValueChangedEvent(), "text", [&] { EXPECT_STREQ("12.50 Hz", viewer.GetValue()); });
    param.SetValue(12.5);
    EXPECT_EQ("text ", log.Take());
}

TEST(CParamTextViewer, EnumerationParameter_ShowsTheItemName)
{
    CCaptureParam param;
    // Value 1 shows as its item name in place of a number, and the unit still follows it: "Saw"
    // and "wave" give "Saw wave".
    ConfigureParam(param, kInteger, 0, 2, 1);
    param.GetParamInfo().SetValueToText(new CWaveNames(), true);
    param.GetParamInfo().SetUnit("wave");
    CParamTextViewer viewer(param);
    EXPECT_STREQ("Saw wave", viewer.GetValue());
    param.SetValue(2);
    EXPECT_STREQ("Square wave", viewer.GetValue());
}

TEST(CParamTextViewer, DescriptorChange_UpdatesTheTextWithoutAValueChange)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 10, 2);
    param.GetParamInfo().SetUnit("dB");
    CParamTextViewer viewer(param);
    CEventLog log;
    log.Watch(viewer.GetValueChangedEvent(), "text");
    // The value stays 2, so only the descriptor's own notification can bring about the new text.
    param.GetParamInfo().SetUnit("ms");
    EXPECT_STREQ("2.00 ms", viewer.GetValue());
    EXPECT_EQ("text ", log.Take());
    // A comment is not part of the text. The descriptor changes, but the text built from it is the
    // same, so no event may follow.
    param.GetParamInfo().SetComment("no visible change");
    EXPECT_EQ("", log.Take());
}

TEST(CParamTextViewer, ChangeBelowTheShownPrecision_NotifiesNothing)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 10, 2.5);
    CParamTextViewer viewer(param);
    // A copy is needed: a kept pointer might show the later text as well, and the comparison would
    // then prove nothing.
    const std::string before = viewer.GetValue();
    CEventLog log;
    log.Watch(viewer.GetValueChangedEvent(), "text");
    // With two decimals both 2.5 and 2.501 read "2.50". Changes are judged by the text and not by
    // the number.
    param.SetValue(2.501);
    EXPECT_EQ(before, viewer.GetValue());
    EXPECT_EQ("", log.Take());
}

TEST(CParamTextViewer, Gestures_FollowTheParameter)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 1, 0);
    CParamTextViewer viewer(param);
    CEventLog log;
    // The flag must change before the event goes out: a listener finds it set at the begin and
    // already cleared at the end.
    log.Watch(viewer.GetBeginCaptureEvent(), "begin", [&] { EXPECT_TRUE(viewer.IsCaptured()); });
    log.Watch(viewer.GetEndCaptureEvent(), "end", [&] { EXPECT_FALSE(viewer.IsCaptured()); });
    EXPECT_FALSE(viewer.IsCaptured());
    param.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    param.EndCapture();
    EXPECT_EQ("begin end ", log.Take());
}

TEST(CParamTextViewer, IsCaptured_IsTheGestureOfTheConnectedParameter_TakenAtConnectWithoutEvents)
{
    CCaptureParam captured, free;
    ConfigureParam(captured, kReal, 0, 1, 0);
    ConfigureParam(free, kReal, 0, 1, 0);
    // The gesture begins before the viewer exists, so no begin event can reach it; the viewer has
    // to ask the parameter for its state when it connects.
    captured.BeginCapture();
    CParamTextViewer viewer(captured);
    CEventLog log;
    log.Watch(viewer.GetBeginCaptureEvent(), "begin");
    log.Watch(viewer.GetEndCaptureEvent(), "end");
    EXPECT_TRUE(viewer.IsCaptured());

    viewer.Connect(free);
    EXPECT_FALSE(viewer.IsCaptured());
    // Connecting to a parameter in mid-gesture sets the flag silently, so the end below is logged
    // without a begin before it. Listeners cannot count on pairs across a Connect.
    viewer.Connect(captured);
    EXPECT_TRUE(viewer.IsCaptured());
    EXPECT_EQ("", log.Take());
    captured.EndCapture();
    EXPECT_FALSE(viewer.IsCaptured());
    EXPECT_EQ("end ", log.Take());
}

TEST(CParamTextViewer, NumberFormat_IsChosenOnceFromTheFirstParameter)
{
    struct SCase
    {
        // The format depends on the type alone: boolean, integer and trigger get no decimals. Type
        // 9 is none of the named types and is treated like a real.
        int type;
        const char* format;
    } cases[] = {{kBoolean, "%.0f"}, {kInteger, "%.0f"}, {kTrigger, "%.0f"}, {kReal, "%.1f"}, {9, "%.1f"}};
    for (const SCase& c : cases)
    {
        CCaptureParam param;
        ConfigureParam(param, c.type, 0, 1, 0);
        CInspectedTextViewer viewer(param);
        EXPECT_STREQ(c.format, viewer.NumberFormat()) << c.type;
    }

    CCaptureParam integer;
    CCaptureParam real;
    ConfigureParam(integer, kInteger, 0, 10, 3);
    ConfigureParam(real, kReal, 0, 10, 3);
    CInspectedTextViewer viewer(integer);
    // Connect keeps the converter made for the first parameter, so the format stays "%.0f". The
    // text still reads "3.00 ", so this format is not what writes the shown value.
    viewer.Connect(real);
    EXPECT_STREQ("%.0f", viewer.NumberFormat());
    EXPECT_STREQ("3.00 ", viewer.GetValue());
}

TEST(CParamTextViewer, Connect_MovesEveryListener)
{
    ZolvaTest::SFirstAndSecondParam params(10, 1, 10, 2);
    params.second.GetParamInfo().SetUnit("s");
    CParamTextViewer viewer(params.first);
    CEventLog log;
    log.Watch(viewer.GetValueChangedEvent(), "text");
    log.Watch(viewer.GetBeginCaptureEvent(), "begin");

    viewer.Connect(params.second);
    EXPECT_STREQ("2.00 s", viewer.GetValue());
    EXPECT_EQ("text ", log.Take());

    // One change for each source that the viewer followed on the old parameter. A listener left
    // behind would add to the log or set the captured flag.
    params.first.SetValue(5);
    params.first.GetParamInfo().SetUnit("x");
    params.first.BeginCapture();
    EXPECT_EQ("", log.Take());
    EXPECT_FALSE(viewer.IsCaptured());
    params.first.EndCapture();

    params.second.BeginCapture();
    EXPECT_TRUE(viewer.IsCaptured());
    EXPECT_EQ("begin ", log.Take());
    params.second.EndCapture();
}

TEST(CParamTextViewer, Destruction_LeavesNoListenerBehind)
{
    CCaptureParam param;
    ConfigureParam(param, kReal, 0, 10, 5);
    {
        CParamTextViewer viewer(param);
    }
    // Under the address sanitizer a listener left registered would be a use after free here.
    param.SetValue(7);
    // Together with the value change above and the unit change below, these calls fire the
    // notifications a viewer listens to, so a forgotten listener of any of these kinds would be
    // called.
    param.BeginCapture();
    param.EndCapture();
    param.GetParamInfo().SetUnit("gone");
}
