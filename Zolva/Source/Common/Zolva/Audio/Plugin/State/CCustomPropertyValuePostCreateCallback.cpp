#include "Zolva/Audio/Plugin/State/CCustomPropertyValuePostCreateCallback.h"

#include "Zolva/Audio/Plugin/HostEnvironment/ConnectPluginEnvironment.h"
#include "Zolva/Audio/Plugin/IAudioPluginModel.h"
#include "Zolva/SkinEngine/Model/CAppNamedObjectsMTProxyFactory.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

void CCustomPropertyValuePostCreateCallback::Execute(DataModel::Objects::IDynamicPropertyValue* value)
{
    if (!value)
        return;
    AppEngine::ISkinModel* globalModel = m_pModel ? m_pModel->GetGlobalModel() : nullptr;
    if (!globalModel)
    {
        ConnectPluginEnvironment(value, m_pDescriptor, nullptr, m_pInfo);
        return;
    }
    // The factory lives for this call only: a value takes the proxies it wants while it is connected.
    AppEngine::CAppNamedObjectsMTProxyFactory namedObjects(globalModel, nullptr);
    ConnectPluginEnvironment(value, m_pDescriptor, &namedObjects, m_pInfo);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
