#pragma once

#include "Zolva/Audio/PluginHost/Shell/CLoadAudioPluginAction.h"
#include "Zolva/Audio/PluginHost/Shell/Listeners/CParameterListener.h"

namespace Zolva {
namespace Audio {
namespace PluginHost {
class CShellParamMapping;
} // namespace PluginHost
} // namespace Audio
} // namespace Zolva

namespace Zolva {
namespace Audio {
namespace PluginHost {

// Learn mode's listener of one hosted parameter: while armed, any event of the parameter (gesture begin, change,
// gesture end) maps it to the first free mapping control of the shell, as one edit of the skin. A step that maps
// disarms the learner; a step that finds no free control leaves it armed and says so in the shell's message string.
// Made and deleted by the shell's mapping (StartLearning, StopLearning), which must outlive the calls posted for it.
class CLoadAudioPluginAction::CParamLearner : public CParameterListener
{
public:
    // The text the message string shows when a step found no free control.
    static constexpr const char* kMappingFailedMessage = "Mapping failed: no control available.";

    CParamLearner(HostedParameter* parameter, System::IThreadInvoker* invoker, CShellParamMapping* mapping,
                  int parameterIndex, bool armed);

    void OnBeginCapture() override;
    void OnValueChanged() override;
    void OnEndCapture() override;

    // The learn step.
    void Learn();

    int GetParameterIndex() const { return m_ParameterIndex; }
    bool IsArmed() const { return m_Armed; }
    void SetArmed(bool armed) { m_Armed = armed; }

private:
    CShellParamMapping* m_pMapping;
    int m_ParameterIndex;
    bool m_Armed;
};

} // namespace PluginHost
} // namespace Audio
} // namespace Zolva
