/*
 * Turns a parameter's value into display text and reports only real changes of that text. Value,
 * descriptor and converter events all end in UpdateText, which converts, compares with the shown
 * text and then stores and notifies. Capture events take a separate path that sets the flag before
 * relaying the event. Listeners are removed through m_pParam, so it must still point at the old
 * parameter when they go.
 */
#include "Zolva/DataModel/Controls/CBaseParamTextViewer.h"

#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include <cstring>

namespace Zolva {
namespace DataModel {
namespace Controls {

CBaseParamTextViewer::CBaseParamTextViewer(Objects::IConstCaptureParam& param)
    : m_Converter("%.1f", false, "{text_value} {unit}"), m_pParam(&param),
      m_UpdateListener(this, &CBaseParamTextViewer::Update),
      m_BeginCaptureRelay(this, &CBaseParamTextViewer::RelayBeginCapture),
      m_EndCaptureRelay(this, &CBaseParamTextViewer::RelayEndCapture),
      m_ParamInfoRelay(this, &CBaseParamTextViewer::OnParamInfoChanged)
{
    AddParamListeners();
    m_Converter.SetParamInfo(param.GetInfo());
    UpdateText();
    const int type = param.GetInfo().GetType();
    if (type == Objects::ParamTypeBoolean || type == Objects::ParamTypeInteger || type == Objects::ParamTypeTrigger)
        m_Converter.SetNumberFormat("%.0f");
    m_Converter.GetEventProvider().AddListener(m_UpdateListener);
}

CBaseParamTextViewer::~CBaseParamTextViewer()
{
    RemoveParamListeners();
    m_Converter.GetEventProvider().RemoveListener(&m_UpdateListener);
}

Core::IEventProvider& CBaseParamTextViewer::GetValueChangedEvent()
{
    return m_TextChangedEvent;
}

const char* CBaseParamTextViewer::GetValue() const
{
    return m_Text.GetString();
}

Objects::IConstCaptureParam& CBaseParamTextViewer::GetParam() const
{
    return *m_pParam;
}

void CBaseParamTextViewer::UpdateText()
{
    // The converter hands over an array that this method owns: it is deleted when the text is
    // unchanged, otherwise m_Text takes it over. A null result counts as empty, so null after ""
    // notifies nothing.
    char* text = nullptr;
    m_Converter.ValueToText(m_pParam->GetValue(), text);
    if (std::strcmp(text ? text : "", m_Text.GetString()) == 0)
    {
        delete[] text;
        return;
    }
    m_Text.Attach(text);
    m_TextChangedEvent.Notify();
}

void CBaseParamTextViewer::SetParam(Objects::IConstCaptureParam& param)
{
    RemoveParamListeners();
    m_pParam = &param;
    AddParamListeners();
    m_Converter.SetParamInfo(param.GetInfo());
    UpdateText();
}

void CBaseParamTextViewer::Update()
{
    UpdateText();
}

void CBaseParamTextViewer::SetShownText(const char* text)
{
    // A copy first: the text may be the shown one.
    Core::CCharString copy(text);
    m_Text = copy;
}

void CBaseParamTextViewer::NotifyTextChanged()
{
    m_TextChangedEvent.Notify();
}

void CBaseParamTextViewer::OnParamEndCapture() {}

void CBaseParamTextViewer::AddParamListeners()
{
    // Taken directly because a gesture already under way sent its begin event before this viewer
    // was listening.
    SetCapturedFlag(m_pParam->IsCaptured());
    m_pParam->GetValueChangedEvent().AddListener(m_UpdateListener);
    m_pParam->GetBeginCaptureEvent().AddListener(m_BeginCaptureRelay);
    m_pParam->GetEndCaptureEvent().AddListener(m_EndCaptureRelay);
    m_pParam->GetInfo().GetEventProvider().AddListener(m_ParamInfoRelay);
}

void CBaseParamTextViewer::RemoveParamListeners()
{
    m_pParam->GetValueChangedEvent().RemoveListener(&m_UpdateListener);
    m_pParam->GetBeginCaptureEvent().RemoveListener(&m_BeginCaptureRelay);
    m_pParam->GetEndCaptureEvent().RemoveListener(&m_EndCaptureRelay);
    m_pParam->GetInfo().GetEventProvider().RemoveListener(&m_ParamInfoRelay);
}

void CBaseParamTextViewer::RelayBeginCapture()
{
    SetCapturedFlag(true);
    NotifyCaptureEvent(true);
}

void CBaseParamTextViewer::RelayEndCapture()
{
    // Flag first, so a listener that asks IsCaptured during the event gets false; the hook for
    // derived viewers runs after the event.
    SetCapturedFlag(false);
    NotifyCaptureEvent(false);
    OnParamEndCapture();
}

void CBaseParamTextViewer::OnParamInfoChanged()
{
    // The converter works on a copy of the descriptor, so the copy is renewed before the text is
    // made again.
    m_Converter.SetParamInfo(m_pParam->GetInfo());
    UpdateText();
}

} // namespace Controls
} // namespace DataModel
} // namespace Zolva

