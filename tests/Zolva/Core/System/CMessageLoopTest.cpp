#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/CMessageLoopThread.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using namespace Zolva::System;
using Zolva::Core::ICommand;
using namespace ZolvaTest::Threading;

namespace {

typedef std::chrono::steady_clock Clock;

double MillisecondsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// Records the names of the commands that ran, in order, from any thread.
class COrderLog
{
public:
    ICommand* Command(const std::string& name)
    {
        return new CFunctionCommand([this, name] { Append(name); });
    }
    void Append(const std::string& name)
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Names.push_back(name);
    }
    std::vector<std::string> Names()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Names;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Names;
};

// Waits until every command posted so far has run (posts run in order).
bool DrainPosts(CMessageLoop& loop)
{
    CLatch done;
    loop.Post(new CFunctionCommand([&done] { done.CountUp(); }), true);
    return done.WaitFor(1);
}

// Keeps the loop thread inside one command until Open: the loop is busy and queued items stay queued. Declare it
// before the loop, so that the loop is gone first (an unopened gate lets go after the generous bound).
class CBlocker
{
public:
    void Block(CMessageLoop& loop)
    {
        loop.Post(new CFunctionCommand([this] {
                      m_Running.CountUp();
                      m_Gate.WaitFor(1);
                  }),
                  true);
    }
    bool WaitUntilRunning() { return m_Running.WaitFor(1); }
    // Starts the loop and blocks it: true once the blocking command runs on the loop.
    bool StartBlocked(CMessageLoop& loop)
    {
        if (!loop.Start())
            return false;
        Block(loop);
        return WaitUntilRunning();
    }
    void Open() { m_Gate.CountUp(); }

private:
    CLatch m_Running;
    CLatch m_Gate;
};

// Stops the loop when the test leaves, before the commands declared after the loop go away.
class CStopOnExit
{
public:
    explicit CStopOnExit(CMessageLoop& loop) : m_Loop(loop) {}
    ~CStopOnExit() { m_Loop.Stop(); }

private:
    CMessageLoop& m_Loop;
};

} // namespace

TEST(CMessageLoop, Invoke_OvertakesQueuedPostsFromAnotherThread)
{
    COrderLog log;
    CBlocker blocker;
    CMessageLoop loop;
    ASSERT_TRUE(blocker.StartBlocked(loop));

    loop.Post(log.Command("c1"), true);
    loop.Post(log.Command("c2"), true);
    loop.Post(log.Command("c3"), true);
    std::atomic<bool> invoked(false);
    std::thread caller([&] { invoked = loop.Invoke(log.Command("c4"), true); });
    // All four wait in the queue before the loop takes the next one.
    ASSERT_TRUE(Eventually([&] { return loop.GetQueuedCount() == 4; }));
    blocker.Open();
    caller.join();
    ASSERT_TRUE(DrainPosts(loop));

    EXPECT_TRUE(invoked);
    EXPECT_EQ((std::vector<std::string>{"c4", "c1", "c2", "c3"}), log.Names());
}

TEST(CMessageLoop, Invoke_OnTheLoopThreadRunsInline)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::vector<std::string> order;
    std::atomic<bool> innerDeleted(false);
    bool innerResult = false;
    bool onLoopThread = false;

    const bool outerResult = loop.Invoke(new CFunctionCommand([&] {
                                             order.push_back("outer");
                                             innerResult = loop.Invoke(
                                                 new CFunctionCommand([&] { order.push_back("inner"); },
                                                                      &innerDeleted),
                                                 true);
                                             order.push_back(innerDeleted ? "after, inner deleted" : "after");
                                             onLoopThread = loop.IsCurrentThread();
                                         }),
                                         true);

    EXPECT_TRUE(outerResult);
    EXPECT_TRUE(innerResult);
    EXPECT_TRUE(onLoopThread);
    EXPECT_EQ((std::vector<std::string>{"outer", "inner", "after, inner deleted"}), order);
    EXPECT_FALSE(loop.IsCurrentThread());
}

