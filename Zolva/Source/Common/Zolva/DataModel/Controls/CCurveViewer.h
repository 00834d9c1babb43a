#pragma once

#include "Zolva/DataModel/Controls/ICurveViewer.h"
#include "Zolva/DataModel/Controls/TFunctionViewer.h"

#include <cstddef>

namespace Zolva {
namespace DataModel {
namespace Controls {

namespace Private {

// The axes of a curve: x, then y (the value axis).
struct SCurveAxes
{
    static const std::size_t Count = 2;
    static const Objects::IConstParamInfo& Get(const Objects::IConstCurveInfo& info, int axis)
    {
        return axis == 0 ? info.GetXInfo() : info.GetYInfo();
    }
};

} // namespace Private

// The viewer of a curve that curve graphs, grids, rulers and 3D curve views hold (see TFunctionViewer for the
// event routing and the threading). Horizontal at first; the orientation is the widget's to interpret.
class CCurveViewer
    : public TFunctionViewer<ICurveViewer, Objects::IConstCaptureCurve, Private::SCurveAxes>
{
    typedef TFunctionViewer<ICurveViewer, Objects::IConstCaptureCurve, Private::SCurveAxes> Base;

public:
    explicit CCurveViewer(Objects::IConstCaptureCurve& curve);
    ~CCurveViewer() override;

    void SetVertical(bool vertical) override;
    bool IsVertical() const override;
    Objects::IConstCaptureCurve& GetCurve() const override;
    double GetPositionAt(double xPosition, bool clip) const override;
    // SetCurve.
    void Connect(Objects::IConstCaptureCurve& curve) override;

    // Follows another curve: moves the listeners, makes both axes follow the new axis descriptors, then notifies
    // change.
    void SetCurve(Objects::IConstCaptureCurve& curve);

private:
    bool m_Vertical;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
