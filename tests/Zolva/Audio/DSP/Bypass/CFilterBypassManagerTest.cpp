/*
 * Drives a bypass manager with a numbered signal and checks how it moves between a filter's wet
 * output and the input delayed by the filter's latency. A recording filter notes each block it is
 * handed, and a signal source supplies samples whose value tells their position, so a delay shows
 * as a plain difference. Tests set latency, sample rate and ramp time, flip the bypass flag, then
 * feed blocks and compare state, gain, step and output samples. The manager keeps gain and history
 * between blocks, so the order and the lengths of the blocks are part of each expectation.
 */
#include "Zolva/Audio/DSP/Bypass/CFilterBypassManager.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/CDummyMidiTarget.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/MIDI/CMIDIEvent.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using namespace Zolva::Audio::DSP;
using Zolva::Audio::MIDI::CMIDIEvent;
using Zolva::Audio::MIDI::IConstMIDIEvent;

namespace {

// A MIDI input of one event.
class CMidiList : public Zolva::Containers::IConstVector<IConstMIDIEvent>
{
public:
    // GetItem ignores its index, which is enough as long as callers stay below this count of 1.
    int GetCount() const override { return 1; }
    const IConstMIDIEvent& GetItem(int) const override { return m_Event; }
    CMIDIEvent m_Event;
};

// Two inputs, two outputs; the wet signal is 2 * input + 0.25, so that silence processed by the filter differs
// from the dry signal. Reports a settable latency without delaying anything, and records what it was handed.
class CWetFilter : public CBaseCoreDSPFilter
{
public:
    CWetFilter()
    {
        m_TailLength = -1;
        // Room for 64 flags up front keeps the recording in SetBypass from allocating for a normal
        // number of calls.
        m_BypassCalls.reserve(64);
    }
    // Only the base part is copied. The recorded calls, the counters and m_HandlesBypass start
    // again from their default initializers in a clone.
    CWetFilter(const CWetFilter& other) : IFilter(), CBaseCoreDSPFilter(other) {}

    IFilter* Clone() const override { return new CWetFilter(*this); }
    const IConstFilterProductInfo& GetFilterInfo() const override
    {
        static const CFilterProductInfo info("Maker", "Wet", "1.0", "", "");
        return info;
    }
    const IProcessInfo& GetProcessInfo() const override
    {
        static const CProcessInfo info(2, 2);
        return info;
    }
    bool HandlesBypass() const override { return m_HandlesBypass; }
    void SetBypass(bool bypassed) override
    {
        m_BypassCalls.push_back(bypassed);
        CBaseCoreDSPFilter::SetBypass(bypassed);
    }
    // The block is recorded before the base class runs, so m_LastFirstInput holds what the filter
    // was given and not something the processing has changed.
    void Process(const CProcessBlock& block) override
    {
        ++m_ProcessCalls;
        Record(block);
        CBaseCoreDSPFilter::Process(block);
    }
    bool ProcessSilence(const CProcessBlock& block) override
    {
        ++m_SilenceCalls;
        Record(block);
        return CBaseCoreDSPFilter::ProcessSilence(block);
    }

    // Start calls this ahead of Initialize, so the manager finds the latency in place when it sets
    // itself up.
    void SetLatency(int latency) { m_Latency = latency; }

