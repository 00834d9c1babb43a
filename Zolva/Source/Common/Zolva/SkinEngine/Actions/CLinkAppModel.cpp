#include "Zolva/SkinEngine/Actions/CLinkAppModel.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"
#include "Zolva/SkinEngine/Objects/ISkinDynamicObjectsDictionary.h"

namespace Zolva {
namespace AppEngine {

Runtime::IDynamicObject* CLinkAppModel::FindObject(const char* id)
{
    if (!id)
        return nullptr;
    return m_pFactory->GetObjectsDictionary().Find(id);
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
