#include "Zolva/Audio/Plugin/InstanceFixture.h"

#include "Support/TestCommands.h"

#include "Zolva/Audio/DSP/CAudioStreams.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CAudioPluginFromCore.h"
#include "Zolva/Audio/Plugin/Internals/CSharedAudioPluginInternals.h"
#include "Zolva/Audio/Plugin/MIDI/MIDIMessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <vector>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using namespace ZolvaTest;

namespace {

// The creation parameters of a plug-in over a fresh test filter.
struct SPluginParams
{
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

class CMIDIEvents : public Zolva::Containers::IConstVector<MIDI::IConstMIDIEvent>
{
public:
    int GetCount() const override { return static_cast<int>(m_Events.size()); }
    const MIDI::IConstMIDIEvent& GetItem(int index) const override { return m_Events[index]; }
    std::vector<MIDI::CMIDIEvent> m_Events;
};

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

    CInstance::Config config;
    config.GetPaths().Init("Given", &first.package);
    SPluginParams third;
    {
        CAudioPluginFromCore plugin("Generic", third.params, new CAudioPluginInternalsBase(third.params, &config));
        EXPECT_EQ(nullptr, dynamic_cast<CSharedAudioPluginInternals*>(&plugin.GetInternals()));
    }
    EXPECT_EQ(1, third.destroyed.load());
}

TEST(CAudioPluginFromCore, Bypass_ThresholdAndOneGesture)
{
    CTemporaryHome home;
    SPluginParams params;
    CAudioPluginFromCore plugin("Generic", params.params);
    IAudioProcessor& processor = plugin.GetAudioProcessor();
    auto& bypass = processor.GetParameters().GetItem(0);
    EXPECT_STREQ("Bypass", bypass.GetInfo().GetName());

    int begun = 0;
    int ended = 0;
    CFunctionCommand onBegin([&begun] { ++begun; });
    CFunctionCommand onEnd([&ended] { ++ended; });
    bypass.GetBeginCaptureEvent().AddListener(&onBegin);
    bypass.GetEndCaptureEvent().AddListener(&onEnd);

    processor.SetBypass(true);
    EXPECT_EQ(1.0, bypass.GetValue());
    EXPECT_EQ(1, begun);
    EXPECT_EQ(1, ended);
    EXPECT_TRUE(processor.IsBypassed());

    bypass.BeginCapture();
    processor.SetBypass(false);
    EXPECT_EQ(0.0, bypass.GetValue());
    EXPECT_TRUE(bypass.IsCaptured());
    bypass.EndCapture();

    processor.SetParameter(0, 0.5);
    EXPECT_FALSE(processor.IsBypassed()) << bypass.GetValue();
    processor.SetParameter(0, 0.51);
    EXPECT_TRUE(processor.IsBypassed()) << bypass.GetValue();
    // An index equal to the count changes nothing.
    const int count = processor.GetParameters().GetCount();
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

TEST(CAudioPluginFromCore, Process_SilencePathAndOutputsEvery882Samples)
{
    CTemporaryHome home;
    SPluginParams params;
    CInstanceTestFilter& filter = *params.filter;
    CAudioPluginFromCore plugin("Generic", params.params);
    IAudioProcessor& processor = plugin.GetAudioProcessor();
    processor.Init(44100.0, Config());
    processor.Start();
    const int updatesAfterStart = filter.m_UpdateOutputsCount;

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

TEST(CAudioPluginFromCore, Process_MIDIDrivesParametersAndTheLastMessage)
{
    CTemporaryHome home;
    SPluginParams params;
    CAudioPluginFromCore plugin("Generic", params.params);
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
    EXPECT_EQ(1.0, processor.GetParameters().GetItem(2).GetValue());
    EXPECT_EQ(11, internals.GetMIDIController().GetLastCCMessage().GetNumber());
    EXPECT_EQ(127, internals.GetMIDIController().GetLastCCMessage().GetValue());
    ASSERT_FALSE(recorder.m_Events.empty());
    EXPECT_EQ(12, MIDI::GetControllerNumber(recorder.m_Events.back()));
}
