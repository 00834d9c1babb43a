/*
 * Registers a counting command on an event at construction and removes it at destruction, so a
 * test reads m_Count to see how often the event fired in between.
 */
#pragma once

#include "Support/TestCommands.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"

namespace ZolvaTest {

// Counts the notifications of an event while it lives.
class CVSTEventCounter
{
public:
    explicit CVSTEventCounter(Zolva::Core::IEventProvider& event) : m_Event(event), m_Command([this] { ++m_Count; })
    {
        m_Event.AddListener(m_Command);
    }
    // The event must still be alive here, because only a reference to it is kept.
    ~CVSTEventCounter() { m_Event.RemoveListener(&m_Command); }
    CVSTEventCounter(const CVSTEventCounter&) = delete;
    CVSTEventCounter& operator=(const CVSTEventCounter&) = delete;

    int m_Count = 0;

private:
    Zolva::Core::IEventProvider& m_Event;
    CFunctionCommand m_Command;
};

} // namespace ZolvaTest