    bool m_HandlesBypass = false;
    std::vector<bool> m_BypassCalls;
    int m_ProcessCalls = 0;
    int m_SilenceCalls = 0;
    // A copy of the block's fields, whose pointers still refer to objects owned elsewhere. Tests
    // compare these addresses and do not read through them after the call.
    CProcessBlock m_Last;
    // -1 stands for a block without a MIDI input, 0 for one whose MIDI input is an empty list. The
    // bypass tests rely on the difference.
    int m_LastMidiCount = -1;
    // The value is taken during the call. 0.0f also stands for a block with no inputs or no
    // samples.
    float m_LastFirstInput = 0.0f;
    CMIDIEvent m_Sent;

protected:
    // Output i reads input i, and outputs beyond the last input reuse that last one, so at least
    // one input is required. Inputs are read through their stride, while outputs are written
    // contiguously. An input sample of 3 gives 6.25.
    void DoProcess(const Zolva::Containers::IConstVector<IAudioStream>& inputs,
                   Zolva::Containers::IVector<IAudioStream>& outputs, int samplesCount,
                   const IConstFilterPropertiesVariations*) override
    {
        for (int i = 0; i < outputs.GetCount(); ++i)
        {
            const IAudioStream& input = inputs.GetItem(i < inputs.GetCount() ? i : inputs.GetCount() - 1);
            const float* in = input.GetData();
            float* out = outputs.GetItem(i).GetWritableData();
            for (int k = 0; k < samplesCount; ++k)
                out[k] = 2.0f * in[k * input.GetStride()] + 0.25f;
        }
    }

private:
    // Besides noting the block, this sends one event to the block's MIDI output if there is one.
    // That event lets a test see whether the filter's own MIDI reaches the caller's target or is
    // dropped.
    void Record(const CProcessBlock& block)
    {
        m_Last = block;
        m_LastMidiCount = block.midiInput ? block.midiInput->GetCount() : -1;
        m_LastFirstInput = block.inputs && block.inputs->GetCount() > 0 && block.samplesCount > 0
                               ? block.inputs->GetItem(0).GetData()[0]
                               : 0.0f;
        if (block.midiOutput)
            block.midiOutput->SendEvent(m_Sent);
    }
};

// Counts what reaches the block's MIDI output.
class CCountingMidiTarget : public Zolva::Audio::MIDI::IMIDITarget
{
public:
    bool SendEvent(const IConstMIDIEvent&) override
    {
        ++m_Events;
        return true;
    }
    // Adds the number of events and not the number of calls, so the total is the same whether
    // events arrive singly or as a list.
    bool SendEvents(const Zolva::Containers::IConstVector<IConstMIDIEvent>& events) override
    {
        m_Events += events.GetCount();
        return true;
    }
    int m_Events = 0;
};

// Blocks of a continuous two-channel signal: channel 0 carries t + 1, channel 1 carries -(t + 1), t being the
// sample's position since the first block. Collects channel 0 of every output.
class CSignal
{
public:
    explicit CSignal(int maxBlock) : m_Inputs(2), m_Outputs(2), m_MaxBlock(maxBlock)
    {
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
    }

    // Returns the same block object each time, so a later call overwrites the samples and length
    // of an earlier one, while MIDI fields set by a test stay. samples must not exceed the
    // maxBlock given to the constructor, because the buffers never grow. After two blocks of 16,
    // sample 3 of the third block is 32 + 3 + 1 = 36.
    CProcessBlock& Next(int samples, bool silent = false)
    {
        m_Inputs.SetBuffers(InputBuffers(), samples);
        m_Outputs.SetBuffers(OutputBuffers(), samples);
        for (int k = 0; k < samples; ++k)
        {
            // The + 1 keeps the first sample from being 0, so a zero in the output can only come
            // from cleared history or from a silent block.
            const float value = silent ? 0.0f : static_cast<float>(m_Time + k + 1);
            m_In[0][k] = value;
            m_In[1][k] = -value;
            // A filler value in the outputs shows whether a call wrote them at all.
            m_Out[0][k] = m_Out[1][k] = 99.0f;
        }
        // Silent blocks advance the position too, so later samples still carry their true time.
        m_Time += samples;
        m_Block.samplesCount = samples;
        return m_Block;
    }
    // Call it after the block has been processed and before the next Next, which refills the
    // outputs.
    void Collect()
    {
        for (int k = 0; k < m_Block.samplesCount; ++k)
            m_Collected.push_back(m_Out[0][k]);
    }
    float Output(int channel, int k) const { return m_Out[channel][k]; }
    float Input(int channel, int k) const { return m_In[channel][k]; }

    std::vector<float> m_Collected;

private:
    float* const* InputBuffers()
    {
        // Allocation happens once, on the first block. The vectors are not resized afterwards, so
        // the stored pointers stay valid.
        if (m_In[0].empty())
            for (int c = 0; c < 2; ++c)
                m_In[c].assign(m_MaxBlock, 0.0f), m_InPointers[c] = m_In[c].data();
        return m_InPointers;
    }
    float* const* OutputBuffers()
    {
        if (m_Out[0].empty())
            for (int c = 0; c < 2; ++c)
                m_Out[c].assign(m_MaxBlock, 0.0f), m_OutPointers[c] = m_Out[c].data();
        return m_OutPointers;
    }