TEST(CMessageLoop, Invoke_ReturnsFalseAtOnceWhenTheLoopDoesNotRun)
{
    struct Case
    {
        const char* name;
        std::function<void(CMessageLoop&)> prepare;
    };
    const Case cases[] = {
        {"never started", [](CMessageLoop&) {}},
        {"stopped", [](CMessageLoop& loop) {
             ASSERT_TRUE(loop.Start());
             loop.Stop();
         }},
        {"ended by a command", [](CMessageLoop& loop) {
             ASSERT_TRUE(loop.Start());
             loop.Post(new CFunctionCommand([&loop] { loop.RequestStop(); }), true);
             ASSERT_TRUE(Eventually([&] { return !loop.IsInLoop(); }));
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CMessageLoop loop;
        c.prepare(loop);
        std::atomic<bool> deleted(false);
        CCountingCommand* owned = new CCountingCommand(&deleted);
        EXPECT_FALSE(loop.Invoke(owned, true));
        EXPECT_TRUE(deleted); // the loop took the owned command and deleted it unrun

        CCountingCommand kept;
        EXPECT_FALSE(loop.Invoke(&kept, false));
        EXPECT_EQ(0, kept.Runs());
        EXPECT_EQ(0, loop.GetQueuedCount());
    }
}

TEST(CMessageLoop, Invoke_WaitingCallerIsReleasedWithFalseWhenTheLoopStopsOrIsCleared)
{
    struct Case
    {
        const char* name;
        // Ends the wait of the caller; the blocker is still closed when it is called.
        std::function<void(CMessageLoop&, CBlocker&)> release;
    };
    const Case cases[] = {
        {"stop requested", [](CMessageLoop& loop, CBlocker& blocker) {
             loop.RequestStop();
             blocker.Open();
         }},
        {"queue cleared", [](CMessageLoop& loop, CBlocker&) { loop.Clear(); }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CBlocker blocker;
        CMessageLoop loop;
        ASSERT_TRUE(loop.Start());
        blocker.Block(loop);
        ASSERT_TRUE(blocker.WaitUntilRunning());
        std::atomic<bool> deleted(false);
        std::atomic<int> result(-1);
        CCountingCommand* command = new CCountingCommand(&deleted);
        std::thread caller([&] { result = loop.Invoke(command, true) ? 1 : 0; });
        ASSERT_TRUE(Eventually([&] { return loop.GetQueuedCount() == 1; }));

        c.release(loop, blocker);
        // The caller returns although nothing runs the command (for "queue cleared" the loop is still blocked).
        caller.join();
        EXPECT_EQ(0, result);
        EXPECT_TRUE(deleted);

        blocker.Open();
        loop.Stop();
    }
}

TEST(CMessageLoop, Post_OwnedCommandIsDeletedAfterItRanAndUnrunWhenStillQueuedAtDestruction)
{
    std::atomic<bool> ranDeleted(false);
    std::atomic<bool> queuedDeleted(false);
    std::atomic<int> runsOfQueued(0);
    {
        CMessageLoop loop;
        ASSERT_TRUE(loop.Start());
        CCountingCommand* ran = new CCountingCommand(&ranDeleted);
        EXPECT_TRUE(loop.Post(ran, true));
        ASSERT_TRUE(DrainPosts(loop));
        EXPECT_TRUE(ranDeleted);

        loop.Stop();
        EXPECT_TRUE(loop.Post(new CFunctionCommand([&] { ++runsOfQueued; }, &queuedDeleted), true));
        EXPECT_EQ(1, loop.GetQueuedCount());
    }
    EXPECT_TRUE(queuedDeleted);
    EXPECT_EQ(0, runsOfQueued);
}

TEST(CMessageLoop, Post_FromTheLoopThreadIsQueuedBehindEarlierPosts)
{
    COrderLog log;
    CMessageLoop loop;
    // Posted before Start: they wait and run once the loop runs.
    loop.Post(new CFunctionCommand([&] {
                  log.Append("a");
                  loop.Post(log.Command("b (posted by a)"), true);
                  log.Append("a ends");
              }),
              true);
    loop.Post(log.Command("c"), true);
    EXPECT_FALSE(loop.Post(nullptr, true));
    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(Eventually([&] { return log.Names().size() == 4; }));
    EXPECT_EQ((std::vector<std::string>{"a", "a ends", "c", "b (posted by a)"}), log.Names());
}

TEST(CMessageLoop, Stop_KeepsPostsQueuedAndStartRunsThemAgain)
{
    CBlocker blocker;
    CCountingCommand command;
    CMessageLoop loop;
    ASSERT_TRUE(blocker.StartBlocked(loop));
    loop.Post(&command, false);

    // Asked to stop while a command runs: Stop waits for that command, and the loop ends before the next pass.
    loop.RequestStop();
    std::thread stopper([&] { loop.Stop(); });
    blocker.Open();
    stopper.join();
    EXPECT_FALSE(loop.IsInLoop());
    EXPECT_EQ(0, command.Runs());
    EXPECT_EQ(1, loop.GetQueuedCount());

    ASSERT_TRUE(loop.Start());
    ASSERT_TRUE(DrainPosts(loop));
    EXPECT_EQ(1, command.Runs());
}

TEST(CMessageLoop, Stop_ReturnsAtOnceWhenTheBodyIsNotRunning)
{
    CMessageLoop loop;
    loop.Stop(); // never started
    ASSERT_TRUE(loop.Start());
    EXPECT_TRUE(loop.Start()); // already running: nothing
    loop.Stop();
    loop.Stop(); // already stopped
    EXPECT_FALSE(loop.IsInLoop());
}

TEST(CMessageLoop, Stop_FromACommandEndsTheLoopAfterTheCurrentPass)
{
    COrderLog log;
    CBlocker blocker;
    CMessageLoop loop;
    ASSERT_TRUE(blocker.StartBlocked(loop));
    loop.Post(new CFunctionCommand([&] {
                  loop.Stop(); // on the loop thread: only asks
                  log.Append("stopping");
              }),
              true);
    loop.Post(log.Command("after"), true);
    blocker.Open();
    ASSERT_TRUE(Eventually([&] { return !loop.IsInLoop(); }));
    loop.Stop(); // reaps the thread
    EXPECT_EQ((std::vector<std::string>{"stopping"}), log.Names());
    EXPECT_EQ(1, loop.GetQueuedCount());
}

TEST(CMessageLoop, Start_ReportsFailureWhenTheThreadCannotBeCreated)
{
    // A default stack larger than the address space makes every thread creation fail.
    pthread_attr_t original;
    ASSERT_EQ(0, pthread_getattr_default_np(&original));
    pthread_attr_t huge;
    pthread_attr_init(&huge);
    const bool refused = pthread_attr_setstacksize(&huge, static_cast<size_t>(1) << 60) == 0 &&
                         pthread_setattr_default_np(&huge) == 0;
    pthread_attr_destroy(&huge);
    if (!refused)
    {
        pthread_attr_destroy(&original);
        GTEST_SKIP() << "the platform does not take the oversized default stack";
    }
    pthread_t probe;
    const bool probeCreated =
        pthread_create(&probe, nullptr, [](void*) -> void* { return nullptr; }, nullptr) == 0;
    if (probeCreated)
        pthread_join(probe, nullptr);

    CMessageLoop loop;
    const bool started = probeCreated ? true : loop.Start();
    pthread_setattr_default_np(&original);
    pthread_attr_destroy(&original);
    if (probeCreated)
        GTEST_SKIP() << "threads are still created with the oversized default stack";

    EXPECT_FALSE(started);
    EXPECT_FALSE(loop.IsInLoop());
    CCountingCommand command;
    EXPECT_FALSE(loop.Invoke(&command, false)); // no caller waits for a loop that never ran
    // With thread creation working again the same loop starts.
    ASSERT_TRUE(loop.Start());
    EXPECT_TRUE(loop.Invoke(&command, false));
    EXPECT_EQ(1, command.Runs());
}

TEST(CMessageLoop, IsCurrentThread_TrueOnlyOnTheThreadThatRunsTheBody)
{
    CMessageLoop loop;
    EXPECT_FALSE(loop.IsCurrentThread());
    ASSERT_TRUE(loop.Start());
    EXPECT_FALSE(loop.IsCurrentThread());
    bool inside = false;
    std::thread::id loopThread;
    std::atomic<bool> deleted(false);
    ASSERT_TRUE(loop.Invoke(new CFunctionCommand(
                                [&] {
                                    inside = loop.IsCurrentThread();
                                    loopThread = std::this_thread::get_id();
                                },
                                &deleted),
                            true));
    EXPECT_TRUE(deleted); // an owned command is gone by the time Invoke returns
    EXPECT_TRUE(inside);
    EXPECT_NE(std::this_thread::get_id(), loopThread);
    loop.Stop();
    EXPECT_FALSE(loop.IsCurrentThread());
}

TEST(CMessageLoop, RunInCallingThread_RunsTheBodyUntilStoppedFromAnotherThread)
{
    CMessageLoop loop;
    CLatch ran;
    std::thread::id bodyThread;
    std::thread runner([&] {
        loop.RunInCallingThread();
    });
    ASSERT_TRUE(Eventually([&] { return loop.IsInLoop(); }));
    loop.Post(new CFunctionCommand([&] {
                  bodyThread = std::this_thread::get_id();
                  EXPECT_TRUE(loop.IsCurrentThread());
                  ran.CountUp();
              }),
              true);
    ASSERT_TRUE(ran.WaitFor(1));
    // Invoke from another thread is queued to the running body; on its thread it would run inline.
    CCountingCommand command;
    EXPECT_TRUE(loop.Invoke(&command, false));
    EXPECT_EQ(1, command.Runs());

    const std::thread::id runnerThread = runner.get_id();
    loop.Stop(); // waits for the body; does not join a thread it did not start
    EXPECT_FALSE(loop.IsInLoop());
    runner.join();
    EXPECT_EQ(runnerThread, bodyThread);
}

TEST(CMessageLoopThread, RunsFromConstructionToDestruction)
{
    std::atomic<bool> deleted(false);
    {
        CMessageLoopThread loop;
        EXPECT_TRUE(loop.IsInLoop());
        CCountingCommand command;
        EXPECT_TRUE(loop.Invoke(&command, false));
        EXPECT_EQ(1, command.Runs());
        loop.AddTimer(10, &command);
        ASSERT_TRUE(Eventually([&] { return command.Runs() >= 3; }));
        loop.RemoveTimer(&command, false);
        // Queued behind a command that waits for nothing; destruction joins and deletes it if still queued.
        loop.Post(new CCountingCommand(&deleted), true);
    }
    EXPECT_TRUE(deleted);
}

namespace {

// Records the moment each run of a timer command starts.
class CRunClock : public ICommand
{
public:
    void Execute() override
    {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Runs.push_back(Clock::now());
        }
        m_Count.CountUp();
    }
    bool WaitForRuns(int count) { return m_Count.WaitFor(count); }
    std::vector<Clock::time_point> Runs()
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Runs;
    }
    // At least count runs, run k (from 0) starting no earlier than k + 1 periods after since, and run bounded
    // starting within a generous 5 s of it.
    void ExpectPaced(Clock::time_point since, double periodMilliseconds, size_t count, size_t bounded)
    {
        const std::vector<Clock::time_point> runs = Runs();
        ASSERT_GE(runs.size(), count);
        for (size_t k = 0; k < runs.size(); ++k)
            EXPECT_GE(MillisecondsBetween(since, runs[k]), periodMilliseconds * (k + 1)) << "run " << k + 1;
        EXPECT_LT(MillisecondsBetween(since, runs[bounded]), 5000.0);
    }

private:
    std::mutex m_Mutex;
    std::vector<Clock::time_point> m_Runs;
    CLatch m_Count;
};

} // namespace

// A run starts one period after the previous run started (the first one period after AddTimer), and lateness is
// never made up: run k starts no earlier than k periods after AddTimer. Upper bounds are generous.
TEST(CMessageLoopTimers, TimerRunsOnePeriodAfterAddingAndOnePeriodAfterEachRunStarted)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CRunClock timer;
    CStopOnExit stop(loop);

    const Clock::time_point added = Clock::now();
    loop.AddTimer(100, &timer);
    ASSERT_TRUE(timer.WaitForRuns(2));
    loop.RemoveTimer(&timer, false);

    timer.ExpectPaced(added, 100.0, 2, 1);
}

