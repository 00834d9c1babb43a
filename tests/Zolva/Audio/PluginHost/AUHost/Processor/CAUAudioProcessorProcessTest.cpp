/*
 * Runs CAUAudioProcessor block by block over the units of a test bundle and checks the audio,
 * MIDI, host callbacks, bypass and allocations that result. UnitSetup gives a record per unit that
 * works in both directions: a test writes the unit's behaviour into it, and after Process reads
 * back what the unit was given. The usual order is setup, Create, MakeStreams, additions to
 * m_Block, Process, then Out. MakeStreams rebuilds m_Block, so transport and MIDI pointers have to
 * be set after it. The input callback and MIDI output callback are also called directly, with the
 * processor as their context pointer.
 */
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUAudioProcessor.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "Support/AllocationCounter.h"
#include "Zolva/Audio/PluginHost/Processing/BypassDelayRun.h"
#include "Zolva/Audio/PluginHost/PropertyValue/HostLoggedBypassChecks.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/ITransportInfo.h"
#include "Zolva/Audio/MIDI/CBufferMIDITarget.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"

using Zolva::Audio::AUHost::CAUAudioProcessor;
using Zolva::Audio::DSP::CAudioStream;
using Zolva::Audio::DSP::CAudioStreams;
using Zolva::Audio::DSP::CFilterInitParams;
using Zolva::Audio::DSP::CProcessBlock;
using Zolva::Audio::MIDI::CBufferMIDITarget;
using Zolva::Audio::MIDI::CMIDIEvent;

namespace {

// The answers agree with each other at 48000 Hz, where 96000 samples are 2.0 seconds, and differ
// enough that a value delivered in the wrong field shows up. Tempo, position and playing are plain
// members so that a test can change them between blocks.
class CTestTransport : public Zolva::Audio::DSP::ITransportInfo
{
public:
    double GetTempo() const override { return tempo; }
    int GetTimeSignatureNumerator() const override { return 3; }
    int GetTimeSignatureDenominator() const override { return 8; }
    bool IsPlaying() const override { return playing; }
    bool IsLooping() const override { return true; }
    bool IsRecording() const override { return false; }
    std::int64_t GetPositionInSamples() const override { return 96000; }
    double GetPositionInSeconds() const override { return 2.0; }
    double GetPositionInQuarterNotes() const override { return position; }
    double GetBarStartInQuarterNotes() const override { return 3.0; }
    double GetLoopStartInQuarterNotes() const override { return 1.0; }
    double GetLoopEndInQuarterNotes() const override { return 9.0; }
    int GetSMPTEFrameRate() const override { return 0; }
    double GetSMPTEOffset() const override { return 0.0; }

    double tempo = 120.0;
    double position = 4.5;
    bool playing = false;
};

// The bytes are written before SetSize, so the list has to fit the buffer that a new event already
// has. The time is in samples from the start of the block and may have a fraction.
CMIDIEvent Event(std::initializer_list<unsigned char> bytes, double time)
{
    CMIDIEvent event;
    int i = 0;
    for (unsigned char byte : bytes)
        event.GetData()[i++] = byte;
    event.SetSize(int(bytes.size()));
    event.SetTime(time);
    return event;
}

// A processor over a unit of the test bundle with streams for its blocks.
class AUProcessorProcessFixture : public ZolvaTest::CAUHostTestUnits
{
protected:
    // Settings that the unit should show from the start belong in UnitSetup before this call. On a
    // second call the new processor is constructed before reset destroys the old one, so for a
    // moment both exist. The streams and m_Block are left as they were.
    void Create(int kind, double sampleRate = 48000.0, int maxBlockSize = 512, int configuration = -1)
    {
        m_Processor.reset(new CAUAudioProcessor(Open(kind)));
        CFilterInitParams setup;
        setup.maxBlockSize = maxBlockSize;
        setup.ioConfigurationIndex = configuration;
        m_Processor->Init(sampleRate, setup);
        ASSERT_TRUE(m_Processor->IsReady());
    }
    // Input sample k of channel c is (c + 1) * 1000 + k, so sample 7 of the second channel is 2007
    // and a wrong channel or offset changes the value. Outputs start at 99, which lets a test tell
    // written silence from a buffer nobody touched.
    void MakeStreams(int inputs, int outputs, int samples)
    {
        m_Inputs.reset(new CAudioStreams(inputs, samples));
        m_Outputs.reset(new CAudioStreams(outputs, samples));
        for (int c = 0; c < inputs; ++c)
            for (int k = 0; k < samples; ++k)
                m_Inputs->GetStream(c).m_Buffer[k] = float((c + 1) * 1000 + k);
        for (int c = 0; c < outputs; ++c)
            for (int k = 0; k < samples; ++k)
                m_Outputs->GetStream(c).m_Buffer[k] = 99.0f;
        // Starting from a new block drops the transport and MIDI pointers of an earlier one, which
        // may point to locals of the test.
        m_Block = CProcessBlock();
        // Zero inputs are passed as a null list, not as a list with no streams.
        m_Block.inputs = inputs ? m_Inputs.get() : nullptr;
        m_Block.outputs = m_Outputs.get();
        m_Block.samplesCount = samples;
    }
    float Out(int channel, int k) { return m_Outputs->GetStream(channel).m_Buffer[k]; }

