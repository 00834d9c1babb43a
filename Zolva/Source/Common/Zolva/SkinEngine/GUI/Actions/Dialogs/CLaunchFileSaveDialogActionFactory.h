/*
 * Binds the save dialog action to the shared file dialog factory through the template, which
 * supplies the creation step, so no override is needed here.
 */
#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileSaveDialogAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/TLaunchFileDialogActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayFileSaveDialog" actions.
class CLaunchFileSaveDialogActionFactory : public TLaunchFileDialogActionFactory<CLaunchFileSaveDialogAction>
{
public:
    ~CLaunchFileSaveDialogActionFactory() override {}
};

} // namespace AppEngine
} // namespace Zolva
