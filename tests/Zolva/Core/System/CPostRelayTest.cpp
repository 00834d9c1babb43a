#include "Zolva/Core/System/CPostRelay.h"

#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <thread>

using Zolva::System::CPostRelay;
using ZolvaTest::Threading::CCountingCommand;
using ZolvaTest::Threading::CFunctionCommand;
using ZolvaTest::Threading::CHoldingInvoker;

// A relay, and a message loop whose own thread runs the targets that a test posts to it.
class CPostRelayTest : public ::testing::Test
{
protected:
    void TearDown() override { m_Loop.Stop(); }

    // Starts the loop, posts `body` through the relay and returns once the loop's thread runs it.
    void PostOnLoopAndWaitUntilRunning(std::function<void()> body)
    {
        ASSERT_TRUE(m_Loop.Start());
        m_pTarget = std::make_unique<CFunctionCommand>([this, body = std::move(body)] {
            m_Entered.set_value();
            body();
        });
        ASSERT_TRUE(m_Relay.Post(m_Loop, *m_pTarget));
        m_Entered.get_future().wait();
    }

    Zolva::System::CMessageLoop m_Loop;
    // Outlives the target's run: the loop's thread may still be inside set_value when the wait returns.
    std::promise<void> m_Entered;
    CPostRelay m_Relay;
    std::unique_ptr<CFunctionCommand> m_pTarget;
};

TEST_F(CPostRelayTest, PostedCommands_RunUntilRevokedAndAreFreedEitherWay)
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

TEST_F(CPostRelayTest, CommandsOutliveTheRelay_AndDoNothing)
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

TEST_F(CPostRelayTest, RevokeOnAnotherThread_WaitsForTheRunningTarget)
{
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<bool> finished(false);
    PostOnLoopAndWaitUntilRunning([&] {
        released.wait();
        finished.store(true);
    });

    std::thread releaser([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        release.set_value();
    });
    m_Relay.Revoke();
    // Revoke returned only after the running target had finished.
    EXPECT_TRUE(finished.load());
    releaser.join();
}

TEST_F(CPostRelayTest, IsRevoked_AnswersWhileATargetRunsOnAnotherThread)
{
    // A thread that holds a lock of its own (an event provider notifying) asks the relay before posting, while the
    // running target waits for that thread: asking must not wait for the target.
    std::promise<void> answer;
    std::future<void> answered = answer.get_future();
    std::atomic<bool> timedOut(false);
    PostOnLoopAndWaitUntilRunning([&] {
        timedOut.store(answered.wait_for(std::chrono::seconds(5)) != std::future_status::ready);
    });

    EXPECT_FALSE(m_Relay.IsRevoked());
    answer.set_value();
    m_Relay.Revoke();
    EXPECT_FALSE(timedOut.load()) << "the question waited for the running target";
    EXPECT_TRUE(m_Relay.IsRevoked());
}