    CAudioStreams m_Inputs;
    CAudioStreams m_Outputs;
    std::vector<float> m_In[2];
    std::vector<float> m_Out[2];
    float* m_InPointers[2] = {nullptr, nullptr};
    float* m_OutPointers[2] = {nullptr, nullptr};
    int m_MaxBlock;
    int m_Time = 0;
    CProcessBlock m_Block;
};

struct CFilterBypassManagerTest : ::testing::Test
{
    // The latency goes in first because the ramp step derives from it, and the ramp time comes
    // last, once filter and sample rate are known.
    void Start(int latency, double sampleRate = 44100.0, double rampMs = 10.0, int maxBlock = -1)
    {
        filter.SetLatency(latency);
        manager.Initialize(&filter, sampleRate, maxBlock);
        manager.SetRampTime(rampMs);
    }

    // Declared before the manager and therefore destroyed after it, since the manager keeps a
    // pointer to this filter.
    CWetFilter filter;
    CFilterBypassManager manager;
    CSignal signal{4096};
};

} // namespace

TEST_F(CFilterBypassManagerTest, NewManagerIsSteadyActiveWithoutFilter)
{
    EXPECT_EQ(CFilterBypassManagerBase::kSteady, manager.GetState());
    EXPECT_TRUE(manager.IsActive());
    // Active does not imply gain 1 here: the gain is still 0 until a filter has been set through
    // Initialize.
    EXPECT_EQ(0.0f, manager.GetGain());
    EXPECT_EQ(0.0f, manager.GetStep());
    EXPECT_EQ(0, manager.GetLatency());
    CProcessBlock& block = signal.Next(8);
    manager.Process(block);
    EXPECT_EQ(99.0f, signal.Output(0, 0)) << "without a filter the outputs stay untouched";
    EXPECT_FALSE(manager.ProcessSilence(block));
}

TEST_F(CFilterBypassManagerTest, ZeroLatencySwitchesAtTheNextBlockWithoutRamp)
{
    Start(0);
    // The 10 ms ramp time has no effect without latency: the step stays 0 and a new flag takes
    // over at once.
    EXPECT_EQ(0.0f, manager.GetStep());
    EXPECT_EQ(1.0f, manager.GetGain());

    manager.Process(signal.Next(16));
    EXPECT_EQ(2.0f * 1.0f + 0.25f, signal.Output(0, 0));

    manager.SetBypass(true);
    EXPECT_EQ(CFilterBypassManagerBase::kSteady, manager.GetState());
    manager.Process(signal.Next(16));
    for (int k = 0; k < 16; ++k)
    {
        ASSERT_EQ(signal.Input(0, k), signal.Output(0, k)) << k;
        ASSERT_EQ(signal.Input(1, k), signal.Output(1, k)) << k;
    }
    EXPECT_EQ(nullptr, filter.m_Last.inputs) << "a bypassed filter runs on silence";
    EXPECT_EQ(1, filter.m_SilenceCalls);

    manager.SetBypass(false);
    manager.Process(signal.Next(16));
    // The third block starts at position 32, so sample 3 is 36 and the wet output is 72.25.
    EXPECT_EQ(2.0f * signal.Input(0, 3) + 0.25f, signal.Output(0, 3));
}

// While bypassed the outputs carry the input delayed by exactly the latency, history carried across blocks.
TEST_F(CFilterBypassManagerTest, DryPathIsTheInputDelayedByTheLatency)
{
    for (int blockSize : {1, 17, 512})
    {
        SCOPED_TRACE(blockSize);
        CWetFilter wet;
        wet.SetLatency(100);
        CFilterBypassManager bypass;
        // Setting the flag before Initialize makes the manager start out bypassed, so the
        // collected output is dry from the first sample, with no crossfade in it.
        bypass.SetBypass(true);
        bypass.Initialize(&wet, 44100.0, -1);
        bypass.SetRampTime(10.0);
        CSignal input(512);
        const int total = 1500;
        int allocations = 0;
        for (int done = 0; done < total; done += blockSize)
        {
            CProcessBlock& block = input.Next(blockSize);
            // The counter lives only around Process. Next comes before it and Collect sits outside
            // the sum, because both may allocate.
            ZolvaTest::CAllocationCounter counter;
            bypass.Process(block);
            allocations += counter.GetCount();
            input.Collect();
        }
        EXPECT_EQ(0, allocations);
        // The last block may run past the total: 89 blocks of 17 samples give 1513.
        ASSERT_GE(input.m_Collected.size(), size_t(total));
        for (int t = 0; t < total; ++t)
            ASSERT_EQ(t < 100 ? 0.0f : static_cast<float>(t - 100 + 1), input.m_Collected[t]) << t;
    }
}

