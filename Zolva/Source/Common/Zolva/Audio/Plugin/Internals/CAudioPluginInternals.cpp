/*
 * Gives every instance the same configuration: the constructor passes its package information to
 * GetStaticSettings, whose function-local static is built on the first call, and hands the result
 * to the base class.
 */
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternals.h"

#include "Zolva/Audio/Plugin/Paths/CAudioPluginDllFilePaths.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

IStaticSettings* GetStaticSettings(const IPackageInfo* package)
{
    static TAudioPluginConfig<CAudioPluginDllFilePaths> s_Config(package);
    return &s_Config;
}

CAudioPluginInternals::CAudioPluginInternals(const CAudioPluginInternalsInitParams& params)
    : CAudioPluginInternalsBase(params, Plugin::GetStaticSettings(params.packageInfo))
{
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
