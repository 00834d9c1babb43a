// The viewer-configuration attributes and the published properties of viewer configurations, viewers and
// controls.

#include "Zolva/DataModel/Controls/CParamControl.h"
#include "Zolva/DataModel/Controls/CParamViewer.h"
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/ResponseCurves.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/SkinEngine/GUI/Handler/ElementPropertiesTestSupport.h"

#include <gtest/gtest.h>

#include <climits>

using namespace SkinUITest;
using Zolva::DataModel::Controls::CParamControl;
using Zolva::DataModel::Controls::CParamViewer;
using Zolva::DataModel::Controls::CParamViewerConfig;
using Zolva::DataModel::Objects::CCaptureParam;
using Zolva::DataModel::Objects::CParamInfo;
using ZolvaTest::CEventLog;

namespace {

// An integer descriptor 0..20 and a configuration over it; a real parameter 0..10 at 4 for viewers and controls.
class ViewerConfigProperties : public ElementPropertiesFixture
{
protected:
    // Members initialise in declaration order, so m_Info has to stay declared above m_Config,
    // which is built over it.
    ViewerConfigProperties()
        : m_Info(Keep(new CParamInfo(1, 0, 20, 0))), m_Config(Keep(new CParamViewerConfig(m_Info))),
          m_Param(Keep(new CCaptureParam))
    {
        // With the range 0..10, the value 4 lies at 0.4 of the way, which is the default the
        // control's value property is later expected to report.
        m_Param.GetParamInfo().SetMax(10);
        m_Param.SetValue(4);
    }

    // Runs the configuration step on m_Config and hands back its result. One call carries the
    // whole attribute set: a setting left out goes back to its default rather than keeping what an
    // earlier call gave it, except for the count.
    bool Parse(std::initializer_list<std::pair<const char*, const char*>> values, const char* prefix = nullptr)
    {
        return m_Handler.GetElementProperties().ParseParamViewerConfig(m_Config, Attributes(values), prefix);
    }

    CParamInfo& m_Info;
    CParamViewerConfig& m_Config;
    CCaptureParam& m_Param;
};

} // namespace

TEST_F(ViewerConfigProperties, TheAttributesAreAppliedAndAbsentOnesReset)
{
    // Each value here differs from the default checked further down, so the second parse can be
    // seen to reset it.
    ASSERT_TRUE(Parse({{"positions_count", "5"},
                       {"response_curve", "log"},
                       {"reverse", "true"},
                       {"zoom", "4"},
                       {"offset", "0.25"},
                       {"enable_positions_zoom", "true"},
                       {"positions_zoom_base_factor", "2"},
                       {"max_positions_zoom", "8"},
                       {"scale", "log"},
                       {"use_parameter_curve", "false"}}));
    // The expected mapping function comes from a second configuration over the same descriptor, so
    // the test need not know which function the log curve selects.
    CParamViewerConfig logCurve(m_Info);
    logCurve.SetResponseCurve(Zolva::DataModel::ResponseCurveLog);
    EXPECT_EQ(5, m_Config.GetPositionsCount());
    EXPECT_EQ(logCurve.GetMappingFunction(), m_Config.GetMappingFunction());
    EXPECT_TRUE(m_Config.IsReverse());
    EXPECT_EQ(4.0, m_Config.GetZoom());
    EXPECT_EQ(0.25, m_Config.GetOffset());
    EXPECT_TRUE(m_Config.IsPositionsZoomEnabled());
    EXPECT_EQ(2, m_Config.GetPositionsZoomBaseFactor());
    EXPECT_EQ(8, m_Config.GetMaxPositionsZoom());
    EXPECT_TRUE(m_Config.IsLogScale());
    EXPECT_FALSE(m_Config.IsUsingParameterCurve());

    // No id, and every setting absent: back to the defaults, the count left as it is.
    ASSERT_TRUE(Parse({{"positions_count", "-1"}}));
    // An untouched configuration supplies the default mapping function in the same way.
    CParamViewerConfig fresh(m_Info);
    EXPECT_EQ(5, m_Config.GetPositionsCount()) << "-1 is not applied";
    EXPECT_EQ(fresh.GetMappingFunction(), m_Config.GetMappingFunction());
    EXPECT_FALSE(m_Config.IsReverse());
    EXPECT_EQ(1.0, m_Config.GetZoom());
    EXPECT_EQ(0.0, m_Config.GetOffset());
    EXPECT_FALSE(m_Config.IsPositionsZoomEnabled());
    EXPECT_EQ(1, m_Config.GetPositionsZoomBaseFactor());
    EXPECT_EQ(-1, m_Config.GetMaxPositionsZoom());
    EXPECT_FALSE(m_Config.IsLogScale());
    EXPECT_TRUE(m_Config.IsUsingParameterCurve());
}