// Active blocks of every length keep the inputs' history: a bypass without ramp outputs the input delayed by exactly
// the latency from its first block on.
TEST_F(CFilterBypassManagerTest, ActiveBlocksKeepTheHistoryTheDryPathNeeds)
{
    // 99, 100 and 101 lie just below, at and just above the latency of 100, where keeping the
    // history changes from shifting old samples to replacing them all.
    const int sizes[] = {1, 99, 100, 101, 512, 17, 300};
    for (int switchAfter = 1; switchAfter <= 7; ++switchAfter)
    {
        SCOPED_TRACE(switchAfter);
        CWetFilter wet;
        wet.SetLatency(100);
        CFilterBypassManager bypass;
        bypass.Initialize(&wet, 44100.0, -1);
        // A ramp time of 0 makes SetBypass take effect with the next block, so the very first dry
        // sample can be checked.
        bypass.SetRampTime(0.0);
        CSignal input(512);
        int time = 0;
        for (int b = 0; b < switchAfter; ++b)
        {
            // Each round starts at another place in the list: with switchAfter 3 the active blocks
            // are 101, 512 and 17 samples long.
            const int size = sizes[(b + switchAfter) % 7];
            CProcessBlock& block = input.Next(size);
            ZolvaTest::CAllocationCounter counter;
            bypass.Process(block);
            EXPECT_EQ(0, counter.GetCount());
            time += size;
        }
        bypass.SetBypass(true);
        for (int size : {7, 512, 64})
        {
            bypass.Process(input.Next(size));
            // A sample at position t is t + 1, so the delayed one is the current input minus 100.
            // With switchAfter 1 the dry part starts at position 99, which still gives 0, and
            // position 100 gives 1.
            for (int k = 0; k < size; ++k)
                ASSERT_EQ(time + k < 100 ? 0.0f : input.Input(0, k) - 100.0f, input.Output(0, k))
                    << "sample " << time + k;
            time += size;
        }
    }
}

// Latency 2048, 10 ms at 44100 Hz: step 1/2048; bypassing crossfades wet to dry over 2048 samples, then fades the
// filter's input out over 2048; activating fades the input in first, then crossfades back to wet.
TEST_F(CFilterBypassManagerTest, BypassAndActivationRunBothPhases)
{
    // 10 ms is only 441 samples, fewer than the latency, and the step follows the latency.
    Start(2048);
    EXPECT_EQ(1.0f / 2048.0f, manager.GetStep());

    manager.SetBypass(true);
    EXPECT_EQ(CFilterBypassManagerBase::kOutputCrossfade, manager.GetState());
    EXPECT_EQ(1.0f, manager.GetGain());
    EXPECT_LT(manager.GetStep(), 0.0f);

    CProcessBlock* block = &signal.Next(1024);
    manager.Process(*block);
    // Dry is still the cleared delay line (0): the output is gain * wet.
    EXPECT_FLOAT_EQ(1.0f * (2.0f * 1.0f + 0.25f), signal.Output(0, 0));
    // 1024 steps of -1/2048 take the gain from 1 to 0.5.
    EXPECT_FLOAT_EQ(0.5f, manager.GetGain());
    manager.Process(signal.Next(1024));
    EXPECT_EQ(CFilterBypassManagerBase::kInputFade, manager.GetState());
    // The crossfade ended at 0, and the gain was set back to 1 because the next phase uses it for
    // the filter's input.
    EXPECT_EQ(1.0f, manager.GetGain());

    manager.Process(signal.Next(1024));
    EXPECT_FLOAT_EQ(signal.Input(0, 0), filter.m_LastFirstInput) << "the input fade starts from gain 1";
    // This block starts at position 2048, where the input is 2049, so the delay line gives out its
    // first real sample, 1.
    EXPECT_EQ(signal.Input(0, 0) - 2048.0f, signal.Output(0, 0)) << "the outputs stay dry";
    manager.Process(signal.Next(1024));
    EXPECT_EQ(CFilterBypassManagerBase::kSteady, manager.GetState());
    EXPECT_FALSE(manager.IsActive());
    EXPECT_EQ(0.0f, manager.GetGain());

    manager.SetBypass(false);
    EXPECT_EQ(CFilterBypassManagerBase::kInputFade, manager.GetState());
    EXPECT_EQ(0.0f, manager.GetGain());
    EXPECT_GT(manager.GetStep(), 0.0f);
    manager.Process(signal.Next(2048));
    EXPECT_EQ(0.0f, filter.m_LastFirstInput) << "the input fade-in starts from silence";
    EXPECT_EQ(CFilterBypassManagerBase::kOutputCrossfade, manager.GetState());
    // The fade-in ended at 1, and the crossfade restarts from 0, which is fully dry.
    EXPECT_EQ(0.0f, manager.GetGain());
    manager.Process(signal.Next(2048));
    EXPECT_EQ(CFilterBypassManagerBase::kSteady, manager.GetState());
    EXPECT_TRUE(manager.IsActive());
    EXPECT_EQ(1.0f, manager.GetGain());
    manager.Process(signal.Next(16));
    EXPECT_EQ(2.0f * signal.Input(0, 0) + 0.25f, signal.Output(0, 0));
}

