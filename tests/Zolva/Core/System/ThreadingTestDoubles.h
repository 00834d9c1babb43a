#pragma once

// Test doubles shared by the message loop and timer tests: commands that count or call a function, a timer
// provider that records registrations and ticks on demand, an invoker that keeps posted commands until the test
// runs them, and a gate/latch to sequence threads without timing.

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace ZolvaTest {
namespace Threading {

// The bound of every wait for something that must happen: far above any run on a loaded machine.
const std::chrono::seconds kGenerousWait(10);

// Runs a function; optionally reports its own deletion.
class CFunctionCommand : public Zolva::Core::ICommand
{
public:
    explicit CFunctionCommand(std::function<void()> function, std::atomic<bool>* deleted = nullptr)
        : m_Function(std::move(function)), m_pDeleted(deleted)
    {
    }
    ~CFunctionCommand() override
    {
        if (m_pDeleted)
            m_pDeleted->store(true);
    }
    void Execute() override
    {
        if (m_Function)
            m_Function();
    }

private:
    std::function<void()> m_Function;
    std::atomic<bool>* m_pDeleted;
};

// Runs the function on the invoker's thread and waits for it: false when the invoker did not take it.
inline bool InvokeAndWait(Zolva::System::IThreadInvoker& invoker, std::function<void()> function)
{
    return invoker.Invoke(new CFunctionCommand(std::move(function)), true);
}

// Counts its runs; optionally reports its own deletion.
class CCountingCommand : public Zolva::Core::ICommand
{
public:
    explicit CCountingCommand(std::atomic<bool>* deleted = nullptr) : m_Runs(0), m_pDeleted(deleted) {}
    ~CCountingCommand() override
    {
        if (m_pDeleted)
            m_pDeleted->store(true);
    }
    void Execute() override { ++m_Runs; }
    int Runs() const { return m_Runs.load(); }

private:
    std::atomic<int> m_Runs;
    std::atomic<bool>* m_pDeleted;
};

// A counter that threads can wait on: Wait returns true once the count has reached the target, false after
// the generous bound.
class CLatch
{
public:
    void CountUp()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Count;
        m_Condition.notify_all();
    }
    bool WaitFor(int target)
    {
        std::unique_lock<std::mutex> lock(m_Mutex);
        return m_Condition.wait_for(lock, kGenerousWait, [&] { return m_Count >= target; });
    }
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Count;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Condition;
    int m_Count = 0;
};

// Waits until a condition holds, polling; false after the generous bound.
inline bool Eventually(const std::function<bool()>& condition)
{
    const auto deadline = std::chrono::steady_clock::now() + kGenerousWait;
    while (!condition())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A timer provider that only records: the registered commands with their periods, and a log of the calls
// ("add 30", "remove"). Tick runs a registered command as the provider's tick would. Deletes commands when told
// to destroy them. One thread.
class CRecordingTimerProvider : public Zolva::System::ITimerProvider
{
public:
    void AddTimer(int milliseconds, Zolva::Core::ICommand* command) override
    {
        m_Log.push_back("add " + std::to_string(milliseconds));
        m_Timers[command] = milliseconds;
    }
    void RemoveTimer(Zolva::Core::ICommand* command, bool destroy) override
    {
        m_Log.push_back(destroy ? "remove destroy" : "remove");
        m_Timers.erase(command);
        if (destroy)
            delete command;
    }

    // The only registered command (null when none or several).
    Zolva::Core::ICommand* Single() const { return m_Timers.size() == 1 ? m_Timers.begin()->first : nullptr; }
    int PeriodOf(Zolva::Core::ICommand* command) const
    {
        const auto found = m_Timers.find(command);
        return found == m_Timers.end() ? -1 : found->second;
    }
    size_t Count() const { return m_Timers.size(); }
    // Ticks the only registered command; false when there is not exactly one.
    bool Tick()
    {
        Zolva::Core::ICommand* command = Single();
        if (!command)
            return false;
        command->Execute();
        return true;
    }
    std::vector<std::string> TakeLog()
    {
        std::vector<std::string> log;
        log.swap(m_Log);
        return log;
    }

private:
    std::map<Zolva::Core::ICommand*, int> m_Timers;
    std::vector<std::string> m_Log;
};

// An invoker that keeps posted commands until RunPosted (a target thread that is blocked meanwhile). Invoke runs
// inline. Posting is thread-safe.
class CHoldingInvoker : public Zolva::System::IThreadInvoker
{
public:
    ~CHoldingInvoker() override { DropPosted(); }

    bool Invoke(Zolva::Core::ICommand* command, bool owned) override
    {
        ++m_Invokes;
        Zolva::Core::TOwnership<Zolva::Core::ICommand> holder(command, owned);
        if (command)
            command->Execute();
        return true;
    }
    bool Post(Zolva::Core::ICommand* command, bool owned) override
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.emplace_back(command, owned);
        return true;
    }
    bool IsCurrentThread() const override { return m_Current; }

    int PostedCount()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return static_cast<int>(m_Posted.size());
    }
    // Runs (and frees) the posted commands, oldest first, including those posted meanwhile.
    void RunPosted()
    {
        for (;;)
        {
            std::list<Zolva::Core::TOwnership<Zolva::Core::ICommand>> first;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                if (m_Posted.empty())
                    return;
                first.splice(first.end(), m_Posted, m_Posted.begin());
            }
            if (first.front().Get())
                first.front()->Execute();
        }
    }
    void DropPosted()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Posted.clear();
    }

    bool m_Current = false;
    int m_Invokes = 0;

private:
    std::mutex m_Mutex;
    std::list<Zolva::Core::TOwnership<Zolva::Core::ICommand>> m_Posted;
};

} // namespace Threading
} // namespace ZolvaTest
