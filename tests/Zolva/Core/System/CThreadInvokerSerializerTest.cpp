/*
 * Drives a queue that holds posted commands until a timer tick and then runs them as one batch.
 * Start registers a tick command with the timer provider and Stop removes it while the queue
 * stays; Invoke and IsCurrentThread bypass the queue and ask the target invoker directly. The
 * provider is ticked by hand, so no test depends on elapsed time. Several tests pass a null
 * target: ticks still run the queue then.
 */
#include "Zolva/Core/System/CThreadInvokerSerializer.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zolva::System;
using Zolva::Core::ICommand;
using namespace ZolvaTest::Threading;

typedef std::vector<std::string> Log;

TEST(CThreadInvokerSerializer, PostsWaitForTheNextTickAfterStartAndRunInOneBatch)
{
    CRecordingTimerProvider timing;
    CHoldingInvoker target;
    CThreadInvokerSerializer serializer(&target, &timing, 50);
    std::string ran;
    serializer.Post(new CFunctionCommand([&] {
                        ran += "a ";
                        // Posted from inside a running batch, this command still joins that batch:
                        // a single tick yields both strings.
                        serializer.Post(new CFunctionCommand([&] { ran += "posted-by-a "; }), true);
                    }),
                    true);
    CCountingCommand kept;
    // The test keeps ownership, since the command lives on the stack and must not be deleted.
    serializer.Post(&kept, false);
    EXPECT_FALSE(serializer.Post(nullptr, true));
    EXPECT_EQ(0u, timing.Count()); // not started: nothing ticks it

    serializer.Start();
    serializer.Start(); // already started: no second registration
    EXPECT_EQ((Log{"add 50"}), timing.TakeLog());
    EXPECT_EQ("", ran);
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ("a posted-by-a ", ran);
    EXPECT_EQ(1, kept.Runs());
    ASSERT_TRUE(timing.Tick()); // empty queue: nothing
    EXPECT_EQ(1, kept.Runs());

    serializer.Stop();
    EXPECT_EQ((Log{"remove"}), timing.TakeLog());
}

TEST(CThreadInvokerSerializer, InvokeAndIsCurrentThreadGoToTheTargetAtOnce)
{
    CRecordingTimerProvider timing;
    CHoldingInvoker target;
    CThreadInvokerSerializer serializer(&target, &timing, 50);
    CCountingCommand command;
    EXPECT_TRUE(serializer.Invoke(&command, false)); // not started: runs anyway
    EXPECT_EQ(1, command.Runs());
    EXPECT_EQ(1, target.m_Invokes);
    EXPECT_FALSE(serializer.IsCurrentThread());
    target.m_Current = true;
    EXPECT_TRUE(serializer.IsCurrentThread());

    CThreadInvokerSerializer withoutTarget(nullptr, &timing, 50);
    std::atomic<bool> deleted(false);
    // Ownership passes even when the call fails: Invoke returns false, yet the command is deleted,
    // so a caller must not delete it again.
    EXPECT_FALSE(withoutTarget.Invoke(new CCountingCommand(&deleted), true));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(withoutTarget.IsCurrentThread());
}

TEST(CThreadInvokerSerializer, SetRefreshTimeReregistersOnlyWhenStartedAndChanged)
{
    CRecordingTimerProvider timing;
    CThreadInvokerSerializer serializer(nullptr, &timing, 50);
    serializer.SetRefreshTime(30);
    EXPECT_EQ(30, serializer.GetRefreshTime());
    EXPECT_EQ(Log{}, timing.TakeLog());
    serializer.Start();
    // Equal to the current interval, so nothing is logged; the change to 80 removes the
    // registration and adds a new one.
    serializer.SetRefreshTime(30);
    serializer.SetRefreshTime(80);
    EXPECT_EQ((Log{"add 30", "remove", "add 80"}), timing.TakeLog());
    serializer.Stop();
}

TEST(CThreadInvokerSerializer, StopKeepsTheQueueAndClearOrDestructionDeletesOwnedCommandsUnrun)
{
    CRecordingTimerProvider timing;
    std::atomic<bool> clearedDeleted(false);
    std::atomic<bool> destroyedDeleted(false);
    CCountingCommand kept;
    {
        CThreadInvokerSerializer serializer(nullptr, &timing, 50);
        serializer.Start();
        // Fetched while still registered, because Stop takes it out of the provider. Executing it
        // later imitates a tick that was already under way.
        ICommand* tick = timing.Single();
        serializer.Stop();
        serializer.Post(&kept, false);
        serializer.Post(new CCountingCommand(&clearedDeleted), true);
        tick->Execute(); // a tick that arrives after Stop runs nothing
        EXPECT_EQ(0, kept.Runs());
        serializer.Clear();
        EXPECT_TRUE(clearedDeleted);
        // Running again, so the zero count after the next tick shows that Clear emptied the queue,
        // not that a stopped serializer ignored the tick.
        serializer.Start();
        ASSERT_TRUE(timing.Tick());
        EXPECT_EQ(0, kept.Runs()); // cleared

        serializer.Post(new CCountingCommand(&destroyedDeleted), true);
        serializer.Stop();
    }
    EXPECT_TRUE(destroyedDeleted);
}

TEST(CThreadInvokerSerializer, CommandThatStopsTheSerializerEndsTheBatch)
{
    CRecordingTimerProvider timing;
    CThreadInvokerSerializer serializer(nullptr, &timing, 50);
    serializer.Start();
    ICommand* tick = timing.Single();
    CCountingCommand later;
    // The first command stops the serializer in mid-batch. The second stays queued and runs on the
    // first tick after the restart.
    serializer.Post(new CFunctionCommand([&] { serializer.Stop(); }), true);
    serializer.Post(&later, false);
    tick->Execute();
    EXPECT_EQ(0, later.Runs());
    serializer.Start();
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(1, later.Runs());
    serializer.Stop();
}
