#include "Zolva/Audio/Plugin/State/CCustomPropertyValuePostCreateCallback.h"

#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

void CCustomPropertyValuePostCreateCallback::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (!value)
        return;
    // The named objects of the global model reach a value through the proxy factory of the skin engine; without a
    // plug-in model there are none to hand on.
    (void)m_pModel;
    ConnectPluginEnvironment(value, m_pDescriptor, nullptr, m_pInfo);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
