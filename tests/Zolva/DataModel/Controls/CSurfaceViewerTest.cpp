/*
 * Checks that a surface viewer turns two argument positions in 0..1 into axis values, evaluates
 * the surface there and maps the result back to a position on the value axis.
 */
#include "Zolva/DataModel/Controls/CSurfaceViewer.h"

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

using Zolva::DataModel::Controls::CSurfaceViewer;
using Zolva::DataModel::Objects::CCaptureSurface;
using namespace ZolvaTest;

TEST(CSurfaceViewer, GetPositionAt_GoesThroughBothArgumentAxesAndTheValueAxis)
{
    CCaptureSurface surface;
    auto& info = surface.GetSurfaceInfo();
    // The three ranges differ so that a mix-up shows: with x and y swapped, the result would be
    // 0.2 instead of 0.25.
    info.GetXParamInfo().SetMax(1);
    info.GetYParamInfo().SetMax(2);
    info.GetZParamInfo().SetMax(10);
    // z = x + 2 y
    surface.SetValue(CLinearSurface(1, 2));
    CSurfaceViewer viewer(surface);
    // x 0.5, y 0.5 (half of 0..2 is 1): z = 2.5 of 0..10.
    EXPECT_DOUBLE_EQ(0.25, viewer.GetPositionAt(0.5, 0.5, false));
    // Reversing the value axis mirrors the result alone, 1 - 0.25 = 0.75; the arguments still map
    // as before.
    viewer.GetValueAxisConfig().SetReverse(true);
    EXPECT_DOUBLE_EQ(0.75, viewer.GetPositionAt(0.5, 0.5, false));
    EXPECT_EQ(&surface, &viewer.GetSurface());
}
