#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"

namespace Zolva {
namespace System {

// A thread that runs commands handed to it by other threads: a message loop (CMessageLoop) or the main thread of
// the GUI toolkit. Code written against this interface runs on either.
//
// Ownership: a command passed with owned true belongs to the invoker from the call on, whatever the result; the
// invoker deletes it once it is done with it (after it ran, or without running it when it cannot run). A command
// passed with owned false stays with the caller and must live until it has run.
class IThreadInvoker
{
public:
    // Runs the command on the invoker's thread and returns when it has run: true then. Called on the invoker's
    // own thread, the command runs inline. False when the command cannot run (see the implementation); then it
    // did not run. Blocks the caller while the command waits and runs.
    virtual bool Invoke(Core::ICommand* command, bool owned) = 0;
    // Has the command run on the invoker's thread later, after the commands posted before it; returns at once
    // (also when called on the invoker's own thread: the command never runs inline). True when it was accepted.
    virtual bool Post(Core::ICommand* command, bool owned) = 0;
    // True when the caller runs on the invoker's thread. Any thread may ask.
    virtual bool IsCurrentThread() const = 0;
    virtual ~IThreadInvoker() {}
};

} // namespace System
} // namespace Zolva
