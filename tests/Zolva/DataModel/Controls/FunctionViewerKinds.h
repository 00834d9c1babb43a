#pragma once

// The curve and surface viewers with what a test needs of each: the live object, its writable axis descriptors and
// a value of the object whose number can be read back. Shared by the typed tests of the two viewers.

#include "Zolva/DataModel/Controls/CCurveViewer.h"
#include "Zolva/DataModel/Controls/CSurfaceViewer.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurface.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

namespace ZolvaTest {

struct SCurveViewerKind
{
    typedef Zolva::DataModel::Objects::CCaptureCurve Object;
    typedef Zolva::DataModel::Controls::CCurveViewer Viewer;
    static const int AxesCount = 2;

    static Zolva::DataModel::Objects::CParamInfo& Axis(Object& object, int axis)
    {
        return axis == 0 ? object.GetCurveInfo().GetXParamInfo() : object.GetCurveInfo().GetYParamInfo();
    }
    static Zolva::DataModel::Controls::IParamViewerConfig& Config(Viewer& viewer, int axis)
    {
        return axis == 0 ? viewer.GetXAxisConfig() : viewer.GetYAxisConfig();
    }
    static void SetValue(Object& object, double slope) { object.SetValue(CLinearFunction(slope)); }
};

struct SSurfaceViewerKind
{
    typedef Zolva::DataModel::Objects::CCaptureSurface Object;
    typedef Zolva::DataModel::Controls::CSurfaceViewer Viewer;
    static const int AxesCount = 3;

    static Zolva::DataModel::Objects::CParamInfo& Axis(Object& object, int axis)
    {
        auto& info = object.GetSurfaceInfo();
        return axis == 0 ? info.GetXParamInfo() : (axis == 1 ? info.GetYParamInfo() : info.GetZParamInfo());
    }
    static Zolva::DataModel::Controls::IParamViewerConfig& Config(Viewer& viewer, int axis)
    {
        return axis == 0 ? viewer.GetXAxisConfig() : (axis == 1 ? viewer.GetYAxisConfig() : viewer.GetValueAxisConfig());
    }
    static void SetValue(Object& object, double slope) { object.SetValue(CLinearSurface(slope, 0.0)); }
};

} // namespace ZolvaTest
