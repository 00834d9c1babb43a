#include "Zolva/Audio/PluginEditor/CreateSkinGUI.h"

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

IPluginGUI* CreateSkinGUI()
{
    return new CAudioPluginSkinGUI;
}

IPluginGUI* CreateSkinGUI(const char* makerName, const char* makerWebSite)
{
    CAudioPluginSkinGUI* editor = new CAudioPluginSkinGUI;
    editor->SetMakerInformation(makerName, makerWebSite);
    return editor;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
