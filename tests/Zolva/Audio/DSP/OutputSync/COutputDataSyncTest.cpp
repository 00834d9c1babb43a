#include "Zolva/Audio/DSP/OutputSync/COutputDataSync.h"

#include <gtest/gtest.h>

#include <vector>

using Zolva::Audio::DSP::COutputDataSync;

namespace {

// Runs blocks of `blockSize` samples as the plug-in core does and returns the 1-based numbers of the blocks after
// which the outputs were refreshed.
std::vector<int> RefreshedBlocks(COutputDataSync& sync, int blockSize, int blocks)
{
    std::vector<int> refreshed;
    for (int block = 1; block <= blocks; ++block)
    {
        sync.AddSamples(blockSize);
        if (sync.IsReady())
        {
            sync.Reset();
            refreshed.push_back(block);
        }
    }
    return refreshed;
}

} // namespace

TEST(COutputDataSyncTest, NewClockIsReadyAtEveryCheck)
{
    COutputDataSync sync;
    EXPECT_EQ(0, sync.GetPeriod());
    EXPECT_TRUE(sync.IsReady());
    sync.Reset();
    EXPECT_TRUE(sync.IsReady());
}

TEST(COutputDataSyncTest, SampleRateGivesThePeriodAndMakesTheNextCheckReady)
{
    COutputDataSync sync;
    sync.SetRefreshRate(50.0);
    sync.SetSampleRate(48000.0);
    EXPECT_EQ(960, sync.GetPeriod());
    EXPECT_EQ(50.0, sync.GetRefreshRate());
    EXPECT_TRUE(sync.IsReady());
    sync.Reset();
    sync.AddSamples(959);
    EXPECT_FALSE(sync.IsReady());
    sync.AddSamples(1);
    EXPECT_TRUE(sync.IsReady());
}

TEST(COutputDataSyncTest, RefreshesFollowWholeBlocks)
{
    COutputDataSync sync;
    sync.SetRefreshRate(50.0);
    sync.SetSampleRate(44100.0);
    EXPECT_EQ(882, sync.GetPeriod());
    // The counter starts at the period, so the first block refreshes; then every 882 samples rounded up to
    // whole blocks of 512.
    EXPECT_EQ((std::vector<int>{1, 3, 5, 7}), RefreshedBlocks(sync, 512, 8));
}

TEST(COutputDataSyncTest, SampleRateBeforeRefreshRateWaitsForTheRefreshRate)
{
    COutputDataSync sync;
    sync.SetSampleRate(44100.0);
    EXPECT_EQ(0, sync.GetPeriod());
    sync.Reset();
    sync.AddSamples(10);
    sync.SetRefreshRate(100.0); // recomputes the period, keeps the counter
    EXPECT_EQ(441, sync.GetPeriod());
    EXPECT_FALSE(sync.IsReady());
    sync.AddSamples(431);
    EXPECT_TRUE(sync.IsReady());

    sync.SetRefreshRate(0.0);
    EXPECT_EQ(0, sync.GetPeriod());
    sync.Reset();
    EXPECT_TRUE(sync.IsReady());
}

TEST(COutputDataSyncTest, UpdatePeriodUsesTheStoredRatesAndExtremeRatesStayInRange)
{
    COutputDataSync sync;
    sync.SetRefreshRate(1e-300);
    sync.SetSampleRate(44100.0);
    EXPECT_EQ(2147483647, sync.GetPeriod());
    sync.SetRefreshRate(10.0);
    sync.UpdatePeriod();
    EXPECT_EQ(4410, sync.GetPeriod());
}

TEST(COutputDataSyncTest, AddedSamplesAreHeldAtTheEndsOfTheIntRange)
{
    COutputDataSync sync;
    sync.SetRefreshRate(1e-300);
    sync.SetSampleRate(44100.0); // the counter starts at the period, INT_MAX
    sync.AddSamples(2147483647);
    EXPECT_TRUE(sync.IsReady());
    sync.Reset();
    sync.AddSamples(-2147483647 - 1);
    sync.AddSamples(-5);
    sync.AddSamples(2147483647);
    // Held at INT_MIN, then INT_MAX added: -1, just below the period 0.
    sync.SetRefreshRate(0.0);
    EXPECT_FALSE(sync.IsReady());
    sync.AddSamples(1);
    EXPECT_TRUE(sync.IsReady());
}
