/*
 * Serves an action's lookups from the factory's objects dictionary and notes which ids succeeded,
 * while the thread invoker and timer provider come from the factory's model.
 */
#include "Zolva/SkinEngine/Actions/CLinkAppModel.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"

#include <cstring>

namespace Zolva {
namespace AppEngine {

Runtime::IDynamicObject* CLinkAppModel::FindObject(const char* id)
{
    if (!id)
        return nullptr;
    Runtime::IDynamicObject* object = m_pFactory->GetObjectsDictionary().Find(id);
    // Only hits are recorded, and each id once by exact, case-sensitive comparison: finding "a",
    // "b" and "a" again leaves "a", "b".
    if (object && m_pFoundIds)
    {
        bool known = false;
        for (const Core::CCharString& found : *m_pFoundIds)
            known = known || std::strcmp(found.GetString(), id) == 0;
        if (!known)
            m_pFoundIds->emplace_back(id);
    }
    return object;
}

System::IThreadInvoker* CLinkAppModel::GetThreadInvoker()
{
    return m_pFactory->GetModel().GetThreadInvoker();
}

System::ITimerProvider* CLinkAppModel::GetTimerProvider()
{
    return m_pFactory->GetModel().GetTimerProvider();
}

} // namespace AppEngine
} // namespace Zolva
