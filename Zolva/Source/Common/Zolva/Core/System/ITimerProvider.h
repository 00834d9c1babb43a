#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace System {

// A source of periodic calls: a message loop, a multiplexer over another provider (CTimerSerializer), a timer
// whose commands run on another thread (CThreadedTimer) or the run-loop timers of the GUI toolkit. Which thread
// runs the commands and which threads may call AddTimer and RemoveTimer is stated by each implementation.
class ITimerProvider
{
public:
    // Runs the command every period (milliseconds) from now on. The provider does not own the command, which
    // must stay alive until it is removed.
    virtual void AddTimer(int milliseconds, Core::ICommand* command) = 0;
    // Stops running the command. With destroy true the provider deletes the command (also when it had no
    // timer).
    virtual void RemoveTimer(Core::ICommand* command, bool destroy) = 0;
    virtual ~ITimerProvider() {}
};

} // namespace System
} // namespace Zolva