TEST_F(CFilterBypassManagerTest, ReversingDuringTheCrossfadeContinuesFromTheGainReached)
{
    Start(2048);
    manager.SetBypass(true);
    manager.Process(signal.Next(1024));
    ASSERT_FLOAT_EQ(0.5f, manager.GetGain());

    manager.SetBypass(false);
    EXPECT_EQ(CFilterBypassManagerBase::kOutputCrossfade, manager.GetState());
    EXPECT_FLOAT_EQ(0.5f, manager.GetGain());
    EXPECT_EQ(1.0f / 2048.0f, manager.GetStep());
    // The block starts at position 1024, below the latency, so dry is 0. Wet is 2 * 1025 + 0.25 =
    // 2050.25, and half of it is expected.
    CProcessBlock& block = signal.Next(512);
    manager.Process(block);
    const float dry = 0.0f; // the delay line still gives the cleared history
    const float wet = 2.0f * signal.Input(0, 0) + 0.25f;
    EXPECT_FLOAT_EQ(dry + 0.5f * (wet - dry), signal.Output(0, 0));
    EXPECT_FLOAT_EQ(0.75f, manager.GetGain());
    manager.Process(signal.Next(512));
    // Going back to wet ends here without an input fade, since the filter's input had not been
    // faded yet.
    EXPECT_EQ(CFilterBypassManagerBase::kSteady, manager.GetState());
    EXPECT_TRUE(manager.IsActive());
    EXPECT_EQ(1.0f, manager.GetGain());
}

TEST_F(CFilterBypassManagerTest, RepeatedFlagIsForwardedAndChangesNoState)
{
    Start(2048);
    // Drops whatever Start recorded, so that only the three calls below are compared.
    filter.m_BypassCalls.clear();
    manager.SetBypass(true);
    // Stops in the middle of the ramp, at a gain of 1 - 100/2048, where a restarted crossfade
    // would show as a changed gain.
    manager.Process(signal.Next(100));
    const int state = manager.GetState();
    const float gain = manager.GetGain();
    const float step = manager.GetStep();
    manager.SetBypass(true);
    manager.SetBypass(true);
    EXPECT_EQ((std::vector<bool>{true, true, true}), filter.m_BypassCalls);
    EXPECT_EQ(state, manager.GetState());
    EXPECT_EQ(gain, manager.GetGain());
    EXPECT_EQ(step, manager.GetStep());
    EXPECT_FALSE(manager.IsActive());
}