    std::unique_ptr<CAUAudioProcessor> m_Processor;
    std::unique_ptr<CAudioStreams> m_Inputs;
    std::unique_ptr<CAudioStreams> m_Outputs;
    CProcessBlock m_Block;
};

// The effect without its own bypass, at 1000 Hz so that its latency in seconds is a thousandth of the samples,
// with a latency the test changes as the unit would while it runs.
class AUBypassFixture : public AUProcessorProcessFixture, public ZolvaTest::IBypassedPlugin
{
protected:
    // The latency goes into the setup before Create, so it is in place when the unit is opened and
    // initialised. The block size is kept for InitAgain.
    void Start(int latency, int frames) override
    {
        SetLatency(latency);
        m_Frames = frames;
        Create(kAUTestEffect, 1000.0, frames, 1);
    }
    // Changes just the unit's setup, without telling the processor. A latency of 3 samples becomes
    // 0.003 seconds at the fixture's 1000 Hz.
    void SetLatency(int latency) override { UnitSetup(kAUTestEffect).latencySeconds = latency / 1000.0; }
    // Initialises the existing processor again instead of making a new one, with the rate, block
    // size and configuration that Start used, so Start has to come first.
    void InitAgain() override
    {
        CFilterInitParams again;
        again.maxBlockSize = m_Frames;
        again.ioConfigurationIndex = 1;
        m_Processor->Init(1000.0, again);
    }
    void SetBypass(bool bypassed) override { m_Processor->SetBypass(bypassed); }
    void Process(const CProcessBlock& block) override { m_Processor->Process(block); }
    int GetLatency() override { return m_Processor->GetLatency(); }
    // Leaves m_Processor null, so a new Start is needed before the other calls that go through it.
    void Stop() override { m_Processor.reset(); }

    int m_Frames = 0;
};

} // namespace

// Halving these whole numbers is exact in float, so the samples can be compared with EXPECT_EQ:
// sample 1 of the first channel is 0.5 * 1001 = 500.5. The block is as long as the maximum, hence
// a single render, and the sample time moves on by its 512 frames.
TEST_F(AUProcessorProcessFixture, EffectRendersTheInputTimesItsGainIntoTheHostsBuffers)
{
    UnitSetup(kAUTestEffect).gain = 0.5f;
    Create(kAUTestEffect, 48000.0, 512, 1);
    MakeStreams(2, 2, 512);
    m_Processor->Process(m_Block);
    for (int k : {0, 1, 511})
    {
        EXPECT_EQ(0.5f * float(1000 + k), Out(0, k)) << k;
        EXPECT_EQ(0.5f * float(2000 + k), Out(1, k)) << k;
    }
    EXPECT_EQ(1, UnitSetup(kAUTestEffect).renderCount);
    EXPECT_EQ(512u, UnitSetup(kAUTestEffect).renderFrames[0]);
    EXPECT_EQ(512.0, m_Processor->GetSampleTime());
}

