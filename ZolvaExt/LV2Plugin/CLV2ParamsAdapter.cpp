/*
 * Fills the adapter list from the parameter descriptors, pairing descriptors and automation
 * settings by index: with 5 descriptors and 3 settings, adapters 3 and 4 get a null setting.
 */
#include "ZolvaExt/LV2Plugin/CLV2ParamsAdapter.h"

namespace ZolvaExt {
namespace LV2Plugin {

void CLV2ParamsAdapter::Build(
    const Zolva::Containers::IConstVector<Zolva::DataModel::Objects::IConstParamInfo>& infos,
    const Zolva::Containers::IConstVector<Zolva::Audio::Plugin::IMIDICCSetting>& settings)
{
    const int count = infos.GetCount();
    m_Vector.Resize(count, true);
    for (int i = 0; i < count; ++i)
    {
        CLV2ParamAdapter& adapter = m_Vector[i];
        adapter.SetParamInfo(infos.GetItem(i));
        adapter.SetAutomationSetting(i < settings.GetCount() ? &settings.GetItem(i) : nullptr);
    }
}

} // namespace LV2Plugin
} // namespace ZolvaExt
