// The Dual edition's equaliser inside the instance internals, driven block by block as the host adapter does.

#include "CDualOrvyEQ.h"
#include "OrvyEQInstance.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;

TEST(DualOrvyEQInstance, Block_AllocatesNothingAndTakesNoBlockingLock)
{
    ZolvaTest::COrvyEQInstance edition("Dual", new PluginsFilters::CDualOrvyEQ());
    ZolvaTest::CHostParams& inputs = edition.Inputs();
    {
        CAudioPluginInternalsBase& instance = *edition;
        ASSERT_FALSE(instance.IsDSPLockNeeded());
        ASSERT_FALSE(instance.HasInputObjects());
        const int blockSize = 512;
        DSP::CFilterInitParams init;
        init.maxBlockSize = blockSize;
        instance.InitAudio(44100.0, init);

        ZolvaTest::CBlockDriver driver;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < 4096; ++k)
                driver.inputs.GetStream(c).GetWritableData()[k] = 0.25f * std::sin(0.01 * k * (c + 1));
        auto block = [&](int index) {
            // A band gain of the first equaliser moves every block; bypass switches in the middle.
            inputs.GetItem(3).SetValue(index % 2 ? 6.0 : -6.0);
            driver.Run(instance, blockSize, index == 6);
        };
        block(0);

        // The output lock is busy on another thread all along: the blocks never wait for it.
        std::atomic<bool> held{false};
        std::atomic<bool> release{false};
        std::thread holder([&] {
            instance.LockOutputs();
            held = true;
            while (!release.load())
                std::this_thread::yield();
            instance.UnlockOutputs();
        });
        while (!held.load())
            std::this_thread::yield();
        int allocations = -1;
        {
            ZolvaTest::CAllocationCounter counter;
            for (int i = 1; i < 16; ++i)
                block(i);
            allocations = counter.GetCount();
        }
        release = true;
        holder.join();
        EXPECT_EQ(0, allocations);
        EXPECT_GE(driver.publications, 5);
        // The output copy waited for the lock and goes through once it is free.
        EXPECT_TRUE(instance.IsOutputRefreshPending());
        EXPECT_TRUE(instance.RefreshOutputs(false));
        instance.Shutdown();
    }
}
