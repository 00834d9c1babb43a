/*
 * Creates the skin editor and returns it as the plain plug-in GUI interface, optionally with the
 * maker's details already in its main menu.
 */
#include "Zolva/Audio/PluginEditor/CreateSkinGUI.h"

#include "Zolva/Audio/PluginEditor/CAudioPluginSkinGUI.h"
#include "Zolva/Audio/PluginEditor/CEditorMainMenu.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

IPluginGUI* CreateSkinGUI()
{
    return new CAudioPluginSkinGUI;
}

IPluginGUI* CreateSkinGUI(const char* makerName, const char* makerWebSite)
{
    // Held by its concrete type because the main menu is reached through it.
    CAudioPluginSkinGUI* editor = new CAudioPluginSkinGUI;
    editor->GetMainMenu().SetMakerInformation(makerName, makerWebSite);
    return editor;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