// Sample 7 of the only input, 1007, has to arrive in both outputs. The second block runs on the
// same processor with a null input list, and since MakeStreams refilled the outputs with 99, the
// zeros must have been written by Process.
TEST_F(AUProcessorProcessFixture, OneInputFeedsEveryChannelAndNoInputsGiveSilence)
{
    Create(kAUTestEffect, 48000.0, 64, 1);
    MakeStreams(1, 2, 64);
    m_Processor->Process(m_Block);
    EXPECT_EQ(1007.0f, Out(0, 7));
    EXPECT_EQ(1007.0f, Out(1, 7));
    MakeStreams(0, 2, 64);
    m_Processor->Process(m_Block);
    EXPECT_EQ(0.0f, Out(0, 7));
    EXPECT_EQ(0.0f, Out(1, 63));
}

TEST_F(AUProcessorProcessFixture, StreamsWithOtherStridesGoThroughScratchAndBack)
{
    Create(kAUTestEffect, 48000.0, 16, 1);
    // Called for the block and its sample count; both stream lists are replaced below by
    // interleaved ones.
    MakeStreams(2, 1, 16);
    // Outputs start at 7 and only the even input positions get a ramp, so the second input channel
    // is silent. Frame 3 reads 3 from input[6] and 0 from input[7], and must write them to the
    // same positions of the output.
    std::vector<float> interleaved(32, 7.0f), input(32, 0.0f);
    for (int k = 0; k < 16; ++k)
        input[2 * k] = float(k);
    CAudioStream inputs[2] = {CAudioStream(input.data(), 16, 0, 2), CAudioStream(input.data(), 16, 1, 2)};
    CAudioStream outputs[2] = {CAudioStream(interleaved.data(), 16, 0, 2), CAudioStream(interleaved.data(), 16, 1, 2)};
    CAudioStreams inputList(2, inputs, false), outputList(2, outputs, false);
    m_Block.inputs = &inputList;
    m_Block.outputs = &outputList;
    m_Processor->Process(m_Block);
    for (int k = 0; k < 16; ++k)
    {
        EXPECT_EQ(float(k), interleaved[2 * k]) << k;
        EXPECT_EQ(0.0f, interleaved[2 * k + 1]) << k;
    }
}

TEST_F(AUProcessorProcessFixture, LongBlockWithoutMaximumRendersInSlicesOf1024)
{
    // With a maximum of 0 the processor picks its own slice length of 1024, so 4096 frames take
    // four renders, at sample times 0, 1024, 2048 and 3072.
    Create(kAUTestEffect, 48000.0, 0, 1);
    MakeStreams(2, 2, 4096);
    m_Processor->Process(m_Block);
    // A reference to the live record, so it shows the state after the latest render.
    const AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    ASSERT_EQ(4, setup.renderCount);
    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ(1024u, setup.renderFrames[i]) << i;
        EXPECT_EQ(1024.0 * i, setup.renderSampleTimes[i]) << i;
    }
    EXPECT_EQ(4096.0, m_Processor->GetSampleTime());
    // Sample 4095 is index 1023 of the last slice. A slice that started again at the beginning of
    // the host's buffers would give 2023 here, not 5095.
    EXPECT_EQ(float(1000 + 4095), Out(0, 4095)) << "each slice reads and writes its own part";
    EXPECT_EQ(float(2000 + 1500), Out(1, 1500));

    // Given a maximum of 4096, a new processor takes the same block in one render. The count is
    // cleared after Create, so it covers just the Process that follows.
    Create(kAUTestEffect, 48000.0, 4096, 1);
    UnitSetup(kAUTestEffect).renderCount = 0;
    m_Processor->Process(m_Block);
    EXPECT_EQ(1, UnitSetup(kAUTestEffect).renderCount);
    EXPECT_EQ(4096u, UnitSetup(kAUTestEffect).renderFrames[0]);
}

