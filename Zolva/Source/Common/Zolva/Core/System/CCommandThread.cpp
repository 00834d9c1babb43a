/*
 * Runs a command on a thread whose static entry function receives the object itself.
 */
#include "Zolva/Core/System/CCommandThread.h"

namespace Zolva {
namespace System {

CCommandThread::CCommandThread(Core::ICommand* command, int ownership, bool startNow)
    : CThread(&CCommandThread::ExecuteCommand, this, false), m_Command(command, ownership == 1)
{
    // Start comes only here, once m_Command is set, because ExecuteCommand reads it from the new
    // thread.
    if (startNow)
        Start();
}

CCommandThread::~CCommandThread()
{
    m_Command.Set(nullptr, true);
}

void* CCommandThread::ExecuteCommand(void* thread)
{
    CCommandThread* self = static_cast<CCommandThread*>(thread);
    if (Core::ICommand* command = self->m_Command.Get())
        command->Execute();
    return nullptr;
}

} // namespace System
} // namespace Zolva
