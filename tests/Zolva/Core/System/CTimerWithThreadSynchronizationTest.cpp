/*
 * Checks the delivery of timer ticks to a target through an invoker. Each client gets an adapter
 * registered at the timing provider; a tick makes the adapter post a delivery, and the client runs
 * only when the target runs what was posted. The invoker used here holds the deliveries until
 * RunPosted, which lets a test remove a client, or delete the owner, between post and run.
 */
#include "Zolva/Core/System/CTimerWithThreadSynchronization.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace Zolva::System;
using Zolva::Core::ICommand;
using namespace ZolvaTest::Threading;

// A waiting delivery holds back the next 16 ticks: after tick 1, ticks 2 to 17 are dropped and 18
// posts, then 19 to 34 are dropped and 35 posts.
TEST(CTimerWithThreadSynchronization, BlockedTargetGetsOneDeliveryThenSixteenDroppedTicksThenOneMore)
{
    CRecordingTimerProvider timing;
    CHoldingInvoker target; // blocked: runs nothing until RunPosted
    CTimerWithThreadSynchronization synchronization(&timing, &target);
    CCountingCommand client;
    synchronization.AddTimer(10, &client);
    ASSERT_NE(nullptr, timing.Single());

    // Ticks 1 to 40 with the target blocked: a delivery at ticks 1, 18 and 35.
    std::string posts;
    int previous = 0;
    for (int tick = 1; tick <= 40; ++tick)
    {
        ASSERT_TRUE(timing.Tick());
        // The count changes only when this tick posted, as nothing is run inside the loop.
        if (target.PostedCount() != previous)
            posts += std::to_string(tick) + " ";
        previous = target.PostedCount();
    }
    EXPECT_EQ("1 18 35 ", posts);
    EXPECT_EQ(0, client.Runs());

    // The target runs: every waiting delivery runs the client; the next tick delivers at once.
    target.RunPosted();
    EXPECT_EQ(3, client.Runs());
    // Ticks 36 to 40 were dropped, yet the count towards 16 does not carry over once the target
    // has caught up.
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(1, target.PostedCount());
    target.RunPosted();
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(1, target.PostedCount());
    target.RunPosted();
    EXPECT_EQ(5, client.Runs());
}

TEST(CTimerWithThreadSynchronization, AddingAClientAgainKeepsOneAdapterWithTheNewPeriod)
{
    CRecordingTimerProvider timing;
    CHoldingInvoker target;
    CTimerWithThreadSynchronization synchronization(&timing, &target);
    CCountingCommand client;
    synchronization.AddTimer(100, &client);
    // The adapter is compared by address below, which proves that the second AddTimer changed its
    // period and did not replace it.
    ICommand* adapter = timing.Single();
    synchronization.AddTimer(40, &client);
    synchronization.AddTimer(40, nullptr); // ignored
    EXPECT_EQ(adapter, timing.Single());
    EXPECT_EQ(40, timing.PeriodOf(adapter));
}

TEST(CTimerWithThreadSynchronization, DeliveriesOfARemovedClientOrAGoneOwnerDoNothing)
{
    CRecordingTimerProvider timing;
    CHoldingInvoker target;
    CCountingCommand client;
    {
        CTimerWithThreadSynchronization synchronization(&timing, &target);
        synchronization.AddTimer(10, &client);
        ASSERT_TRUE(timing.Tick());
        EXPECT_EQ(1, target.PostedCount());
        // The flag false concerns the client, which stays the test's own. The adapter belongs to
        // the synchronization and is destroyed in any case, hence "remove destroy" in the log.
        synchronization.RemoveTimer(&client, false); // the provider deletes the adapter
        EXPECT_EQ((std::vector<std::string>{"add 10", "remove destroy"}), timing.TakeLog());
        target.RunPosted();
        EXPECT_EQ(0, client.Runs());

        // With destroy, a client without adapter is deleted too; null is ignored.
        std::atomic<bool> deleted(false);
        synchronization.RemoveTimer(new CCountingCommand(&deleted), true);
        EXPECT_TRUE(deleted);
        synchronization.RemoveTimer(nullptr, true);

        // Leaves a delivery waiting when the scope ends. The target and the client are declared
        // outside, so both outlive the owner.
        synchronization.AddTimer(10, &client);
        ASSERT_TRUE(timing.Tick());
        EXPECT_EQ(1, target.PostedCount());
    }
    // The owner removed its adapter from the provider when it went; its delivery still waits at the target.
    EXPECT_EQ(0u, timing.Count());
    target.RunPosted();
    EXPECT_EQ(0, client.Runs());
}

TEST(CTimerWithThreadSynchronization, ClientMayRemoveItselfOrDeleteTheOwnerWhileItRuns)
{
    CRecordingTimerProvider timing;
    CHoldingInvoker target;
    auto* synchronization = new CTimerWithThreadSynchronization(&timing, &target);
    std::atomic<bool> selfDeleted(false);
    CFunctionCommand* selfRemover = nullptr;
    selfRemover = new CFunctionCommand([&] { synchronization->RemoveTimer(selfRemover, true); }, &selfDeleted);
    synchronization->AddTimer(10, selfRemover);
    ASSERT_TRUE(timing.Tick());
    target.RunPosted();
    EXPECT_TRUE(selfDeleted);
    EXPECT_EQ(0u, timing.Count());

    int runs = 0;
    CFunctionCommand ownerDeleter([&] {
        ++runs;
        // The delivery is still on the call stack here, so it must not touch its owner after the
        // client returns.
        delete synchronization;
        synchronization = nullptr;
    });
    synchronization->AddTimer(10, &ownerDeleter);
    ASSERT_TRUE(timing.Tick());
    target.RunPosted();
    EXPECT_EQ(1, runs);
    EXPECT_EQ(nullptr, synchronization);
    EXPECT_EQ(0u, timing.Count());
}