TEST_F(AUProcessorProcessFixture, HostCallbacksAnswerFromTheBlocksTransport)
{
    Create(kAUTestEffect, 48000.0, 64, 1);
    MakeStreams(2, 2, 64);
    CTestTransport transport;
    m_Block.transport = &transport;
    const AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    m_Processor->Process(m_Block);
    ASSERT_TRUE(setup.hostCallbacksSet);
    EXPECT_EQ(4.5, setup.beat);
    EXPECT_EQ(120.0, setup.tempo);
    // From beat 4.5 to beat 5 is half a beat. At 120 beats a minute a beat lasts 0.5 seconds, or
    // 24000 samples at 48000 Hz, so 12000 remain.
    EXPECT_EQ(12000u, setup.samplesToNextBeat);
    EXPECT_EQ(3.0f, setup.numerator);
    EXPECT_EQ(8u, setup.denominator);
    EXPECT_EQ(3.0, setup.downbeat);
    // This is the transport's position, not the processor's own sample time, which counts from
    // zero and is still far below 96000 here.
    EXPECT_EQ(96000.0, setup.currentSample);
    EXPECT_EQ(1, setup.cycling);
    EXPECT_EQ(1.0, setup.cycleStart);
    EXPECT_EQ(9.0, setup.cycleEnd);

    // The transport-changed answer: true once after playing flips, then false until it flips again.
    const struct
    {
        bool playing;
        bool changed;
    } steps[] = {{false, false}, {true, true}, {true, false}, {true, false}, {false, true}, {false, false}};
    // The block above already ran with playing false, so the first step is no flip. Repeated
    // values in the table check that the answer falls back to false after one block.
    for (const auto& step : steps)
    {
        transport.playing = step.playing;
        m_Processor->Process(m_Block);
        EXPECT_EQ(step.playing, setup.playing != 0);
        EXPECT_EQ(step.changed, setup.changed != 0) << step.playing;
    }
    // With no tempo a beat has no finite length in samples, so the expected answer is 0 and not
    // the result of a division by zero.
    transport.tempo = 0.0;
    m_Processor->Process(m_Block);
    EXPECT_EQ(0u, setup.samplesToNextBeat);
}

// Of five events, three arrive as short messages and one as SysEx, and the one of size 0 is
// dropped. The short messages keep the order in which they were added, though their times run
// 17.9, 5.2, 0.0: nothing sorts them.
TEST_F(AUProcessorProcessFixture, MIDIReachesTheUnitWithTruncatedOffsetsAndSysExOnlyFromF0)
{
    Create(kAUTestInstrument, 48000.0, 64);
    MakeStreams(0, 2, 64);
    CBufferMIDITarget input(8);
    input.AddEvent(Event({0x90, 60, 100}, 17.9));
    input.AddEvent(Event({0xF0, 0x7E, 0x01, 0xF7}, 3.0));
    // Four bytes long, yet it has to arrive as a short message: the first byte decides what is
    // SysEx, not the length.
    input.AddEvent(Event({0xB0, 7, 64, 0}, 5.2));
    input.AddEvent(Event({0xC0}, 0.0));
    CMIDIEvent empty = Event({0x80, 1, 1}, 2.0);
    // The status byte stays in the data, so only the size tells the processor to skip this event.
    empty.SetSize(0);
    input.AddEvent(empty);
    m_Block.midiInput = &input.GetEvents();
    m_Processor->Process(m_Block);
    const AUTestUnitSetup& setup = UnitSetup(kAUTestInstrument);
    ASSERT_EQ(3, setup.midiCount);
    EXPECT_EQ(0x90, setup.midi[0].status);
    EXPECT_EQ(60, setup.midi[0].data1);
    EXPECT_EQ(100, setup.midi[0].data2);
    EXPECT_EQ(17u, setup.midi[0].offset);
    EXPECT_EQ(0xB0, setup.midi[1].status);
    EXPECT_EQ(5u, setup.midi[1].offset);
    EXPECT_EQ(0xC0, setup.midi[2].status);
    // The event has one byte, and the data byte it lacks reaches the unit as 0.
    EXPECT_EQ(0, setup.midi[2].data1);
    ASSERT_EQ(1, setup.sysExCount);
    EXPECT_EQ(4u, setup.sysExLengths[0]);
    EXPECT_EQ(0xF0, setup.sysExFirstBytes[0]);
    EXPECT_EQ(1.0f, Out(1, 63)) << "the instrument renders its level";
}

