#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectSaveDialogAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/TObjectFileDialogActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayObjectSaveDialog" actions (TObjectFileDialogActionFactory).
class CLaunchObjectSaveDialogActionFactory : public TObjectFileDialogActionFactory<CLaunchObjectSaveDialogAction>
{
};

} // namespace AppEngine
} // namespace Zolva
