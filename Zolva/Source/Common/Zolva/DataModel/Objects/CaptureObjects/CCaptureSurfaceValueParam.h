#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CComputedParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureSurface.h"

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
class CCaptureSurfaceValueParam : public CComputedParam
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
    // The surface at (x, y); the descriptor's default value while the surface, x or y is missing.
    double GetValue() const override;

    // Replaces the surface source (null only detaches); a new surface's z axis is copied into the descriptor,
    // which notifies the descriptor's listeners. Notifies nothing on the value-changed event.
    void ConnectSurface(IConstCaptureSurface* surface);
    // Replace the x or y source (null only detaches). Notify nothing on the value-changed event.
    void ConnectX(IConstCaptureParam* x);
    void ConnectY(IConstCaptureParam* y);

private:
    IConstCaptureSurface* m_pSurface;
    IConstCaptureParam* m_pX;
    IConstCaptureParam* m_pY;
    CSource m_SurfaceSource;
    CSource m_XSource;
    CSource m_YSource;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