// The unit sends once between blocks and once during the render. Both must end up in the target of
// the next Process, the earlier send first, even though its time of 11 is later than the 5 of the
// other: the order is that of sending, not of time.
TEST_F(AUProcessorProcessFixture, MIDISentBetweenBlocksReachesTheNextBlocksTargetFirst)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestInstrument);
    setup.midiOutLength = 3;
    setup.midiOut[0] = 0x90;
    setup.midiOut[1] = 64;
    setup.midiOut[2] = 1;
    setup.midiOutTime = 11;
    setup.sendMIDIDuringRender = true;
    setup.renderMIDI[0] = 0x80;
    setup.renderMIDI[1] = 64;
    setup.renderMIDI[2] = 0;
    setup.renderMIDIOffset = 5.0;
    Create(kAUTestInstrument, 48000.0, 64);
    MakeStreams(0, 2, 64);
    // Between blocks, from another thread.
    std::thread([] { EXPECT_NE(nullptr, AUTestBundleControl("midiout")); }).join();
    CBufferMIDITarget target(8);
    m_Block.midiOutput = &target;
    m_Processor->Process(m_Block);
    const auto& events = target.GetEvents();
    ASSERT_EQ(2, events.GetCount());
    EXPECT_EQ(0x90, events.GetItem(0).GetData()[0]);
    EXPECT_EQ(3, events.GetItem(0).GetSize());
    EXPECT_EQ(11.0, events.GetItem(0).GetTime());
    EXPECT_EQ(0x80, events.GetItem(1).GetData()[0]);
    EXPECT_EQ(5.0, events.GetItem(1).GetTime()) << "sample time of the send minus that of the render";

    // A list without packets and a null list are both turned down with -1.
    MIDIPacketList none;
    none.numPackets = 0;
    EXPECT_EQ(-1, CAUAudioProcessor::MIDIOutputCallback(m_Processor.get(), nullptr, 0, &none));
    EXPECT_EQ(-1, CAUAudioProcessor::MIDIOutputCallback(m_Processor.get(), nullptr, 0, nullptr));
}

TEST_F(AUProcessorProcessFixture, BypassWithoutTheUnitsOwnIsTheInputDelayedByTheLatency)
{
    // At 1000 Hz, 0.003 seconds are 3 samples. The gain of 2 tells the rendered signal from the
    // bypassed one, which must come out unscaled.
    UnitSetup(kAUTestEffect).latencySeconds = 0.003;
    UnitSetup(kAUTestEffect).gain = 2.0f;
    Create(kAUTestEffect, 1000.0, 8, 1);
    MakeStreams(2, 2, 8);
    m_Processor->Process(m_Block);
    EXPECT_EQ(2.0f * 1005.0f, Out(0, 5));
    m_Processor->SetBypass(true);
    // The second block carries the ramp on from 1008, so the delayed output has to begin with
    // 1005, sample 5 of the first block. That works only if the delay is fed while the unit is
    // still being rendered.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 8; ++k)
            m_Inputs->GetStream(c).m_Buffer[k] = float((c + 1) * 1000 + 8 + k);
    m_Processor->Process(m_Block);
    EXPECT_EQ(1, UnitSetup(kAUTestEffect).renderCount) << "the unit is not rendered while bypassed";
    for (int k = 0; k < 8; ++k)
    {
        EXPECT_EQ(float(1000 + 8 + k - 3), Out(0, k)) << "continues from the history fed while not bypassed, " << k;
        EXPECT_EQ(float(2000 + 8 + k - 3), Out(1, k)) << k;
    }
}

// The shared check sees the processor only through the fixture's IBypassedPlugin overrides. No
// processor exists when the test begins, so the check has to call Start before it can process.
TEST_F(AUBypassFixture, BypassAfterALatencyChangeIsTheInputDelayedByTheNewLatencyWithoutAllocating)
{
    ZolvaTest::ExpectBypassFollowsLatencyChangesWithoutAllocating(*this);
}

