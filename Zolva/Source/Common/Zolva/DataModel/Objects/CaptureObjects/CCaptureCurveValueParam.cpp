/*
 * Computes a parameter by reading a curve at another parameter's value, anew on each call and with
 * no cached result. The base class relays the sources' changes and gestures, and the curve's y
 * axis feeds the descriptor.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurveValueParam.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureCurveValueParam::CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstCaptureParam* position)
    : m_pCurve(nullptr), m_pPosition(nullptr), m_CurveSource(*this), m_PositionSource(*this)
{
    ConnectCurve(curve);
    ConnectPosition(position);
}

CCaptureCurveValueParam::~CCaptureCurveValueParam()
{
    Disconnect();
}

void CCaptureCurveValueParam::Disconnect()
{
    ConnectCurve(nullptr);
    ConnectPosition(nullptr);
}

double CCaptureCurveValueParam::GetValue() const
{
    if (!m_pCurve || !m_pPosition)
        return m_Info.GetDefaultValue();
    return m_pCurve->GetValue().GetValue(m_pPosition->GetValue());
}

void CCaptureCurveValueParam::ConnectCurve(IConstCaptureCurve* curve)
{
    // Null while the old curve is detached, since that may end a gesture and run listeners; one
    // that reads the value then gets the default.
    m_pCurve = nullptr;
    FollowAxis(nullptr, nullptr);
    ConnectSource(m_CurveSource, curve);
    m_pCurve = curve;
    if (m_pCurve)
        FollowAxis(&m_pCurve->GetInfo().GetEventProvider(), &m_pCurve->GetInfo().GetYInfo());
}

void CCaptureCurveValueParam::ConnectPosition(IConstCaptureParam* position)
{
    m_pPosition = nullptr;
    ConnectSource(m_PositionSource, position);
    m_pPosition = position;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
