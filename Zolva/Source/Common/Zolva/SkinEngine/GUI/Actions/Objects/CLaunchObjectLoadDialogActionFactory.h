#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Objects/CLaunchObjectLoadDialogAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/TObjectFileDialogActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "DisplayObjectLoadDialog" actions (TObjectFileDialogActionFactory).
class CLaunchObjectLoadDialogActionFactory : public TObjectFileDialogActionFactory<CLaunchObjectLoadDialogAction>
{
};

} // namespace AppEngine
} // namespace Zolva
