/*
 * Sizes the collection to the descriptor list and sets up each adapter in place, so list position
 * and host control number keep a fixed distance.
 */
#include "ZolvaExt/RTASPlugin/CRTASParamsAdapter.h"

namespace ZolvaExt {
namespace RTASPlugin {

void CRTASParamsAdapter::Build(
    CEffectProcess* owner, const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo>& infos,
    const Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting>& settings, int first)
{
    const int count = infos.GetCount();
    m_Vector.Resize(count, true);
    for (int i = 0; i < count; ++i)
    {
        CRTASParamAdapter& adapter = m_Vector[i];
        adapter.SetParamInfo(infos.GetItem(i));
        adapter.SetAutomationSetting(i < settings.GetCount() ? &settings.GetItem(i) : nullptr);
        adapter.SetOwner(owner);
        // With first = 1, the adapters 0, 1 and 2 get the control numbers 1, 2 and 3.
        adapter.SetControlIndex(first + i);
    }
}

} // namespace RTASPlugin
} // namespace ZolvaExt
