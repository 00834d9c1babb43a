#pragma once

#include "Zolva/Core/Core/Commands/TCommand.h"
#include "Zolva/DataModel/Objects/Actions/CAction.h"
#include "Zolva/DataModel/Objects/Actions/IConstActionWrapper.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

class ICustomAction;

// The model action that stands for an action of a registered type: a general action (descriptor, enable state,
// running state) whose command runs the custom action. Disconnect disconnects the custom action only: the wrapper
// keeps its command, so that an action of a disconnected model still runs, with none of the model's objects.
// Owns the custom action (may be null: executing then does nothing). Used on the thread of its model.
class CCustomActionWrapper : public DataModel::Objects::CAction, public virtual DataModel::Objects::IConstActionWrapper
{
public:
    explicit CCustomActionWrapper(ICustomAction* action);
    CCustomActionWrapper(const CCustomActionWrapper&) = delete;
    CCustomActionWrapper& operator=(const CCustomActionWrapper&) = delete;
    // Deletes the custom action, then the general action.
    ~CCustomActionWrapper() override;

    void Disconnect() override;
    ICustomAction* GetCustomAction() const { return m_pAction.get(); }

private:
    // The command of the general action: runs the custom action when there is one.
    void ExecuteAction();

    std::unique_ptr<ICustomAction> m_pAction;
    Core::TCommand<CCustomActionWrapper> m_ExecuteCommand;
};

} // namespace AppEngine
} // namespace Zolva
