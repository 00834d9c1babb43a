#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

class IPluginGUI;

// A new skin editor for one plug-in instance (the product's GUI hook answers it); the caller owns it and deletes
// it through the interface.
IPluginGUI* CreateSkinGUI();
// The same with the maker's company name and web site address, the product's settings behind the about box's
// byline and the main menu's "Check for Updates" and "Get More Skins" (left out without an address).
IPluginGUI* CreateSkinGUI(const char* makerName, const char* makerWebSite);

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
