#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureCurveValueParam.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

namespace {

// Removes one registration of the listener from the event (the first), leaving any other registration of it.
void RemoveOneRegistration(Core::IEventProvider& event, Core::ICommand& listener)
{
    Core::ICommand* registered = &listener;
    event.RemoveListener(registered, false);
}

} // namespace

CCaptureCurveValueParam::CCaptureCurveValueParam(IConstCaptureCurve* curve, IConstCaptureParam* position)
    : m_pCurve(nullptr), m_pPosition(nullptr), m_Info(2, 0.0, 0.0, 0.0, "", "", ""), m_PositionCaptured(false),
      m_CurveCaptured(false), m_SourceValueListener(this, &CCaptureCurveValueParam::OnSourceValueChanged),
      m_CurveInfoListener(this, &CCaptureCurveValueParam::OnSourceInfoChanged),
      m_PositionBeginCaptureListener(this, &CCaptureCurveValueParam::OnPositionBeginCapture),
      m_PositionEndCaptureListener(this, &CCaptureCurveValueParam::OnPositionEndCapture),
      m_CurveBeginCaptureListener(this, &CCaptureCurveValueParam::OnCurveBeginCapture),
      m_CurveEndCaptureListener(this, &CCaptureCurveValueParam::OnCurveEndCapture)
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

const IConstParamInfo& CCaptureCurveValueParam::GetInfo() const
{
    return m_Info;
}

const IConstParamInfo& CCaptureCurveValueParam::GetInfo()
{
    return m_Info;
}

double CCaptureCurveValueParam::GetValue() const
{
    if (!m_pCurve || !m_pPosition)
        return m_Info.GetDefaultValue();
    return m_pCurve->GetValue().GetValue(m_pPosition->GetValue());
}

Core::IEventProvider& CCaptureCurveValueParam::GetValueChangedEvent()
{
    return m_ValueChangedEvent;
}

Core::IEventProvider& CCaptureCurveValueParam::GetBeginCaptureEvent()
{
    return m_BeginCaptureEvent;
}

Core::IEventProvider& CCaptureCurveValueParam::GetEndCaptureEvent()
{
    return m_EndCaptureEvent;
}

bool CCaptureCurveValueParam::IsCaptured() const
{
    return m_PositionCaptured || m_CurveCaptured;
}

void CCaptureCurveValueParam::ConnectCurve(IConstCaptureCurve* curve)
{
    if (m_pCurve)
    {
        RemoveOneRegistration(m_pCurve->GetValueChangedEvent(), m_SourceValueListener);
        m_pCurve->GetBeginCaptureEvent().RemoveListener(&m_CurveBeginCaptureListener);
        m_pCurve->GetEndCaptureEvent().RemoveListener(&m_CurveEndCaptureListener);
        m_pCurve->GetInfo().GetEventProvider().RemoveListener(&m_CurveInfoListener);
        m_pCurve = nullptr;
        EndSourceCapture(m_CurveCaptured);
    }
    m_pCurve = curve;
    if (!m_pCurve)
        return;
    m_Info.CopyFrom(m_pCurve->GetInfo().GetYInfo());
    m_pCurve->GetValueChangedEvent().AddListener(&m_SourceValueListener);
    m_pCurve->GetBeginCaptureEvent().AddListener(&m_CurveBeginCaptureListener);
    m_pCurve->GetEndCaptureEvent().AddListener(&m_CurveEndCaptureListener);
    m_pCurve->GetInfo().GetEventProvider().AddListener(&m_CurveInfoListener);
}

void CCaptureCurveValueParam::ConnectPosition(IConstCaptureParam* position)
{
    if (m_pPosition)
    {
        RemoveOneRegistration(m_pPosition->GetValueChangedEvent(), m_SourceValueListener);
        m_pPosition->GetBeginCaptureEvent().RemoveListener(&m_PositionBeginCaptureListener);
        m_pPosition->GetEndCaptureEvent().RemoveListener(&m_PositionEndCaptureListener);
        m_pPosition = nullptr;
        EndSourceCapture(m_PositionCaptured);
    }
    m_pPosition = position;
    if (!m_pPosition)
        return;
    m_pPosition->GetValueChangedEvent().AddListener(&m_SourceValueListener);
    m_pPosition->GetBeginCaptureEvent().AddListener(&m_PositionBeginCaptureListener);
    m_pPosition->GetEndCaptureEvent().AddListener(&m_PositionEndCaptureListener);
}

void CCaptureCurveValueParam::OnSourceValueChanged()
{
    m_ValueChangedEvent.Notify();
}

void CCaptureCurveValueParam::OnSourceInfoChanged()
{
    if (m_pCurve)
        m_Info.CopyFrom(m_pCurve->GetInfo().GetYInfo());
}

void CCaptureCurveValueParam::OnCurveBeginCapture()
{
    BeginSourceCapture(m_CurveCaptured);
}

void CCaptureCurveValueParam::OnCurveEndCapture()
{
    EndSourceCapture(m_CurveCaptured);
}

void CCaptureCurveValueParam::OnPositionBeginCapture()
{
    BeginSourceCapture(m_PositionCaptured);
}

void CCaptureCurveValueParam::OnPositionEndCapture()
{
    EndSourceCapture(m_PositionCaptured);
}

void CCaptureCurveValueParam::BeginSourceCapture(bool& sourceCaptured)
{
    const bool wasCaptured = IsCaptured();
    sourceCaptured = true;
    if (!wasCaptured)
        m_BeginCaptureEvent.Notify();
}

void CCaptureCurveValueParam::EndSourceCapture(bool& sourceCaptured)
{
    const bool wasCaptured = IsCaptured();
    sourceCaptured = false;
    if (wasCaptured && !IsCaptured())
        m_EndCaptureEvent.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