TEST_F(ViewerConfigProperties, KeywordsAndNumbersAreReadExactly)
{
    struct Case
    {
        const char* zoom;
        const char* scale;
        const char* useCurve;
        double expectedZoom;
        bool log;
        bool curve;
    };
    // A zoom is read from its leading number, so "2.5x" gives 2.5, while "abc" gives 1 and
    // anything below 1, such as 0.5 or -2, is raised to 1. The scale is logarithmic for exactly
    // "log"; other case or a trailing space leaves it linear. The parameter curve is switched off
    // by exactly "false", so "no" and "False" keep it on.
    const Case cases[] = {
        {"0.5", "Log", "no", 1.0, false, true},   {"2.5x", "LOG", "False", 2.5, false, true},
        {"abc", "linear", "", 1.0, false, true},  {"3", "log", "false", 3.0, true, false},
        {"-2", "log ", "true", 1.0, false, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.zoom) + " " + c.scale + " " + c.useCurve);
        // The rows share one configuration. The last row follows the one that set zoom 3, log
        // scale and no parameter curve, so it also shows that an unrecognised keyword resets a
        // setting instead of leaving it alone.
        ASSERT_TRUE(Parse({{"zoom", c.zoom}, {"scale", c.scale}, {"use_parameter_curve", c.useCurve}}));
        EXPECT_EQ(c.expectedZoom, m_Config.GetZoom());
        EXPECT_EQ(c.log, m_Config.IsLogScale());
        EXPECT_EQ(c.curve, m_Config.IsUsingParameterCurve());
    }
}

TEST_F(ViewerConfigProperties, AnIdPublishesCountZoomOffsetAndReverse)
{
    // The request has to come before the parse, because the step creates just those properties
    // that have been asked for by then.
    Require("*");
    // The parsed values become the defaults of the properties, and max_zoom becomes the upper end
    // of the zoom property's range, 16 here.
    ASSERT_TRUE(Parse({{"id", "m"}, {"positions_count", "11"}, {"zoom", "2"}, {"offset", "0.5"}, {"max_zoom", "16"}}));
    struct Case
    {
        const char* id;
        int type;
        double min, max, defaultValue;
    };
    const Case cases[] = {
        {"m.positions_count", 1, 0, INT_MAX, 11},
        {"m.zoom", 2, 1, 16, 2},
        {"m.offset", 2, 0, 1, 0.5},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.id);
        ICaptureParam* param = Param(c.id);
        ASSERT_NE(nullptr, param);
        EXPECT_STREQ(c.id, param->GetInfo().GetName()) << "named by the full id";
        EXPECT_EQ(c.type, param->GetInfo().GetType());
        EXPECT_EQ(c.min, param->GetInfo().GetMin());
        EXPECT_EQ(c.max, param->GetInfo().GetMax());
        EXPECT_EQ(c.defaultValue, param->GetInfo().GetDefaultValue());
    }
    EXPECT_EQ("11.00", Text(*Param("m.positions_count"), 11)) << "two decimals, also for the count";
    EXPECT_NE(nullptr, Param("m.reverse")) << "from the reverse step";
}

