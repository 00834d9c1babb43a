#pragma once

#include "Zolva/Core/Core/Ownership/IDestroy.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// A parameter's control setup action as the editor registers it: the action that runs (and owns) the setup
// command, deleted with the editor's other registered objects when the skin goes.
class CControlSetupAction : public DataModel::Objects::CAction, public virtual Core::IDestroy
{
public:
    explicit CControlSetupAction(Core::ICommand* command) : DataModel::Objects::CAction(command, true) {}
    ~CControlSetupAction() override {}

    CControlSetupAction(const CControlSetupAction&) = delete;
    CControlSetupAction& operator=(const CControlSetupAction&) = delete;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
