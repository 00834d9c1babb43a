#pragma once

#include "Zolva/Core/Core/Events/IDisconnect.h"
#include "Zolva/DataModel/Objects/Actions/IAction.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// An action that wraps a command it can be detached from: after Disconnect it stays valid but does nothing.
class IConstActionWrapper : public virtual IAction, public virtual Core::IDisconnect
{
};

} // namespace Objects
} // namespace DataModel
} // namespace Zolva
