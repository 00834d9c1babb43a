// The Dual edition's equaliser inside the instance internals, driven block by block as the host adapter does.

#include "CDualOrvyEQ.h"

#include "Support/AllocationCounter.h"
#include "Zolva/Audio/Plugin/InstanceBlockDriver.h"
#include "Zolva/Audio/Plugin/TemporaryHome.h"

#include "Zolva/Audio/DSP/CAudioStreams.h"
#include "Zolva/Audio/Plugin/CAudioPluginDummyFilePaths.h"
#include "Zolva/Audio/Plugin/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/CPackageInfo.h"
#include "Zolva/Audio/Plugin/TAudioPluginConfig.h"
#include "Zolva/Core/Core/TNCDynamicVector.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;

TEST(DualOrvyEQInstance, Block_AllocatesNothingAndTakesNoBlockingLock)
{
    ZolvaTest::CTemporaryHome home;
    CPackageInfo package("Vantrel Audio", "Vantrel's Orvy EQ 5", "Dual");
    TAudioPluginConfig<CAudioPluginDummyFilePaths> config;
    config.GetPaths().Init("OrvyEQInstanceTest", &package);
    CAudioPluginInternalsInitParams params;
    params.filter = new PluginsFilters::CDualOrvyEQ();
    params.packageInfo = &package;
    ZolvaTest::CHostParams inputs;
    ZolvaTest::CHostParams outputs;
    {
        CAudioPluginInternalsBase instance(params, &config);
        ASSERT_FALSE(instance.IsDSPLockNeeded());
        ASSERT_FALSE(instance.HasInputObjects());
        ZolvaTest::FillHostParams(inputs, instance.GetInputParamsInfo());
        ZolvaTest::FillHostParams(outputs, instance.GetOutputParamsInfo());
        instance.AttachHost(&inputs, &outputs, nullptr, nullptr);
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
