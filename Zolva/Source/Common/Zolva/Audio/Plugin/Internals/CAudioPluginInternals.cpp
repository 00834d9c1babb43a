#include "Zolva/Audio/Plugin/CAudioPluginInternals.h"

#include "Zolva/Audio/Plugin/CAudioPluginDllFilePaths.h"
#include "Zolva/Audio/Plugin/TAudioPluginConfig.h"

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