TEST(CMessageLoopTimers, AddingTheSameCommandAgainKeepsOneTimerWithTheLastPeriod)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CRunClock timer;
    CStopOnExit stop(loop);

    loop.AddTimer(100, &timer);
    const Clock::time_point readded = Clock::now();
    loop.AddTimer(40, &timer);
    EXPECT_EQ(1, loop.GetTimerCount());
    ASSERT_TRUE(timer.WaitForRuns(4));
    loop.RemoveTimer(&timer, false);
    EXPECT_EQ(0, loop.GetTimerCount());

    // One timer at 40 ms from the second call: run k starts no earlier than k x 40 ms after it (a timer left at
    // 100 ms would add runs in between and break the bound by the fourth run).
    timer.ExpectPaced(readded, 40.0, 4, 0);
}

TEST(CMessageLoopTimers, RemoveTimerWithDestroyDeletesTheCommandAlsoWithoutATimer)
{
    CMessageLoop loop;
    std::atomic<bool> deleted(false);
    loop.RemoveTimer(new CCountingCommand(&deleted), true);
    EXPECT_TRUE(deleted);
    loop.RemoveTimer(nullptr, true); // nothing

    CCountingCommand kept;
    loop.AddTimer(1000, &kept);
    loop.AddTimer(1000, nullptr); // ignored
    EXPECT_EQ(1, loop.GetTimerCount());
    loop.RemoveTimer(&kept, false);
    EXPECT_EQ(0, loop.GetTimerCount());
}