TEST_F(AUBypassFixture, LatencyBeyondTheBypassHistoryIsHeldToItUntilTheNextInit)
{
    ZolvaTest::ExpectLatencyBeyondTheBypassHistoryHeldUntilTheNextInit(*this);
}

TEST_F(AUBypassFixture, AHugeLatencyIsHeldToTheCompensatedBoundWithAMessage)
{
    ZolvaTest::ExpectHugeLatencyHeldToTheBoundWithAMessage(*this, 1000.0);
}

TEST_F(AUProcessorProcessFixture, ProcessorThatIsNotReadyWritesSilence)
{
    UnitSetup(kAUTestEffect).refuseFormats = true;
    // Built by hand because Create asserts that the processor is ready, and refused formats must
    // leave it not ready.
    m_Processor.reset(new CAUAudioProcessor(Open(kAUTestEffect)));
    CFilterInitParams setup;
    setup.ioConfigurationIndex = 1;
    m_Processor->Init(48000.0, setup);
    ASSERT_FALSE(m_Processor->IsReady());
    MakeStreams(2, 2, 32);
    m_Processor->Process(m_Block);
    EXPECT_EQ(0, UnitSetup(kAUTestEffect).renderCount);
    EXPECT_EQ(0.0f, Out(0, 0));
    EXPECT_EQ(0.0f, Out(1, 31));
}

// The unit spoils sample 0 of the first channel and sample 1 of the second; these become 0 while
// sample 2 passes unchanged as 1002. HasNonFiniteOutput only looks at the flag, whereas
// TakeNonFiniteOutput also clears it, so a second take gives false.
TEST_F(AUProcessorProcessFixture, NonFiniteSamplesBecomeZeroAndRaiseTheFlag)
{
    UnitSetup(kAUTestEffect).outputNonFinite = true;
    Create(kAUTestEffect, 48000.0, 32, 1);
    MakeStreams(2, 2, 32);
    EXPECT_FALSE(m_Processor->HasNonFiniteOutput());
    m_Processor->Process(m_Block);
    EXPECT_EQ(0.0f, Out(0, 0));
    EXPECT_EQ(0.0f, Out(1, 1));
    EXPECT_EQ(1002.0f, Out(0, 2));
    EXPECT_TRUE(m_Processor->TakeNonFiniteOutput());
    EXPECT_FALSE(m_Processor->TakeNonFiniteOutput());
}

TEST_F(AUProcessorProcessFixture, InputRenderCopiesNoMoreThanBothBuffersHoldAndZeroesTheRest)
{
    Create(kAUTestEffect, 48000.0, 16, 0); // one input channel
    MakeStreams(1, 1, 16);
    // The callback is called by hand below and serves the input of the latest block, so a block
    // has to be processed first.
    m_Processor->Process(m_Block);
    float wide[16], narrow[16];
    std::fill(wide, wide + 16, 5.0f);
    std::fill(narrow, narrow + 16, 5.0f);
    // AudioBufferList declares room for a single buffer, so a list of two needs raw storage of the
    // computed size with the right alignment.
    alignas(AudioBufferList) unsigned char storage[AudioBufferListSize(2)];
    AudioBufferList* list = reinterpret_cast<AudioBufferList*>(storage);
    list->mNumberBuffers = 2;
    // The byte size allows 8 floats although 16 frames are requested, so writing must stop after
    // narrow[7].
    list->mBuffers[0] = AudioBuffer{1, 8 * 4, narrow};
    list->mBuffers[1] = AudioBuffer{1, 16 * 4, wide};
    AudioUnitRenderActionFlags flags = 0;
    EXPECT_EQ(noErr, CAUAudioProcessor::InputRenderCallback(m_Processor.get(), &flags, nullptr, 0, 16, list));
    EXPECT_EQ(1007.0f, narrow[7]);
    EXPECT_EQ(5.0f, narrow[8]) << "the unit's buffer holds 8 frames";
    EXPECT_EQ(0.0f, wide[0]) << "a channel the input list lacks is zeroed";
    EXPECT_EQ(0.0f, wide[15]);
    // One zeroed channel is enough to raise the silence flag, even though the other buffer holds
    // signal.
    EXPECT_EQ(kAudioUnitRenderAction_OutputIsSilence, flags);
    flags = 0;
    float large[64];
    std::fill(large, large + 64, 5.0f);
    list->mNumberBuffers = 1;
    // Now the unit asks for more than the block has: 64 frames against 16. The tail is zeroed, but
    // the channel exists, so the silence flag stays clear.
    list->mBuffers[0] = AudioBuffer{1, 64 * 4, large};
    EXPECT_EQ(noErr, CAUAudioProcessor::InputRenderCallback(m_Processor.get(), &flags, nullptr, 0, 64, list));
    EXPECT_EQ(1015.0f, large[15]);
    EXPECT_EQ(0.0f, large[16]) << "no more than the input buffer's 16 frames are read, the rest is zeroed";
    EXPECT_EQ(0.0f, large[63]);
    EXPECT_EQ(0u, flags);
}

