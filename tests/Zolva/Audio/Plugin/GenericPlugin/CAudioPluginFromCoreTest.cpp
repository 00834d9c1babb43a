/*
 * Runs the generic plug-in over the counting test filter and compares what a host sees with what
 * reached the filter. Parameter values, MIDI and sample blocks go in through the processor
 * interface; filter counters, output samples and parameter values come back. The processor's list
 * starts with the bypass, so gain is index 1 and mix index 2, and the output parameter follows the
 * inputs. Values a test sets on the filter's output vector become visible when the outputs are
 * next published, by Start or by a block.
 */
#include "Zolva/Audio/Plugin/InstanceFixture.h"

#include "Support/BlockedProcessing.h"
#include "Support/TestCommands.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CAudioPluginFromCore.h"
#include "Zolva/Audio/Plugin/Internals/CSharedAudioPluginInternals.h"
#include "Zolva/Audio/MIDI/MIDIMessage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using namespace ZolvaTest;

namespace {

// The creation parameters of a plug-in over a fresh test filter.
struct SPluginParams
{
    // The filter goes to the plug-in by raw pointer and is destroyed with it, so one of these
    // structs serves one plug-in. It must also outlive that plug-in, because the parameters point
    // at the package and the filter increments the counter in its destructor.
    explicit SPluginParams(const SInstanceFilterOptions& options = SInstanceFilterOptions())
        : package("Maker", "Generic Test", "Edition")
    {
        filter = new CInstanceTestFilter(options, &destroyed);
        params.filter = filter;
        params.packageInfo = &package;
    }
    CPackageInfo package;
    std::atomic<int> destroyed{0};
    CInstanceTestFilter* filter;
    CAudioPluginInternalsInitParams params;
};

// A generic plug-in over a test filter, in a temporary home.
class GenericPlugin : public ::testing::Test
{
protected:
    // Declaration order matters: the home exists before the plug-in is built and goes after it,
    // and the parameters outlive the filter that writes to their counter.
    CTemporaryHome home;
    SPluginParams params;
    CAudioPluginFromCore plugin{"Generic", params.params};
    IAudioProcessor& processor = plugin.GetAudioProcessor();
};

// MIDI input of a block, which a test can extend between blocks. The index is not checked, and a
// reference from GetItem holds only until the next push_back.
class CMIDIEvents : public Zolva::Containers::IConstVector<MIDI::IConstMIDIEvent>
{
public:
    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    const MIDI::IConstMIDIEvent& GetItem(int index) const override { return m_Events[index]; }
    std::vector<MIDI::CMIDIEvent> m_Events;
};

// Keeps a copy of each event sent on its own, in order. A whole list is refused with false and not
// recorded.
class CMIDIRecorder : public MIDI::IMIDITarget
{
public:
    bool SendEvent(const MIDI::IConstMIDIEvent& event) override
    {
        m_Events.emplace_back(event);
        return true;
    }
    bool SendEvents(const Zolva::Containers::IConstVector<MIDI::IConstMIDIEvent>&) override { return false; }
    std::vector<MIDI::CMIDIEvent> m_Events;
};

DSP::CFilterInitParams Config()
{
    DSP::CFilterInitParams config;
    config.maxBlockSize = 1024;
    return config;
}

} // namespace

// Covers both ways to build the plug-in: without internals it creates shared ones, and with
// internals passed in it uses and deletes those. In both cases the filter must be destroyed
// exactly once, which the counters show after the inner scope closes.
TEST(CAudioPluginFromCore, Ownership_CreatesSharedInternalsOrOwnsTheGivenOnes)
{
    CTemporaryHome home;
    SPluginParams first;
    SPluginParams second;
    {
        CAudioPluginFromCore a("Generic", first.params);
        CAudioPluginFromCore b("Generic", second.params);
        auto* sharedA = dynamic_cast<CSharedAudioPluginInternals*>(&a.GetInternals());
        auto* sharedB = dynamic_cast<CSharedAudioPluginInternals*>(&b.GetInternals());
        ASSERT_NE(nullptr, sharedA);
        ASSERT_NE(nullptr, sharedB);
        EXPECT_EQ(sharedA->GetStaticSettings(), sharedB->GetStaticSettings());
        EXPECT_EQ(nullptr, a.GetEditor());
        EXPECT_STREQ("Instance Filter", a.GetProductInfo().GetName());
        EXPECT_EQ(&a.GetInternals().GetLegacyPresets(), &a.GetPresets());
    }
    EXPECT_EQ(1, first.destroyed.load());
    EXPECT_EQ(1, second.destroyed.load());

    // Declared outside the inner scope so that the configuration, passed by address, outlives the
    // internals that use it.
    CInstance::Config config;
    config.GetPaths().Init("Given", &first.package);
    SPluginParams third;
    {
        CAudioPluginFromCore plugin("Generic", third.params, new CAudioPluginInternalsBase(third.params, &config));
        EXPECT_EQ(nullptr, dynamic_cast<CSharedAudioPluginInternals*>(&plugin.GetInternals()));
    }
    EXPECT_EQ(1, third.destroyed.load());
}

