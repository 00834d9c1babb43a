// The one gateway of a host block and of the output publication (CAudioPluginInternalsBase::ProcessBlock and
// PublishOutputs, run by the block pipeline).

#include "Zolva/Audio/Plugin/InstanceFixture.h"

#include "Support/TestCommands.h"

#include "Zolva/Audio/Plugin/IHostOutputTarget.h"
#include "Zolva/Audio/Plugin/IHostSilenceTest.h"
#include "Zolva/Audio/MIDI/IMIDITarget.h"
#include "Zolva/Audio/Plugin/MIDIControl/MIDITestEvents.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using namespace ZolvaTest;

namespace {

DSP::CFilterInitParams Config()
{
    DSP::CFilterInitParams config;
    config.maxBlockSize = 4096;
    return config;
}

// The host side of a publication: what the instance handed over, in order.
struct CRecordingHost : public IHostOutputTarget, public MIDI::IMIDITarget
{
    struct SValue
    {
        int index;
        double value;
        bool automated;
    };

    void SetOutputValue(int index, double value, bool automated) override
    {
        values.push_back({index, value, automated});
    }
    void OutputValuesPublished() override { ++publications; }
    bool SendEvent(const MIDI::IConstMIDIEvent& event) override
    {
        events.push_back(MIDI::CMIDIEvent(event));
        return true;
    }
    bool SendEvents(const Zolva::Containers::IConstVector<MIDI::IConstMIDIEvent>& list) override
    {
        for (int i = 0; i < list.GetCount(); ++i)
            SendEvent(list.GetItem(i));
        return true;
    }

    std::vector<SValue> values;
    std::vector<MIDI::CMIDIEvent> events;
    int publications = 0;
};

// A host whose inputs are silent, or not, whatever they hold; it notes where each block or piece began.
struct CFixedSilence : public IHostSilenceTest
{
    explicit CFixedSilence(bool silent) : silent(silent) {}
    bool IsInputSilent(const DSP::CProcessBlock& block, int offset) const override
    {
        pieces.push_back({offset, block.samplesCount});
        return silent;
    }
    bool silent;
    mutable std::vector<std::pair<int, int>> pieces;
};

} // namespace

// A silent host block takes the filter's silence path, any other its process path; the bypass goes to the bypass
// manager.
TEST(CBlockPipeline, ProcessBlock_SilentBlocksTakeTheSilencePath)
{
    struct SCase
    {
        bool silent;
        int processCalls;
        int silenceCalls;
    };
    for (const SCase& c : {SCase{false, 1, 0}, SCase{true, 0, 1}})
    {
        SCOPED_TRACE(c.silent);
        CInstance instance;
        instance->InitAudio(44100.0, Config());
        CBlockDriver driver;
        CHostBlock block;
        block.process.inputs = &driver.inputs;
        block.process.outputs = &driver.outputs;
        block.process.samplesCount = 64;
        const CFixedSilence silence(c.silent);
        block.silence = &silence;
        instance->ProcessBlock(block);
        EXPECT_EQ(c.processCalls, instance.Filter().m_ProcessCalls);
        EXPECT_EQ(c.silenceCalls, instance.Filter().m_SilenceCalls);
        block.silence = nullptr;
        instance->ProcessBlock(block);
        EXPECT_EQ(c.processCalls + 1, instance.Filter().m_ProcessCalls) << "no silence test: never silent";
    }
}

// A block longer than the instance prepared for runs as pieces of the prepared size; the host's silence test sees
// each piece with its place in the host's buffers.
TEST(CBlockPipeline, ProcessBlock_ALongBlockRunsInPiecesThatTheSilenceTestSees)
{
    CInstance instance;
    DSP::CFilterInitParams config = Config();
    config.maxBlockSize = 256;
    instance->InitAudio(44100.0, config);
    ASSERT_EQ(256, instance->GetBlockPieceSize());
    CBlockDriver driver;
    CHostBlock block;
    block.process.inputs = &driver.inputs;
    block.process.outputs = &driver.outputs;
    block.process.samplesCount = 600;
    const CFixedSilence silence(false);
    block.silence = &silence;
    instance->ProcessBlock(block);
    const std::vector<std::pair<int, int>> expected = {{0, 256}, {256, 256}, {512, 88}};
    EXPECT_EQ(expected, silence.pieces);
    EXPECT_EQ(3, instance.Filter().m_ProcessCalls);
}

