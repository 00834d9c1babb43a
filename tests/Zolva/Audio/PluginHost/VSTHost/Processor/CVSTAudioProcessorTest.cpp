/*
 * Checks the audio side of the processor that runs a VST2 plug-in: pins, configuration, slicing,
 * routing of streams, bypass, tail, parameters and pin counts that change at run time. A test
 * describes the plug-in in m_pSetup, calls Create and usually Init, processes a CVSTTestBlock and
 * compares the output with CVSTTestBlock::Input, the known sample for a channel and frame. What
 * the plug-in was asked is read from m_pRecord, often from a remembered position on. Writing to
 * m_pEffect changes the live instance, as a plug-in would while it runs. Part of the bypass checks
 * are shared functions that drive a fixture through IBypassedPlugin.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "Support/AllocationCounter.h"
#include "VST2/VstSpeakerArrangement.h"
#include "Zolva/Audio/PluginHost/Processing/BypassDelayRun.h"
#include "Zolva/Audio/PluginHost/PropertyValue/HostLoggedBypassChecks.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTEventCounter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestBlock.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTTestHost.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"

using Zolva::Audio::DSP::CFilterInitParams;
using Zolva::Audio::VSTHost::CVSTAudioProcessor;
using ZolvaTest::CVSTTestBlock;

namespace ZolvaTest {

class VSTProcessorFixture : public VSTPluginFixture
{
protected:
    // A count of -1 means that no routing is given; the processor then goes by the plug-in's own
    // pins.
    void Init(int maxBlockSize, int inputs = -1, int outputs = -1, double sampleRate = 48000.0)
    {
        CFilterInitParams params;
        params.maxBlockSize = maxBlockSize;
        params.inputsCount = inputs;
        params.outputsCount = outputs;
        m_pProcessor->Init(sampleRate, params);
    }
    CVSTAudioProcessor& Processor() { return *m_pProcessor; }
    // The frame counts of the processReplacing calls recorded from entry `from` on.
    std::vector<int> FramesSince(int from = 0)
    {
        std::vector<int> frames;
        // The prefix with its space is 17 characters long, so atoi starts right at the frame
        // count.
        for (int i = from; i < m_pRecord->GetCount(); ++i)
            if (std::strncmp(m_pRecord->GetEntry(i), "processReplacing ", 17) == 0)
                frames.push_back(std::atoi(m_pRecord->GetEntry(i) + 17));
        return frames;
    }
};

// The processor over a plug-in without its own bypass, whose latency (its initialDelay) the test changes as the
// plug-in would while it runs.
class VSTBypassFixture : public VSTProcessorFixture, public IBypassedPlugin
{
protected:
    // Latency and gain are set before Create, so the instance has them from the start. The gain of
    // 0.5 makes processed output differ from bypassed input, which keeps its level.
    void Start(int latency, int frames) override
    {
        m_pSetup->initialDelay = latency;
        m_pSetup->gain = 0.5f;
        Create();
        m_Frames = frames;
        Init(frames);
    }
    // Changes the record of the running instance and leaves the setup alone, so Init does not have
    // to run for the new latency to be visible.
    void SetLatency(int latency) override { m_pEffect->initialDelay = latency; }
    // Repeats Init with the length given to Start, so a changed latency is the one difference from
    // the first time.
    void InitAgain() override { Init(m_Frames); }
    void SetBypass(bool bypassed) override { Processor().SetBypass(bypassed); }
    void Process(const Zolva::Audio::DSP::CProcessBlock& block) override { Processor().Process(block); }
    int GetLatency() override { return Processor().GetLatency(); }
    void Stop() override { Destroy(); }

    int m_Frames = 0;
};

} // namespace ZolvaTest

using ZolvaTest::VSTBypassFixture;
using ZolvaTest::VSTProcessorFixture;

TEST_F(VSTProcessorFixture, DescribesThePluginsPinsWithTheNamesItGives)
{
    m_pSetup->numInputs = 2;
    m_pSetup->numOutputs = 3;
    m_pSetup->answerPins = true;
    std::strcpy(m_pSetup->inputLabels[0], "Left In");
    std::strcpy(m_pSetup->inputLabels[1], "Right In");
    std::strcpy(m_pSetup->outputLabels[2], "Side Out");
    m_pSetup->canDoBypass = 1;
    m_pSetup->canDoReceiveTimeInfo = 1;
    Create();
    const Zolva::Audio::DSP::IProcessInfo& info = Processor().GetProcessInfo();
    ASSERT_EQ(2, info.GetInputs().GetCount());
    ASSERT_EQ(3, info.GetOutputs().GetCount());
    EXPECT_STREQ("Left In", info.GetInputs().GetItem(0).GetName());
    EXPECT_STREQ("Right In", info.GetInputs().GetItem(1).GetName());
    EXPECT_STREQ("Side Out", info.GetOutputs().GetItem(2).GetName());
    // Before any Init the current configuration is the plug-in's own, with all three outputs.
    EXPECT_EQ(3, Processor().GetCurrentIOConfiguration().GetOutputs().GetCount());
    EXPECT_TRUE(Processor().CanBypassItself());
    EXPECT_TRUE(Processor().IsTimeInfoWanted());
    EXPECT_FALSE(Processor().IsRefused());
    // Suspended after construction: nothing resumed it.
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 12 "));
}

TEST_F(VSTProcessorFixture, PinsNotAnsweredKeepTheDefaultNames)
{
    Create();
    // The default names carry no number: the second input is called In as well.
    EXPECT_STREQ("In", Processor().GetProcessInfo().GetInputs().GetItem(1).GetName());
    EXPECT_STREQ("Out", Processor().GetProcessInfo().GetOutputs().GetItem(0).GetName());
    EXPECT_FALSE(Processor().CanBypassItself());
    EXPECT_FALSE(Processor().IsTimeInfoWanted());
}

TEST_F(VSTProcessorFixture, PluginsAnnouncingImpossiblePinCountsAreRefused)
{
    struct Case
    {
        VstInt32 inputs;
        VstInt32 outputs;
    };
    // The cases lie below, far above and just above the range of 0 to 64. One bad side is enough:
    // {65, 0} has a valid output count.
    const Case cases[] = {{-1, 2}, {2, 100000}, {65, 0}};
    for (const Case& c : cases)
    {
        m_pSetup->numInputs = c.inputs;
        m_pSetup->numOutputs = c.outputs;
        Zolva::CoreUtilities::CMemMessageLog log;
        // The refusal is decided and reported during construction, so the log has to be handed
        // over here.
        Create(&log);
        m_pRecord->Clear();
        EXPECT_TRUE(Processor().IsRefused()) << c.inputs << " " << c.outputs;
        ASSERT_EQ(1, log.GetMessageCount(Zolva::Core::IMessageLog::kError));
        EXPECT_NE(nullptr, std::strstr(log.GetRecord(0).m_Text.GetString(), "0 to 64")) << log.GetRecord(0).m_Text.GetString();
        EXPECT_EQ(0, Processor().GetProcessInfo().GetInputs().GetCount());
        // A refused processor must still accept the usual sequence of calls. Its block comes out
        // as zeros, so the caller never hears what was in the output streams before.
        Init(512, 2, 2);
        Processor().Start();
        CVSTTestBlock block(2, 2, 64);
        Processor().Process(block.Block());
        EXPECT_EQ(0.0f, block.Output(0, 0));
        EXPECT_EQ(0.0f, block.Output(1, 63));
        Processor().Stop();
        Processor().SetBypass(true);
        // The plug-in was never asked anything after construction.
        EXPECT_EQ(0, m_pRecord->GetCount());
        Destroy();
    }
    // The limit is inclusive: 64 pins on both sides are accepted.
    m_pSetup->numInputs = m_pSetup->numOutputs = 64;
    Create();
    EXPECT_FALSE(Processor().IsRefused());
}

TEST_F(VSTProcessorFixture, InitAnnouncesTheArrangementsAndKeepsWhatThePluginAccepts)
{
    struct Case
    {
        VstInt32 pins;
        int inputs;
        int outputs;
        VstIntPtr answer;
        // These four are what the plug-in was shown at Init; the two below are the channel counts
        // the processor works with after the answer.
        VstInt32 inType, inChannels, outType, outChannels;
        int currentIn, currentOut;
    };
    // One and two channels have arrangement types of their own, none is the empty type, and six
    // are announced as user-defined. In the second case one input and two outputs are announced as
    // mono and stereo and kept. With the answer 0, announcing one and one leaves the plug-in at
    // its own two and two.
    const Case cases[] = {
        {2, 2, 2, 1, kSpeakerArrStereo, 2, kSpeakerArrStereo, 2, 2, 2},
        {2, 1, 2, 1, kSpeakerArrMono, 1, kSpeakerArrStereo, 2, 1, 2},
        {6, 6, 6, 1, kSpeakerArrUserDefined, 6, kSpeakerArrUserDefined, 6, 6, 6},
        {2, 0, 2, 1, kSpeakerArrEmpty, 0, kSpeakerArrStereo, 2, 0, 2},
        // A refusing plug-in keeps its own configuration.
        {2, 1, 1, 0, kSpeakerArrMono, 1, kSpeakerArrMono, 1, 2, 2},
        // No routing (-1): the plug-in's own pins, and its own configuration.
        {2, -1, -1, 1, kSpeakerArrStereo, 2, kSpeakerArrStereo, 2, 2, 2},
        {2, -1, 1, 1, kSpeakerArrStereo, 2, kSpeakerArrMono, 1, 2, 1},
        // More channels than pins: the pins.
        {2, 8, 8, 1, kSpeakerArrStereo, 2, kSpeakerArrStereo, 2, 2, 2},
    };
    for (const Case& c : cases)
    {
        m_pSetup->numInputs = m_pSetup->numOutputs = c.pins;
        m_pSetup->speakerAnswer = c.answer;
        Create();
        Init(512, c.inputs, c.outputs);
        const VST2TestSpeakerSeen& in = m_pSetup->inputArrangement;
        const VST2TestSpeakerSeen& out = m_pSetup->outputArrangement;
        EXPECT_EQ(c.inType, in.type) << c.inputs;
        EXPECT_EQ(c.inChannels, in.numChannels) << c.inputs;
        EXPECT_EQ(c.outType, out.type) << c.outputs;
        EXPECT_EQ(c.outChannels, out.numChannels) << c.outputs;
        // Each channel is announced without a speaker position, in stereo too; the type and the
        // number of channels carry the information.
        for (int s = 0; s < c.inChannels; ++s)
            EXPECT_EQ(kSpeakerUndefined, in.speakerTypes[s]) << s;
        const Zolva::Audio::DSP::IIOConfiguration& current = Processor().GetCurrentIOConfiguration();
        EXPECT_EQ(c.currentIn, current.GetInputs().GetCount()) << c.inputs;
        EXPECT_EQ(c.currentOut, current.GetOutputs().GetCount()) << c.outputs;
        // The next case needs an instance with other pin counts, so this one is taken down first.
        Destroy();
    }
}

TEST_F(VSTProcessorFixture, InitSuspendsConfiguresAndResumesOnce)
{
    Create();
    Init(512, 2, 2, 96000.0);
    EXPECT_EQ(96000.0, Processor().GetSampleRate());
    EXPECT_EQ(512, Processor().GetBlockSize());
    // A new instance is already suspended, so the first Init sends no suspend.
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 12 0 0 "));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 10 0 0 96000"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 11 0 512 "));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 12 0 1 "));
    const int rate = m_pRecord->Find("dispatch 10 ");
    const int arrangement = m_pRecord->Find("dispatch 42 ");
    const int resume = m_pRecord->Find("dispatch 12 0 1 ");
    // Positions in the record prove the order: sample rate, then arrangement, then resume. VST2
    // plug-ins expect such changes while they are suspended.
    EXPECT_LT(rate, arrangement);
    EXPECT_LT(arrangement, resume);
    // Init has already resumed the plug-in, so Start adds no second resume.
    Processor().Start();
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 12 0 1 "));

    m_pRecord->Clear();
    // A maximum of 0 falls back to 1024 frames. The plug-in is running this time, so the suspend
    // must be the very first call, at position 0 of the emptied record.
    Init(0);
    EXPECT_EQ(1024, Processor().GetBlockSize());
    EXPECT_EQ(0, m_pRecord->Find("dispatch 12 0 0 "));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 11 0 1024 "));
    Processor().Stop();
    Processor().Stop();
    // One suspend comes from Init and one from the first Stop; the second Stop finds the plug-in
    // suspended and sends nothing.
    EXPECT_EQ(2, m_pRecord->CountStartingWith("dispatch 12 0 0 "));
    // Reset asks the plug-in nothing.
    const int before = m_pRecord->GetCount();
    Processor().Reset();
    EXPECT_EQ(before, m_pRecord->GetCount());
}

TEST_F(VSTProcessorFixture, BlocksAreSlicedOnlyWithoutAMaximumBlockSize)
{
    Create();
    struct Case
    {
        int maxBlockSize;
        std::vector<int> frames;
    };
    // Without a maximum, 3000 frames are cut into 1024, 1024 and 952, and -1 counts as no maximum
    // as well. With a maximum of 512 the same block goes through whole although it is longer, so
    // keeping to the announced maximum is up to the caller.
    const Case cases[] = {{0, {1024, 1024, 952}}, {512, {3000}}, {-1, {1024, 1024, 952}}, {0, {1024}}};
    for (const Case& c : cases)
    {
        Init(c.maxBlockSize);
        const int from = m_pRecord->GetCount();
        // The last case alone gets a block of 1024 frames, which has to give one full slice and no
        // empty one after it.
        const int frames = c.frames.size() == 1 && c.maxBlockSize == 0 ? 1024 : 3000;
        CVSTTestBlock block(2, 2, frames);
        m_pSetup->gain = 2.0f;
        Processor().Process(block.Block());
        EXPECT_EQ(c.frames, FramesSince(from)) << c.maxBlockSize;
        // The slices keep their place in the streams.
        EXPECT_FLOAT_EQ(2.0f * CVSTTestBlock::Input(1, frames - 1), block.Output(1, frames - 1));
        EXPECT_FLOAT_EQ(2.0f * CVSTTestBlock::Input(0, 1023), block.Output(0, 1023));
    }
}

TEST_F(VSTProcessorFixture, ABlockBeforeInitIsPassedWhole)
{
    // No Init has prepared a slice length yet, so even 3000 frames go to the plug-in in one call.
    Create();
    CVSTTestBlock block(2, 2, 3000);
    Processor().Process(block.Block());
    EXPECT_EQ(std::vector<int>{3000}, FramesSince());
    EXPECT_FLOAT_EQ(CVSTTestBlock::Input(1, 2999), block.Output(1, 2999));
}

TEST_F(VSTProcessorFixture, OneInputStreamFeedsEveryInputAndNoneGivesSilence)
{
    Create();
    Init(256);
    m_pSetup->gain = 3.0f;
    // One stream faces two input pins. Both read it, so both outputs carry the same samples at
    // three times the level.
    CVSTTestBlock mono(1, 2, 256);
    Processor().Process(mono.Block());
    for (int k : {0, 100, 255})
    {
        EXPECT_FLOAT_EQ(3.0f * CVSTTestBlock::Input(0, k), mono.Output(0, k));
        EXPECT_FLOAT_EQ(3.0f * CVSTTestBlock::Input(0, k), mono.Output(1, k));
    }
    // Without any input stream the plug-in is still called, and is fed zeros.
    CVSTTestBlock none(0, 2, 256);
    Processor().Process(none.Block());
    for (int k : {0, 255})
    {
        EXPECT_EQ(0.0f, none.Output(0, k));
        EXPECT_EQ(0.0f, none.Output(1, k));
    }
    // Null stream lists: silence in, the plug-in's outputs into scratch streams.
    Zolva::Audio::DSP::CProcessBlock empty;
    // There is no output to compare here; the call just has to get through with both lists null.
    empty.samplesCount = 256;
    Processor().Process(empty);
    // Three streams into two inputs: the first two are used, the third output stays as it was.
    CVSTTestBlock three(3, 3, 256);
    Processor().Process(three.Block());
    EXPECT_FLOAT_EQ(3.0f * CVSTTestBlock::Input(1, 7), three.Output(1, 7));
    // 99 is what the block's outputs hold before processing, so this one was not written to.
    EXPECT_EQ(99.0f, three.Output(2, 7));
    // A silent mono block after a loud one: the scratch streams hold silence again.
    CVSTTestBlock quiet(1, 2, 256);
    quiet.m_Inputs.GetStream(0).SetSilent(true);
    Processor().Process(quiet.Block());
    EXPECT_EQ(0.0f, quiet.Output(1, 10));
}

TEST_F(VSTProcessorFixture, StreamsWithOtherStridesGoThroughScratchStreamsAndAreCopiedBack)
{
    m_pSetup->gain = 2.0f;
    Create();
    Init(64);
    float interleavedIn[128];
    float interleavedOut[128];
    // Each place in the input holds its own index, and the output starts at -1, a value no correct
    // result has.
    for (int k = 0; k < 128; ++k)
    {
        interleavedIn[k] = static_cast<float>(k);
        interleavedOut[k] = -1.0f;
    }
    // Both channels lie in one buffer of 128 floats: the left takes the even places, the right the
    // odd ones.
    Zolva::Audio::DSP::CAudioStream inStreams[2] = {{interleavedIn, 64, 0, 2}, {interleavedIn, 64, 1, 2}};
    Zolva::Audio::DSP::CAudioStream outStreams[2] = {{interleavedOut, 64, 0, 2}, {interleavedOut, 64, 1, 2}};
    Zolva::Audio::DSP::CAudioStreams inputs(2, inStreams, false);
    Zolva::Audio::DSP::CAudioStreams outputs(2, outStreams, false);
    Zolva::Audio::DSP::CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = 64;
    Processor().Process(block);
    // Place 5 is frame 2 of the right channel: input 5, output 10. Checking every place shows
    // swapped channels, shifted frames and places that were never written.
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ(2.0f * k, interleavedOut[k]) << k;
    // The input is copied from and not used as working memory, so the gain must not show in it.
    EXPECT_EQ(1.0f, interleavedIn[1]);
}

TEST_F(VSTProcessorFixture, BypassWithoutSelfBypassDelaysTheInputByTheLatency)
{
    // These two values tell the paths apart: bypassed output is the input at full level three
    // frames late, processed output is the input at half level.
    m_pSetup->initialDelay = 3;
    m_pSetup->gain = 0.5f;
    Create();
    Init(16);
    EXPECT_EQ(3, Processor().GetLatency());
    CVSTTestBlock first(2, 2, 16);
    Processor().Process(first.Block());
    Processor().SetBypass(true);
    EXPECT_TRUE(Processor().IsBypassed());
    // The plug-in claims no bypass of its own, so it is not told; the processor does the work
    // alone.
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 44 "));
    const int from = m_pRecord->GetCount();
    CVSTTestBlock second(2, 2, 16);
    // While bypassed, the plug-in must get no events either; the check for dispatch 25 below would
    // show this one.
    second.m_MIDIIn.AddEvent(Zolva::Audio::MIDI::CMIDIEvent());
    Processor().Process(second.Block());
    // The delay line was fed with the first block all along: the output goes on from its last 3 samples.
    for (int c = 0; c < 2; ++c)
    {
        // Frame 0 continues with sample 13 of the first block and frame 2 with its sample 15; from
        // frame 3 on come the second block's samples, beginning with its sample 0.
        for (int k = 0; k < 3; ++k)
            EXPECT_FLOAT_EQ(CVSTTestBlock::Input(c, 13 + k), second.Output(c, k)) << c << " " << k;
        for (int k = 3; k < 16; ++k)
            EXPECT_FLOAT_EQ(CVSTTestBlock::Input(c, k - 3), second.Output(c, k)) << c << " " << k;
    }
    EXPECT_TRUE(FramesSince(from).empty());
    EXPECT_EQ(-1, m_pRecord->Find("dispatch 25 ", from));
    Processor().SetBypass(false);
    CVSTTestBlock third(2, 2, 16);
    Processor().Process(third.Block());
    // The plug-in's output is back at half level. There is no shift by three frames, because the
    // test plug-in announces its latency without delaying anything.
    EXPECT_FLOAT_EQ(0.5f * CVSTTestBlock::Input(0, 4), third.Output(0, 4));
}

TEST_F(VSTBypassFixture, BypassAfterALatencyChangeIsTheInputDelayedByTheNewLatencyWithoutAllocating)
{
    // The shared check calls Start itself, which creates and initialises the processor, so nothing
    // is prepared here.
    ZolvaTest::ExpectBypassFollowsLatencyChangesWithoutAllocating(*this);
}

TEST_F(VSTBypassFixture, LatencyBeyondTheBypassHistoryIsHeldToItUntilTheNextInit)
{
    // The history that bypass reads from gets its length at Init, so a latency that outgrows it
    // while running has to be limited until Init runs again.
    ZolvaTest::ExpectLatencyBeyondTheBypassHistoryHeldUntilTheNextInit(*this);
}

TEST_F(VSTBypassFixture, AHugeLatencyIsHeldToTheCompensatedBoundWithAMessage)
{
    // The rate has to match the default of Init in the fixture, which Start relies on.
    ZolvaTest::ExpectHugeLatencyHeldToTheBoundWithAMessage(*this, 48000.0);
}



TEST_F(VSTProcessorFixture, BypassWithSelfBypassTellsThePluginAndKeepsProcessing)
{
    // A plug-in that can bypass itself is told so and goes on being called. The test plug-in does
    // not act on it, so the gain of 0.5 in the output proves that the audio still went through it.
    m_pSetup->canDoBypass = 1;
    m_pSetup->initialDelay = 3;
    m_pSetup->gain = 0.5f;
    Create();
    Init(16);
    Processor().SetBypass(true);
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 44 0 1 "));
    CVSTTestBlock block(2, 2, 16);
    Processor().Process(block.Block());
    EXPECT_EQ(std::vector<int>{16}, FramesSince());
    EXPECT_FLOAT_EQ(0.5f * CVSTTestBlock::Input(0, 4), block.Output(0, 4));
    Processor().SetBypass(false);
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 44 0 0 "));
}

TEST_F(VSTProcessorFixture, TailLengthFromThePluginsAnswer)
{
    Create();
    // Answers and tails are read in pairs. In VST2, 0 means that the plug-in does not say, which
    // becomes -1, and 1 means no tail, which becomes 0. Larger answers are passed on as they are,
    // and a negative one counts as unknown.
    const VstIntPtr answers[] = {0, 1, 4410, -7};
    const int tails[] = {-1, 0, 4410, -1};
    for (int i = 0; i < 4; ++i)
    {
        m_pSetup->tailAnswer = answers[i];
        EXPECT_EQ(tails[i], Processor().GetTailLength()) << answers[i];
    }
}

TEST_F(VSTProcessorFixture, SetParameterReachesThePluginWithoutNotification)
{
    Create();
    ZolvaTest::CVSTEventCounter changed(Processor().GetParamsAdapter().GetAdapter(1).GetValueChangedEvent());
    // Unlike SetValue on the adapter, this path sets the value without firing the change event, so
    // whoever sets it gets no echo.
    Processor().SetParameter(1, 0.625);
    EXPECT_EQ(0.625f, m_pSetup->paramValues[1]);
    EXPECT_EQ(0, changed.m_Count);
    m_pRecord->Clear();
    // Index 2 is one past the last parameter and -1 lies before the first; both are dropped
    // without a call to the plug-in.
    Processor().SetParameter(2, 0.5);
    Processor().SetParameter(-1, 0.5);
    EXPECT_EQ(0, m_pRecord->CountStartingWith("setParameter"));
}

TEST_F(VSTProcessorFixture, NonFiniteOutputBecomesSilenceAndRaisesTheFlag)
{
    m_pSetup->writeNonFinite = true;
    m_pSetup->gain = 2.0f;
    Create();
    Init(32);
    CVSTTestBlock block(2, 2, 32);
    Processor().Process(block.Block());
    // The bad samples sit at frame 0 of the first channel and frame 31 of the second. These become
    // 0, while the neighbours at frames 1 and 30 keep their values.
    EXPECT_EQ(0.0f, block.Output(0, 0));
    EXPECT_EQ(0.0f, block.Output(1, 31));
    EXPECT_FLOAT_EQ(2.0f * CVSTTestBlock::Input(0, 1), block.Output(0, 1));
    EXPECT_FLOAT_EQ(2.0f * CVSTTestBlock::Input(1, 30), block.Output(1, 30));
    // Taking the flag also clears it, so one occurrence is reported once.
    EXPECT_TRUE(Processor().TakeNonFiniteOutput());
    EXPECT_FALSE(Processor().TakeNonFiniteOutput());
    m_pSetup->writeNonFinite = false;
    Processor().Process(block.Block());
    EXPECT_FALSE(Processor().TakeNonFiniteOutput());
}

TEST_F(VSTProcessorFixture, PinsChangedAtRunTimeAreFollowedWithinTheLimitsWithoutAllocating)
{
    // A latency far beyond what is compensated as well: nothing may size the bypass rings on the audio thread.
    m_pSetup->gain = 2.0f;
    m_pSetup->initialDelay = 16777215;
    Create();
    Init(64);
    CVSTTestBlock warm(2, 2, 64);
    Processor().Process(warm.Block());
    // Grown within the limits: added inputs read their streams in place, added outputs write into the block's
    // streams when it has them and into a discarded spare when not.
    m_pEffect->numInputs = 4;
    m_pEffect->numOutputs = 4;
    // The first block has a stream for each added pin, the second has none for them, so both ways
    // of serving added pins run under the counter.
    CVSTTestBlock four(4, 4, 64), two(2, 2, 64);
    int allocations = -1;
    {
        ZolvaTest::CAllocationCounter counter;
        Processor().Process(four.Block());
        Processor().Process(two.Block());
        // Copied out so that the checks run after the counter is gone and cannot add to the count.
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_FLOAT_EQ(2.0f * CVSTTestBlock::Input(3, 9), four.Output(3, 9));
    EXPECT_FLOAT_EQ(2.0f * CVSTTestBlock::Input(1, 9), two.Output(1, 9));
    // A block longer than the buffers prepared at Init cannot be served for the added pins without allocating: it
    // is silence until the next Init.
    const int before = m_pRecord->GetCount();
    // 100 frames exceed the 64 given to Init, and two of the four pins have no stream here, so
    // they would need spare buffers longer than those prepared.
    CVSTTestBlock longer(2, 2, 100);
    Processor().Process(longer.Block());
    EXPECT_TRUE(FramesSince(before).empty());
    EXPECT_EQ(0.0f, longer.Output(0, 99));
    // Init prepares the buffers for the new pins.
    Init(128);
    // 100 frames now fit into the 128 prepared, so the added third input comes through to its last
    // frame.
    CVSTTestBlock after(4, 4, 100);
    Processor().Process(after.Block());
    EXPECT_FLOAT_EQ(2.0f * CVSTTestBlock::Input(2, 99), after.Output(2, 99));
    // Beyond the limits: silence, and the plug-in is not called.
    m_pEffect->numOutputs = 100000;
    const int from = m_pRecord->GetCount();
    CVSTTestBlock block(2, 2, 64);
    Processor().Process(block.Block());
    EXPECT_TRUE(FramesSince(from).empty());
    EXPECT_EQ(0.0f, block.Output(0, 5));
    // The count goes back to a usable value before the fixture takes the instance down.
    m_pEffect->numOutputs = 4;
}

TEST_F(VSTProcessorFixture, DestructionDoesNotTalkToThePlugin)
{
    Create();
    Init(64);
    // Leaves the plug-in resumed, so a destructor that tried to suspend it would show up in the
    // record.
    Processor().Start();
    m_pRecord->Clear();
    Detach();
    m_pProcessor.reset();
    EXPECT_EQ(0, m_pRecord->GetCount());
}