TEST_F(GenericPlugin, Bypass_ThresholdAndOneGesture)
{
    auto& bypass = processor.GetParameters().GetItem(0);
    EXPECT_STREQ("Bypass", bypass.GetInfo().GetName());

    int begun = 0;
    int ended = 0;
    CFunctionCommand onBegin([&begun] { ++begun; });
    CFunctionCommand onEnd([&ended] { ++ended; });
    // The listeners are locals while the parameter belongs to the fixture, so they must be removed
    // before the test returns.
    bypass.GetBeginCaptureEvent().AddListener(&onBegin);
    bypass.GetEndCaptureEvent().AddListener(&onEnd);

    processor.SetBypass(true);
    EXPECT_EQ(1.0, bypass.GetValue());
    EXPECT_EQ(1, begun);
    EXPECT_EQ(1, ended);
    EXPECT_TRUE(processor.IsBypassed());

    // With a capture already open, SetBypass writes the value but leaves the capture to whoever
    // began it, so the parameter is still captured afterwards.
    bypass.BeginCapture();
    processor.SetBypass(false);
    EXPECT_EQ(0.0, bypass.GetValue());
    EXPECT_TRUE(bypass.IsCaptured());
    bypass.EndCapture();

    // The threshold is exclusive: exactly 0.5 is not bypassed, 0.51 is.
    processor.SetParameter(0, 0.5);
    EXPECT_FALSE(processor.IsBypassed()) << bypass.GetValue();
    processor.SetParameter(0, 0.51);
    EXPECT_TRUE(processor.IsBypassed()) << bypass.GetValue();
    // An index equal to the count changes nothing.
    const int count = processor.GetParameters().GetCount();
    // All values are recorded, so a write that lands on another parameter shows too; 7.0 lies
    // inside the gain's range and would not be clamped away.
    std::vector<double> before;
    for (int i = 0; i < count; ++i)
        before.push_back(processor.GetParameters().GetItem(i).GetValue());
    processor.SetParameter(count, 7.0);
    processor.SetParameter(-1, 7.0);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(before[i], processor.GetParameters().GetItem(i).GetValue()) << i;
    bypass.GetBeginCaptureEvent().RemoveListener(&onBegin);
    bypass.GetEndCaptureEvent().RemoveListener(&onEnd);
}

// At 44,100 Hz the outputs are due every 882 samples, which is 20 ms, so blocks of 441 samples
// publish on every second call.
TEST_F(GenericPlugin, Process_SilencePathAndOutputsEvery882Samples)
{
    CInstanceTestFilter& filter = *params.filter;
    processor.Init(44100.0, Config());
    processor.Start();
    const int updatesAfterStart = filter.m_UpdateOutputsCount;

    // With no input streams at all, the block takes the silence path and the filter's Process is
    // not called.
    DSP::CProcessBlock empty;
    DSP::CAudioStreams outputs(2, 1024);
    empty.outputs = &outputs;
    empty.samplesCount = 441;
    processor.Process(empty);
    EXPECT_EQ(1, filter.m_SilenceCalls);
    EXPECT_EQ(0, filter.m_ProcessCalls);
    // Giving the output clock a sample rate made it ready: the first block published.
    EXPECT_EQ(updatesAfterStart + 1, filter.m_UpdateOutputsCount);

    DSP::CAudioStreams inputs(2, 1024);
    for (int k = 0; k < 1024; ++k)
        inputs.GetStream(0).GetWritableData()[k] = 0.25f;
    DSP::CProcessBlock block = empty;
    block.inputs = &inputs;
    filter.m_OutputValues.SetValue(0, 0.75);
    // Block 2 adds 441 samples and publishes nothing, block 3 completes 882 and gives (3 - 1) / 2
    // = 1 more update, and block 9 brings that to 4, so updates fall on the odd blocks.
    for (int n = 2; n <= 9; ++n)
    {
        processor.Process(block);
        EXPECT_EQ(updatesAfterStart + 1 + (n - 1) / 2, filter.m_UpdateOutputsCount) << n;
    }
    EXPECT_EQ(8, filter.m_ProcessCalls);
    const int outputIndex = plugin.GetInternals().GetInputParamsInfo().GetCount();
    EXPECT_EQ(0.75, processor.GetParameters().GetItem(outputIndex).GetValue());

    // Two streams for a configuration with two inputs: the second carries the signal, so the block is not silent.
    DSP::CAudioStreams secondOnly(2, 1024);
    for (int k = 0; k < 1024; ++k)
        secondOnly.GetStream(1).GetWritableData()[k] = 0.25f;
    block.inputs = &secondOnly;
    processor.Process(block);
    EXPECT_EQ(9, filter.m_ProcessCalls);
    processor.Stop();
}