// Every output parameter goes to the host with its automation flag; a MIDI-enabled one also goes out as a
// three-byte controller message, only when its 0..127 value changed.
TEST(CBlockPipeline, PublishOutputs_GivesTheHostEveryOutputAndChangedControllerValues)
{
    CInstance instance;
    instance.GetConfig().GetDefaultSettings().GetOutputCCSettings(instance->GetMIDIController().GetOutputCCSettings());
    IMIDICCSetting& setting = instance->GetMIDIController().GetOutputCCSettings().GetItem(0);
    setting.SetAutomationEnabled(true);
    setting.SetMIDIEnabled(true);
    setting.SetChannel(3);
    setting.SetNumber(21);
    instance->InitAudio(44100.0, Config());

    CRecordingHost host;
    instance.Filter().m_OutputValues.SetValue(0, 1.0);
    instance->PublishOutputs(&host, &host);
    ASSERT_EQ(1u, host.values.size());
    EXPECT_EQ(0, host.values[0].index);
    EXPECT_EQ(1.0, host.values[0].value);
    EXPECT_TRUE(host.values[0].automated);
    EXPECT_EQ(1, host.publications);
    ASSERT_EQ(1u, host.events.size());
    EXPECT_EQ(3, host.events[0].GetSize());
    EXPECT_EQ(MIDI::kMIDIControlChange, MIDI::GetMessageType(host.events[0]));
    EXPECT_EQ(3, MIDI::GetChannel(host.events[0]));
    EXPECT_EQ(21, MIDI::GetControllerNumber(host.events[0]));
    EXPECT_EQ(127, MIDI::GetControllerValue(host.events[0]));

    instance->PublishOutputs(&host, &host);
    EXPECT_EQ(2u, host.values.size());
    EXPECT_EQ(1u, host.events.size()) << "an unchanged value is not sent again";

    setting.SetAutomationEnabled(false);
    instance.Filter().m_OutputValues.SetValue(0, 0.0);
    instance->PublishOutputs(&host, nullptr);
    ASSERT_EQ(3u, host.values.size());
    EXPECT_FALSE(host.values[2].automated);
    EXPECT_EQ(1u, host.events.size()) << "no MIDI target, no message";
    EXPECT_EQ(3, host.publications);
}

// The controller messages a block's MIDI input gave reach the MIDI controller's last message once per block,
// the last one, even when it repeats the message before (MIDI learn sees every message).
TEST(CBlockPipeline, ReceiveMIDIInputEvent_TheBlockPublishesItsLastControllerMessage)
{
    CInstance instance;
    instance->InitAudio(44100.0, Config());
    IMIDICCMessage& last = instance->GetMIDIController().GetLastCCMessage();
    int messages = 0;
    CFunctionCommand listener([&] { ++messages; });
    last.GetMessageEvent().AddListener(&listener);

    CBlockDriver driver;
    instance->ReceiveMIDIInputEvent(Controller(2, 7, 10));
    instance->ReceiveMIDIInputEvent(ProgramChange(2, 1));
    instance->ReceiveMIDIInputEvent(Controller(4, 11, 20));
    EXPECT_EQ(0, messages) << "nothing before the block";
    driver.Run(*instance, 64);
    EXPECT_EQ(1, messages);
    EXPECT_EQ(4, last.GetChannel());
    EXPECT_EQ(11, last.GetNumber());
    EXPECT_EQ(20, last.GetValue());

    driver.Run(*instance, 64);
    EXPECT_EQ(1, messages) << "a block without controller messages";
    instance->ReceiveMIDIInputEvent(Controller(4, 11, 20));
    driver.Run(*instance, 64);
    EXPECT_EQ(2, messages) << "the same message again";
    last.GetMessageEvent().RemoveListener(&listener);
}

// Without a host notifier there is no idle update to keep apart from, and a block never waits for the processing
// lock, even while another thread holds it.
TEST(CBlockPipeline, ProcessBlock_WithoutHostNotifierNeverWaitsForTheProcessingLock)
{
    CInstance instance;
    instance->InitAudio(44100.0, Config());
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false;
    bool release = false;
    std::thread holder([&] {
        instance->BeginProcessing();
        std::unique_lock<std::mutex> guard(mutex);
        held = true;
        changed.notify_all();
        changed.wait(guard, [&] { return release; });
        guard.unlock();
        instance->EndProcessing();
    });
    {
        std::unique_lock<std::mutex> guard(mutex);
        changed.wait(guard, [&] { return held; });
    }
    CBlockDriver driver;
    for (int block = 0; block < 4; ++block)
        driver.Run(*instance, 441);
    EXPECT_EQ(4, instance.Filter().m_ProcessCalls);
    {
        std::lock_guard<std::mutex> guard(mutex);
        release = true;
    }
    changed.notify_all();
    holder.join();
}
