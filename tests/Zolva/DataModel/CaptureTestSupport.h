#pragma once

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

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

// A model parameter that counts the gestures made on it, for the tests of widgets and controls: every
// BeginCapture and EndCapture call, the Begin/End pairs completed, and the unbalanced calls (a Begin during a
// gesture, an End outside one), which the parameter itself ignores.
class CCountingCaptureParam : public Zolva::DataModel::Objects::CCaptureParam
{
public:
    void BeginCapture() override
    {
        ++m_Begins;
        if (IsCaptured())
            ++m_Unbalanced;
        CCaptureParam::BeginCapture();
    }
    void EndCapture() override
    {
        ++m_Ends;
        if (IsCaptured())
            ++m_Pairs;
        else
            ++m_Unbalanced;
        CCaptureParam::EndCapture();
    }
    // Whether every gesture so far was one Begin closed by one End.
    bool IsBalanced() const { return m_Unbalanced == 0 && m_Begins == m_Pairs && m_Ends == m_Pairs; }

    int m_Begins = 0;
    int m_Ends = 0;
    int m_Pairs = 0;
    int m_Unbalanced = 0;
};

} // namespace ZolvaTest
