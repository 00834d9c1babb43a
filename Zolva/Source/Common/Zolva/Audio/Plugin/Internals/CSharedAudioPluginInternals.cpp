/*
 * Passes the name and package information to the configuration holder, then hands the holder's
 * static settings to the internals base, so the holder must be built first.
 */
#include "Zolva/Audio/Plugin/Internals/CSharedAudioPluginInternals.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

CSharedAudioPluginInternals::CSharedAudioPluginInternals(const char* name,
                                                         const CAudioPluginInternalsInitParams& params)
    : CAudioPluginConfigHolder(name, params.packageInfo),
      CAudioPluginInternalsBase(params, CAudioPluginConfigHolder::GetStaticSettings())
{
}

CSharedAudioPluginInternals::~CSharedAudioPluginInternals() {}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