TEST_F(ViewerConfigProperties, TheCountStartsAtTheZoomedCountAndReadsTheCountAsSet)
{
    Require("c.positions_count");
    // With the positions zoom enabled, the default and the current value differ from the start:
    // the 2 intervals between 3 positions become 4 at zoom 2, hence 5 positions, while reading the
    // property gives the configured 3.
    ASSERT_TRUE(Parse({{"id", "c"}, {"positions_count", "3"}, {"enable_positions_zoom", "true"}, {"zoom", "2"}}));
    ICaptureParam& count = *Param("c.positions_count");
    EXPECT_EQ(5.0, count.GetInfo().GetDefaultValue()) << "(3 - 1) x 2 + 1";
    EXPECT_EQ(3.0, count.GetValue());
}

TEST_F(ViewerConfigProperties, APrefixNamesAttributesAndProperties)
{
    Require("*");
    // Both zoom and x_zoom are present with different numbers, so the result 3 tells which one was
    // read. The id itself carries no prefix; in the property name the prefix goes after the dot,
    // as in "g2.x_zoom".
    ASSERT_TRUE(Parse({{"id", "g2"}, {"x_zoom", "3"}, {"zoom", "5"}, {"x_reverse", "true"}}, "x_"));
    EXPECT_EQ(3.0, m_Config.GetZoom()) << "the plain zoom is not read";
    EXPECT_TRUE(m_Config.IsReverse());
    for (const char* id : {"g2.x_zoom", "g2.x_offset", "g2.x_positions_count", "g2.x_reverse"})
        EXPECT_NE(nullptr, Param(id)) << id;
    EXPECT_FALSE(Has("g2.zoom"));
    EXPECT_FALSE(Has("g2.offset"));
}

TEST_F(ViewerConfigProperties, TheZoomPropertyFollowsEveryZoomChange)
{
    Require("*");
    ASSERT_TRUE(Parse({{"id", "v"}}));
    ICaptureParam& zoom = *Param("v.zoom");
    ICaptureParam& offset = *Param("v.offset");
    ICaptureParam& count = *Param("v.positions_count");
    // The log is attached after the parse, so it records just the changes made below.
    CEventLog log;
    log.Watch(zoom.GetValueChangedEvent(), "zoom");
    log.Watch(offset.GetValueChangedEvent(), "offset");
    log.Watch(count.GetValueChangedEvent(), "count");

    // 0.5 is raised to 1, the zoom the configuration already had, and the write is still
    // announced.
    zoom.SetValue(0.5);
    EXPECT_EQ(1.0, m_Config.GetZoom());
    EXPECT_EQ("zoom ", log.Take()) << "also when the zoom already was 1";
    zoom.SetValue(40);
    EXPECT_EQ(40.0, m_Config.GetZoom()) << "above the property's maximum of 10: not clamped";
    EXPECT_EQ(10.0, zoom.GetInfo().GetMax());
    m_Config.SetZoom(3);
    // Two entries since the last Take: the write of 40 through the property and the direct
    // SetZoom(3) on the configuration. The offset stays silent, as a zoom change is not an offset
    // change.
    EXPECT_EQ("zoom zoom ", log.Take()) << "any road";
    m_Config.SetOffset(0.75);
    EXPECT_EQ(0.75, offset.GetValue());
    EXPECT_EQ("offset ", log.Take());

    // The count is cut to a whole number, not rounded: 7.9 gives 7.
    count.SetValue(7.9);
    EXPECT_EQ(7, m_Config.GetPositionsCount());
    EXPECT_EQ("count ", log.Take());
    m_Config.SetPositionsCount(3);
    EXPECT_EQ("", log.Take()) << "the count sees only its own writes";
    // The property holds no copy of its own: it reads the configuration's count, so the silent
    // change to 3 is visible on the next read.
    EXPECT_EQ(3.0, count.GetValue());
}

