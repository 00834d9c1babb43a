/*
 * Keeps the list of objects an action has looked up and clears the action's pointers through it,
 * either for one id or for all. It also words the errors for failed lookups.
 */
#include "Zolva/SkinEngine/Actions/CBaseCustomAction.h"

namespace Zolva {
namespace AppEngine {

const char* const CBaseCustomAction::WritableStringWord = "writable string";
const char* const CBaseCustomAction::WritableParamWord = "writable parameter";
const char* const CBaseCustomAction::StringWord = "string";
const char* const CBaseCustomAction::ActionWord = "action";
const char* const CBaseCustomAction::ObjectWord = "object";

Core::IMessageLog* CBaseCustomAction::SetMessageLog(Core::IMessageLog* log)
{
    Core::IMessageLog* previous = m_pMessageLog;
    m_pMessageLog = log;
    return previous;
}

void CBaseCustomAction::ReleaseObject(const char* id)
{
    if (!id)
        return;
    for (auto it = m_Found.begin(); it != m_Found.end();)
    {
        // One id may have been resolved into several slots, so the search continues after a match.
        if (it->m_Id == id)
        {
            // Runs before the erase, which destroys the stored function.
            it->m_Clear();
            it = m_Found.erase(it);
        }
        else
            ++it;
    }
}

void CBaseCustomAction::ForgetObjects()
{
    for (SFound& found : m_Found)
        found.m_Clear();
    // Dropping the entries keeps a later call from clearing slots again.
    m_Found.clear();
}

void CBaseCustomAction::ReportLookupFailure(const char* id, bool exists, const char* kindWord) const
{
    if (!m_pMessageLog)
        return;
    // The text is built only when a log is set.
    Core::CCharString message(id);
    if (exists)
    {
        message.Append(": Unknown ");
        message.Append(kindWord ? kindWord : "");
        message.Append(" identifier (wrong object type).");
    }
    else
        message.Append(": Unknown identifier (object does not exist).");
    m_pMessageLog->AddMessage(Core::IMessageLog::kError, message.GetString(), 0);
}

} // namespace AppEngine
} // namespace Zolva
