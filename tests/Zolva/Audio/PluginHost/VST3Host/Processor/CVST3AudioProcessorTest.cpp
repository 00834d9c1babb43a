/*
 * Runs the host's audio processor over the loaded test module and checks what the plug-in receives
 * and what comes out. Module settings are made first, then the module is loaded, then Init picks a
 * configuration and block size and starts processing. Process cuts a block into slices, passes
 * parameter changes, MIDI and transport along with them, and writes the result back to the block's
 * streams. The module records its calls, and the test blocks carry a ramp as input, sample i of
 * channel c being 1000 * c + i, so expected outputs can be worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "Support/AllocationCounter.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/CVST3TestBlock.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/CVST3TestTransport.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/VST3LoadedModuleFixture.h"
#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/PluginHost/Processing/BypassDelayRun.h"
#include "Zolva/Audio/PluginHost/PropertyValue/HostLoggedBypassChecks.h"
#include "Zolva/Audio/DSP/Streams/CAudioStream.h"

using Zolva::Audio::DSP::CFilterInitParams;
using ZolvaTest::CVST3TestBlock;
using ZolvaTest::CVST3TestTransport;

namespace {

const int kVST3ProcAutomate = ::VST3::ParameterInfo::kCanAutomate;

class VST3AudioProcessorFixture : public ZolvaTest::VST3LoadedModuleFixture
{
protected:
    // Loads the stereo module and sets it up at 48 kHz for the configuration index and block size.
    void LoadStereo(int configuration = -1, int maxBlockSize = -1)
    {
        // The buses have to be described before Load, since the configurations are found from
        // them.
        StereoBuses();
        ASSERT_TRUE(Load());
        CFilterInitParams params;
        // -1 for either argument means not given: Init then chooses the configuration itself and
        // uses blocks of 1024 samples.
        params.ioConfigurationIndex = configuration;
        params.maxBlockSize = maxBlockSize;
        Processor().Init(48000.0, params);
    }

    // The index of the configuration with these channel counts, -1 when none.
    int FindConfiguration(int inputs, int outputs)
    {
        // Compares total channel counts and returns the first match in list order.
        const auto& list = Processor().GetProcessInfo().GetIOConfigurations();
        for (int i = 0; i < list.GetCount(); ++i)
            if (list.GetItem(i).GetInputs().GetCount() == inputs && list.GetItem(i).GetOutputs().GetCount() == outputs)
                return i;
        return -1;
    }
};

// The stereo processor over a plug-in without a bypass parameter, whose latency the test changes as the plug-in
// would while it runs.
class VST3BypassFixture : public VST3AudioProcessorFixture, public ZolvaTest::IBypassedPlugin
{
protected:
    // Resets the module first so that a check can start several runs in one test. The latency is
    // set before loading, which makes it the value seen by the first Init.
    void Start(int latency, int frames) override
    {
        ResetModule();
        m_pSetup->latency = static_cast<uint32_t>(latency);
        m_Frames = frames;
        LoadStereo(-1, frames);
    }
    // Changes just what the module reports. The processor is not told and has to notice by itself.
    void SetLatency(int latency) override { m_pSetup->latency = static_cast<uint32_t>(latency); }
    void InitAgain() override
    {
        // Repeats Init on the loaded module with the block size from Start, so a new latency is
        // taken in without reloading.
        CFilterInitParams params;
        params.maxBlockSize = m_Frames;
        Processor().Init(48000.0, params);
    }
    void SetBypass(bool bypassed) override { Processor().SetBypass(bypassed); }
    void Process(const Zolva::Audio::DSP::CProcessBlock& block) override { Processor().Process(block); }
    int GetLatency() override { return Processor().GetLatency(); }
    void Stop() override { ResetModule(); }

    int m_Frames = 0;
};

} // namespace

TEST_F(VST3AudioProcessorFixture, InitWithoutIndexRunsTheNearestConfigurationAndReportsTheOwnOne)
{
    LoadStereo(-1);
    // Compared by address: without an index the current configuration is the process info object
    // itself, not an equal entry from its list.
    const Zolva::Audio::DSP::IIOConfiguration* own = &Processor().GetProcessInfo();
    EXPECT_EQ(own, &Processor().GetCurrentIOConfiguration());
    EXPECT_EQ(2, Processor().GetInputChannelCount());
    EXPECT_EQ(2, Processor().GetOutputChannelCount());
    // The block size was not given, so the default of 1024 reaches the plug-in.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("processor.setupProcessing 1024 48000"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("component.setActive 1"));
    EXPECT_EQ(1, m_pRecord->CountStartingWith("processor.setProcessing 1"));

    // An index out of range is no index.
    CFilterInitParams params;
    params.ioConfigurationIndex = 1000;
    Processor().Init(44100.0, params);
    EXPECT_EQ(2, Processor().GetOutputChannelCount());

    // By index: that configuration is current and runs.
    const int mono = FindConfiguration(1, 1);
    // Index 0 is not the mono configuration, so a later success cannot come from falling back to
    // the first entry.
    ASSERT_GT(mono, 0);
    params.ioConfigurationIndex = mono;
    params.maxBlockSize = 256;
    Processor().Init(44100.0, params);
    EXPECT_EQ(1, Processor().GetCurrentIOConfiguration().GetInputs().GetCount());
    EXPECT_EQ(1, Processor().GetOutputChannelCount());
    EXPECT_EQ(1, m_pRecord->CountStartingWith("processor.setupProcessing 256 44100"));
    // Every Init stops and deactivates before it sets up again.
    EXPECT_EQ(2, m_pRecord->CountStartingWith("processor.setProcessing 0"));
    // Three Inits ran. Deactivation happens in each, the first included, but processing is stopped
    // just twice because nothing was running before the first.
    EXPECT_EQ(3, m_pRecord->CountStartingWith("component.setActive 0"));
}

TEST_F(VST3AudioProcessorFixture, ChannelMappingBetweenBlockAndPlugin)
{
    struct Case
    {
        const char* name;
        int inputs, outputs;       // plug-in channels (configuration)
        int blockInputs, blockOutputs;
        // With the ramp as input, 5 is channel 0 at sample 5 and 1005 is channel 1. In the third
        // case the plug-in has one output, so both streams show 5. The entry beyond the block's
        // outputs is not compared.
        float expected[3];         // output stream c at sample 5
    };
    const Case cases[] = {
        {"one input stream feeds both plug-in inputs", 2, 2, 1, 2, {5.0f, 5.0f, 0.0f}},
        {"no input stream gives silence", 2, 2, 0, 2, {0.0f, 0.0f, 0.0f}},
        {"one plug-in output fills both output streams", 2, 1, 2, 2, {5.0f, 5.0f, 0.0f}},
        {"streams beyond two plug-in outputs are silent", 2, 2, 2, 3, {5.0f, 1005.0f, 0.0f}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ResetModule();
        LoadStereo();
        // The index can be looked up only after loading, so the module is first set up without one
        // and then initialised again with it.
        const int index = FindConfiguration(c.inputs, c.outputs);
        ASSERT_GE(index, 0);
        CFilterInitParams params;
        params.ioConfigurationIndex = index;
        Processor().Init(48000.0, params);
        CVST3TestBlock block(c.blockInputs, c.blockOutputs, 64);
        Processor().Process(block.m_Block);
        for (int k = 0; k < c.blockOutputs; ++k)
            EXPECT_EQ(c.expected[k], block.Out(k, 5)) << "output " << k;
    }
}

TEST_F(VST3AudioProcessorFixture, StreamsOfOtherStridesGoThroughScratch)
{
    LoadStereo();
    float input[128];
    float output[128];
    for (int k = 0; k < 128; ++k)
    {
        input[k] = static_cast<float>(k);
        // A value that the ramp never contains, so a sample left unwritten would fail the
        // comparison.
        output[k] = -1.0f;
    }
    // Two interleaved channels of 64 samples share one buffer: start 0 and step 2 take the even
    // places, start 1 the odd ones. Sample 5 of the second channel is element 11.
    Zolva::Audio::DSP::CAudioStream strided[2] = {Zolva::Audio::DSP::CAudioStream(input, 64, 0, 2),
                                                  Zolva::Audio::DSP::CAudioStream(input, 64, 1, 2)};
    Zolva::Audio::DSP::CAudioStreams inputs(2, strided, false);
    Zolva::Audio::DSP::CAudioStream stridedOut[2] = {Zolva::Audio::DSP::CAudioStream(output, 64, 0, 2),
                                                     Zolva::Audio::DSP::CAudioStream(output, 64, 1, 2)};
    Zolva::Audio::DSP::CAudioStreams outputs(2, stridedOut, false);
    Zolva::Audio::DSP::CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = 64;
    Processor().Process(block);
    // The plug-in passes audio through, so the interleaved output must equal the input element by
    // element; a lost step or start would shuffle it.
    for (int k = 0; k < 128; ++k)
        ASSERT_EQ(static_cast<float>(k), output[k]) << k;
}

TEST_F(VST3AudioProcessorFixture, LongBlocksAreSlicedAndMIDIArrivesInItsSlice)
{
    LoadStereo(-1, -1);
    CVST3TestBlock block(2, 2, 4096);
    block.AddMIDI(0x90, 60, 127, 10.0);    // note on, MIDI channel 1
    block.AddMIDI(0xB0, 7, 100, 20.0);     // a controller: not passed
    block.AddMIDI(0x81, 61, 64, 1030.7);   // note off, channel 2
    block.AddMIDI(0xA3, 62, 0, 3000.0);    // poly pressure, channel 4
    {
        // Counts allocations in this scope, which holds nothing but the call to Process, so
        // building the block is not counted.
        ZolvaTest::CAllocationCounter counter;
        Processor().Process(block.m_Block);
        EXPECT_EQ(0, counter.GetCount());
    }
    ASSERT_EQ(4, m_pProcess->calls);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(1024, m_pProcess->numSamples[i]);
    // Four messages went in and three came out, as the controller message has no event here.
    ASSERT_EQ(3, m_pProcess->eventCount);
    const ::VST3::Event& on = m_pProcess->events[0].event;
    EXPECT_EQ(0, m_pProcess->events[0].call);
    EXPECT_EQ(::VST3::Event::kNoteOnEvent, on.type);
    EXPECT_EQ(10, on.sampleOffset);
    // Channels count from 0, so status 0x90 gives 0 and 0x81 below gives 1. Velocity is scaled to
    // 0..1, where 127 becomes 1.0.
    EXPECT_EQ(0, on.noteOn.channel);
    EXPECT_EQ(60, on.noteOn.pitch);
    EXPECT_FLOAT_EQ(1.0f, on.noteOn.velocity);
    EXPECT_EQ(1, m_pProcess->events[1].call);
    // Time 1030.7 falls in the second slice, which starts at 1024; the fraction is cut off,
    // leaving offset 6.
    EXPECT_EQ(6, m_pProcess->events[1].event.sampleOffset);
    EXPECT_EQ(1, m_pProcess->events[1].event.noteOff.channel);
    EXPECT_EQ(2, m_pProcess->events[2].call);
    // 3000 - 2 * 1024 = 952 in the third slice.
    EXPECT_EQ(952, m_pProcess->events[2].event.sampleOffset);
    EXPECT_EQ(::VST3::Event::kPolyPressureEvent, m_pProcess->events[2].event.type);
    // The audio went through every slice.
    EXPECT_EQ(4095.0f, block.Out(0, 4095));
    EXPECT_EQ(1000.0f + 2048.0f, block.Out(1, 2048));
}

TEST_F(VST3AudioProcessorFixture, AGivenMaximumBlockSizeIsTheSliceSize)
{
    LoadStereo(-1, 512);
    CVST3TestBlock small(2, 2, 512);
    Processor().Process(small.m_Block);
    // A block of exactly the maximum size is one call, with no empty slice after it.
    EXPECT_EQ(1, m_pProcess->calls);
    EXPECT_EQ(512, m_pProcess->numSamples[0]);
    // A host that breaks its own promise does not pass it on to the plug-in.
    CVST3TestBlock large(2, 2, 1200);
    Processor().Process(large.m_Block);
    ASSERT_EQ(4, m_pProcess->calls);
    EXPECT_EQ(512, m_pProcess->numSamples[1]);
    // 1200 samples become 512, 512 and 176. These are calls 1 to 3, as call 0 was the small block.
    EXPECT_EQ(176, m_pProcess->numSamples[3]);
    EXPECT_EQ(1199.0f, large.Out(0, 1199));
}

TEST_F(VST3AudioProcessorFixture, MIDIOfThePluginReachesTheOutputTarget)
{
    m_pSetup->echoNotes = true;
    LoadStereo(-1, -1);
    CVST3TestBlock block(2, 2, 2048);
    block.AddMIDI(0x95, 40, 64, 1500.0);
    block.AddMIDI(0x90, 1, 2, -3.0);       // before the block: dropped
    Processor().Process(block.m_Block);
    const auto& out = block.m_MIDIOut.GetEvents();
    ASSERT_EQ(1, out.GetCount());
    EXPECT_EQ(0x95, out.GetItem(0).GetData()[0]);
    // Note 40 went in and 52 comes back, which shows that the message is the plug-in's answer and
    // not a copy of the input.
    EXPECT_EQ(52, out.GetItem(0).GetData()[1]);
    EXPECT_EQ(64, out.GetItem(0).GetData()[2]);
    // The note reached the plug-in at offset 476 of the second slice; the slice's start of 1024 is
    // added again for the host.
    EXPECT_DOUBLE_EQ(1500.0, out.GetItem(0).GetTime());
}

TEST_F(VST3AudioProcessorFixture, ParameterChangesAreSentOnceAtOffsetZero)
{
    AddParameter(5, "Gain", kVST3ProcAutomate, 1.0);
    m_pSetup->gainParameterId = 5;
    LoadStereo();
    CVST3TestBlock first(2, 2, 64);
    Processor().Process(first.m_Block);
    EXPECT_FALSE(m_pProcess->hadInputChanges[0]);
    // Takes the index in the parameter list, here 0, while the plug-in receives the id, 5. An
    // index without a parameter, as in the next call, is dropped.
    Processor().SetParameter(0, 0.5);
    Processor().SetParameter(7, 0.25);     // no such parameter
    CVST3TestBlock second(2, 2, 64);
    {
        ZolvaTest::CAllocationCounter counter;
        Processor().Process(second.m_Block);
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_TRUE(m_pProcess->hadInputChanges[1]);
    ASSERT_EQ(1, m_pProcess->pointCount);
    EXPECT_EQ(5u, m_pProcess->points[0].id);
    EXPECT_EQ(0, m_pProcess->points[0].offset);
    EXPECT_DOUBLE_EQ(0.5, m_pProcess->points[0].value);
    // Input sample 10 at gain 0.5 gives 5, so the change already holds for the block that carries
    // it.
    EXPECT_EQ(5.0f, second.Out(0, 10));
    Processor().Process(second.m_Block);
    // The change was used up by the block before and is not sent again.
    EXPECT_FALSE(m_pProcess->hadInputChanges[2]);
}

TEST_F(VST3AudioProcessorFixture, BypassWithoutBypassParameterDelaysTheInputAndFlushesChanges)
{
    AddParameter(5, "Gain", kVST3ProcAutomate, 1.0);
    m_pSetup->latency = 3;
    LoadStereo();
    EXPECT_EQ(3, Processor().GetLatency());
    CVST3TestBlock first(2, 2, 16);
    Processor().Process(first.m_Block);
    Processor().SetBypass(true);
    EXPECT_TRUE(Processor().IsBypassed());
    Processor().SetParameter(0, 0.25);
    CVST3TestBlock second(2, 2, 16);
    Processor().Process(second.m_Block);
    // The delayed input continues from the history of the block before.
    EXPECT_EQ(13.0f, second.Out(0, 0));
    EXPECT_EQ(15.0f, second.Out(0, 2));
    EXPECT_EQ(0.0f, second.Out(0, 3));
    EXPECT_EQ(1012.0f, second.Out(1, 15));
    // One call of no samples delivered the change.
    ASSERT_EQ(2, m_pProcess->calls);
    // The plug-in's audio is not needed during bypass, but its parameters must not fall behind, so
    // the change travels alone.
    EXPECT_EQ(0, m_pProcess->numSamples[1]);
    EXPECT_TRUE(m_pProcess->hadInputChanges[1]);
    ASSERT_EQ(1, m_pProcess->pointCount);
    EXPECT_DOUBLE_EQ(0.25, m_pProcess->points[0].value);
    // Without a change nothing is called.
    Processor().Process(second.m_Block);
    EXPECT_EQ(2, m_pProcess->calls);
}

TEST_F(VST3BypassFixture, BypassAfterALatencyChangeIsTheInputDelayedByTheNewLatencyWithoutAllocating)
{
    // The shared check drives this fixture through Start, SetLatency, SetBypass and Process, so
    // the same expectations can serve other plug-in hosts.
    ZolvaTest::ExpectBypassFollowsLatencyChangesWithoutAllocating(*this);
}

TEST_F(VST3BypassFixture, LatencyBeyondTheBypassHistoryIsHeldToItUntilTheNextInit)
{
    ZolvaTest::ExpectLatencyBeyondTheBypassHistoryHeldUntilTheNextInit(*this);
}

TEST_F(VST3BypassFixture, AHugeLatencyIsHeldToTheCompensatedBoundWithAMessage)
{
    // The sample rate is passed along because it has to match the 48 kHz used by the fixture's
    // Init.
    ZolvaTest::ExpectHugeLatencyHeldToTheBoundWithAMessage(*this, 48000.0);
}

TEST_F(VST3AudioProcessorFixture, BypassWithBypassParameterGoesToThePlugin)
{
    AddParameter(5, "Gain", kVST3ProcAutomate, 1.0);
    AddParameter(9, "Bypass", kVST3ProcAutomate | ::VST3::ParameterInfo::kIsBypass, 0.0);
    LoadStereo();
    // This is the list index, 1, not the id 9.
    EXPECT_EQ(1, Processor().GetBypassParameterIndex());
    Processor().SetBypass(true);
    // The controller is told at once, and the processor gets the same change with the next block.
    EXPECT_EQ(1, m_pRecord->CountStartingWith("controller.setParamNormalized 9"));
    CVST3TestBlock block(2, 2, 32);
    Processor().Process(block.m_Block);
    ASSERT_EQ(1, m_pProcess->calls);
    // The full block still goes to the plug-in, unlike the case without a bypass parameter, since
    // the plug-in does the bypassing itself.
    EXPECT_EQ(32, m_pProcess->numSamples[0]);
    ASSERT_EQ(1, m_pProcess->pointCount);
    EXPECT_EQ(9u, m_pProcess->points[0].id);
    EXPECT_EQ(0, m_pProcess->points[0].offset);
    EXPECT_DOUBLE_EQ(1.0, m_pProcess->points[0].value);
    // The plug-in's own state answers IsBypassed.
    m_pSetup->parameters[1].normalized = 0.2;
    // SetBypass(true) came last, yet the controller's value of 0.2 counts as off, so no separate
    // flag is consulted.
    EXPECT_FALSE(Processor().IsBypassed());
}

TEST_F(VST3AudioProcessorFixture, NonFiniteOutputBecomesSilenceAndRaisesTheFlag)
{
    m_pSetup->writeNaN = true;
    LoadStereo();
    EXPECT_FALSE(Processor().TakeNonFiniteOutput());
    CVST3TestBlock block(2, 2, 32);
    Processor().Process(block.m_Block);
    EXPECT_EQ(0.0f, block.Out(0, 0));
    EXPECT_EQ(0.0f, block.Out(1, 0));
    // Just the bad samples are replaced; the neighbour at index 1 keeps its value.
    EXPECT_EQ(1001.0f, block.Out(1, 1));
    EXPECT_TRUE(Processor().TakeNonFiniteOutput());
    // Reading the flag clears it, so one occurrence is reported once.
    EXPECT_FALSE(Processor().TakeNonFiniteOutput());
}

TEST_F(VST3AudioProcessorFixture, ProcessContextFollowsTheTransportThroughTheSlices)
{
    LoadStereo();
    CVST3TestTransport transport;
    transport.m_Tempo = 120.0;
    transport.m_Numerator = 6;
    transport.m_Denominator = 8;
    transport.m_Playing = true;
    transport.m_Looping = true;
    transport.m_LoopStart = 4.0;
    transport.m_LoopEnd = 8.0;
    transport.m_Samples = 96000;
    // Placed just before the bar line at 3.0, so that the line is crossed between the two slices.
    transport.m_QuarterNotes = 2.99;
    transport.m_BarStart = 0.0;
    CVST3TestBlock block(2, 2, 2048);
    block.m_Block.transport = &transport;
    Processor().Process(block.m_Block);
    ASSERT_EQ(2, m_pProcess->calls);
    typedef ::VST3::ProcessContext Context;
    const Context& a = m_pProcess->contexts[0];
    const Context& b = m_pProcess->contexts[1];
    EXPECT_EQ(0x2E00u | Context::kPlaying | Context::kCycleActive | Context::kCycleValid | Context::kSystemTimeValid,
              a.state);
    EXPECT_DOUBLE_EQ(48000.0, a.sampleRate);
    EXPECT_EQ(96000, a.projectTimeSamples);
    EXPECT_DOUBLE_EQ(2.99, a.projectTimeMusic);
    EXPECT_DOUBLE_EQ(4.0, a.cycleStartMusic);
    EXPECT_EQ(6, a.timeSigNumerator);
    // The second slice starts 1024 samples later: 96000 + 1024.
    EXPECT_EQ(97024, b.projectTimeSamples);
    // 1024 samples at 48 kHz and 120 bpm are 0.042666... quarter notes; a 6/8 bar is 3 of them.
    EXPECT_DOUBLE_EQ(2.99 + 1024.0 / 48000.0 * 2.0, b.projectTimeMusic);
    // The slice starts at about 3.033 quarter notes, past the first bar, so the bar start moves
    // from 0.0 to 3.0 although the transport still reports 0.0.
    EXPECT_DOUBLE_EQ(3.0, b.barPositionMusic);
    EXPECT_EQ(static_cast<int64_t>(1024.0 / 48000.0 * 1e9), b.systemTime - a.systemTime);

    // Stopped: positions stay, the system time moves on; without a transport only the system time is valid.
    transport.m_Playing = false;
    Processor().Process(block.m_Block);
    // Contexts 2 and 3 belong to this second block. The later slice shows the same position as the
    // block's start, because a stopped transport does not advance.
    EXPECT_EQ(96000, m_pProcess->contexts[3].projectTimeSamples);
    block.m_Block.transport = nullptr;
    Processor().Process(block.m_Block);
    EXPECT_EQ(static_cast<unsigned>(Context::kSystemTimeValid), m_pProcess->contexts[4].state);
    EXPECT_GT(m_pProcess->contexts[4].systemTime, 0);
}

TEST_F(VST3AudioProcessorFixture, DetachedProcessorDoesNothing)
{
    LoadStereo();
    // Detach stops the running plug-in itself, once, and the calls that follow must not reach it.
    Processor().Detach();
    EXPECT_EQ(1, m_pRecord->CountStartingWith("processor.setProcessing 0"));
    CVST3TestBlock block(2, 2, 32);
    Processor().Process(block.m_Block);
    // Init on a detached processor has nothing to set up and does not bring it back to life.
    Processor().Init(48000.0, CFilterInitParams());
    EXPECT_EQ(0, m_pProcess->calls);
    EXPECT_EQ(0, Processor().GetLatency());
    EXPECT_EQ(0, Processor().GetTailLength());
    EXPECT_EQ(0, Processor().GetParameters().GetCount());
}

TEST_F(VST3AudioProcessorFixture, NothingIsProcessedBeforeInit)
{
    StereoBuses();
    ASSERT_TRUE(Load());
    CVST3TestBlock block(2, 2, 32);
    Processor().Process(block.m_Block);
    EXPECT_EQ(0, m_pProcess->calls);
    // The output still holds its initial -1, so Process returned without even writing silence.
    EXPECT_EQ(-1.0f, block.Out(0, 0));
    // Loading alone does not activate the component; that is left to Init.
    EXPECT_EQ(0, m_pRecord->CountStartingWith("component.setActive 1"));
}
