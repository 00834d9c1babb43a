#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace ZolvaTest {

// Records, in order, which of the watched events were notified: each event gets a name, and every notification
// appends that name and a space to the log. Removes its listeners when destroyed. May be notified from any
// thread.
class CEventLog
{
public:
    CEventLog() {}
    ~CEventLog()
    {
        for (auto& entry : m_Entries)
            entry->m_Event.RemoveListener(entry.get());
    }

    CEventLog(const CEventLog&) = delete;
    CEventLog& operator=(const CEventLog&) = delete;

    // Watches the event under the name; the probe, if any, runs inside each notification.
    void Watch(Zolva::Core::IEventProvider& event, const std::string& name, std::function<void()> probe = nullptr)
    {
        m_Entries.emplace_back(new CEntry(*this, event, name, std::move(probe)));
        event.AddListener(m_Entries.back().get());
    }

    std::string Take()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::string log;
        log.swap(m_Log);
        return log;
    }

private:
    class CEntry : public Zolva::Core::ICommand
    {
    public:
        CEntry(CEventLog& log, Zolva::Core::IEventProvider& event, const std::string& name,
               std::function<void()> probe)
            : m_Log(log), m_Event(event), m_Name(name), m_Probe(std::move(probe))
        {
        }
        void Execute() override
        {
            {
                std::lock_guard<std::mutex> lock(m_Log.m_Mutex);
                m_Log.m_Log += m_Name + " ";
            }
            if (m_Probe)
                m_Probe();
        }

        CEventLog& m_Log;
        Zolva::Core::IEventProvider& m_Event;
        std::string m_Name;
        std::function<void()> m_Probe;
    };

    std::vector<std::unique_ptr<CEntry>> m_Entries;
    std::mutex m_Mutex;
    std::string m_Log;
};

} // namespace ZolvaTest
