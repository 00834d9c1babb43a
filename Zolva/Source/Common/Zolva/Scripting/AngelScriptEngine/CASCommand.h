#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace Core {
class IMessageLog;
}

namespace AngelScriptEngine {

class IASScript;

// A command that runs a script: event providers, actions and timers hold it like any other command. The script
// runs on the thread that executes the command, nested in the script already running there, if any. Script
// exceptions and messages go to the command's log (else to the engine's).
class CASCommand : public Core::ICommand
{
public:
    // The script may be null (the command then does nothing); when owned, the command deletes it.
    CASCommand(IASScript* script, bool owned, Core::IMessageLog* log);
    ~CASCommand() override;
    CASCommand(const CASCommand&) = delete;
    CASCommand& operator=(const CASCommand&) = delete;

    void Execute() override;

    // Holds another script; the held one is deleted when it was owned and is not the new one.
    void SetScript(IASScript* script, bool owned);
    IASScript* GetScript() { return m_Script; }
    const IASScript* GetScript() const { return m_Script; }

private:
    IASScript* m_Script;
    bool m_Owned;
    Core::IMessageLog* m_Log;
};

} // namespace AngelScriptEngine
} // namespace Zolva