// One controller number drives a parameter and another carries an output value: number 11 is bound
// to parameter 2, the mix, and number 12 to the first output. A note must not count as a
// controller message.
TEST_F(GenericPlugin, Process_MIDIDrivesParametersAndTheLastMessage)
{
    CAudioPluginInternalsBase& internals = plugin.GetInternals();
    IMIDICCSetting& setting = internals.GetMIDIController().GetInputCCSettings().GetItem(2);
    setting.SetMIDIEnabled(true);
    setting.SetNumber(11);
    IMIDICCSetting& output = internals.GetMIDIController().GetOutputCCSettings().GetItem(0);
    output.SetMIDIEnabled(true);
    output.SetNumber(12);
    IAudioProcessor& processor = plugin.GetAudioProcessor();
    processor.Init(44100.0, Config());

    CMIDIEvents events;
    MIDI::CMIDIEvent note;
    MIDI::SetMessageType(note, MIDI::kMIDINoteOn);
    events.m_Events.push_back(note);
    CMIDIRecorder recorder;
    DSP::CAudioStreams outputs(2, 1024);
    DSP::CProcessBlock block;
    block.outputs = &outputs;
    block.samplesCount = 64;
    block.midiInput = &events;
    block.midiOutput = &recorder;
    processor.Process(block);
    EXPECT_EQ(0, internals.GetMIDIController().GetLastCCMessage().GetNumber());

    MIDI::CMIDIEvent controller;
    MIDI::SetMessageType(controller, MIDI::kMIDIControlChange);
    MIDI::SetChannel(controller, 2);
    MIDI::SetControllerNumber(controller, 11);
    MIDI::SetControllerValue(controller, 127);
    events.m_Events.push_back(controller);
    params.filter->m_OutputValues.SetValue(0, 1.0);
    processor.Process(block);
    // The top controller value, 127, maps to the top of the mix range 0..1.
    EXPECT_EQ(1.0, processor.GetParameters().GetItem(2).GetValue());
    EXPECT_EQ(11, internals.GetMIDIController().GetLastCCMessage().GetNumber());
    EXPECT_EQ(127, internals.GetMIDIController().GetLastCCMessage().GetValue());
    ASSERT_FALSE(recorder.m_Events.empty());
    EXPECT_EQ(12, MIDI::GetControllerNumber(recorder.m_Events.back()));
}

namespace {

// Runs `total` samples of a ramp through a fresh plug-in (gain 0.5) initialised with `maxBlockSize`, in blocks of
// `block` samples; returns both output channels, one after the other, the allocations the blocks made and the
// filter's process calls.
struct SRun
{
    std::vector<float> output;
    int allocations = 0;
    int processCalls = 0;
};

SRun RunRamp(int maxBlockSize, int total, int block)
{
    SPluginParams params;
    CAudioPluginFromCore plugin("Generic", params.params);
    IAudioProcessor& processor = plugin.GetAudioProcessor();
    DSP::CFilterInitParams config;
    config.maxBlockSize = maxBlockSize;
    processor.Init(44100.0, config);
    processor.Start();
    processor.SetParameter(1, 0.5);
    DSP::CAudioStreams inputs(2, total);
    DSP::CAudioStreams outputs(2, total);
    // The ramp repeats every 1000 samples, which is no multiple of a piece length, and the
    // channels differ by 0.1, so a piece read from the wrong offset or channel changes the output.
    // Sample 1500 of channel 1 is 500 * 0.001 - 0.5 + 0.1 = 0.1.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < total; ++k)
            inputs.GetStream(c).GetWritableData()[k] = static_cast<float>((k % 1000) * 0.001 - 0.5 + 0.1 * c);
    CMIDIEvents events;
    SRun run;
    run.allocations = ZolvaTest::ProcessBuffersInBlocks(processor, inputs, outputs, 2, total, block, &events);
    // Copied out before returning, because the filter is destroyed with the plug-in.
    run.processCalls = params.filter->m_ProcessCalls;
    for (int c = 0; c < 2; ++c)
        run.output.insert(run.output.end(), outputs.GetStream(c).GetData(), outputs.GetStream(c).GetData() + total);
    processor.Stop();
    return run;
}

} // namespace

