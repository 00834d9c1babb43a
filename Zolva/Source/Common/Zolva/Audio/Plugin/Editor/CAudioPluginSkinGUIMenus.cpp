// The main menu and the information entries of the editor: the main menu (also the skin window's fallback context
// menu) with the skin choice and the settings dialogs, the about box, the user manual, the web pages and the legal
// information. Their menus, dialogs and pages come with the editor's settings and information part; until then the
// entries are offered to skins and do nothing when run.

#include "Zolva/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

void CAudioPluginSkinGUI::ShowMainMenu() {}

void CAudioPluginSkinGUI::ShowAbout() {}

void CAudioPluginSkinGUI::OpenSkinsWebPage() {}

void CAudioPluginSkinGUI::OpenUpdatesWebPage() {}

void CAudioPluginSkinGUI::OpenUserManual() {}

void CAudioPluginSkinGUI::OpenLegalInformation() {}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
