#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CComputedParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/IConstCaptureCurve.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A read-only parameter whose value is a curve read at the position that another parameter gives: y = f(x) with
// f the curve source's function and x the position source's value, computed at every read and not clamped. The
// element CURVE_VALUE_PARAM of model files.
//
// Its descriptor is a copy of the curve's y (value) axis, which it follows. Its value-changed event passes on
// every change of either source. Its gesture runs from the first source's begin-capture to the last source's
// end-capture; a source detached during its gesture counts as having ended it.
//
// The sources are not owned and must outlive the object or be disconnected first. No lock and no thread of its
// own: the sources, the operations and the readers are on one thread. Not copyable.
class CCaptureCurveValueParam : public CComputedParam
{
public:
    // A real-valued descriptor with zero range and empty texts; then connects the curve and the position (either
    // may be null).
    CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstCaptureParam* position);
    // Disconnects. Listeners on the object's events are forgotten, not deleted.
    ~CCaptureCurveValueParam() override;

    CCaptureCurveValueParam(const CCaptureCurveValueParam&) = delete;
    CCaptureCurveValueParam& operator=(const CCaptureCurveValueParam&) = delete;

    // Detaches the curve, then the position.
    void Disconnect() override;
    // The curve at the position's value; the descriptor's default value while the curve or the position is
    // missing.
    double GetValue() const override;

    // Replaces the curve source (null only detaches); a new curve's y axis is copied into the descriptor, which
    // notifies the descriptor's listeners. Notifies nothing on the value-changed event.
    void ConnectCurve(IConstCaptureCurve* curve);
    // Replaces the position source (null only detaches). Notifies nothing on the value-changed event.
    void ConnectPosition(IConstCaptureParam* position);

private:
    IConstCaptureCurve* m_pCurve;
    IConstCaptureParam* m_pPosition;
    CSource m_CurveSource;
    CSource m_PositionSource;
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
