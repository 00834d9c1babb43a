/*
 * Checks that a CCommandThread runs its command once on its own thread, and that the ownership
 * flag decides whether the command is deleted. The results are read after Join, when the body has
 * finished.
 */
#include "Zolva/Core/System/CCommandThread.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <atomic>

using Zolva::System::CCommandThread;
using Zolva::System::CThread;
using ZolvaTest::CFunctionCommand;

TEST(CCommandThread, RunsItsCommandOnceOnItsOwnThread)
{
    std::atomic<int> runs(0);
    std::atomic<bool> onThread(false);
    CFunctionCommand command;
    CCommandThread thread(&command, 0, false);
    // Set after construction because the body refers to the thread object; the thread has not been
    // started yet.
    command.SetBody([&] {
        ++runs;
        onThread = thread.IsCurrentThread();
    });
    EXPECT_EQ(0, runs.load()); // not started
    ASSERT_EQ(0, thread.Start());
    thread.Join(-1);
    EXPECT_EQ(1, runs.load());
    EXPECT_TRUE(onThread.load());
}

TEST(CCommandThread, DeletesItsCommandOnlyWhenTheFlagIsOne)
{
    const struct
    {
        int ownership;
        int destroyed;
    } cases[] = {{1, 1}, {0, 0}, {2, 0}};
    for (const auto& c : cases)
    {
        int runs = 0, destroyed = 0;
        CFunctionCommand* command = new CFunctionCommand([&] { ++runs; }, &destroyed);
        {
            // The inner block destroys the thread object before the destroyed count is read.
            CCommandThread thread(command, c.ownership, true);
            thread.Join(-1);
        }
        EXPECT_EQ(1, runs) << c.ownership;
        EXPECT_EQ(c.destroyed, destroyed) << c.ownership;
        // The thread left the command alone, so the test still has to free it.
        if (destroyed == 0)
            delete command;
    }
}

TEST(CCommandThread, WithoutACommandTheThreadEndsAtOnce)
{
    CCommandThread thread(nullptr, 1, true);
    thread.Join(-1);
    SUCCEED();
}
