#pragma once

#include "Zolva/Core/Core/CEventProvider.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/TIConstCaptureObjectWrapper.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only parameter whose value is a surface read at the point that two other parameters give: z = f(x, y)
// with f the surface source's function and x and y the values of the x and y sources, computed at every read and
// not clamped. The element SURFACE_VALUE_PARAM of model files.
//
// Its descriptor is a copy of the surface's z (value) axis, which it follows. Its value-changed event passes on
// every change of any source (twice when one parameter is both the x and the y source). Its gesture runs from the
// first source's begin-capture to the last source's end-capture; a source detached during its gesture counts as
// having ended it.
//
// The sources are not owned and must outlive the object or be disconnected first. No lock and no thread of its
// own: the sources, the operations and the readers are on one thread. Not copyable.
class CCaptureSurfaceValueParam : public virtual TIConstCaptureObjectWrapper<double, IConstParamInfo>
{
public:
    // A real-valued descriptor with zero range and empty texts; then connects the surface, x and y (any may be
    // null).
    CCaptureSurfaceValueParam(IConstCaptureSurface* surface, IConstCaptureParam* x, IConstCaptureParam* y);
    // Disconnects. Listeners on the object's events are forgotten, not deleted.
    ~CCaptureSurfaceValueParam() override;

    CCaptureSurfaceValueParam(const CCaptureSurfaceValueParam&) = delete;
    CCaptureSurfaceValueParam& operator=(const CCaptureSurfaceValueParam&) = delete;

    // Detaches the surface, then x, then y.
    void Disconnect() override;
    const IConstParamInfo& GetInfo() const override;
    const IConstParamInfo& GetInfo() override;
    // The surface at (x, y); the descriptor's default value while the surface, x or y is missing.
    double GetValue() const override;
    Core::IEventProvider& GetValueChangedEvent() override;
    Core::IEventProvider& GetBeginCaptureEvent() override;
    Core::IEventProvider& GetEndCaptureEvent() override;
    // True while any source is captured (as its capture events reported).
    bool IsCaptured() const override;

    // Replaces the surface source (null only detaches); a new surface's z axis is copied into the descriptor,
    // which notifies the descriptor's listeners. Notifies nothing on the value-changed event.
    void ConnectSurface(IConstCaptureSurface* surface);
    // Replace the x or y source (null only detaches). Notify nothing on the value-changed event.
    void ConnectX(IConstCaptureParam* x);
    void ConnectY(IConstCaptureParam* y);

private:
    // One coordinate source with its gesture flag and capture listeners.
    struct SCoordinate
    {
        IConstCaptureParam* m_pSource;
        bool m_Captured;
        Core::TCommand<CCaptureSurfaceValueParam> m_BeginCaptureListener;
        Core::TCommand<CCaptureSurfaceValueParam> m_EndCaptureListener;
    };

    void ConnectCoordinate(SCoordinate& coordinate, IConstCaptureParam* source);
    void OnSourceValueChanged();
    void OnSourceInfoChanged();
    void OnSurfaceBeginCapture();
    void OnSurfaceEndCapture();
    void OnXBeginCapture();
    void OnXEndCapture();
    void OnYBeginCapture();
    void OnYEndCapture();
    void BeginSourceCapture(bool& sourceCaptured);
    void EndSourceCapture(bool& sourceCaptured);

    Core::CEventProvider m_ValueChangedEvent;
    Core::CEventProvider m_BeginCaptureEvent;
    Core::CEventProvider m_EndCaptureEvent;
    IConstCaptureSurface* m_pSurface;
    CParamInfo m_Info;
    bool m_SurfaceCaptured;
    // Registered on the value-changed events of all three sources.
    Core::TCommand<CCaptureSurfaceValueParam> m_SourceValueListener;
    Core::TCommand<CCaptureSurfaceValueParam> m_SurfaceInfoListener;
    Core::TCommand<CCaptureSurfaceValueParam> m_SurfaceBeginCaptureListener;
    Core::TCommand<CCaptureSurfaceValueParam> m_SurfaceEndCaptureListener;
    SCoordinate m_X;
    SCoordinate m_Y;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
