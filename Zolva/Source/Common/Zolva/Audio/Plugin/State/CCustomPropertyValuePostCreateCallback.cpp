#include "Zolva/Audio/Plugin/State/CCustomPropertyValuePostCreateCallback.h"

#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

void CCustomPropertyValuePostCreateCallback::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (!value)
        return;
    // The named objects of the global model would reach a value through the skin engine's thread-safe proxy
    // factory of named objects, which the skin engine does not offer yet: values get none.
    (void)m_pModel;
    ConnectPluginEnvironment(value, m_pDescriptor, nullptr, m_pInfo);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
