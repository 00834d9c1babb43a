/*
 * Drives a plugin instance built around a test filter and checks what it does between the host's
 * calls and the filter. The tests set inputs, call InitAudio, run blocks through a CBlockDriver or
 * call the prepare and refresh steps directly, then read back the filter's recorded calls, the
 * published outputs and the preset, timer and connection state. InitAudio comes before any block
 * or refresh, because it sets the rate and block size and sends the filter its first full update.
 * Lock tests hold the output lock on a second thread, and idle tests wait for a notification
 * counter to rise.
 */
#include "Zolva/Audio/Plugin/InstanceFixture.h"

#include "Support/AllocationCounter.h"
#include "Support/TestCommands.h"

#include "Zolva/Audio/DSP/CAudioStreams.h"
#include "Zolva/Audio/Plugin/IPluginGUIConnections.h"
#include "Zolva/Core/Core/TCommand.h"
#include "Zolva/DataModel/Objects/ValueTexts/IParamValueToText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <thread>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using namespace ZolvaTest;

namespace {

// Holds a lock on another thread until released.
class CLockHolder
{
public:
    // Both callbacks run on the helper thread, because a mutex must be unlocked by the thread that
    // locked it. The constructor returns only once lock() has succeeded, so a test can rely on the
    // lock being taken from the next statement on. If the lock is already held elsewhere, the
    // constructor blocks until it is free.
    explicit CLockHolder(std::function<void()> lock, std::function<void()> unlock)
        : m_Thread([this, lock, unlock] {
              lock();
              {
                  std::unique_lock<std::mutex> guard(m_Mutex);
                  m_Held = true;
                  m_Changed.notify_all();
                  // The predicate guards against spurious wake-ups, and also against a release
                  // that was requested before this wait began.
                  m_Changed.wait(guard, [this] { return m_Release; });
              }
              unlock();
          })
    {
        std::unique_lock<std::mutex> guard(m_Mutex);
        m_Changed.wait(guard, [this] { return m_Held; });
    }
    // Sets the flag under the mutex, wakes the helper and joins it, so unlock() has finished when
    // the destructor returns. Tests use this by closing a scope to free the lock before their next
    // step.
    ~CLockHolder()
    {
        {
            std::lock_guard<std::mutex> guard(m_Mutex);
            m_Release = true;
        }
        m_Changed.notify_all();
        m_Thread.join();
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Changed;
    bool m_Held = false;
    bool m_Release = false;
    // Declared last, since members are initialised in declaration order: the thread starts at once
    // and uses the mutex, the condition variable and both flags.
    std::thread m_Thread;
};

// By default the parameters are not reset, so values a test set before InitAudio are not asked to
// go back to their defaults.
DSP::CFilterInitParams Config(bool resetToDefaults = false, int maxBlockSize = 4096)
{
    DSP::CFilterInitParams config;
    config.resetToDefaults = resetToDefaults;
    config.maxBlockSize = maxBlockSize;
    return config;
}

// The converter hands back an array that the caller must free with delete[], so the text is copied
// into a string first. A null result becomes an empty string.
std::string ValueText(const Zolva::DataModel::Objects::IConstParamInfo& info, double value)
{
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

} // namespace

// The instance puts its own bypass switch in front of the filter's parameters, so input index n +
// 1 is filter parameter n: gain is input 1 here but parameter 0 inside the filter.
TEST(CAudioPluginInternalsBase, NewInstance_BypassIsParameterZeroAndPresetsStartEmpty)
{
    CInstance instance;
    const auto& inputs = instance->GetInputParamsInfo();
    ASSERT_EQ(3, inputs.GetCount());
    EXPECT_STREQ("Bypass", inputs.GetItem(0).GetName());
    EXPECT_EQ(0.0, inputs.GetItem(0).GetMin());
    EXPECT_EQ(1.0, inputs.GetItem(0).GetMax());
    EXPECT_EQ(0.0, inputs.GetItem(0).GetDefaultValue());
    EXPECT_EQ("Off", ValueText(inputs.GetItem(0), 0.0));
    EXPECT_EQ("On", ValueText(inputs.GetItem(0), 1.0));
    EXPECT_STREQ("gain", inputs.GetItem(1).GetName());
    EXPECT_STREQ("mix", inputs.GetItem(2).GetName());

    // The name is returned as an array owned by the caller, hence the unique_ptr. Index -1 goes
    // with the default settings, when no stored preset is selected.
    std::unique_ptr<char[]> name(instance->GetCurrentPresetName());
    EXPECT_STREQ("Default Settings", name.get());
    EXPECT_EQ(-1, instance->GetCurrentPresetIndex());
    EXPECT_EQ(0, instance->GetLegacyPresets().GetCount());
    EXPECT_EQ(0, instance->GetPresetFiles().GetCount());
    EXPECT_STREQ("Factory Presets", instance->GetFactoryPresets().GetName());
    EXPECT_STREQ("User Presets", instance->GetUserPresets().GetName());

    const IPluginGUIConnections& connections = instance->GetConnections();
    EXPECT_EQ(&instance.Inputs(), connections.GetInputParams());
    EXPECT_EQ(static_cast<IPresetsManager*>(&*instance), connections.GetPresetsManager());
    EXPECT_STREQ("Instance Test", connections.GetPackageInfo()->GetPackageName());
    EXPECT_EQ(2, instance->GetConnectedInputsCount().GetValue());
}

TEST(CAudioPluginInternalsBase, Timers_FollowTheInputObjectsAndTheSettings)
{
    struct SCase
    {
        bool inputObjects;
        bool programChangesOnProcessingThread;
        bool releaseTimer;
        bool programChangeTimer;
        // The cases show that the release timer follows input objects, while host-driven program
        // changes replace the program change timer with an idle command.
        bool idleCommand;
    } cases[] = {{false, false, false, true, false}, {true, false, true, true, false}, {false, true, false, false, true}};
    for (const SCase& c : cases)
    {
        SInstanceFilterOptions options;
        options.inputObjects = c.inputObjects;
        CAudioPluginInternalsSettings settings;
        settings.hostDrivenProgramChanges = c.programChangesOnProcessingThread;
        CInstance instance(options, settings);
        EXPECT_EQ(c.releaseTimer, instance->HasReleaseTimer()) << c.inputObjects;
        EXPECT_EQ(c.programChangeTimer, instance->HasProgramChangeTimer());
        EXPECT_EQ(c.idleCommand, instance->GetConnections().GetIdleCommand() != nullptr);
        EXPECT_TRUE(instance->GetMessageLoop().IsInLoop());
    }
}

// At 44100 Hz, 882 samples are 20 ms, or two blocks of 441. The first block publishes at once and
// then every second one does.
TEST(CAudioPluginInternalsBase, InitAudio_ResetToDefaultsThenPublishesEvery882SamplesAt44100)
{
    CInstance instance;
    instance.Inputs().GetItem(1).SetValue(5.0);
    instance->InitAudio(44100.0, Config(true, -7));

    EXPECT_EQ(1.0, instance.Inputs().GetItem(1).GetValue());
    EXPECT_EQ(1, instance.Filter().m_InitializeCount);
    // The instance carries out the reset itself, taking gain from 5 back to 1, and passes the
    // filter a configuration with the reset flag cleared.
    EXPECT_FALSE(instance.Filter().m_LastResetToDefaults);
    // A negative maximum block size, here -7, is held at zero.
    EXPECT_EQ(0.0, instance->GetMaxBlockSize().GetValue());
    EXPECT_EQ(44100.0, instance->GetSampleRate().GetValue());
    EXPECT_EQ(1, instance->GetInputBussesCount().GetValue());
    EXPECT_TRUE(instance->IsInitialised());
    // The full update after the initialisation reached the filter.
    EXPECT_EQ(1, instance.Filter().m_SetPropertiesCount);

    CBlockDriver driver;
    driver.Run(*instance, 441);
    EXPECT_EQ(1, driver.publications);
    for (int block = 2; block <= 9; ++block)
    {
        driver.Run(*instance, 441);
        // Integer division gives the step: block 2 still expects 1, block 3 expects 2 and block 9
        // expects 5.
        EXPECT_EQ(1 + (block - 1) / 2, driver.publications) << "block " << block;
    }
    EXPECT_EQ(1.0f * 0.5f, driver.outputs.GetStream(0).GetData()[10]);
}

// A host may promise blocks up to the int range; what is prepared ahead stays bounded, and blocks still run.
TEST(CAudioPluginInternalsBase, InitAudio_HoldsAHugeMaximumBlockSize)
{
    for (int promised : {4096, DSP::kLargestMaxBlockSize, std::numeric_limits<int>::max()})
    {
        SCOPED_TRACE(promised);
        CInstance instance;
        instance->InitAudio(44100.0, Config(true, promised));
        // The expected value is the smaller of the promise and the limit, so 4096 passes through
        // when it lies below the limit and the int maximum is cut down to it.
        const int held = promised < DSP::kLargestMaxBlockSize ? promised : DSP::kLargestMaxBlockSize;
        EXPECT_EQ(held, instance.Filter().m_LastMaxBlockSize);
        EXPECT_EQ(static_cast<double>(held), instance->GetMaxBlockSize().GetValue());
        CBlockDriver driver;
        driver.Run(*instance, 441);
        EXPECT_EQ(1.0f * 0.5f, driver.outputs.GetStream(0).GetData()[10]);
    }
}

// A null result means the filter has nothing to apply for this block. That holds right after
// InitAudio, whose full update already delivered the current values, and also when only the bypass
// input moved.
TEST(CAudioPluginInternalsBase, PrepareBlockVariations_BypassAloneChangesNothingForTheFilter)
{
    CInstance instance;
    instance->InitAudio(44100.0, Config());
    EXPECT_EQ(nullptr, instance->PrepareBlockVariations(64));

    instance.Inputs().GetItem(0).SetValue(1.0);
    EXPECT_EQ(nullptr, instance->PrepareBlockVariations(64));

    instance.Inputs().GetItem(1).SetValue(4.0);
    const DSP::IConstFilterPropertiesVariations* variations = instance->PrepareBlockVariations(64);
    ASSERT_NE(nullptr, variations);
    // Input 1 arrives as filter parameter 0, and only that parameter is marked dirty; its
    // neighbour stays clean.
    EXPECT_EQ(4.0, variations->GetEndProperties().GetParamsValues().GetValue(0));
    EXPECT_TRUE(variations->GetEndProperties().GetDirtyFlags(DSP::kParamsKind).GetItem(0).IsDirty());
    EXPECT_FALSE(variations->GetEndProperties().GetDirtyFlags(DSP::kParamsKind).GetItem(1).IsDirty());
    // Committing marks the prepared change as delivered, so the next call finds nothing new and
    // returns null.
    instance->CommitBlockVariations();
    EXPECT_EQ(nullptr, instance->PrepareBlockVariations(64));
}

TEST(CAudioPluginInternalsBase, CollectInputChanges_AfterInitAudioEveryInputCountsAsChanged)
{
    SInstanceFilterOptions options;
    options.inputObjects = true;
    CInstance instance(options);
    instance->InitAudio(44100.0, Config());
    instance->InitAudio(48000.0, Config());
    // InitAudio sent a full update; a changed input object reaches the filter with the next block.
    instance->GetInputCurves().GetFactory(0).SetValue(CLinearFunction(9));
    const DSP::IConstFilterProperties* properties = instance->CollectInputChanges();
    ASSERT_NE(nullptr, properties);
    ASSERT_NE(nullptr, properties->GetCurvesValues().GetValue(0));
    EXPECT_EQ(9.0, properties->GetCurvesValues().GetValue(0)->Get().GetValue(1.0));
    EXPECT_FALSE(properties->GetDirtyFlags(DSP::kParamsKind).GetItem(0).IsDirty());
    // Two InitAudio calls account for the two updates. Collecting changes only returns the
    // properties and does not send them to the filter itself.
    EXPECT_EQ(2, instance.Filter().m_SetPropertiesCount);
}

TEST(CAudioPluginInternalsBase, RefreshOutputs_BusyLockGivesFalseButUpdatesPrivateOutputs)
{
    SInstanceFilterOptions options;
    options.outputString = true;
    CInstance instance(options);
    instance->InitAudio(44100.0, Config());
    auto& text = instance->GetOutputStrings().GetFactory(0);
    {
        std::unique_ptr<char[]> before(text.CreateValue());
        EXPECT_STREQ("0", before.get());
    }
    instance.Filter().SetOutputText("7");
    instance.Filter().m_PrivateValues.SetValue(0, 42.0);
    {
        // The scope ends the holder's life, and with it the lock, before the later refresh that
        // must succeed.
        CLockHolder holder([&] { instance->LockOutputs(); }, [&] { instance->UnlockOutputs(); });
        // The refresh does not wait for a busy lock but reports false. Private outputs are updated
        // all the same, while the output string keeps its old value until a refresh gets the lock.
        EXPECT_FALSE(instance->RefreshOutputs(false));
        EXPECT_EQ(42.0, instance->GetPrivateOutputs().GetItem(0).GetValue());
    }
    {
        std::unique_ptr<char[]> unchanged(text.CreateValue());
        EXPECT_STREQ("0", unchanged.get());
    }
    EXPECT_TRUE(instance->RefreshOutputs(false));
    std::unique_ptr<char[]> after(text.CreateValue());
    EXPECT_STREQ("7", after.get());
}

TEST(CAudioPluginInternalsBase, RefreshOutputs_WithoutOutputObjectsNeverTakesTheLock)
{
    CInstance instance;
    instance->InitAudio(44100.0, Config());
    // The lock is held throughout, so a true result shows that the refresh did not need it: with
    // no output objects there is nothing to guard.
    CLockHolder holder([&] { instance->LockOutputs(); }, [&] { instance->UnlockOutputs(); });
    EXPECT_TRUE(instance->RefreshOutputs(false));
}

TEST(CAudioPluginInternalsBase, Block_AllocatesNothingAndWaitsForNoLock)
{
    SInstanceFilterOptions options;
    options.outputString = true;
    CInstance instance(options);
    instance.GetConfig().GetDefaultSettings().GetOutputCCSettings(
        instance->GetMIDIController().GetOutputCCSettings());
    instance->GetMIDIController().GetOutputCCSettings().GetItem(0).SetMIDIEnabled(true);
    instance->InitAudio(44100.0, Config());
    CBlockDriver driver;
    // One block runs before counting starts, so first-use work is not charged to the measured
    // blocks.
    driver.Run(*instance, 512);

    // Another thread holds the output lock all along: the blocks go on, the copy waits for a retry.
    CLockHolder holder([&] { instance->LockOutputs(); }, [&] { instance->UnlockOutputs(); });
    // Starts at -1 so that the check for zero can pass only if the counter was really read. The
    // count is taken inside the counter's scope, before the assertions run.
    int allocations = -1;
    {
        CAllocationCounter counter;
        for (int block = 0; block < 8; ++block)
        {
            // Gain and the output value change in each pass, so the blocks have input changes to
            // apply and output changes to publish and send as MIDI.
            instance.Inputs().GetItem(1).SetValue(1.0 + block);
            instance.Filter().m_OutputValues.SetValue(0, block / 8.0);
            driver.Run(*instance, 512, block == 4);
        }
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    // Eight blocks of 512 are 4096 samples, more than four periods of 882, so at least four
    // publications are due even without the warm-up block.
    EXPECT_GE(driver.publications, 4);
    EXPECT_GE(driver.midiSent, 3);
    // The holder is still alive here, so the output string copy cannot have been made and must
    // remain marked for a later try.
    EXPECT_TRUE(instance->IsOutputRefreshPending());
}

// Shutdown destroys the filter, leaves the message loop and removes its timers. Calling it again,
// or destroying the instance afterwards, must not destroy the filter a second time, so the count
// stays at 1.
TEST(CAudioPluginInternalsBase, Shutdown_ThenDestructorTearsDownOnce)
{
    CInstance instance;
    instance->InitAudio(44100.0, Config());
    instance->Shutdown();
    EXPECT_EQ(1, instance.FilterDestroyedCount());
    EXPECT_TRUE(instance->IsShutDown());
    EXPECT_FALSE(instance->GetMessageLoop().IsInLoop());
    EXPECT_EQ(0, instance->GetMessageLoop().GetTimerCount());
    EXPECT_EQ(nullptr, instance->GetFilter());
    instance->Shutdown();
    instance.Destroy();
    EXPECT_EQ(1, instance.FilterDestroyedCount());
}

TEST(CAudioPluginInternalsBase, IdleTimer_PublishesWhileTheHostIsStoppedAndStopsAtTheNextBlock)
{
    // Atomic because the notifier may run on a different thread from the test. The counter and the
    // command are declared before the instance, so they outlive it and a late notification still
    // finds them.
    std::atomic<int> notified{0};
    CFunctionCommand notifier([&notified] { ++notified; });
    CInstance instance(SInstanceFilterOptions(), CAudioPluginInternalsSettings(), true, &notifier);
    instance->InitAudio(44100.0, Config());
    EXPECT_TRUE(WaitFor([&] { return notified.load() > 0; }, 10.0));
    EXPECT_TRUE(WaitFor([&] { return notified.load() > 2; }, 10.0));

    // A processing call sets the running flag again; the idle updates stop.
    instance->BeginProcessing();
    instance->EndProcessing();
    EXPECT_TRUE(WaitFor([&] { return instance->GetIdleTicks() > 0; }, 5.0));
    const int afterBlock = notified.load();
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // One extra notification is allowed for an update already under way when the baseline was
    // read.
    EXPECT_LE(notified.load(), afterBlock + 1);
}

// While the host is stopped, each idle tick counts 50 ms of samples at the host's rate; a rate far outside the
// usual (or not a number) still gives a count, and the outputs keep being published.
// A rate outside 8,000 ... 768,000 Hz is refused: InitAudio answers false, and the instance keeps its rate, its
// filter set-up and its idle publication.
TEST(CAudioPluginInternalsBase, InitAudio_RefusesRatesOutsideTheSupportedRangeAndKeepsThePreviousOne)
{
    // The idle publication is waited for (1.5 s each) with the rates that once upset it.
    const struct
    {
        double rate;
        bool waitForIdle;
    } refused[] = {{0.0, false},
                   {-44100.0, false},
                   {std::nan(""), true},
                   {7999.0, false},
                   {7999.999, false},
                   {768001.0, false},
                   {2147483647.0, false},
                   {std::numeric_limits<double>::infinity(), true},
                   {-std::numeric_limits<double>::infinity(), false},
                   {1e12, true}};
    for (const auto& c : refused)
    {
        SCOPED_TRACE(c.rate);
        std::atomic<int> notified{0};
        CFunctionCommand notifier([&notified] { ++notified; });
        CInstance instance(SInstanceFilterOptions(), CAudioPluginInternalsSettings(), true, &notifier);
        ASSERT_TRUE(instance->InitAudio(48000.0, Config(false, 512)));
        const int initialized = instance.Filter().m_InitializeCount;
        // The refused call also asks for a different block size and a reset, so a partly applied
        // set-up would show: the size must stay 512, not 4096, and the filter must not be
        // initialised again.
        EXPECT_FALSE(instance->InitAudio(c.rate, Config(true, 4096)));
        EXPECT_EQ(48000.0, instance->GetSampleRate().GetValue());
        EXPECT_EQ(512.0, instance->GetMaxBlockSize().GetValue());
        EXPECT_EQ(512, instance->GetBlockPieceSize());
        EXPECT_EQ(initialized, instance.Filter().m_InitializeCount);
        if (!c.waitForIdle)
            continue;
        // Clears the notifications from before the refused call, so the wait is met only by new
        // ones.
        notified.store(0);
        EXPECT_TRUE(WaitFor([&] { return notified.load() > 2; }, 10.0));
    }
    // Both ends of the range are themselves accepted.
    for (const double rate : {8000.0, 768000.0})
    {
        SCOPED_TRACE(rate);
        CInstance instance;
        EXPECT_TRUE(instance->InitAudio(rate, Config()));
        EXPECT_EQ(rate, instance->GetSampleRate().GetValue());
    }
}

// A null filter is a valid set-up: rate and block size are still recorded, and Shutdown must cope
// with having no filter to destroy.
TEST(CAudioPluginInternalsBase, WithoutFilter_InitAudioStillRecordsTheSetUp)
{
    CAudioPluginInternalsInitParams params;
    CAudioPluginInternalsBase instance(params, nullptr);
    EXPECT_EQ(10, instance.GetProductInfo().GetCategory());
    EXPECT_STREQ("", instance.GetProductInfo().GetName());
    // Preset to -1 so that the expected 2 and 2 can come only from the call.
    int inputs = -1;
    int outputs = -1;
    instance.GetDefaultIOChannels(inputs, outputs);
    EXPECT_EQ(2, inputs);
    EXPECT_EQ(2, outputs);
    instance.InitAudio(48000.0, Config(true, 256));
    EXPECT_EQ(48000.0, instance.GetSampleRate().GetValue());
    EXPECT_EQ(256.0, instance.GetMaxBlockSize().GetValue());
    // With no filter to add gain and mix, one input remains instead of three.
    EXPECT_EQ(1, instance.GetInputParamsInfo().GetCount());
    instance.Shutdown();
}
