#pragma once

#include "Zolva/Core/Core/Capture/CCapture.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/IUpdate.h"
#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Controls/CParamViewerConfig.h"
#include "Zolva/DataModel/Controls/IParamViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

// A viewer configuration plus a connected parameter (not owned, never null): keeps the parameter's position,
// recomputed on every value change of the parameter and every configuration change, and notifies the
// position-changed event only when the clipped position changes. A descriptor change that moves the parameter's
// value is one change: the position is recomputed once, from the new range, when it reaches the configuration.
// Mirrors the parameter's gestures in GetParamCapture. The viewer's own gesture state (flag and events) is never changed here; the parameter control
// drives it.
//
// The mirror learns of gestures only from events after the connection: connecting to a parameter in a gesture
// leaves it uncaptured until that parameter's next begin-capture.
//
// Not synchronised: used on the thread that notifies the parameter and its descriptor. The parameter must
// outlive the viewer or be replaced with SetParam before it dies. Not copyable.
class CBaseParamViewer : public virtual IParamViewer,
                         public virtual Core::IUpdate,
                         public CParamViewerConfig,
                         protected Core::CCapture
{
public:
    explicit CBaseParamViewer(Objects::IConstCaptureParam& param);
    // Removes its listeners from the parameter and from its own configuration; listeners still registered on the
    // viewer's events are forgotten, not deleted.
    ~CBaseParamViewer() override;

    Core::IEventProvider& GetPositionChangedEvent() override;
    Objects::IConstCaptureParam& GetParam() const override;
    double GetPosition() const override;
    Core::ICapture& GetParamCapture() override;
    // Refresh.
    void Update() override;
    using Core::CCapture::GetBeginCaptureEvent;
    using Core::CCapture::GetEndCaptureEvent;
    using Core::CCapture::IsCaptured;
    // Recomputes the clipped position of the parameter's value; notifies when it changed.
    virtual void Refresh();

    // Moves the viewer to another parameter: moves the listeners, follows the parameter's descriptor, then
    // Refresh. The mirror keeps its state.
    void SetParam(Objects::IConstCaptureParam& param);

protected:
    // The viewer's own gesture state, for the parameter control: the flag changes before the event is notified.
    // Each returns false, doing nothing, when the flag already had the asked state.
    bool BeginOwnCapture();
    bool EndOwnCapture();

private:
    void AddParamListeners();
    void RemoveParamListeners();

    double m_Position;
    Core::CCapture m_ParamCapture;
    Objects::IConstCaptureParam* m_pParam;
    Core::CEventProvider m_PositionChangedEvent;
    Core::TCommand<CBaseParamViewer> m_UpdateListener;
    Core::TCommand<Core::CCapture> m_BeginCaptureListener;
    Core::TCommand<Core::CCapture> m_EndCaptureListener;
    Core::TCommand<CBaseParamViewer> m_RefreshListener;
};

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