TEST_F(ViewerConfigProperties, AMaximumZoomBelowOneGivesOne)
{
    Require("*");
    for (const char* maximum : {"0.5", "-3", "0"})
    {
        SCOPED_TRACE(maximum);
        // Each round needs an id of its own, because the properties of the earlier rounds are
        // still published under theirs.
        const std::string id = std::string("z") + maximum;
        ASSERT_TRUE(Parse({{"id", id.c_str()}, {"max_zoom", maximum}}));
        ICaptureParam& zoom = *Param((id + ".zoom").c_str());
        // The zoom never goes below 1, so a smaller maximum is raised to that lower bound and the
        // range shrinks to the single value 1.
        EXPECT_EQ(1.0, zoom.GetInfo().GetMin());
        EXPECT_EQ(1.0, zoom.GetInfo().GetMax());
    }
}

TEST_F(ViewerConfigProperties, ARefusalFailsTheStepButTheOthersAreStillMade)
{
    Require("*");
    // Occupying the id beforehand makes the skin model refuse the step's own "v.zoom".
    Take("v.zoom");
    EXPECT_FALSE(Parse({{"id", "v"}, {"zoom", "2"}}));
    // The attributes are applied to the configuration even though publishing fails, and the
    // refusal does not keep the count and the offset from being made. The false result therefore
    // does not mean that nothing was done.
    EXPECT_EQ(2.0, m_Config.GetZoom());
    EXPECT_TRUE(LogHolds("v.zoom"));
    EXPECT_NE(nullptr, Param("v.positions_count"));
    EXPECT_NE(nullptr, Param("v.offset"));
}

TEST_F(ViewerConfigProperties, AMeterPublishesItsDisplayPositionReadOnly)
{
    CParamViewer& meter = Keep(new CParamViewer(m_Param));
    // Just these two names are requested, which is why "m.offset" must be missing below although
    // the configuration step ran for this meter.
    Require("m.value");
    Require("m.zoom");
    ASSERT_TRUE(
        m_Handler.GetElementProperties().ParseParamViewerAttributes(meter, Attributes({{"id", "m"}, {"zoom", "2"}})));
    EXPECT_EQ(2.0, meter.GetZoom());
    EXPECT_NE(nullptr, Param("m.zoom"));
    EXPECT_FALSE(Has("m.offset"));
    // A read-only property is found through ConstParam alone; Param yields null for it.
    IConstCaptureParam* value = ConstParam("m.value");
    ASSERT_NE(nullptr, value);
    EXPECT_EQ(nullptr, Param("m.value")) << "read-only";
    // The default is the meter's position at the time of publishing, when the parameter stood at
    // 4. Later moves change the value.
    EXPECT_EQ(meter.GetPosition(), value->GetInfo().GetDefaultValue());
    EXPECT_EQ(meter.GetPosition(), value->GetValue());

    CEventLog log;
    log.Watch(value->GetValueChangedEvent(), "value");
    // The write goes to the parameter, not to the property: the meter's position moves with it and
    // the property announces that once.
    m_Param.SetValue(9);
    EXPECT_EQ(meter.GetPosition(), value->GetValue());
    EXPECT_EQ("value ", log.Take());
}

