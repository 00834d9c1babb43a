/*
 * Binds the open dialog action to the shared file dialog factory through the template, which
 * supplies the creation step, so no override is needed here.
 */
#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Dialogs/CLaunchFileOpenDialogAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Dialogs/TLaunchFileDialogActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayFileOpenDialog" actions.
class CLaunchFileOpenDialogActionFactory : public TLaunchFileDialogActionFactory<CLaunchFileOpenDialogAction>
{
public:
    ~CLaunchFileOpenDialogActionFactory() override {}
};

} // namespace AppEngine
} // namespace Zolva
