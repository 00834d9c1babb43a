/*
 * Checks how a viewer turns a position along the x axis into a position along the y axis by way of
 * the curve. The x position becomes a parameter value, the curve is evaluated there, and the
 * result is placed in the visible part of the y range. The viewer refers to the caller's curve, so
 * a value set later on the curve shows in the next call.
 */
#include "Zolva/DataModel/Controls/CCurveViewer.h"

#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

using Zolva::DataModel::Controls::CCurveViewer;
using Zolva::DataModel::Objects::CCaptureCurve;
using namespace ZolvaTest;

TEST(CCurveViewer, GetPositionAt_GoesThroughTheXAxisTheCurveAndTheYAxis)
{
    CCaptureCurve curve;
    curve.GetCurveInfo().GetXParamInfo().SetMax(1);
    curve.GetCurveInfo().GetYParamInfo().SetMax(10);
    curve.SetValue(CLinearFunction(1));
    CCurveViewer viewer(curve);
    // Position 0.5 is x = 0.5, the curve gives 0.5, and on a y range of 0..10 that is 0.05.
    EXPECT_DOUBLE_EQ(0.05, viewer.GetPositionAt(0.5, false));
    viewer.GetYAxisConfig().SetZoom(2);
    viewer.GetYAxisConfig().SetOffset(0);
    // Zoom 2 from offset 0 shows 0..5 of the y range, so the same 0.5 now lies at 0.1.
    EXPECT_DOUBLE_EQ(0.1, viewer.GetPositionAt(0.5, false));

    // A curve beyond the y range is clipped only when asked.
    curve.SetValue(CLinearFunction(100));
    // The curve gives 50 at x = 0.5, and 50 on the visible 0..5 is position 10.
    EXPECT_DOUBLE_EQ(10, viewer.GetPositionAt(0.5, false));
    EXPECT_DOUBLE_EQ(1, viewer.GetPositionAt(0.5, true));
}

TEST(CCurveViewer, IntegerXAxis_EvaluatesTheCurveAtWholeNumbers)
{
    CCaptureCurve curve;
    auto& x = curve.GetCurveInfo().GetXParamInfo();
    x.SetType(Zolva::DataModel::Objects::ParamTypeInteger);
    x.SetMax(4);
    curve.GetCurveInfo().GetYParamInfo().SetMax(4);
    curve.SetValue(CLinearFunction(1));
    CCurveViewer viewer(curve);
    // Positions are rounded to the nearest whole x on 0..4: 0.3 is 1.2, taken as 1, which gives
    // 0.25, while 0.4 is 1.6, taken as 2, which gives 0.5.
    const struct
    {
        double position, expected;
    } cases[] = {{0.0, 0.0}, {0.1, 0.0}, {0.3, 0.25}, {0.4, 0.5}, {0.6, 0.5}, {0.9, 1.0}, {1.0, 1.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, viewer.GetPositionAt(c.position, true)) << c.position;
}

TEST(CCurveViewer, SetVertical_NotifiesConfigurationThenChangeOnlyOnAChange)
{
    CCaptureCurve curve;
    CCurveViewer viewer(curve);
    CEventLog log;
    // Watched before the configuration event, so the order checked below comes from the viewer and
    // not from the order of registration.
    log.Watch(viewer.GetChangeEvent(), "change");
    log.Watch(viewer.GetConfigChangedEvent(), "config");
    EXPECT_FALSE(viewer.IsVertical());
    viewer.SetVertical(false);
    EXPECT_EQ("", log.Take());
    viewer.SetVertical(true);
    EXPECT_TRUE(viewer.IsVertical());
    EXPECT_EQ("config change ", log.Take());
    EXPECT_EQ(&curve, &viewer.GetCurve());
}
