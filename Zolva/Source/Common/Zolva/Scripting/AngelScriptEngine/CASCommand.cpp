/*
 * Runs the script it holds when executed, passing its log on, and deletes a script it owns when
 * replacing it or when destroyed.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASCommand.h"

#include "Zolva/Scripting/AngelScriptEngine/IASScript.h"

namespace Zolva {
namespace AngelScriptEngine {

CASCommand::CASCommand(IASScript* script, bool owned, Core::IMessageLog* log)
    : m_Script(script), m_Owned(owned), m_Log(log)
{
}

CASCommand::~CASCommand()
{
    if (m_Owned)
        delete m_Script;
}

void CASCommand::Execute()
{
    if (m_Script)
        m_Script->Run(m_Log);
}

void CASCommand::SetScript(IASScript* script, bool owned)
{
    // Setting the same script again may change who owns it, without deleting it.
    if (m_Owned && m_Script != script)
        delete m_Script;
    m_Script = script;
    m_Owned = owned;
}

} // namespace AngelScriptEngine
} // namespace Zolva