TEST_F(CFilterBypassManagerTest, NoRampTimeOrNoSampleRateGivesStepZeroAndSteady)
{
    struct Case
    {
        double sampleRate;
        double ms;
    };
    // NaN needs its own case because every ordered comparison with it is false, so a check such as
    // ms <= 0 would not catch it.
    const Case cases[] = {{44100.0, 0.0}, {44100.0, -5.0}, {44100.0, std::numeric_limits<double>::quiet_NaN()},
                          {0.0, 10.0}};
    for (const Case& c : cases)
    {
        for (bool bypassed : {false, true})
        {
            SCOPED_TRACE(testing::Message() << c.sampleRate << " Hz, " << c.ms << " ms, bypassed " << bypassed);
            CWetFilter wet;
            wet.SetLatency(256);
            CFilterBypassManager bypass;
            bypass.Initialize(&wet, 44100.0, 64);
            // A valid ramp comes first so that a crossfade is under way when the unusable value
            // arrives and has to end it.
            bypass.SetRampTime(10.0);
            bypass.SetBypass(true);
            ASSERT_EQ(CFilterBypassManagerBase::kOutputCrossfade, bypass.GetState());
            if (!bypassed)
                bypass.SetBypass(false);
            if (c.sampleRate == 0.0)
                bypass.Initialize(&wet, c.sampleRate, 64);
            bypass.SetRampTime(c.ms);
            EXPECT_EQ(CFilterBypassManagerBase::kSteady, bypass.GetState());
            EXPECT_EQ(0.0f, bypass.GetStep());
            // The zero step keeps its direction in the sign: -0.0f when bypassed, 0.0f when
            // active. The comparison above treats the two as equal, so the sign bit is read
            // separately.
            EXPECT_EQ(bypassed, std::signbit(bypass.GetStep()));
        }
    }
}

TEST_F(CFilterBypassManagerTest, BypassedMidiPassesToTheOutputAndTheFilterGetsNone)
{
    Start(0);
    CMidiList midiInput;
    CCountingMidiTarget midiOutput;
    CProcessBlock& block = signal.Next(8);
    block.midiInput = &midiInput;
    block.midiOutput = &midiOutput;

    manager.Process(block);
    EXPECT_EQ(1, filter.m_LastMidiCount) << "active: the filter gets the block's MIDI";
    EXPECT_EQ(1, midiOutput.m_Events) << "and its own MIDI output reaches the target";

    manager.SetBypass(true);
    midiOutput.m_Events = 0;
    manager.Process(block);
    // 0 and not -1: the bypassed filter is handed an empty list, not a null pointer.
    EXPECT_EQ(0, filter.m_LastMidiCount);
    EXPECT_NE(&midiOutput, filter.m_Last.midiOutput);
    EXPECT_EQ(1, midiOutput.m_Events) << "the input event passes, the filter's is discarded";
    midiOutput.m_Events = 0;
    manager.ProcessSilence(block);
    EXPECT_EQ(0, filter.m_LastMidiCount);
    EXPECT_EQ(1, midiOutput.m_Events);

    block.midiOutput = nullptr;
    manager.Process(block);
    EXPECT_EQ(&midiInput, filter.m_Last.midiInput) << "without a MIDI output the MIDI fields pass unchanged";
    EXPECT_EQ(nullptr, filter.m_Last.midiOutput);
}

TEST_F(CFilterBypassManagerTest, FilterThatHandlesBypassGetsTheCallersBlock)
{
    // The flag is set before the manager is initialized, and from then on the manager leaves
    // bypassing to the filter.
    filter.m_HandlesBypass = true;
    Start(2048);
    manager.SetBypass(true);
    CMidiList midiInput;
    CCountingMidiTarget midiOutput;
    CProcessBlock& block = signal.Next(32);
    block.midiInput = &midiInput;
    block.midiOutput = &midiOutput;
    for (int pass = 0; pass < 2; ++pass)
    {
        SCOPED_TRACE(pass == 0 ? "Process" : "ProcessSilence");
        if (pass == 0)
            manager.Process(block);
        else
            EXPECT_TRUE(manager.ProcessSilence(block));
        EXPECT_EQ(block.inputs, filter.m_Last.inputs);
        EXPECT_EQ(block.outputs, filter.m_Last.outputs);
        EXPECT_EQ(&midiInput, filter.m_Last.midiInput);
        EXPECT_EQ(&midiOutput, filter.m_Last.midiOutput);
        // Sample 0 is 1, so Process gives 2.25; on silence the filter's offset of 0.25 is all that
        // remains.
        EXPECT_EQ(pass == 0 ? 2.0f * signal.Input(0, 0) + 0.25f : 0.25f, signal.Output(0, 0))
            << "the filter's own output, no crossfade";
    }
    EXPECT_EQ(CFilterBypassManagerBase::kOutputCrossfade, manager.GetState()) << "the manager's state is not run";
}