// The input render serves each input bus from its own first channel on, by the configuration chosen at Init, and a
// bus the configuration lacks gets silence.
TEST_F(AUProcessorProcessFixture, InputRenderServesEachBusFromItsFirstChannelOfTheConfigurationAtInit)
{
    // The converter gets a main input bus of two channels and a second bus of one, set before
    // Create so that the configurations are built from them.
    AUTestUnitSetup& setup = UnitSetup(kAUTestConverter);
    setup.channelInfoCount = 0;
    setup.inputBusCount = 2;
    setup.inputChannels[0] = 2;
    setup.inputChannels[1] = 1;
    setup.outputBusCount = 1;
    setup.outputChannels[0] = 2;
    Create(kAUTestConverter, 48000.0, 16, 0); // 2/[0+2]->2/[0+2]
    MakeStreams(2, 2, 16);
    m_Processor->Process(m_Block);

    struct SCase
    {
        UInt32 bus;
        UInt32 buffers;
        float first[2]; // the first frame of each buffer
        UInt32 flags;
    };
    // Bus 1 starts after the two channels of bus 0, so its first buffer is the third input, 3000.
    // Asking it for two buffers leaves the second silent, and bus 2 does not exist.
    const SCase withSideBus[] = {
        {0, 2, {1000.0f, 2000.0f}, 0u},
        {1, 1, {3000.0f, 0.0f}, 0u},
        {1, 2, {3000.0f, 0.0f}, kAudioUnitRenderAction_OutputIsSilence},
        {2, 1, {0.0f, 0.0f}, kAudioUnitRenderAction_OutputIsSilence},
    };
    const SCase withoutSideBus[] = {
        {0, 2, {1000.0f, 2000.0f}, 0u},
        {1, 1, {0.0f, 0.0f}, kAudioUnitRenderAction_OutputIsSilence},
    };
    // Buffers start at 5, so expected zeros must have been written. The last frame is checked too:
    // 1000 at frame 0 means 1015 at frame 15, while a silent buffer must still be 0 there.
    auto check = [this](const SCase& test, const char* when) {
        float samples[2][16];
        alignas(AudioBufferList) unsigned char storage[AudioBufferListSize(2)];
        AudioBufferList* list = reinterpret_cast<AudioBufferList*>(storage);
        list->mNumberBuffers = test.buffers;
        for (UInt32 j = 0; j < test.buffers; ++j)
        {
            std::fill(samples[j], samples[j] + 16, 5.0f);
            list->mBuffers[j] = AudioBuffer{1, 16 * 4, samples[j]};
        }
        AudioUnitRenderActionFlags flags = 0;
        EXPECT_EQ(noErr,
                  CAUAudioProcessor::InputRenderCallback(m_Processor.get(), &flags, nullptr, test.bus, 16, list));
        for (UInt32 j = 0; j < test.buffers; ++j)
        {
            EXPECT_EQ(test.first[j], samples[j][0]) << when << " bus " << test.bus << " buffer " << j;
            EXPECT_EQ(test.first[j] == 0.0f ? 0.0f : test.first[j] + 15.0f, samples[j][15])
                << when << " bus " << test.bus << " buffer " << j;
        }
        EXPECT_EQ(test.flags, flags) << when << " bus " << test.bus;
    };
    for (const SCase& test : withoutSideBus)
        check(test, "without the side bus");

    // The same processor is initialised again with the side bus. The callback must then follow the
    // new configuration, and a new block with three inputs gives it the third channel.
    CFilterInitParams side;
    side.maxBlockSize = 16;
    side.ioConfigurationIndex = 1; // 3/[0+2][2+1]->2/[0+2]
    m_Processor->Init(48000.0, side);
    ASSERT_TRUE(m_Processor->IsReady());
    MakeStreams(3, 2, 16);
    m_Processor->Process(m_Block);
    for (const SCase& test : withSideBus)
        check(test, "with the side bus");
}

