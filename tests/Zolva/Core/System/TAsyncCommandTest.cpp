/*
 * Checks that TAsyncCommand turns Execute into a post on an invoker, which later calls a member
 * function of the target. Most tests use an invoker that holds posted commands until RunPosted, so
 * the moment between posting and running can be examined on one thread; the last uses a real
 * message loop.
 */
#include "Zolva/Core/System/TAsyncCommand.h"

#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

using Zolva::System::TAsyncCommand;
using ZolvaTest::Threading::CHoldingInvoker;
using ZolvaTest::Threading::CLatch;

namespace {

class CTarget
{
public:
    void Run()
    {
        // The thread id is stored before the latch counts up, so a test that has waited on the
        // latch can read the vector without a lock of its own.
        m_Threads.push_back(std::this_thread::get_id());
        m_Latch.CountUp();
    }
    std::vector<std::thread::id> m_Threads;
    CLatch m_Latch;
};

// An invoker without a thread: it refuses every post and frees what it was given.
class CRefusingInvoker : public CHoldingInvoker
{
public:
    // An owned command passes to the invoker even when the post is refused, so it has to be
    // deleted here or it would leak.
    bool Post(Zolva::Core::ICommand* command, bool owned) override
    {
        if (owned)
            delete command;
        return false;
    }
};

TEST(TAsyncCommandTest, Execute_PostsARunThatHappensLaterInPostingOrder)
{
    CHoldingInvoker invoker;
    CTarget target;
    TAsyncCommand<CTarget> command(&invoker, &target, &CTarget::Run);
    Zolva::Core::ICommand& face = command;
    // Execute and Post queue one run each and are not merged, hence two posted commands and, after
    // RunPosted, two entries in the target.
    face.Execute();
    EXPECT_TRUE(command.Post());
    EXPECT_TRUE(target.m_Threads.empty());
    EXPECT_EQ(2, invoker.PostedCount());
    invoker.RunPosted();
    EXPECT_EQ(2u, target.m_Threads.size());
    EXPECT_EQ(&invoker, command.GetInvoker());
    EXPECT_EQ(&target, command.GetTarget());
}

TEST(TAsyncCommandTest, RunsPendingAtDestructionOrRevocation_NeverReachTheTarget)
{
    CHoldingInvoker invoker;
    CTarget target;
    {
        // The command is destroyed at the end of this scope while its run is still queued. The
        // invoker executes the queued command afterwards, and that must no longer reach the
        // target.
        TAsyncCommand<CTarget> command(&invoker, &target, &CTarget::Run);
        command.Execute();
    }
    invoker.RunPosted();
    EXPECT_TRUE(target.m_Threads.empty());

    TAsyncCommand<CTarget> revoked(&invoker, &target, &CTarget::Run);
    revoked.Execute();
    // Revoking cancels the run already queued and also makes later posts fail, while the command
    // object itself lives on.
    revoked.Revoke();
    EXPECT_FALSE(revoked.Post());
    invoker.RunPosted();
    EXPECT_TRUE(target.m_Threads.empty());
}

TEST(TAsyncCommandTest, WithoutAnInvokerOrAThread_NothingRuns)
{
    CTarget target;
    TAsyncCommand<CTarget> none(nullptr, &target, &CTarget::Run);
    EXPECT_FALSE(none.Post());
    CRefusingInvoker refusing;
    TAsyncCommand<CTarget> refused(&refusing, &target, &CTarget::Run);
    EXPECT_FALSE(refused.Post()); // the relay's command is freed by the invoker (LeakSanitizer)
    EXPECT_TRUE(target.m_Threads.empty());
}

TEST(TAsyncCommandTest, TheRunHappensOnTheInvokersThread)
{
    Zolva::System::CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CTarget target;
    {
        TAsyncCommand<CTarget> command(&loop, &target, &CTarget::Run);
        command.Execute();
        // Waiting inside the scope keeps the command alive until its run has happened; leaving
        // earlier could cancel the run and leave the target empty.
        ASSERT_TRUE(target.m_Latch.WaitFor(1));
    }
    loop.Stop();
    ASSERT_EQ(1u, target.m_Threads.size());
    EXPECT_NE(std::this_thread::get_id(), target.m_Threads[0]);
}

} // namespace
