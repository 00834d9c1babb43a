#include "Zolva/Audio/Plugin/Presets/CAudioPluginLegacyPresets.h"

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CAudioPluginLegacyPresets::CAudioPluginLegacyPresets(CAudioPluginInternalsBase* manager)
{
    DSP::IFilter* filter = manager ? manager->GetFilter() : nullptr;
    const int count = filter ? filter->GetLegacyPresets().GetCount() : 0;
    m_Vector.Resize(count, true);
    for (int i = 0; i < count; ++i)
        m_Vector[i].Init(manager, i);
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
