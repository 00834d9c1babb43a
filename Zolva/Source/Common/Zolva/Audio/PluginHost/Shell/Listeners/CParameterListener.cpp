/*
 * Ties three asynchronous commands to one parameter's events for as long as the listener is
 * connected. The commands are bound to virtual handlers, so a posted call reaches the derived
 * class's override.
 */
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParameterListener.h"

CParameterListener::CParameterListener(HostedParameter* parameter, Zolva::System::IThreadInvoker* invoker)
    : m_pHostedParameter(parameter), m_BeginCommand(invoker, this, &CParameterListener::OnBeginCapture),
      m_ChangeCommand(invoker, this, &CParameterListener::OnValueChanged),
      m_EndCommand(invoker, this, &CParameterListener::OnEndCapture)
{
    // Without a parameter the listener stays inert, and Disconnect returns at once.
    if (!m_pHostedParameter)
        return;
    m_pHostedParameter->GetBeginCaptureEvent().AddListener(m_BeginCommand);
    m_pHostedParameter->GetValueChangedEvent().AddListener(m_ChangeCommand);
    m_pHostedParameter->GetEndCaptureEvent().AddListener(m_EndCommand);
}

CParameterListener::~CParameterListener() {}

void CParameterListener::Disconnect()
{
    if (!m_pHostedParameter)
        return;
    m_pHostedParameter->GetBeginCaptureEvent().RemoveListener(&m_BeginCommand);
    m_pHostedParameter->GetValueChangedEvent().RemoveListener(&m_ChangeCommand);
    m_pHostedParameter->GetEndCaptureEvent().RemoveListener(&m_EndCommand);
    // Cleared last, as the removals above need it; a second Disconnect stops at the null check.
    m_pHostedParameter = nullptr;
}

void CParameterListener::Revoke()
{
    m_BeginCommand.Revoke();
    m_ChangeCommand.Revoke();
    m_EndCommand.Revoke();
}

void CParameterListener::OnBeginCapture() {}

void CParameterListener::OnValueChanged() {}

void CParameterListener::OnEndCapture() {}
