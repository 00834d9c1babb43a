#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Objects/CSaveObjectAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/TObjectFileActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "SaveObject" actions (TObjectFileActionFactory).
class CSaveObjectActionFactory : public TObjectFileActionFactory<CSaveObjectAction>
{
};

} // namespace AppEngine
} // namespace Zolva
