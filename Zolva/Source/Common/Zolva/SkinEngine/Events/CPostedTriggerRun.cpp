/*
 * Forwards a posted run to CActionTrigger::RunAction, provided the cell shared with the trigger
 * still holds its address.
 */
#include "Zolva/SkinEngine/Events/CPostedTriggerRun.h"

#include "Zolva/SkinEngine/Events/CActionTrigger.h"

namespace Zolva {
namespace AppEngine {

CPostedTriggerRun::CPostedTriggerRun(const std::shared_ptr<CActionTrigger*>& token) : m_pToken(token) {}

void CPostedTriggerRun::Execute()
{
    // Null has two sources: no cell was given, or the trigger cleared it.
    CActionTrigger* trigger = m_pToken ? *m_pToken : nullptr;
    if (trigger)
        trigger->RunAction();
}

} // namespace AppEngine
} // namespace Zolva
