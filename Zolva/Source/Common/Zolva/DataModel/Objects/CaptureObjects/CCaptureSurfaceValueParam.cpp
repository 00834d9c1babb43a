/*
 * Computes a parameter by reading a surface at the values of two other parameters, anew on each
 * call. Each of the three sources has its own slot in the base class, so they can be replaced
 * independently. Only the surface shapes the descriptor.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceValueParam.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(IConstCaptureSurface* surface, IConstCaptureParam* x,
                                                     IConstCaptureParam* y)
    : m_pSurface(nullptr), m_pX(nullptr), m_pY(nullptr), m_SurfaceSource(*this), m_XSource(*this),
      m_YSource(*this)
{
    ConnectSurface(surface);
    ConnectX(x);
    ConnectY(y);
}

CCaptureSurfaceValueParam::~CCaptureSurfaceValueParam()
{
    Disconnect();
}

void CCaptureSurfaceValueParam::Disconnect()
{
    ConnectSurface(nullptr);
    ConnectX(nullptr);
    ConnectY(nullptr);
}

double CCaptureSurfaceValueParam::GetValue() const
{
    // One missing source is enough for the default: with a surface and x but no y, there is no
    // point to read.
    if (!m_pSurface || !m_pX || !m_pY)
        return m_Info.GetDefaultValue();
    return m_pSurface->GetValue().GetValue(m_pX->GetValue(), m_pY->GetValue());
}

void CCaptureSurfaceValueParam::ConnectSurface(IConstCaptureSurface* surface)
{
    // Cleared before detaching, which may end a gesture and run listeners, so that a read from
    // them does not reach the outgoing surface.
    m_pSurface = nullptr;
    FollowAxis(nullptr, nullptr);
    ConnectSource(m_SurfaceSource, surface);
    m_pSurface = surface;
    if (m_pSurface)
        FollowAxis(&m_pSurface->GetInfo().GetEventProvider(), &m_pSurface->GetInfo().GetZInfo());
}

void CCaptureSurfaceValueParam::ConnectX(IConstCaptureParam* x)
{
    m_pX = nullptr;
    ConnectSource(m_XSource, x);
    m_pX = x;
}

void CCaptureSurfaceValueParam::ConnectY(IConstCaptureParam* y)
{
    m_pY = nullptr;
    ConnectSource(m_YSource, y);
    m_pY = y;
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
