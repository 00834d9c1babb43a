#pragma once

#include "Zolva/Audio/Plugin/HostControls/CHostParamAdapter.h"

#include <atomic>
#include <cstdint>

namespace ZolvaExt {
namespace LV2Plugin {

class ILV2ControlListener;

// One parameter of an instance joined to one LV2 control port: the plug-in core's host parameter
// (CHostParamAdapter), whose host side is the control listener (the UI) when one is set, and whose host value is
// what the port carries, mapped through the core's 32-bit control grid as every host adapter maps its controls.
// The plug-in owns the adapters and sets them up before sharing them. Threads as CHostParamAdapter's; the listener
// pointer is atomic.
class CLV2ParamAdapter : public Zolva::Audio::Plugin::CHostParamAdapter
{
public:
    CLV2ParamAdapter();
    ~CLV2ParamAdapter() override;

    // The port's value as the host writes it: its host control value (NaN is no value).
    int32_t PortToHostValue(float portValue) const;
    // The port value that shows a parameter value.
    static float ValueToPort(double value) { return static_cast<float>(value); }

    uint32_t GetPortIndex() const { return m_PortIndex; }
    void SetPortIndex(uint32_t port) { m_PortIndex = port; }
    // The enabled port carries the "Bypass" parameter inverted (1 processes, 0 bypassed).
    void SetInverted(bool inverted) { m_Inverted = inverted; }
    // Not owned; null: nobody listens.
    void SetListener(ILV2ControlListener* listener) { m_pListener.store(listener); }

protected:
    void SendToHost(int32_t hostValue, bool gesture) override;
    void TouchHost() override;
    void ReleaseHost() override;

private:
    uint32_t m_PortIndex;
    bool m_Inverted = false;
    std::atomic<ILV2ControlListener*> m_pListener;
};

} // namespace LV2Plugin
} // namespace ZolvaExt
