#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

#include <memory>

namespace Zolva {
namespace AppEngine {

class CActionTrigger;

// The run of an asynchronous firing, posted to the thread invoker: executing it runs the trigger's RunAction when
// the trigger still exists. It reaches the trigger through a token that the trigger clears when it is destroyed,
// so a run that the invoker executes after that does nothing. Owned by the invoker once posted.
class CPostedTriggerRun : public Core::ICommand
{
public:
    explicit CPostedTriggerRun(const std::shared_ptr<CActionTrigger*>& token);
    CPostedTriggerRun(const CPostedTriggerRun&) = delete;
    CPostedTriggerRun& operator=(const CPostedTriggerRun&) = delete;

    void Execute() override;

private:
    std::shared_ptr<CActionTrigger*> m_pToken;
};

} // namespace AppEngine
} // namespace Zolva
