#pragma once

#include "Zolva/Audio/Plugin/Presets/CAudioPluginLegacyPreset.h"
#include "Zolva/Core/Containers/IVector.h"
#include "Zolva/Core/Core/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The built-in presets of an instance's DSP core as a presets list: element i is the core's preset i. Built once
// at the size of the core's list and never changed.
class CAudioPluginLegacyPresets
    : public CoreUtilities::TDynamicCollection<CAudioPluginLegacyPreset, IPreset, Containers::IVector<IPreset>,
                                               Core::TNCDynamicVector<CAudioPluginLegacyPreset>>
{
public:
    explicit CAudioPluginLegacyPresets(CAudioPluginInternalsBase* manager);
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
