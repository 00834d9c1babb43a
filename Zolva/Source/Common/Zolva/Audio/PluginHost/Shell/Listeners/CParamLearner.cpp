#include "Zolva/Audio/PluginHost/Shell/Listeners/CParamLearner.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

CLoadAudioPluginAction::CParamLearner::CParamLearner(HostedParameter* parameter, System::IThreadInvoker* invoker,
                                                     CLoadAudioPluginAction* action, int parameterIndex, bool armed)
    : CParameterListener(parameter, invoker), m_pAction(action), m_ParameterIndex(parameterIndex), m_Armed(armed)
{
}

void CLoadAudioPluginAction::CParamLearner::OnBeginCapture()
{
    Learn();
}

void CLoadAudioPluginAction::CParamLearner::OnValueChanged()
{
    Learn();
}

void CLoadAudioPluginAction::CParamLearner::OnEndCapture()
{
    Learn();
}

void CLoadAudioPluginAction::CParamLearner::Learn()
{
    if (!m_Armed || !m_pAction)
        return;
    Core::ICapture* skinCapture = m_pAction->m_pSkinCapture;
    if (skinCapture)
        skinCapture->BeginCapture();
    const bool mapped = m_pAction->ToggleParamMapping(m_ParameterIndex);
    m_Armed = !mapped;
    DataModel::Objects::ICaptureString* message = m_pAction->m_pMessageString;
    if (!mapped && message)
    {
        message->BeginCapture();
        message->SetValue(kMappingFailedMessage);
        message->EndCapture();
    }
    if (skinCapture)
        skinCapture->EndCapture();
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