TEST(CMessageLoopTimers, TimerThatRemovesAndDeletesItselfDuringItsRun)
{
    CLatch ran;
    std::atomic<bool> deleted(false);
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CFunctionCommand* timer = nullptr;
    timer = new CFunctionCommand(
        [&] {
            ran.CountUp();
            loop.RemoveTimer(timer, true); // the loop keeps the record until this run has returned
        },
        &deleted);
    loop.AddTimer(10, timer);
    ASSERT_TRUE(ran.WaitFor(1));
    ASSERT_TRUE(DrainPosts(loop));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(0, loop.GetTimerCount());
    EXPECT_EQ(1, ran.Count());
}

TEST(CMessageLoopTimers, RemoveTimerFromAnotherThreadReturnsAfterTheRunningCommand)
{
    CLatch running;
    CLatch gate;
    std::atomic<bool> finished(false);
    std::atomic<bool> deleted(false);
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    // The command touches its own state after the gate opens: deleting it during the run would be caught.
    struct CSlowCommand : public ICommand
    {
        CLatch& m_Running;
        CLatch& m_Gate;
        std::atomic<bool>& m_Finished;
        std::atomic<bool>& m_Deleted;
        int m_Runs = 0;
        CSlowCommand(CLatch& r, CLatch& g, std::atomic<bool>& f, std::atomic<bool>& d)
            : m_Running(r), m_Gate(g), m_Finished(f), m_Deleted(d)
        {
        }
        ~CSlowCommand() override { m_Deleted = true; }
        void Execute() override
        {
            m_Running.CountUp();
            m_Gate.WaitFor(1);
            ++m_Runs;
            m_Finished = true;
        }
    };
    CSlowCommand* timer = new CSlowCommand(running, gate, finished, deleted);
    loop.AddTimer(10, timer);
    ASSERT_TRUE(running.WaitFor(1));

    std::atomic<bool> finishedWhenRemoved(false);
    std::thread remover([&] {
        loop.RemoveTimer(timer, true);
        finishedWhenRemoved = finished.load();
    });
    // Give the remover time to reach its wait (coverage only: the checks hold in every interleaving).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(deleted);
    gate.CountUp();
    remover.join();
    EXPECT_TRUE(finishedWhenRemoved);
    EXPECT_TRUE(deleted);
    EXPECT_EQ(0, loop.GetTimerCount());
}

