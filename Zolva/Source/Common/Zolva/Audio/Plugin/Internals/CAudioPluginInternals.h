#pragma once

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

class IPackageInfo;

// The instance internals of a plug-in bundle: every instance of the process shares the bundle's one
// configuration (GetStaticSettings).
class CAudioPluginInternals : public CAudioPluginInternalsBase
{
public:
    explicit CAudioPluginInternals(const CAudioPluginInternalsInitParams& params);
};

// The bundle's configuration, built by the first call from that call's package information (may be null) and
// kept until the process ends; later calls return it whatever they pass. Any thread.
IStaticSettings* GetStaticSettings(const IPackageInfo* package);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
