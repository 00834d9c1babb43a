#pragma once

#include "Zolva/Core/Core/Flags/IEnable.h"
#include "Zolva/DataModel/Objects/Actions/IConstAction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// An action that can be switched on and off.
class IAction : public virtual IConstAction, public virtual Core::IEnable
{
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
