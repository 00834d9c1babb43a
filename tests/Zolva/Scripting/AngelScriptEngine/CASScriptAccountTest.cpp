/*
 * Feeds an account of script run time and file bytes with made-up clock values and sizes, and
 * checks what it grants and when it gives up. A run is a StartRun, which answers the time granted,
 * then an EndRun, which charges the time used and counts a stop. An account carries its state from
 * call to call, so each expectation depends on the calls before it.
 */
#include "Zolva/Scripting/AngelScriptEngine/CASScriptAccount.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

using Zolva::AngelScriptEngine::CASScriptAccount;

const std::int64_t kMs = 1000000;
const std::int64_t kSecond = 1000 * kMs;

// The allowance of a watched account over a timeline of runs, each given as its start, its length and whether it
// was stopped for its time (the clock is the account's argument: no real time passes here).
TEST(CASScriptAccountTest, RunsDrawFromOneAllowanceThatGrowsBackByAQuarterOfTheTimeBetweenThem)
{
    const struct
    {
        const char* name;
        std::int64_t start;
        std::int64_t length;
        bool stopped;
        // What StartRun answers for a run limited to a second.
        std::int64_t allowed;
    } timeline[] = {
        {"the load's first run gets its whole second", 1 * kSecond, 1 * kSecond, true, 1 * kSecond},
        {"the second gets the rest of the load's allowance", 2 * kSecond, 1 * kSecond, true, 1 * kSecond},
        {"at once after it nothing is left", 3 * kSecond, 0, true, 0},
        {"two seconds later a quarter of them", 5 * kSecond, 500 * kMs, true, 500 * kMs},
        {"ten seconds later the allowance is whole again, a run gets its second", 16 * kSecond, 10 * kMs, false,
         1 * kSecond},
    };
    // All rows share this account. The fourth starts 2 s after the third ended, so it gets 2 s / 4
    // = 500 ms. It ends at 5.5 s, and the 10.5 s until the fifth would give back 2.625 s, which is
    // cut to the full 2 s and then to the 1 s limit.
    CASScriptAccount account;
    account.SetShareWatched(true);
    int stops = 0;
    for (const auto& run : timeline)
    {
        SCOPED_TRACE(run.name);
        EXPECT_EQ(run.allowed, account.StartRun(run.start, 1 * kSecond));
        EXPECT_FALSE(account.IsSuspended());
        account.EndRun(run.start, run.start + run.length, run.stopped);
        stops += run.stopped ? 1 : 0;
        EXPECT_EQ(stops, account.GetStops());
    }
    EXPECT_EQ(2 * kSecond - 10 * kMs, account.GetAllowanceLeft(16 * kSecond + 10 * kMs));
}

TEST(CASScriptAccountTest, TheFifthStopSuspendsTheEngineOnceUntilItIsResetAndAnUnwatchedOneNever)
{
    CASScriptAccount watched;
    watched.SetShareWatched(true);
    CASScriptAccount unwatched;
    int suspensions = 0;
    for (int run = 1; run <= 8; ++run)
    {
        const std::int64_t start = run * 10 * kSecond;
        // Stops are counted in EndRun alone, so no StartRun is needed to reach the suspension.
        unwatched.EndRun(start, start + kSecond, true);
        suspensions += watched.EndRun(start, start + kSecond, true) ? 1 : 0;
        EXPECT_EQ(run >= CASScriptAccount::kStopsBeforeSuspension, watched.IsSuspended()) << run;
    }
    // Runs 6 to 8 were stopped too, but EndRun answers true only for the stop that brings the
    // suspension.
    EXPECT_EQ(1, suspensions);
    EXPECT_EQ(0, watched.StartRun(100 * kSecond, kSecond));
    EXPECT_FALSE(unwatched.IsSuspended());
    EXPECT_EQ(kSecond, unwatched.StartRun(100 * kSecond, kSecond));
    // Reset lifts the suspension but keeps the watched setting.
    watched.Reset();
    EXPECT_TRUE(watched.IsShareWatched());
    EXPECT_FALSE(watched.IsSuspended());
    EXPECT_EQ(kSecond, watched.StartRun(200 * kSecond, kSecond));
}

TEST(CASScriptAccountTest, FileBytesAreCountedUpToTheEnginesBoundAndARefusedWriteCountsNothing)
{
    CASScriptAccount account;
    EXPECT_TRUE(account.ChargeFileBytes(CASScriptAccount::kFileBytesPerEngine - 10));
    EXPECT_FALSE(account.ChargeFileBytes(11));
    // The refused 11 left the total at 10 below the bound, so exactly 10 still fit.
    EXPECT_TRUE(account.ChargeFileBytes(10));
    EXPECT_FALSE(account.ChargeFileBytes(1));
    EXPECT_EQ(CASScriptAccount::kFileBytesPerEngine, account.GetFileBytes());
    account.Reset();
    EXPECT_EQ(0u, account.GetFileBytes());
}

} // namespace
