/*
 * Maps a curve onto two configured axes. The base class holds the curve and the axis
 * configurations; this code adds the orientation and the lookup of a point on the curve.
 */
#include "Zolva/DataModel/Controls/CCurveViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

CCurveViewer::CCurveViewer(Objects::IConstCaptureCurve& curve)
    : Base(curve, std::make_index_sequence<Private::SCurveAxes::Count>()), m_Vertical(false)
{
    SetCurve(curve);
}

CCurveViewer::~CCurveViewer() {}

void CCurveViewer::SetVertical(bool vertical)
{
    if (vertical == m_Vertical)
        return;
    m_Vertical = vertical;
    OnConfigChanged();
}

bool CCurveViewer::IsVertical() const
{
    return m_Vertical;
}

Objects::IConstCaptureCurve& CCurveViewer::GetCurve() const
{
    return GetObject();
}

double CCurveViewer::GetPositionAt(double xPosition, bool clip) const
{
    // Goes from x position to x value, through the curve to a y value, then to a y position; clip
    // affects only that last step.
    const double x = GetConfig(XAxis).PositionToValue(xPosition);
    return GetConfig(YAxis).ValueToPosition(GetObject().GetValue().GetValue(x), clip);
}

void CCurveViewer::Connect(Objects::IConstCaptureCurve& curve)
{
    SetCurve(curve);
}

void CCurveViewer::SetCurve(Objects::IConstCaptureCurve& curve)
{
    MoveTo(curve);
    Update();
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
