#pragma once

#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternals.h"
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

// The rate every host adapter initialises a new instance's filter at, before the host names its own.
const double kInitialSampleRate = 44100.0;

// Initialises the instance's filter (when it has one) at kInitialSampleRate with its defaults applied, under the
// DSP lock, as every host adapter does when it creates an instance: no block size or configuration is known yet.
// Host's main thread, at creation.
inline void InitializeFilterAtInitialRate(CAudioPluginInternals& internals)
{
    DSP::IFilter* filter = internals.GetFilter();
    if (!filter)
        return;
    DSP::CFilterInitParams init;
    init.resetToDefaults = true;
    internals.LockDSP();
    filter->Initialize(kInitialSampleRate, init);
    internals.UnlockDSP();
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
