/*
 * Tracks where a parameter's value lies within the configured range. Value changes arrive through
 * Update and configuration changes through m_RefreshListener; both lead to Refresh, which stores
 * and announces a position only when it differs. The parameter's begin and end events drive
 * m_ParamCapture directly, apart from the viewer's own gesture, which derived controls change
 * through BeginOwnCapture and EndOwnCapture.
 */
#include "Zolva/DataModel/Controls/CBaseParamViewer.h"

namespace Zolva {
namespace DataModel {
namespace Controls {

CBaseParamViewer::CBaseParamViewer(Objects::IConstCaptureParam& param)
    : CParamViewerConfig(param.GetInfo()), m_Position(0.0), m_pParam(&param),
      m_UpdateListener(this, &CBaseParamViewer::Update),
      m_BeginCaptureListener(&m_ParamCapture, &Core::CCapture::BeginCapture),
      m_EndCaptureListener(&m_ParamCapture, &Core::CCapture::EndCapture),
      m_RefreshListener(this, &CBaseParamViewer::Refresh)
{
    GetConfigChangedEvent().AddListener(m_RefreshListener);
    AddParamListeners();
    SetParamInfo(param.GetInfo());
    // Refresh is virtual, but during construction this class's version runs, not a derived one.
    Refresh();
}

CBaseParamViewer::~CBaseParamViewer()
{
    RemoveParamListeners();
    GetConfigChangedEvent().RemoveListener(&m_RefreshListener);
}

Core::IEventProvider& CBaseParamViewer::GetPositionChangedEvent()
{
    return m_PositionChangedEvent;
}

Objects::IConstCaptureParam& CBaseParamViewer::GetParam() const
{
    return *m_pParam;
}

double CBaseParamViewer::GetPosition() const
{
    return m_Position;
}

Core::ICapture& CBaseParamViewer::GetParamCapture()
{
    return m_ParamCapture;
}

void CBaseParamViewer::Update()
{
    // A value that moved because the descriptor's range changed: the descriptor's notification reaches the
    // configuration next, and its configuration-changed event refreshes once, with the new range.
    if (IsRangeBehindDescriptor())
        return;
    Refresh();
}

void CBaseParamViewer::Refresh()
{
    const double position = ValueToPosition(m_pParam->GetValue(), true);
    // Compared after clipping: if a value already beyond the end of the range moves further out,
    // the position stays at that end and nobody is notified.
    if (position == m_Position)
        return;
    m_Position = position;
    m_PositionChangedEvent.Notify();
}

void CBaseParamViewer::SetParam(Objects::IConstCaptureParam& param)
{
    RemoveParamListeners();
    m_pParam = &param;
    AddParamListeners();
    SetParamInfo(param.GetInfo());
    // Needed even if the configuration stays the same, as the new parameter may hold another
    // value.
    Refresh();
}

bool CBaseParamViewer::BeginOwnCapture()
{
    // The result tells the caller whether the state changed, so CParamControl forwards only the
    // first of repeated begins to the parameter.
    if (IsCaptured())
        return false;
    // Qualified: a control's BeginCapture calls this one.
    Core::CCapture::BeginCapture();
    return true;
}

bool CBaseParamViewer::EndOwnCapture()
{
    if (!IsCaptured())
        return false;
    Core::CCapture::EndCapture();
    return true;
}

void CBaseParamViewer::AddParamListeners()
{
    m_pParam->GetValueChangedEvent().AddListener(m_UpdateListener);
    m_pParam->GetBeginCaptureEvent().AddListener(m_BeginCaptureListener);
    m_pParam->GetEndCaptureEvent().AddListener(m_EndCaptureListener);
}

void CBaseParamViewer::RemoveParamListeners()
{
    m_pParam->GetValueChangedEvent().RemoveListener(&m_UpdateListener);
    m_pParam->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureListener);
    m_pParam->GetEndCaptureEvent().RemoveListener(&m_EndCaptureListener);
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva
