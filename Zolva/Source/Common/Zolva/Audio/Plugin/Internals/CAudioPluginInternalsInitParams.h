#pragma once

#include "Zolva/Audio/Plugin/Internals/CHostAdapterSettings.h"

namespace Zolva {
namespace Audio {
namespace DSP {
class IFilter;
class CFilterProductInfo;
} // namespace DSP
namespace Plugin {

class CPackageInfo;
class IPluginGUI;

// What a host adapter hands the instance internals at creation. The filter and the editor pass to the internals;
// the product and package information are copied when given.
struct CAudioPluginInternalsInitParams
{
    // The product's top filter.
    DSP::IFilter* filter = nullptr;
    // The plug-in editor; may stay null.
    IPluginGUI* editor = nullptr;
    // The product's default output refresh rate, Hz.
    double outputRefreshRate = 50.0;
    const DSP::CFilterProductInfo* productInfo = nullptr;
    const CPackageInfo* packageInfo = nullptr;
    CAudioPluginInternalsSettings settings;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
