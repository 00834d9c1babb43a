#pragma once

#include "Zolva/Core/Core/Capture/IConstCapture.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// What the widgets that draw a curve y = f(x) hold: one viewer configuration per axis, following the axis
// descriptors of the curve's descriptor, and a few events that gather the curve's value, gesture and configuration
// changes. The capture faces report the curve's own gesture.
class ICurveViewer : public virtual Core::IConstCapture
{
public:
    // Notifies configuration changed, then change, when the orientation changes.
    virtual void SetVertical(bool vertical) = 0;
    virtual bool IsVertical() const = 0;
    virtual IParamViewerConfig& GetXAxisConfig() = 0;
    virtual const IParamViewerConfig& GetXAxisConfig() const = 0;
    virtual IParamViewerConfig& GetYAxisConfig() = 0;
    virtual const IParamViewerConfig& GetYAxisConfig() const = 0;
    virtual Objects::IConstCaptureCurve& GetCurve() const = 0;
    // The y position of the curve at an x position: the x axis turns the position into a value, the curve is
    // evaluated there, and the y axis turns the result into a position (clipped to 0..1 with clip).
    virtual double GetPositionAt(double xPosition, bool clip) const = 0;
    // Back to the default positions count on every axis, x first.
    virtual void ResetPositionsCounts() = 0;
    // Notified when anything drawn changes: the curve's value, a configuration, the orientation.
    virtual Core::IEventProvider& GetChangeEvent() = 0;
    // Notified when an axis configuration or the orientation changes, before the change event.
    virtual Core::IEventProvider& GetConfigChangedEvent() = 0;
    // Notified when the zoom of an axis changes, before its configuration-changed notification.
    virtual Core::IEventProvider& GetZoomChangedEvent() = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