TEST(CMessageLoopTimers, TimerCommandsChangingTimersWhileAnotherThreadReaddsThemDoNotDeadlock)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CCountingCommand other;
    std::atomic<int> runs(0);
    CFunctionCommand churner([&] {
        ++runs;
        loop.AddTimer(1, &other);
        loop.RemoveTimer(&other, false);
        loop.AddTimer(0, &other);
    });
    CStopOnExit stop(loop);
    loop.AddTimer(0, &churner);
    std::thread readder([&] {
        for (int i = 0; i < 300; ++i)
        {
            loop.AddTimer(i % 3, &churner);
            loop.RemoveTimer(&other, false);
            if (i % 10 == 0)
            {
                loop.RemoveTimer(&churner, false);
                loop.AddTimer(0, &churner);
            }
        }
    });
    readder.join();
    ASSERT_TRUE(Eventually([&] { return runs.load() > 0; }));
    loop.RemoveTimer(&churner, false);
    loop.RemoveTimer(&other, false);
    EXPECT_EQ(0, loop.GetTimerCount());
}

TEST(CMessageLoopTimers, ClearFreesTimersWithoutDeletingTheirCommands)
{
    std::atomic<bool> deleted(false);
    CCountingCommand timer(&deleted);
    CMessageLoop loop;
    loop.AddTimer(10, &timer);
    loop.Post(new CCountingCommand(), true);
    loop.Clear();
    EXPECT_EQ(0, loop.GetTimerCount());
    EXPECT_EQ(0, loop.GetQueuedCount());
    EXPECT_FALSE(deleted);
}

TEST(CMessageLoopTimers, TimerProviderMultiplexesClientsOntoOneTimerOfTheLoop)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    std::atomic<int> offThread(0);
    CCountingCommand fast;
    CCountingCommand slow;
    CFunctionCommand threadCheck([&] {
        if (!loop.IsCurrentThread())
            ++offThread;
    });
    CStopOnExit stop(loop);
    ITimerProvider& provider = loop.GetTimerProvider();
    provider.AddTimer(10, &fast);
    provider.AddTimer(25, &slow);
    provider.AddTimer(10, &threadCheck);
    EXPECT_EQ(1, loop.GetTimerCount());
    ASSERT_TRUE(Eventually([&] { return slow.Runs() >= 2; }));
    EXPECT_GE(fast.Runs(), slow.Runs());
    EXPECT_EQ(0, offThread);

    provider.RemoveTimer(&fast, false);
    provider.RemoveTimer(&slow, false);
    provider.RemoveTimer(&threadCheck, false);
    EXPECT_EQ(0, loop.GetTimerCount());
}
