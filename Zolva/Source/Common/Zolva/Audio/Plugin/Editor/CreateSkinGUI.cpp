#include "Zolva/Audio/Plugin/Editor/CreateSkinGUI.h"

#include "Zolva/Audio/Plugin/Editor/CAudioPluginSkinGUI.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

IPluginGUI* CreateSkinGUI()
{
    return new CAudioPluginSkinGUI;
}

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
