#pragma once

namespace Zolva {
namespace Core {

// A unit of work: listeners of change events, work posted to message loops and timers, deferred actions.
// Commands are created with new by whoever registers them and deleted by their owner.
class ICommand
{
public:
    virtual void Execute() = 0;
    virtual ~ICommand() {}
};

} // namespace Core
} // namespace Zolva
