/*
 * Turns each lookup of a non-null id into a required id of the model factory and always answers
 * null, so an action connected through this view gets no objects to keep.
 */
#include "Zolva/SkinEngine/Actions/CPreProAppModel.h"

#include "Zolva/SkinEngine/Factory/CSkinModelFactory.h"
#include "Zolva/SkinEngine/Model/ISkinModel.h"

namespace Zolva {
namespace AppEngine {

Runtime::IDynamicObject* CPreProAppModel::FindObject(const char* id)
{
    if (id)
        m_pFactory->GetRequiredIds().Add(id);
    return nullptr;
}

System::IThreadInvoker* CPreProAppModel::GetThreadInvoker()
{
    return m_pFactory->GetModel().GetThreadInvoker();
}

System::ITimerProvider* CPreProAppModel::GetTimerProvider()
{
    return m_pFactory->GetModel().GetTimerProvider();
}

} // namespace AppEngine
} // namespace Zolva