TEST_F(CFilterBypassManagerTest, SilenceDuringCrossfadeToWetEndsSteadyAndActive)
{
    // 1 ms at 1000 Hz would be one sample; the latency of 64 makes each phase 64 samples.
    Start(64, 1000.0, 1.0);
    ASSERT_EQ(1.0f / 64.0f, manager.GetStep());
    manager.SetBypass(true);
    // 128 samples would cover both phases of 64, yet a block completes one phase at most and the
    // next one begins with the following block.
    manager.Process(signal.Next(128));
    ASSERT_EQ(CFilterBypassManagerBase::kInputFade, manager.GetState());
    manager.Process(signal.Next(128));
    ASSERT_EQ(CFilterBypassManagerBase::kSteady, manager.GetState());
    ASSERT_FALSE(manager.IsActive());

    manager.SetBypass(false);
    manager.Process(signal.Next(64));
    ASSERT_EQ(CFilterBypassManagerBase::kOutputCrossfade, manager.GetState());
    // 100 silent samples are more than the 64 of the crossfade, so the ramp has to advance on
    // silence as it does in Process.
    EXPECT_TRUE(manager.ProcessSilence(signal.Next(100, true)));
    EXPECT_EQ(CFilterBypassManagerBase::kSteady, manager.GetState());
    EXPECT_TRUE(manager.IsActive());
    EXPECT_EQ(1.0f, manager.GetGain());

    EXPECT_TRUE(manager.ProcessSilence(signal.Next(16, true)));
    for (int k = 0; k < 16; ++k)
        ASSERT_EQ(0.25f, signal.Output(0, k)) << "the filter's own output on silence";
}

TEST_F(CFilterBypassManagerTest, SilenceWhileBypassedDelaysSilenceIntoTheDryPath)
{
    Start(4);
    manager.SetBypass(true);
    // Ends the crossfade that SetBypass started. Without it the outputs would still mix in the wet
    // signal, and the values below are purely dry.
    manager.Reset();
    manager.Process(signal.Next(8)); // inputs 1..8
    const int silenceCalls = filter.m_SilenceCalls;
    EXPECT_TRUE(manager.ProcessSilence(signal.Next(8, true)));
    EXPECT_EQ(silenceCalls + 1, filter.m_SilenceCalls);
    // After inputs 1 to 8 a delay of 4 still holds 5 to 8; these come out first, followed by the
    // silence just fed in.
    const float expected[8] = {5.0f, 6.0f, 7.0f, 8.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    for (int k = 0; k < 8; ++k)
        EXPECT_EQ(expected[k], signal.Output(0, k)) << k;
}

TEST_F(CFilterBypassManagerTest, CopyTakesStateAndDelayLinesButNotTheScratchStreams)
{
    Start(2048);
    manager.SetBypass(true);
    // 1000 of 2048 samples leave the manager inside the crossfade, so gain, step and history all
    // hold values that a fresh manager would not have.
    manager.Process(signal.Next(1000));

    CFilterBypassManager copy(manager);
    EXPECT_EQ(manager.GetState(), copy.GetState());
    EXPECT_EQ(manager.GetGain(), copy.GetGain());
    EXPECT_EQ(manager.GetStep(), copy.GetStep());
    EXPECT_EQ(manager.IsActive(), copy.IsActive());
    EXPECT_EQ(manager.GetLatency(), copy.GetLatency());
    EXPECT_EQ(&filter, copy.GetFilter());
    EXPECT_EQ(manager.GetSampleRate(), copy.GetSampleRate());

    // Both continue identically from the same history.
    CSignal other(4096);
    // This block is not processed. It only moves the second signal to position 1000, so that both
    // managers get the same samples next.
    other.Next(1000);
    manager.Process(signal.Next(500));
    // Both managers drive the same filter object, which works here because its output depends on
    // the current input alone.
    copy.Process(other.Next(500));
    for (int k = 0; k < 500; ++k)
        ASSERT_EQ(signal.Output(0, k), other.Output(0, k)) << k;

    CFilterBypassManager assigned;
    assigned = manager;
    EXPECT_EQ(manager.GetGain(), assigned.GetGain());
    EXPECT_EQ(manager.GetState(), assigned.GetState());
}

TEST(CDummyMidiTargetTest, DiscardsEverythingAndAcceptsIt)
{
    CDummyMidiTarget target;
    CMidiList list;
    // True means the event counts as delivered, so a sender sees no failure although nothing is
    // kept.
    EXPECT_TRUE(target.SendEvent(list.m_Event));
    EXPECT_TRUE(target.SendEvents(list));
}
