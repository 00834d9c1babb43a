/*
 * Copies a hosted parameter's gestures and values to its control, using m_OwnGesture to tell the
 * mirror's gesture from one held by somebody else. The flag is set on begin and cleared on end,
 * and OnValueChanged copies only while it agrees with the control's captured state.
 */
#include "Zolva/Audio/PluginHost/Shell/Listeners/CMappedParameter.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

CLoadAudioPluginAction::CMappedParameter::CMappedParameter(HostedParameter* parameter, System::IThreadInvoker* invoker,
                                                           Control* control)
    : CParameterListener(parameter, invoker), m_pControl(control), m_OwnGesture(false)
{
    // The begin event of a running gesture was sent before this listener was added, so it is
    // replayed here; the later end event then has a gesture to close.
    if (parameter && parameter->IsCaptured())
        OnBeginCapture();
}

void CLoadAudioPluginAction::CMappedParameter::Disconnect()
{
    CParameterListener::Disconnect();
    if (!m_pControl)
        return;
    // Only the mirror's own gesture is ended: a gesture somebody else holds on the control stays theirs to end.
    if (m_OwnGesture && m_pControl->IsCaptured())
        OnEndCapture();
    // Handlers already posted may still run after this; with a null control they change nothing on
    // it.
    m_pControl = nullptr;
}

void CLoadAudioPluginAction::CMappedParameter::OnBeginCapture()
{
    m_OwnGesture = true;
    if (m_pControl)
        m_pControl->BeginCapture();
}

void CLoadAudioPluginAction::CMappedParameter::OnValueChanged()
{
    HostedParameter* hosted = GetHostedParameter();
    if (!hosted || !m_pControl || m_pControl->IsCaptured() != m_OwnGesture)
        return;
    const DataModel::Objects::IParamPositionMapper* from = hosted->GetInfo().GetPositionMapper();
    const DataModel::Objects::IParamPositionMapper* to = m_pControl->GetInfo().GetPositionMapper();
    if (!from || !to)
        return;
    m_pControl->SetValue(to->PositionToValue(from->ValueToPosition(hosted->GetValue())));
}

void CLoadAudioPluginAction::CMappedParameter::OnEndCapture()
{
    if (m_pControl)
        m_pControl->EndCapture();
    m_OwnGesture = false;
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