TEST_F(ViewerConfigProperties, AViewersValueMirrorsTheViewersGestures)
{
    // A control is passed where a viewer is expected, since the test needs BeginCapture and
    // EndCapture on the viewer's side.
    CParamControl& control = Keep(new CParamControl(m_Param));
    Require("*");
    ASSERT_TRUE(m_Handler.GetElementProperties().ParseParamViewerAttributes(control, Attributes({{"id", "v"}})));
    IConstCaptureParam& value = *ConstParam("v.value");
    CEventLog log;
    log.Watch(value.GetBeginCaptureEvent(), "begin");
    log.Watch(value.GetEndCaptureEvent(), "end");
    control.BeginCapture();
    EXPECT_TRUE(value.IsCaptured());
    control.EndCapture();
    EXPECT_FALSE(value.IsCaptured());
    EXPECT_EQ("begin end ", log.Take());

    m_Param.BeginCapture(); // a gesture made elsewhere is not the viewer's
    EXPECT_FALSE(value.IsCaptured());
    m_Param.EndCapture();
    EXPECT_EQ("", log.Take());

    Take("w.value");
    // The value property is published last: with "w.value" occupied the step fails, but the zoom
    // property is already there.
    EXPECT_FALSE(m_Handler.GetElementProperties().ParseParamViewerAttributes(control, Attributes({{"id", "w"}})));
    EXPECT_NE(nullptr, Param("w.zoom")) << "the configuration's properties came first";
    EXPECT_TRUE(m_Handler.GetElementProperties().ParseParamViewerAttributes(control, Attributes({{"zoom", "3"}})));
    EXPECT_EQ(3.0, control.GetZoom()) << "without id the attributes still apply";
}

TEST_F(ViewerConfigProperties, AControlValueBracketsTheControlsOwnCaptureOnly)
{
    CParamControl& control = Keep(new CParamControl(m_Param));
    Require("knob.value");
    // A null prefix gives the plain name "knob.value".
    ASSERT_TRUE(m_Handler.GetElementProperties().ExposeControlValue(control, Attributes({{"id", "knob"}}), nullptr));
    ICaptureParam& value = *Param("knob.value");
    EXPECT_STREQ("knob.value", value.GetInfo().GetName());
    // The property works on the control's normalised scale: 4 in the range 0..10 is 0.4.
    EXPECT_EQ(0.4, value.GetInfo().GetDefaultValue());
    EXPECT_EQ(2, value.GetInfo().GetType());

    CEventLog log;
    log.Watch(value.GetBeginCaptureEvent(), "value-begin");
    log.Watch(value.GetEndCaptureEvent(), "value-end");
    log.Watch(value.GetValueChangedEvent(), "value-changed");
    log.Watch(m_Param.GetBeginCaptureEvent(), "param-begin");
    log.Watch(m_Param.GetEndCaptureEvent(), "param-end");

    // Capturing the property captures the control and goes no further. The parameter stays
    // uncaptured, and its two watched events must be missing from the log below.
    value.BeginCapture();
    EXPECT_TRUE(control.IsCaptured());
    EXPECT_TRUE(value.IsCaptured());
    EXPECT_FALSE(m_Param.IsCaptured());
    // 1.5 is beyond the normalised range and is limited to 1, which is 10 on the parameter's own
    // scale.
    value.SetValue(1.5);
    EXPECT_EQ(10.0, m_Param.GetValue()) << "clamped by the control";
    EXPECT_EQ(1.0, value.GetValue());
    value.EndCapture();
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_EQ("value-begin value-changed value-end ", log.Take()) << "no begin on the parameter";

    control.SetEnabled(false);
    // The parameter is still at 10 from the write above, so a 0 getting through would show.
    value.SetValue(0);
    EXPECT_EQ(10.0, m_Param.GetValue()) << "a disabled control ignores writes";
}

TEST_F(ViewerConfigProperties, AControlValueTakesTheAxisPrefix)
{
    CParamControl& control = Keep(new CParamControl(m_Param));
    Require("*");
    ASSERT_TRUE(m_Handler.GetElementProperties().ExposeControlValue(control, Attributes({{"id", "pad"}}), "y_"));
    EXPECT_NE(nullptr, Param("pad.y_value"));
    EXPECT_FALSE(Has("pad.value"));
    // Occupying the x name makes the next call fail, which shows that the prefix is part of the
    // name being claimed: the y property of the same id was accepted.
    Take("pad.x_value");
    EXPECT_FALSE(m_Handler.GetElementProperties().ExposeControlValue(control, Attributes({{"id", "pad"}}), "x_"));
    EXPECT_TRUE(m_Handler.GetElementProperties().ExposeControlValue(control, Attributes({{"id", ""}}), "x_"));
}
