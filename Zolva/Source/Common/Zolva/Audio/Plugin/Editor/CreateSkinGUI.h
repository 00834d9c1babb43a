#pragma once

namespace Zolva {
namespace Audio {
namespace Plugin {

class IPluginGUI;

// A new skin editor for one plug-in instance (the product's GUI hook answers it); the caller owns it and deletes
// it through the interface.
IPluginGUI* CreateSkinGUI();

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
