#pragma once

#include "Zolva/Audio/Plugin/CPluginClassID.h"
#include "Zolva/Audio/Plugin/Internals/CHostAdapterSettings.h"

#include <cstdint>

// The product hooks: what a plug-in bundle tells its host adapter about the product it is. The framework declares
// them and each bundle's product definition defines them, once per bundle. Every hook may be called any number of
// times, from the thread on which the host creates plug-ins, and none fails. The information objects they hand out
// are built while the bundle loads, before any hook can be called, live until it unloads and never change, so the
// hooks take no lock.
namespace Zolva {
namespace Audio {
namespace DSP {
class IFilter;
class CFilterProductInfo;
} // namespace DSP
namespace Plugin {

class CPackageInfo;
class IPluginGUI;

// A new top filter of the product, uninitialised; the caller owns it and deletes it through IFilter.
DSP::IFilter* CreateFilter();
// A new editor for one instance, owned by the caller; null while the product has no editor.
IPluginGUI* CreatePluginGUI();
// The product's information (maker, name, version, copyright, description, category, short name); the same object
// on every call. The top filter's own information (IFilter::GetFilterInfo) is a different record.
const DSP::CFilterProductInfo& GetFilterProductInfo();
// The product's maker, package and edition names, from which the plug-in core names the user's folders; the same
// object on every call.
const CPackageInfo& GetPackageInfo();
// Whether the host adapter adds a mono-in, mono-out variant to a product that offers one wider configuration.
bool OfferMonoVariant();
// The product's four-character plug-in identifier, packed big-endian (first character in the top byte).
uint32_t GetPluginID();
// Output refreshes per second of audio: how often meters and output values reach the host and the editor.
float GetOutputRefreshRate();
// The settings the host adapter and the instance internals take, by value.
HostAdapterSettings InitHostAdapterSettings();
// The maker's four-character code, lower case ('vqrx') and capitalised ('Vqrx'), packed as the plug-in id.
uint32_t GetManufacturerCode();
uint32_t GetManufacturerCodeCapitalised();
// The maker's reverse-domain bundle-identifier prefix.
const char* GetBundleIdentifierPrefix();
// The edition's own class identifier.
CPluginClassID GetPluginClassID();

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
