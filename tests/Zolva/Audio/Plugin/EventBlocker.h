#pragma once

// Keeps a thread-safe event busy: another thread runs a notification pass of it whose listener waits until the
// blocker is released, so the event's lock is held by that thread meanwhile (what a writer on the audio thread
// meets when the editor adds, removes or notifies listeners). The constructor returns once the pass is running.

#include "Support/TestCommands.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/System/CMTEventProvider.h"

#include <atomic>
#include <thread>

namespace ZolvaTest {

class CEventBlocker
{
public:
    explicit CEventBlocker(Zolva::Core::IEventProvider& event)
        : m_Event(event), m_Inside(false), m_Leave(false), m_Listener([this] {
              m_Inside.store(true);
              while (!m_Leave.load())
                  std::this_thread::yield();
          })
    {
        m_Event.AddListener(&m_Listener);
        m_Thread = std::thread([this] { dynamic_cast<Zolva::System::CMTEventProvider&>(m_Event).Notify(); });
        while (!m_Inside.load())
            std::this_thread::yield();
    }
    ~CEventBlocker() { Release(); }

    CEventBlocker(const CEventBlocker&) = delete;
    CEventBlocker& operator=(const CEventBlocker&) = delete;

    // Ends the pass and removes the waiting listener.
    void Release()
    {
        if (!m_Thread.joinable())
            return;
        m_Leave.store(true);
        m_Thread.join();
        m_Event.RemoveListener(&m_Listener);
    }

private:
    Zolva::Core::IEventProvider& m_Event;
    std::atomic<bool> m_Inside;
    std::atomic<bool> m_Leave;
    CFunctionCommand m_Listener;
    std::thread m_Thread;
};

} // namespace ZolvaTest
