#include "Zolva/Core/Core/Ownership/TOwnership.h"
#include "Zolva/Core/System/CEvent.h"
#include "Zolva/Core/System/CThread.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cmath>
#include <thread>

using Zolva::Core::ICommand;
using Zolva::Core::TOwnership;
using Zolva::System::CEvent;
using Zolva::System::CThread;
using ZolvaTest::CFunctionCommand;

namespace {

typedef std::chrono::steady_clock Clock;

// What a thread body saw and when it may return.
struct SBody
{
    CThread* m_pThread = nullptr; // set before Start, when the body should test IsCurrentThread
    CEvent m_Release{true};
    std::atomic<int> m_Runs{0};
    std::atomic<bool> m_WasCurrent{false};
    std::atomic<bool> m_Returned{false};
    CThread::Handle m_SeenHandle{};
};

void* RunBody(void* data)
{
    SBody* body = static_cast<SBody*>(data);
    body->m_SeenHandle = CThread::GetCurrentThreadHandle();
    if (body->m_pThread)
        body->m_WasCurrent = body->m_pThread->IsCurrentThread();
    ++body->m_Runs;
    body->m_Release.Wait(-1);
    body->m_Returned = true;
    return nullptr;
}

// A thread, not started yet, that runs a body which knows it (so that the body can test IsCurrentThread); a held body
// waits in its run until its release event is set.
struct SBodyThread
{
    explicit SBodyThread(bool held) : m_Thread(&RunBody, &m_Body, false)
    {
        if (held)
            m_Body.m_Release.Reset();
        m_Body.m_pThread = &m_Thread;
    }

    SBody m_Body;
    CThread m_Thread;
};

void* SleepUntilCancelled(void*)
{
    for (;;)
        usleep(1000); // a cancellation point
    return nullptr;
}

} // namespace

TEST(CThread, IsCurrentThread_OnlyInsideTheStartedThread)
{
    SBodyThread started(false);
    SBody& body = started.m_Body;
    CThread& thread = started.m_Thread;
    EXPECT_TRUE(CThread::IsSameThread(CThread::Handle(), thread.GetHandle())); // zero before Start
    EXPECT_FALSE(thread.IsCurrentThread());
    bool onOther = true;
    std::thread other([&] { onOther = thread.IsCurrentThread(); });
    other.join();
    EXPECT_FALSE(onOther);

    ASSERT_EQ(0, thread.Start());
    thread.Join(-1);
    EXPECT_EQ(1, body.m_Runs.load());
    EXPECT_TRUE(body.m_WasCurrent.load());
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_TRUE(CThread::IsSameThread(thread.GetHandle(), body.m_SeenHandle));
    EXPECT_FALSE(CThread::IsSameThread(thread.GetHandle(), CThread::GetCurrentThreadHandle()));
}

TEST(CThread, Join_MinusOneWaitsForTheBody_OtherValuesReturnAtOnce)
{
    SBody body;
    body.m_Release.Reset();
    CThread thread(&RunBody, &body, true); // started by the constructor

    const Clock::time_point start = Clock::now();
    thread.Join(100);
    thread.Join(0);
    EXPECT_LT(std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count(), 5000);
    EXPECT_FALSE(body.m_Returned.load());

    body.m_Release.Set();
    thread.Join(-1);
    EXPECT_TRUE(body.m_Returned.load());
    thread.Join(-1); // already joined: nothing happens
}

TEST(CThread, Start_WhileRunningIsRefused_AfterTheEndStartsAgain)
{
    SBodyThread held(true);
    SBody& body = held.m_Body;
    CThread& thread = held.m_Thread;
    ASSERT_EQ(0, thread.Start());
    EXPECT_EQ(EBUSY, thread.Start());
    body.m_Release.Set();
    thread.Join(-1);
    EXPECT_EQ(1, body.m_Runs.load());

    ASSERT_EQ(0, thread.Start());
    thread.Join(-1);
    EXPECT_EQ(2, body.m_Runs.load());
}

