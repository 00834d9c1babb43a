/*
 * Selects one program by setting a fixed parameter to a fixed normalized value; the controller and
 * handler are not reference counted here, so they must outlive any call to Apply.
 */
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3Preset.h"

namespace Zolva {
namespace Audio {
namespace VST3Host {

// The id -1 makes Apply do nothing.
CVST3Preset::CVST3Preset() : m_ParameterId(-1), m_Value(0.0), m_pController(nullptr), m_pHandler(nullptr) {}

CVST3Preset::CVST3Preset(::VST3::int32 parameterId, double value, ::VST3::IEditController* controller,
                         ::VST3::IComponentHandler* handler, const char* name)
    : m_ParameterId(parameterId), m_Value(value), m_pController(controller), m_pHandler(handler), m_Name(name)
{
}

const char* CVST3Preset::GetName() const
{
    const char* name = m_Name.GetString();
    return name ? name : "";
}

void CVST3Preset::Apply()
{
    if (m_ParameterId < 0)
        return;
    const ::VST3::ParamID id = static_cast<::VST3::ParamID>(m_ParameterId);
    // The controller is set first, then the handler gets the same value.
    if (m_pController)
        m_pController->setParamNormalized(id, m_Value);
    if (m_pHandler)
        m_pHandler->performEdit(id, m_Value);
}

} // namespace VST3Host
} // namespace Audio
} // namespace Zolva
