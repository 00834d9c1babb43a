#pragma once

#include "Zolva/SkinEngine/GUI/Actions/Objects/CLoadObjectAction.h"
#include "Zolva/SkinEngine/GUI/Actions/Objects/TObjectFileActionFactory.h"

namespace Zolva {
namespace AppEngine {

// Makes the "LoadObject" actions (TObjectFileActionFactory).
class CLoadObjectActionFactory : public TObjectFileActionFactory<CLoadObjectAction>
{
};

} // namespace AppEngine
} // namespace Zolva
