/*
 * Feeds the three parameter events into one learn step, which asks the mapping for a slot and
 * keeps the armed state in step with the answer.
 */
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParamLearner.h"

#include "Zolva/Audio/PluginHost/Shell/CShellParamMapping.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {

CLoadAudioPluginAction::CParamLearner::CParamLearner(HostedParameter* parameter, System::IThreadInvoker* invoker,
                                                     CShellParamMapping* mapping, int parameterIndex, bool armed)
    : CParameterListener(parameter, invoker), m_pMapping(mapping), m_ParameterIndex(parameterIndex), m_Armed(armed)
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
    // A successful Learn returns true and disarms, so the rest of the gesture cannot toggle the
    // new assignment off again. After a failure the next event tries once more.
    if (m_Armed && m_pMapping)
        m_Armed = !m_pMapping->Learn(m_ParameterIndex, kMappingFailedMessage);
}

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
