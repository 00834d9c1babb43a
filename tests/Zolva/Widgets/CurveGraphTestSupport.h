#pragma once

// A model curve with configurable axes for the tests of the curve widgets, and the lines a drawer draws.

#include "Zolva/Core/Core/Commands/TIArgCommand.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurve.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include "Zolva/DataModel/ProxyTestSupport.h"
#include "Zolva/Graphics/Support/RecordingSurface.h"

#include <string>
#include <vector>

namespace GUIWidgetsTest {

using Zolva::DataModel::Objects::CCaptureCurve;
using Zolva::DataModel::Objects::CParamInfo;

// A curve y = slope * x + offset over an x axis min..max of the given type and a y axis 0..yMax with its default.
struct SCurveSetup
{
    int m_XType = Zolva::DataModel::Objects::ParamTypeReal;
    double m_XMax = 1.0;
    double m_YMax = 1.0;
    double m_YDefault = 0.0;
    double m_Slope = 1.0;
    double m_Offset = 0.0;
};

inline void SetUpCurve(CCaptureCurve& curve, const SCurveSetup& setup)
{
    CParamInfo& x = curve.GetCurveInfo().GetXParamInfo();
    x.SetType(setup.m_XType);
    x.SetMax(setup.m_XMax);
    CParamInfo& y = curve.GetCurveInfo().GetYParamInfo();
    y.SetMax(setup.m_YMax);
    y.SetDefaultValue(setup.m_YDefault);
    curve.SetValue(ZolvaTest::CLinearFunction(setup.m_Slope, setup.m_Offset));
}

// Counts the redraw requests of a drawer and keeps the last area.
class CRedrawCounter : public Zolva::Core::TIArgCommand<const Zolva::Core::C2DRectangle&>
{
public:
    void Execute(const Zolva::Core::C2DRectangle& area) override
    {
        ++m_Count;
        m_Area = area;
    }
    int m_Count = 0;
    Zolva::Core::C2DRectangle m_Area;
};

// "x,y x,y ..." of the points of an operation, integers when the coordinates are whole.
inline std::string PointsText(const GraphicsTest::SDrawn& drawn)
{
    std::string text;
    for (const Zolva::Core::C2DFloatPoint& point : drawn.m_Points)
    {
        if (!text.empty())
            text += " ";
        auto number = [](float value) {
            std::string s = std::to_string(value);
            s.erase(s.find_last_not_of('0') + 1);
            if (!s.empty() && s.back() == '.')
                s.pop_back();
            return s;
        };
        text += number(point.GetX()) + "," + number(point.GetY());
    }
    return text;
}

// The lines (and polylines) of a recording, each as "<kind> <points>".
inline std::vector<std::string> LinesText(const std::vector<GraphicsTest::SDrawn>& drawn)
{
    std::vector<std::string> lines;
    for (const GraphicsTest::SDrawn& operation : drawn)
    {
        const char* kind = nullptr;
        switch (operation.m_Kind)
        {
        case GraphicsTest::SDrawn::Line:
            kind = "line";
            break;
        case GraphicsTest::SDrawn::FloatLine:
            kind = "fline";
            break;
        case GraphicsTest::SDrawn::Polyline:
            kind = "poly";
            break;
        case GraphicsTest::SDrawn::FloatPolyline:
            kind = "fpoly";
            break;
        default:
            continue;
        }
        lines.push_back(std::string(kind) + " " + PointsText(operation));
    }
    return lines;
}

} // namespace GUIWidgetsTest
