#pragma once

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginConfigHolder.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// Instance internals whose configuration is shared by name and edition (CAudioPluginConfigHolder) rather than the
// bundle's one configuration: what the generic plug-in builds when it is given no internals. The holder is built
// first and destroyed last, so the configuration outlives the internals that use it.
class CSharedAudioPluginInternals : private CAudioPluginConfigHolder, public CAudioPluginInternalsBase
{
public:
    CSharedAudioPluginInternals(const char* name, const CAudioPluginInternalsInitParams& params);
    ~CSharedAudioPluginInternals() override;

    // The shared configuration, as the internals see it.
    using CAudioPluginInternalsBase::GetStaticSettings;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
