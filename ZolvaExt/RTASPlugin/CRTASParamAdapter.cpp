/*
 * Passes the core's value, touch and release calls for one parameter on to the owner's control
 * calls, using the stored control number.
 */
#include "ZolvaExt/RTASPlugin/CRTASParamAdapter.h"

#include "RTAS/CEffectProcess.h"
#include "RTAS/RTASTypes.h"

namespace ZolvaExt {
namespace RTASPlugin {

// The core maps parameters onto the library's control values.
static_assert(Zolva::Audio::Plugin::CHostParamAdapter::kMaximumHostValue == kRTASMaximumControlValue,
              "host control values of the core and the library");

// The starting number 0 does not reach the host on its own, because calls without an owner are
// dropped. CRTASParamsAdapter::Build sets both owner and number.
CRTASParamAdapter::CRTASParamAdapter() : m_ControlIndex(0), m_pOwner(nullptr) {}

CRTASParamAdapter::~CRTASParamAdapter() {}

void CRTASParamAdapter::SendToHost(int32_t hostValue, bool gesture)
{
    if (!m_pOwner)
        return;
    if (gesture)
        m_pOwner->SetControlValue(m_ControlIndex, hostValue);
    else
        m_pOwner->PostControlValue(m_ControlIndex, hostValue);
}

void CRTASParamAdapter::TouchHost()
{
    if (m_pOwner)
        m_pOwner->TouchControl(m_ControlIndex);
}

void CRTASParamAdapter::ReleaseHost()
{
    if (m_pOwner)
        m_pOwner->ReleaseControl(m_ControlIndex);
}

} // namespace RTASPlugin
} // namespace ZolvaExt