TEST_F(AUProcessorProcessFixture, BlockPathAllocatesNothing)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.sendMIDIDuringRender = true;
    setup.renderMIDI[0] = 0x90;
    Create(kAUTestEffect, 48000.0, 512, 1);
    MakeStreams(2, 2, 512);
    CTestTransport transport;
    CBufferMIDITarget input(4), target(16);
    input.AddEvent(Event({0x90, 60, 100}, 1.0));
    m_Block.transport = &transport;
    m_Block.midiInput = &input.GetEvents();
    m_Block.midiOutput = &target;
    // The first block runs outside the counter, so only the steady state is held to zero
    // allocations.
    m_Processor->Process(m_Block);
    int allocations = -1;
    {
        ZolvaTest::CAllocationCounter counter;
        for (int i = 0; i < 4; ++i)
            m_Processor->Process(m_Block);
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    // The unit sends one event per render, and Process adds to the target without emptying it: one
    // uncounted block and four counted ones make 5.
    EXPECT_EQ(5, target.GetEvents().GetCount());
}

// A unit may write into the buffer lists it renders into: every render starts again from the host's own count and
// pointers (a list read with the unit's count would be read and written past its end, as the sanitizer shows).
TEST_F(AUProcessorProcessFixture, AUnitRewritingItsBufferListsIsRenderedWithTheHostsOwnEveryBlock)
{
    struct SCase
    {
        const char* what;
        uint32_t count;
        bool clearPointers;
        int maxBlockSize;
    };
    const SCase cases[] = {
        {"a count of 3", 3, false, 64},
        {"a count of 64", 64, false, 64},
        {"a count of 1 and no pointers", 1, true, 64},
        {"a count of 64 between slices", 64, true, 0},
    };
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.what);
        // The record outlives each pass of the loop, so every field a case depends on is set
        // again, and the render count starts from zero.
        AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
        setup.gain = 2.0f;
        setup.rewriteBufferCount = test.count;
        setup.clearBufferPointers = test.clearPointers;
        setup.renderCount = 0;
        Create(kAUTestEffect, 48000.0, test.maxBlockSize, 1);
        // With no maximum, 3000 frames are cut into 1024, 1024 and 952, so the lists are rewritten
        // between slices of one block as well as between blocks.
        const int frames = test.maxBlockSize > 0 ? test.maxBlockSize : 3000;
        MakeStreams(2, 2, frames);
        m_Processor->Process(m_Block);
        int allocations = -1;
        {
            ZolvaTest::CAllocationCounter counter;
            for (int i = 0; i < 3; ++i)
                m_Processor->Process(m_Block);
            allocations = counter.GetCount();
        }
        EXPECT_EQ(0, allocations);
        // The last sample lies in the last slice, so it goes wrong if a later slice uses the list
        // as the unit left it. For 3000 frames it is 2 * 3999 = 7998 in the first channel.
        for (int k : {0, 1, frames - 1})
        {
            EXPECT_EQ(2.0f * float(1000 + k), Out(0, k)) << k;
            EXPECT_EQ(2.0f * float(2000 + k), Out(1, k)) << k;
        }
        // Four blocks were processed, each in one render, or in three when sliced.
        EXPECT_EQ(test.maxBlockSize > 0 ? 4 : 12, setup.renderCount);
    }
}
