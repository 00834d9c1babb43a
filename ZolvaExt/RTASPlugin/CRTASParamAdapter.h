#pragma once

#include "Zolva/Audio/Plugin/HostControls/CHostParamAdapter.h"

#include <cstdint>

class CEffectProcess;

namespace ZolvaExt {
namespace RTASPlugin {

// One parameter of an instance joined to the RTAS host control with the same number: the plug-in core's host
// parameter (CHostParamAdapter, which maps values onto the host's 32-bit control values) whose host side is the
// effect process's control calls. The effect process owns the adapters (one per input and output parameter) and
// sets them up before sharing them. Threads as CHostParamAdapter's: the library's control calls it makes do not
// wait when made from the audio thread's writers.
class CRTASParamAdapter : public Zolva::Audio::Plugin::CHostParamAdapter
{
public:
    CRTASParamAdapter();
    ~CRTASParamAdapter() override;

    int GetControlIndex() const { return m_ControlIndex; }
    void SetOwner(CEffectProcess* owner) { m_pOwner = owner; }
    void SetControlIndex(int index) { m_ControlIndex = index; }

protected:
    // The control's new value through the library: SetControlValue for a gesture, PostControlValue otherwise.
    void SendToHost(int32_t hostValue, bool gesture) override;
    void TouchHost() override;
    void ReleaseHost() override;

private:
    int m_ControlIndex;
    CEffectProcess* m_pOwner;
};

} // namespace RTASPlugin
} // namespace ZolvaExt
