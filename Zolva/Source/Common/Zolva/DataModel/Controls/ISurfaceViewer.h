#pragma once

#include "Zolva/Core/Core/Capture/IConstCapture.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// What the widgets that draw a surface z = f(x, y) hold: one viewer configuration for x, one for y and one for the
// value, following the axis descriptors of the surface's descriptor, and the events of ICurveViewer. The capture
// faces report the surface's own gesture.
class ISurfaceViewer : public virtual Core::IConstCapture
{
public:
    virtual IParamViewerConfig& GetXAxisConfig() = 0;
    virtual const IParamViewerConfig& GetXAxisConfig() const = 0;
    virtual IParamViewerConfig& GetYAxisConfig() = 0;
    virtual const IParamViewerConfig& GetYAxisConfig() const = 0;
    virtual IParamViewerConfig& GetValueAxisConfig() = 0;
    virtual const IParamViewerConfig& GetValueAxisConfig() const = 0;
    // The value position of the surface at an (x, y) position (clipped to 0..1 with clip).
    virtual double GetPositionAt(double xPosition, double yPosition, bool clip) const = 0;
    // Back to the default positions count on every axis, x first.
    virtual void ResetPositionsCounts() = 0;
    virtual Core::IEventProvider& GetChangeEvent() = 0;
    virtual Core::IEventProvider& GetConfigChangedEvent() = 0;
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
    virtual Objects::IConstCaptureSurface& GetSurface() const = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