TEST(CThread, EntryRunsOnlyWithBothEntryAndUserData)
{
    SBody body;
    CThread noData(&RunBody, nullptr, true);
    CThread noEntry(nullptr, &body, true);
    noData.Join(-1);
    noEntry.Join(-1);
    EXPECT_EQ(0, body.m_Runs.load());
}

TEST(CThread, JoinThread_WaitsByHandle)
{
    SBodyThread held(true);
    SBody& body = held.m_Body;
    CThread& thread = held.m_Thread;
    ASSERT_EQ(0, thread.Start());
    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        body.m_Release.Set();
    });
    CThread::JoinThread(thread.GetHandle());
    EXPECT_TRUE(body.m_Returned.load());
    releaser.join();
}

TEST(CThread, Cancel_EndsAThreadAtItsNextCancellationPoint)
{
    CThread thread(&SleepUntilCancelled, &thread, false);
    EXPECT_EQ(ESRCH, thread.Cancel()); // nothing started yet
    ASSERT_EQ(0, thread.Start());
    EXPECT_EQ(0, thread.Cancel());
    thread.Join(-1); // returns only because the thread was cancelled
    EXPECT_EQ(ESRCH, thread.Cancel());
}

TEST(CThread, MapPriority_ScalesTheRangeAndTruncatesTowardZero)
{
    const float kNaN = std::nanf("");
    const struct
    {
        int lowest, highest;
        float value;
        int expected;
    } cases[] = {
        {15, 47, 0.5f, 31},   {15, 47, 0.0f, 15},  {15, 47, 1.0f, 47},
        {0, 0, 0.0f, 0},      {0, 0, 0.5f, 0},     {0, 0, 1.0f, 0}, // the normal policy on Linux
        {1, 99, 0.3f, 30},    {1, 99, 0.999f, 98}, // 30.4 and 98.9 truncate
        {-20, 19, 0.5f, 0},   // -0.5 truncates toward zero, not down
        {-20, 19, 0.0f, -20},
        {1, 99, -0.5f, -48},  {1, 99, 2.0f, 197}, // not clamped: out of the range
        {0, 100, 1e30f, INT_MAX}, {0, 100, -1e30f, INT_MIN}, {0, 100, kNaN, INT_MIN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, CThread::MapPriority(c.lowest, c.highest, c.value))
            << c.lowest << ".." << c.highest << " x " << c.value;
}

TEST(CThread, SetPriority_WithinThePolicyOfTheThread)
{
    // The test threads run under the normal policy, whose only priority on Linux is 0: any finite value maps
    // into it and the platform accepts it.
    const CThread::Handle self = CThread::GetCurrentThreadHandle();
    EXPECT_TRUE(CThread::SetPriority(self, 0.0f));
    EXPECT_TRUE(CThread::SetPriority(self, 1.0f));
    EXPECT_FALSE(CThread::SetPriority(self, std::nanf("")));
    EXPECT_FALSE(CThread::SetPriority(self, INFINITY));
}

TEST(CThread, RunOwnedCommand_RunsOnceThenDeletesTheHolder)
{
    const struct
    {
        bool owned;
        int destroyedAfterRun;
    } cases[] = {{true, 1}, {false, 0}};
    for (const auto& c : cases)
    {
        int runs = 0, destroyed = 0;
        CFunctionCommand* command = new CFunctionCommand([&] { ++runs; }, &destroyed);
        CThread thread(&CThread::RunOwnedCommand, new TOwnership<ICommand>(command, c.owned), true);
        thread.Join(-1);
        EXPECT_EQ(1, runs) << c.owned;
        EXPECT_EQ(c.destroyedAfterRun, destroyed) << c.owned;
        if (!c.owned)
            delete command;
    }
    EXPECT_EQ(nullptr, CThread::RunOwnedCommand(nullptr));
    EXPECT_EQ(nullptr, CThread::RunOwnedCommand(new TOwnership<ICommand>(nullptr, true)));
}
