#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/System/CThread.h"

namespace Zolva {
namespace System {

// A thread whose body runs one command once. The command is deleted with the thread object only when the
// ownership flag given at construction is 1; otherwise it must outlive the thread. The object must outlive its
// thread (see CThread).
class CCommandThread : public CThread
{
public:
    CCommandThread(Core::ICommand* command, int ownership, bool startNow);
    // Deletes an owned command and leaves the command slot empty; does not stop or join the thread.
    ~CCommandThread() override;

private:
    static void* ExecuteCommand(void* thread);

    Core::TOwnership<Core::ICommand> m_Command;
};

} // namespace System
} // namespace Zolva
