#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Flags/IConstEnable.h"
#include "Zolva/Core/Runtime/TTypeInfo.h"
#include "Zolva/DataModel/Objects/Actions/IConstActionInfo.h"

namespace Zolva {
namespace DataModel {
namespace Objects {

// A named command that the user can trigger and that can be switched off: a menu entry, a skin button, a model
// trigger. Execute runs it when it is enabled; menus, buttons, scripts and the editor show, enable and run every
// action alike through this face. Known to the class registry as "IConstAction".
class IConstAction : public virtual Core::IConstEnable, public virtual Core::ICommand
{
public:
    // True while an Execute of the action is under way.
    virtual bool IsRunning() const = 0;
    // Notified when the outermost Execute starts and when it ends.
    virtual Core::IEventProvider& GetRunningChangedEvent() = 0;
    // The action's descriptor, living as long as the action.
    virtual IConstActionInfo& GetInfo() = 0;
};

} // namespace Objects
} // namespace DataModel

namespace Runtime {

template <> const char* TTypeInfo<DataModel::Objects::IConstAction>::s_pName;
template <> const char* TTypeInfo<DataModel::Objects::IConstAction>::s_pId;

} // namespace Runtime
} // namespace Zolva
