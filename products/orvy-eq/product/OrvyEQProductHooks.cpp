// The product hooks that every edition of the equaliser shares; the edition's own values and its top filter come
// from its kOrvyEQEdition.

#include "COrvyEQEdition.h"
#include "FourCharCode.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Properties/EFilterCategory.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"
#include "Zolva/Audio/PluginEditor/CreateSkinGUI.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/ProductHooks.h"

namespace {

using namespace Zolva::Audio;
using PluginsFilters::kOrvyEQEdition;

const char kProductVersion[] = "5.1";
const char kPackageName[] = "Vantrel's Orvy EQ 5";
const char kBundleIdentifierPrefix[] = "com.vantrelaudio";

// Built while the bundle loads, in this order (the package information after the product information), and
// destroyed in the reverse order when it unloads.
const DSP::CFilterProductInfo s_ProductInfo(DSP::kMakerName, kOrvyEQEdition.productName, kProductVersion,
                                            DSP::kMakerCopyright, "", DSP::kCategoryEqualizer,
                                            kOrvyEQEdition.shortName);
const Plugin::CPackageInfo s_PackageInfo(DSP::kMakerName, kPackageName, kOrvyEQEdition.editionName);

} // namespace

namespace Zolva {
namespace Audio {
namespace Plugin {

DSP::IFilter* CreateFilter()
{
    return kOrvyEQEdition.createFilter();
}

IPluginGUI* CreatePluginGUI()
{
    return CreateSkinGUI(DSP::kMakerName, DSP::kMakerWebSite);
}

const DSP::CFilterProductInfo& GetFilterProductInfo()
{
    return s_ProductInfo;
}

const CPackageInfo& GetPackageInfo()
{
    return s_PackageInfo;
}

bool OfferMonoVariant()
{
    return false;
}

uint32_t GetPluginID()
{
    return kOrvyEQEdition.pluginId;
}

float GetOutputRefreshRate()
{
    return 50.0f;
}

HostAdapterSettings InitHostAdapterSettings()
{
    HostAdapterSettings settings;
    settings.saveState = true;
    settings.maxUndoStates = 128;
    settings.processGroupFlag = true;
    settings.reservedFlag1 = true;
    settings.rawEffectTypeIds = false;
    settings.reservedFlag2 = false;
    settings.hostDrivenCaptureIdle = false;
    settings.hostDrivenProgramChanges = false;
    return settings;
}

uint32_t GetManufacturerCode()
{
    return PluginsFilters::FourCharCode("vqrx");
}

uint32_t GetManufacturerCodeCapitalised()
{
    return PluginsFilters::FourCharCode("Vqrx");
}

const char* GetBundleIdentifierPrefix()
{
    return kBundleIdentifierPrefix;
}

CPluginClassID GetPluginClassID()
{
    return kOrvyEQEdition.classId;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