// A block 4 times the declared maximum, or 4 times the 8,192 samples prepared when the host declares none, runs in
// pieces of that size: nothing allocates, and the output is the same, bit for bit, as in short blocks.
TEST(CAudioPluginFromCore, Process_LongBlocksRunInPiecesWithoutAllocating)
{
    CTemporaryHome home;
    // 1024 samples at a maximum of 256 make 4 pieces. With -1 or 0 the prepared size applies, so 4
    // * 8,192 samples make 4 pieces, and 5 extra samples need a fifth.
    const struct
    {
        int maxBlockSize;
        int block;
        int pieces;
    } cases[] = {{256, 1024, 4}, {-1, 4 * DSP::kDefaultMaxBlockSize, 4}, {0, 4 * DSP::kDefaultMaxBlockSize + 5, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.maxBlockSize);
        const SRun whole = RunRamp(c.maxBlockSize, c.block, c.block);
        EXPECT_EQ(0, whole.allocations);
        EXPECT_EQ(c.pieces, whole.processCalls);
        // Blocks of 100 fit every maximum and need no splitting, so they serve as the reference
        // for the long block.
        const SRun shortBlocks = RunRamp(c.maxBlockSize, c.block, 100);
        ASSERT_EQ(shortBlocks.output.size(), whole.output.size());
        EXPECT_EQ(0, std::memcmp(shortBlocks.output.data(), whole.output.data(), whole.output.size() * sizeof(float)));
        // The first sample of channel 0 is -0.5 and the gain 0.5, so -0.25 shows that the gain was
        // applied and that the two runs are not equal merely by being silent.
        EXPECT_EQ(0.5f * -0.5f, whole.output[0]);
    }
}

// The output parameters reach the internals (and through them the editor) read-only: a write there changes
// nothing; their values come from the filter.
TEST_F(GenericPlugin, OutputParameters_AreReadOnlyToTheInternals)
{
    processor.Init(44100.0, Config());
    params.filter->m_OutputValues.SetValue(0, 0.75);
    processor.Start();
    const int outputIndex = plugin.GetInternals().GetInputParamsInfo().GetCount();
    ASSERT_EQ(0.75, processor.GetParameters().GetItem(outputIndex).GetValue());

    IPluginGUIConnections::CaptureParams* outputs = plugin.GetInternals().GetConnections().GetOutputParams();
    ASSERT_NE(nullptr, outputs);
    ASSERT_EQ(1, outputs->GetCount());
    Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>& level = outputs->GetItem(0);
    EXPECT_EQ(0.75, level.GetValue());
    EXPECT_STREQ("level", level.GetInfo().GetName());
    // A full gesture is tried: the capture is refused, the value stays 0.75 and the closing call
    // changes nothing.
    level.BeginCapture();
    level.SetValue(0.25);
    EXPECT_FALSE(level.IsCaptured());
    level.EndCapture();
    EXPECT_EQ(0.75, level.GetValue());
    EXPECT_EQ(0.75, processor.GetParameters().GetItem(outputIndex).GetValue());

    // The filter's next value shows through the view.
    params.filter->m_OutputValues.SetValue(0, 0.5);
    // A second Start publishes again, so no block has to be processed to move the output clock.
    processor.Start();
    EXPECT_EQ(0.5, level.GetValue());
}

// The host's values are held to the parameter's range before they reach the filter; NaN keeps the value. A rate
// outside 8,000 ... 768,000 Hz leaves the processor at its rate.
TEST_F(GenericPlugin, SetParameterHoldsValuesAndInitRefusesUnsupportedRates)
{
    processor.Init(48000.0, Config());
    const struct
    {
        double value;
        double expected;
    } cases[] = {{std::numeric_limits<double>::infinity(), 10.0},
                 {-std::numeric_limits<double>::infinity(), 0.0},
                 {1e308, 10.0},
                 {-1e308, 0.0},
                 {4.0, 4.0},
                 {std::nan(""), 4.0}};
    // Order matters: 4.0 is written just before NaN, so the kept value cannot be confused with a
    // clamp to 0 or 10.
    for (const auto& c : cases)
    {
        processor.SetParameter(1, c.value);
        EXPECT_EQ(c.expected, processor.GetParameters().GetItem(1).GetValue()) << c.value;
    }
    // 7999 and 768001 sit 1 Hz outside the limits. NaN compares false with every number, so a
    // check for "too low or too high" alone would let it through.
    for (const double rate : {0.0, -1.0, 7999.0, 768001.0, 2147483647.0, std::nan("")})
    {
        processor.Init(rate, Config());
        processor.Start();
        EXPECT_EQ(48000.0, plugin.GetInternals().GetSampleRate().GetValue()) << rate;
    }
}
