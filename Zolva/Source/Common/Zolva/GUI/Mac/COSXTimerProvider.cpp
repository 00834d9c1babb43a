/*
 * Keeps one Core Foundation timer per command in a map and moves these timers in and out of the
 * run loop's modes. The map holds the reference from creation, so a timer survives being
 * unscheduled and can be attached to another loop later. Without a run loop, timers are still
 * created and remembered, and SetRunLoop schedules them afterwards.
 */
#include "Zolva/GUI/Mac/COSXTimerProvider.h"

#include "Zolva/Core/Core/Commands/ICommand.h"

#include <AppKit/NSApplication.h>

namespace Zolva {
namespace GUI {

namespace {

void Fire(CFRunLoopTimerRef, void* info)
{
    static_cast<Core::ICommand*>(info)->Execute();
}

} // namespace

COSXTimerProvider::COSXTimerProvider(CFRunLoopRef runLoop) : m_RunLoop(runLoop), m_Timers(17)
{
    m_Timers.max_load_factor(1.0f);
}

COSXTimerProvider::~COSXTimerProvider()
{
    for (auto& entry : m_Timers)
    {
        Unschedule(entry.second);
        CFRelease(entry.second);
    }
}

void COSXTimerProvider::Schedule(CFRunLoopTimerRef timer) const
{
    if (!m_RunLoop)
        return;
    for (CFStringRef mode : {kCFRunLoopDefaultMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode})
        CFRunLoopAddTimer(m_RunLoop, timer, mode);
}

void COSXTimerProvider::Unschedule(CFRunLoopTimerRef timer) const
{
    if (!m_RunLoop)
        return;
    for (CFStringRef mode : {kCFRunLoopDefaultMode, NSModalPanelRunLoopMode, NSEventTrackingRunLoopMode})
        CFRunLoopRemoveTimer(m_RunLoop, timer, mode);
}

void COSXTimerProvider::AddTimer(int milliseconds, Core::ICommand* command)
{
    if (!command)
        return;
    RemoveTimer(command, false);
    const CFTimeInterval period = milliseconds * 0.001;
    // The command travels as the plain info pointer without retain or release callbacks, so it
    // must stay alive until its timer is removed.
    CFRunLoopTimerContext context = {0, command, nullptr, nullptr, nullptr};
    // The first firing is one period from now: 250 milliseconds give a period of 0.25 seconds, for
    // the delay and the interval alike.
    CFRunLoopTimerRef timer =
        CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + period, period, 0, 0, &Fire, &context);
    if (!timer)
        return;
    Schedule(timer);
    m_Timers[command] = timer;
}

void COSXTimerProvider::RemoveTimer(Core::ICommand* command, bool destroy)
{
    // The timer is taken out and released before the command may be deleted, so it cannot fire
    // into a dead command. With destroy set, the command is deleted even if it had no timer.
    const auto found = m_Timers.find(command);
    if (found != m_Timers.end())
    {
        CFRunLoopTimerRef timer = found->second;
        m_Timers.erase(found);
        Unschedule(timer);
        CFRelease(timer);
    }
    if (command && destroy)
        delete command;
}

void COSXTimerProvider::SetRunLoop(CFRunLoopRef runLoop)
{
    if (runLoop == m_RunLoop)
        return;
    // Detaching has to come before the assignment, because Unschedule works on the loop stored in
    // m_RunLoop.
    DetachAllTimers();
    m_RunLoop = runLoop;
    AttachAllTimers();
}

void COSXTimerProvider::DetachAllTimers()
{
    for (auto& entry : m_Timers)
        Unschedule(entry.second);
}

void COSXTimerProvider::AttachAllTimers()
{
    for (auto& entry : m_Timers)
        Schedule(entry.second);
}

} // namespace GUI
} // namespace Zolva
