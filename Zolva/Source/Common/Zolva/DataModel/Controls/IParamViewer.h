#pragma once

#include "Zolva/Core/Core/Capture/ICapture.h"
#include "Zolva/Core/Core/Capture/IConstCapture.h"
#include "Zolva/DataModel/Controls/IParamViewerConfig.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// A viewer configuration bound to a live parameter: the parameter's current display position (clipped to 0..1)
// with an event when it changes, and two gesture states. The capture faces of the viewer itself (IConstCapture)
// report gestures made through the viewer (only a control makes any); GetParamCapture mirrors the gestures on
// the parameter, whoever makes them. Used on the thread that notifies the parameter.
class IParamViewer : public virtual Core::IConstCapture, public virtual IParamViewerConfig
{
public:
    // The connected parameter, not owned.
    virtual Objects::IConstCaptureParam& GetParam() const = 0;
    virtual double GetPosition() const = 0;
    // The mirror of the parameter's gesture state: captured between the parameter's begin-capture and
    // end-capture events seen since the connection.
    virtual Core::ICapture& GetParamCapture() = 0;
    // Notified after the cached position changed.
    virtual Core::IEventProvider& GetPositionChangedEvent() = 0;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
