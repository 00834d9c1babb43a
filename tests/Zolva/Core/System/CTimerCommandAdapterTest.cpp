/*
 * Checks an adapter that collapses any number of Execute calls into at most one client run per
 * timer tick. Execute only records a request; the tick command that the adapter registers with the
 * provider consumes it and runs the client. Ticks are fired by hand, which fixes exactly which
 * requests precede each one.
 */
#include "Zolva/Core/System/CTimerCommandAdapter.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

using namespace Zolva::System;
using ZolvaTest::Threading::CCountingCommand;
using ZolvaTest::Threading::CRecordingTimerProvider;

typedef std::vector<std::string> Log;

namespace {

// An adapter over a counting client (not owned) on a timer provider that the test ticks by hand.
class CTimerCommandAdapterTest : public ::testing::Test
{
protected:
    CTimerCommandAdapterTest() : adapter(&timing, &client, 0) {}

    // Declared before the adapter, the provider and client are destroyed after it, so the adapter
    // can still unregister in its destructor.
    CRecordingTimerProvider timing;
    CCountingCommand client;
    CTimerCommandAdapter adapter;
};

} // namespace

TEST_F(CTimerCommandAdapterTest, ManyExecutionsBetweenTwoTicksRunTheClientOnce)
{
    // The fixture passes no interval, so 50 is the default.
    EXPECT_EQ((Log{"add 50"}), timing.TakeLog());
    EXPECT_EQ(50, adapter.GetRefreshTime());

    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(0, client.Runs()); // nothing requested
    for (int i = 0; i < 10; ++i)
        adapter.Execute();
    ASSERT_TRUE(timing.Tick());
    // A second tick without a new request shows that the first one used it up.
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(1, client.Runs());
}

TEST_F(CTimerCommandAdapterTest, RequestsFromSeveralThreadsCollapseIntoOneRun)
{
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i)
                adapter.Execute();
        });
    // All 400 requests must be in before the first tick; one arriving between the two ticks would
    // cause a second run.
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(timing.Tick());
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(1, client.Runs());
}

TEST_F(CTimerCommandAdapterTest, PausedAdapterRunsNothingAndKeepsTheRequest)
{
    adapter.SetPaused(true);
    EXPECT_TRUE(adapter.IsPaused());
    adapter.Execute();
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(0, client.Runs());
    adapter.SetPaused(false);
    EXPECT_FALSE(adapter.IsPaused());
    // No new Execute here: the request made during the pause survived the paused tick.
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(1, client.Runs());
}

TEST_F(CTimerCommandAdapterTest, SetRefreshTimeReplacesTheTimerCommandEvenForAnEqualValue)
{
    timing.TakeLog();
    adapter.SetRefreshTime(20);
    adapter.SetRefreshTime(20);
    // Unlike the serializer, the adapter doesn't skip an equal interval: each call destroys the
    // old tick command and adds another.
    EXPECT_EQ((Log{"remove destroy", "add 20", "remove destroy", "add 20"}), timing.TakeLog());
    EXPECT_EQ(20, adapter.GetRefreshTime());
    adapter.Execute();
    ASSERT_TRUE(timing.Tick());
    EXPECT_EQ(1, client.Runs());
}

TEST(CTimerCommandAdapter, DestructionUnregistersAndDeletesTheClientOnlyWhenOwned)
{
    const struct
    {
        int ownership;
        bool deleted;
    } cases[] = {{1, true}, {0, false}, {2, false}};
    // Only 1 transfers ownership; the row with 2 rules out treating every nonzero value as owned.
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.ownership);
        CRecordingTimerProvider timing;
        std::atomic<bool> deleted(false);
        CCountingCommand* client = new CCountingCommand(&deleted);
        {
            CTimerCommandAdapter adapter(&timing, client, c.ownership);
            // Discards the constructor's entry, leaving only what destruction logs.
            timing.TakeLog();
        }
        EXPECT_EQ((Log{"remove destroy"}), timing.TakeLog());
        EXPECT_EQ(0u, timing.Count());
        EXPECT_EQ(c.deleted, deleted.load());
        if (!c.deleted)
            delete client;
    }
}
