#include "ZolvaExt/LV2Plugin/CLV2ParamAdapter.h"

#include "ZolvaExt/LV2Plugin/ILV2ControlListener.h"

#include <cmath>

namespace ZolvaExt {
namespace LV2Plugin {

CLV2ParamAdapter::CLV2ParamAdapter() : m_PortIndex(0), m_pListener(nullptr) {}

CLV2ParamAdapter::~CLV2ParamAdapter() {}

int32_t CLV2ParamAdapter::PortToHostValue(float portValue) const
{
    if (std::isnan(portValue))
        return ToHostValue(GetValue());
    return ToHostValue(static_cast<double>(portValue));
}

void CLV2ParamAdapter::SendToHost(int32_t hostValue, bool gesture)
{
    // Only the plug-in's own changes go out (gestures); the filter's plain updates of inputs have no port to go to.
    (void)hostValue;
    if (!gesture)
        return;
    if (ILV2ControlListener* listener = m_pListener.load())
        listener->OnControlChanged(m_PortIndex, m_Inverted ? (GetValue() > 0.5 ? 0.f : 1.f) : ValueToPort(GetValue()));
}

void CLV2ParamAdapter::TouchHost()
{
    if (ILV2ControlListener* listener = m_pListener.load())
        listener->OnControlTouched(m_PortIndex, true);
}

void CLV2ParamAdapter::ReleaseHost()
{
    if (ILV2ControlListener* listener = m_pListener.load())
        listener->OnControlTouched(m_PortIndex, false);
}

} // namespace LV2Plugin
} // namespace ZolvaExt
