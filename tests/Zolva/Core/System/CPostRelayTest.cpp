#include "Zolva/Core/System/CPostRelay.h"

#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

using Zolva::System::CPostRelay;
using ZolvaTest::Threading::CCountingCommand;
using ZolvaTest::Threading::CFunctionCommand;
using ZolvaTest::Threading::CHoldingInvoker;

TEST(CPostRelayTest, PostedCommands_RunUntilRevokedAndAreFreedEitherWay)
{
    CHoldingInvoker invoker;
    CCountingCommand target;
    CPostRelay relay;

    EXPECT_TRUE(relay.Post(invoker, target));
    invoker.RunPosted();
    EXPECT_EQ(1, target.Runs());

    relay.Post(invoker, target);
    relay.Post(invoker, target);
    relay.Revoke();
    EXPECT_TRUE(relay.IsRevoked());
    invoker.RunPosted();
    EXPECT_EQ(1, target.Runs());

    // Posted after revoking, and dropped by the invoker unrun: freed (LeakSanitizer checks), never run.
    relay.Post(invoker, target);
    invoker.DropPosted();
    EXPECT_EQ(1, target.Runs());
}

TEST(CPostRelayTest, CommandsOutliveTheRelay_AndDoNothing)
{
    CHoldingInvoker invoker;
    CCountingCommand target;
    {
        CPostRelay relay;
        relay.Post(invoker, target);
    }
    invoker.RunPosted();
    EXPECT_EQ(0, target.Runs());
}

TEST(CPostRelayTest, RevokeOnAnotherThread_WaitsForTheRunningTarget)
{
    Zolva::System::CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CPostRelay relay;
    std::promise<void> entered;
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished(false);
    CFunctionCommand target([&] {
        entered.set_value();
        released.wait();
        finished.store(true);
    });
    relay.Post(loop, target);
    entered.get_future().wait();

    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    relay.Revoke();
    // Revoke returned only after the running target had finished.
    EXPECT_TRUE(finished.load());
    releaser.join();
    loop.Stop();
}

TEST(CPostRelayTest, IsRevoked_AnswersWhileATargetRunsOnAnotherThread)
{
    // A thread that holds a lock of its own (an event provider notifying) asks the relay before posting, while the
    // running target waits for that thread: asking must not wait for the target.
    Zolva::System::CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CPostRelay relay;
    std::promise<void> entered;
    std::promise<void> answer;
    std::future<void> answered = answer.get_future();
    std::atomic<bool> timedOut(false);
    CFunctionCommand target([&] {
        entered.set_value();
        timedOut.store(answered.wait_for(std::chrono::seconds(5)) != std::future_status::ready);
    });
    relay.Post(loop, target);
    entered.get_future().wait();

    EXPECT_FALSE(relay.IsRevoked());
    answer.set_value();
    relay.Revoke();
    EXPECT_FALSE(timedOut.load()) << "the question waited for the running target";
    EXPECT_TRUE(relay.IsRevoked());
    loop.Stop();
}
