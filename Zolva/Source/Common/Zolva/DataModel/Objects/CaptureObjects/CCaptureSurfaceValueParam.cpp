#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureSurfaceValueParam.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

// Removes one registration of the listener from the event (the first), leaving any other registration of it:
// one parameter may be both the x and the y source.
void RemoveOneRegistration(Core::IEventProvider& event, Core::ICommand& listener)
{
    Core::ICommand* registered = &listener;
    event.RemoveListener(registered, false);
}

} // namespace

CCaptureSurfaceValueParam::CCaptureSurfaceValueParam(IConstCaptureSurface* surface, IConstCaptureParam* x,
                                                     IConstCaptureParam* y)
    : m_pSurface(nullptr), m_Info(2, 0.0, 0.0, 0.0, "", "", ""), m_SurfaceCaptured(false),
      m_SourceValueListener(this, &CCaptureSurfaceValueParam::OnSourceValueChanged),
      m_SurfaceInfoListener(this, &CCaptureSurfaceValueParam::OnSourceInfoChanged),
      m_SurfaceBeginCaptureListener(this, &CCaptureSurfaceValueParam::OnSurfaceBeginCapture),
      m_SurfaceEndCaptureListener(this, &CCaptureSurfaceValueParam::OnSurfaceEndCapture),
      m_X{nullptr, false, {this, &CCaptureSurfaceValueParam::OnXBeginCapture},
          {this, &CCaptureSurfaceValueParam::OnXEndCapture}},
      m_Y{nullptr, false, {this, &CCaptureSurfaceValueParam::OnYBeginCapture},
          {this, &CCaptureSurfaceValueParam::OnYEndCapture}}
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

const IConstParamInfo& CCaptureSurfaceValueParam::GetInfo() const
{
    return m_Info;
}

const IConstParamInfo& CCaptureSurfaceValueParam::GetInfo()
{
    return m_Info;
}

double CCaptureSurfaceValueParam::GetValue() const
{
    if (!m_pSurface || !m_X.m_pSource || !m_Y.m_pSource)
        return m_Info.GetDefaultValue();
    return m_pSurface->GetValue().GetValue(m_X.m_pSource->GetValue(), m_Y.m_pSource->GetValue());
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CCaptureSurfaceValueParam::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CCaptureSurfaceValueParam::IsCaptured() const
{
    return m_X.m_Captured || m_Y.m_Captured || m_SurfaceCaptured;
}

void CCaptureSurfaceValueParam::ConnectSurface(IConstCaptureSurface* surface)
{
    if (m_pSurface)
    {
        RemoveOneRegistration(m_pSurface->GetValueChangedEvent(), m_SourceValueListener);
        m_pSurface->GetBeginCaptureEvent().RemoveListener(&m_SurfaceBeginCaptureListener);
        m_pSurface->GetEndCaptureEvent().RemoveListener(&m_SurfaceEndCaptureListener);
        m_pSurface->GetInfo().GetEventProvider().RemoveListener(&m_SurfaceInfoListener);
        m_pSurface = nullptr;
        EndSourceCapture(m_SurfaceCaptured);
    }
    m_pSurface = surface;
    if (!m_pSurface)
        return;
    m_Info.CopyFrom(m_pSurface->GetInfo().GetZInfo());
    m_pSurface->GetValueChangedEvent().AddListener(&m_SourceValueListener);
    m_pSurface->GetBeginCaptureEvent().AddListener(&m_SurfaceBeginCaptureListener);
    m_pSurface->GetEndCaptureEvent().AddListener(&m_SurfaceEndCaptureListener);
    m_pSurface->GetInfo().GetEventProvider().AddListener(&m_SurfaceInfoListener);
}

void CCaptureSurfaceValueParam::ConnectX(IConstCaptureParam* x)
{
    ConnectCoordinate(m_X, x);
}

void CCaptureSurfaceValueParam::ConnectY(IConstCaptureParam* y)
{
    ConnectCoordinate(m_Y, y);
}

void CCaptureSurfaceValueParam::ConnectCoordinate(SCoordinate& coordinate, IConstCaptureParam* source)
{
    if (coordinate.m_pSource)
    {
        RemoveOneRegistration(coordinate.m_pSource->GetValueChangedEvent(), m_SourceValueListener);
        coordinate.m_pSource->GetBeginCaptureEvent().RemoveListener(&coordinate.m_BeginCaptureListener);
        coordinate.m_pSource->GetEndCaptureEvent().RemoveListener(&coordinate.m_EndCaptureListener);
        coordinate.m_pSource = nullptr;
        EndSourceCapture(coordinate.m_Captured);
    }
    coordinate.m_pSource = source;
    if (!source)
        return;
    source->GetValueChangedEvent().AddListener(&m_SourceValueListener);
    source->GetBeginCaptureEvent().AddListener(&coordinate.m_BeginCaptureListener);
    source->GetEndCaptureEvent().AddListener(&coordinate.m_EndCaptureListener);
}

void CCaptureSurfaceValueParam::OnSourceValueChanged()
{
    m_ValueChangedEvent.Notify();
}

void CCaptureSurfaceValueParam::OnSourceInfoChanged()
{
    if (m_pSurface)
        m_Info.CopyFrom(m_pSurface->GetInfo().GetZInfo());
}

void CCaptureSurfaceValueParam::OnSurfaceBeginCapture()
{
    BeginSourceCapture(m_SurfaceCaptured);
}

void CCaptureSurfaceValueParam::OnSurfaceEndCapture()
{
    EndSourceCapture(m_SurfaceCaptured);
}

void CCaptureSurfaceValueParam::OnXBeginCapture()
{
    BeginSourceCapture(m_X.m_Captured);
}

void CCaptureSurfaceValueParam::OnXEndCapture()
{
    EndSourceCapture(m_X.m_Captured);
}

void CCaptureSurfaceValueParam::OnYBeginCapture()
{
    BeginSourceCapture(m_Y.m_Captured);
}

void CCaptureSurfaceValueParam::OnYEndCapture()
{
    EndSourceCapture(m_Y.m_Captured);
}

void CCaptureSurfaceValueParam::BeginSourceCapture(bool& sourceCaptured)
{
    const bool wasCaptured = IsCaptured();
    sourceCaptured = true;
    if (!wasCaptured)
        m_BeginCaptureEvent.Notify();
}

void CCaptureSurfaceValueParam::EndSourceCapture(bool& sourceCaptured)
{
    const bool wasCaptured = IsCaptured();
    sourceCaptured = false;
    if (wasCaptured && !IsCaptured())
        m_EndCaptureEvent.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
