/*
 * Adds a third, value axis to the shared function viewer and evaluates the surface between axis
 * conversions. Construction and Connect both go through SetSurface.
 */
#include "Zolva/DataModel/Controls/CSurfaceViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

namespace {

const int ValueAxis = 2;

} // namespace

CSurfaceViewer::CSurfaceViewer(Objects::IConstCaptureSurface& surface)
    : Base(surface, std::make_index_sequence<Private::SSurfaceAxes::Count>())
{
    // The base constructor registers no listeners on the surface; without this call its value
    // changes and gestures would go unnoticed.
    SetSurface(surface);
}

CSurfaceViewer::~CSurfaceViewer() {}

IParamViewerConfig& CSurfaceViewer::GetValueAxisConfig()
{
    return GetConfig(ValueAxis);
}

const IParamViewerConfig& CSurfaceViewer::GetValueAxisConfig() const
{
    return GetConfig(ValueAxis);
}

double CSurfaceViewer::GetPositionAt(double xPosition, double yPosition, bool clip) const
{
    // Only the result is clipped: an x or y position outside 0..1 still reaches the surface as an
    // out-of-range value.
    const double x = GetConfig(XAxis).PositionToValue(xPosition);
    const double y = GetConfig(YAxis).PositionToValue(yPosition);
    return GetConfig(ValueAxis).ValueToPosition(GetObject().GetValue().GetValue(x, y), clip);
}

Objects::IConstCaptureSurface& CSurfaceViewer::GetSurface() const
{
    return GetObject();
}

void CSurfaceViewer::Connect(Objects::IConstCaptureSurface& surface)
{
    SetSurface(surface);
}

void CSurfaceViewer::SetSurface(Objects::IConstCaptureSurface& surface)
{
    MoveTo(surface);
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
