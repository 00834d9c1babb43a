#pragma once

#include "Zolva/Core/System/ITimerProvider.h"

#include <CoreFoundation/CFRunLoop.h>

#include <unordered_map>

namespace Zolva {
namespace GUI {

// Periodic commands on the run loop of a widget's or window's thread: one repeating run-loop timer per command,
// scheduled in the default, modal-panel and event-tracking modes, so timers keep firing while a dialog runs or a
// menu is tracked. Commands run on the run loop's thread. Used on the GUI thread only; no lock. The provider
// does not own the commands (except when RemoveTimer is asked to delete one); a command may remove, and delete,
// itself while it runs.
class COSXTimerProvider : public System::ITimerProvider
{
public:
    explicit COSXTimerProvider(CFRunLoopRef runLoop = nullptr);
    // Unschedules and releases every timer; the commands are not deleted.
    ~COSXTimerProvider() override;
    COSXTimerProvider(const COSXTimerProvider&) = delete;
    COSXTimerProvider& operator=(const COSXTimerProvider&) = delete;

    // A second call for the same command replaces its timer (the new period holds).
    void AddTimer(int milliseconds, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand* command, bool destroy) override;

    // Moves every timer to the run loop's modes (none: no timer fires until bound again).
    void SetRunLoop(CFRunLoopRef runLoop);
    CFRunLoopRef GetRunLoop() const { return m_RunLoop; }
    // Take every timer out of, or put it back into, the modes of the bound run loop, without forgetting it.
    void DetachAllTimers();
    void AttachAllTimers();

private:
    void Schedule(CFRunLoopTimerRef timer) const;
    void Unschedule(CFRunLoopTimerRef timer) const;

    CFRunLoopRef m_RunLoop;
    std::unordered_map<Core::ICommand*, CFRunLoopTimerRef> m_Timers;
};

} // namespace GUI
} // namespace Zolva
