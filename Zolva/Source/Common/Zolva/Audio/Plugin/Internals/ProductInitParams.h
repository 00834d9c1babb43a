#pragma once

#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsInitParams.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The creation record of an instance's internals, from the bundle's product hooks, as every host adapter builds
// it: a new filter and editor (owned by the record's taker), the output refresh rate, the product and package
// information and the host adapter settings. Inline, so that only a bundle that defines the hooks refers to them.
inline CAudioPluginInternalsInitParams MakeInitParamsFromProductHooks()
{
    CAudioPluginInternalsInitParams params;
    params.filter = CreateFilter();
    params.editor = CreatePluginGUI();
    params.outputRefreshRate = GetOutputRefreshRate();
    params.productInfo = &GetFilterProductInfo();
    params.packageInfo = &GetPackageInfo();
    params.settings = InitHostAdapterSettings();
    return params;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
