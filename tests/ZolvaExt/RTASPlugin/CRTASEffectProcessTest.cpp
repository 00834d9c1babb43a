/*
 * Tests the adapter between the RTAS host and the audio filter: initialisation, controls,
 * parameter notifications, audio blocks, MIDI and transport. Each test sets up the product where
 * it needs to, adds an instance to the simulated host, acts as the host through that instance and
 * then reads what a recording test filter or the parameter adapters saw. The product setup has to
 * be changed before the instance is added. Host controls count from 1, with the bypass first,
 * while the input adapters count from 0, so control 2 is adapter 1. Later tests render one ramp in
 * long and in short blocks and compare the results, and check that bad rates and extreme values
 * are held off.
 */
#include "ZolvaExt/RTASPlugin/Support/AdapterHost.h"
#include "ZolvaExt/RTASPlugin/Support/AdapterHostTest.h"

#include "ZolvaExt/RTASPlugin/CRTASParamAdapter.h"

#include "Support/AllocationCounter.h"

#include "Zolva/Audio/Plugin/IMIDIController.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

namespace {

using Zolva::DataModel::Objects::CParamInfo;
using ZolvaTest::CAdapterHost;
using ZolvaTest::SBuffers;

class CRTASEffectProcess : public ZolvaTest::CAdapterHostTest
{
};

std::string ChunkName(RTASHost::CInstance& instance, int index, OSType* id)
{
    // The array starts as zeros and the call is told one byte less than its size, so the last byte
    // stays a NUL.
    char name[64] = {};
    instance.GetProcess()->HostGetChunkInfo(index, id, name, sizeof(name) - 1);
    return name;
}

TEST_F(CRTASEffectProcess, NewInstanceInitialisesItsFilterRegistersItsChunkAndNumbersItsControls)
{
    RTASHost::CInstance& instance = AddInstance();
    ZolvaTest::CRTASTestFilter& filter = CAdapterHost::Filter(instance);
    // The filter is initialised at least twice: first with default settings, where -1 stands for
    // values not yet known, and last with what the host really gave.
    ASSERT_GE(filter.m_Inits.size(), 2u);
    const ZolvaTest::CRTASTestFilter::SInit& first = filter.m_Inits[0];
    EXPECT_EQ(44100.0, first.sampleRate);
    EXPECT_TRUE(first.params.resetToDefaults);
    EXPECT_EQ(-1, first.params.maxBlockSize);
    EXPECT_EQ(2, first.params.maxChangePoints);
    EXPECT_EQ(-1, first.params.ioConfigurationIndex);
    EXPECT_EQ(-1, first.params.inputsCount);
    EXPECT_EQ(-1, first.params.outputsCount);
    // The process initialisation: the host's rate, no block size (the host gives none), one change point, 2 in / 2 out.
    const ZolvaTest::CRTASTestFilter::SInit& last = filter.m_Inits.back();
    EXPECT_EQ(44100.0, last.sampleRate);
    EXPECT_EQ(-1, last.params.maxBlockSize);
    EXPECT_EQ(1, last.params.maxChangePoints);
    EXPECT_EQ(2, last.params.inputsCount);
    EXPECT_EQ(2, last.params.outputsCount);

    OSType id = 0;
    EXPECT_EQ("Vantrel Audio Plugin State", ChunkName(instance, 1, &id));
    EXPECT_EQ(RTASFourCC("vqrx"), id);

    // The three controls are the bypass, the one input "Gain" and the output "Level", in this
    // order.
    ASSERT_EQ(3, instance.GetControlCount());
    EXPECT_EQ(1, instance.GetProcess()->HostGetMasterBypassControl());
    EXPECT_EQ("Bypass", instance.GetControlName(1, 31));
    EXPECT_EQ("Gain", instance.GetControlName(2, 31));
    EXPECT_EQ("OUT:Level", instance.GetControlName(3, 31));
    // "OUT:Level" has 9 characters and does not fit into 8, so the prefix is dropped and the name
    // itself stays whole.
    EXPECT_EQ("Level", instance.GetControlName(3, 8));
    SControlInfo info{};
    ASSERT_TRUE(instance.GetControlInfo(2, &info));
    EXPECT_EQ(2, info.fIdentifier);
    EXPECT_EQ(1024, info.fSteps);
    EXPECT_EQ(1, info.fKind);
    EXPECT_EQ(1, info.fAcceptsTypedKey);
    EXPECT_EQ(0, info.fQueries[0]);
    EXPECT_EQ(0, info.fQueries[1]);
    EXPECT_EQ(1, info.fQueries[2]);
    EXPECT_EQ(ConvertRealToHostValue(0.5), info.fCurrentValue); // gain 1 of 0 ... 2
    EXPECT_EQ(info.fCurrentValue, info.fReferenceValue);
}

TEST_F(CRTASEffectProcess, StepsKindsAndValueTextsFollowTheParameterTypes)
{
    // These inputs replace the usual gain, and they start at control 2 because the bypass keeps
    // control 1.
    ZolvaTest::TestProductSetup().filter.inputs = {CParamInfo(2, 20.0, 20000.0, 1000.0, "Frequency", "Hz"),
                                                   CParamInfo(1, 0.0, 3.0, 1.0, "Mode"),
                                                   CParamInfo(0, 0.0, 1.0, 0.0, "Switch")};
    RTASHost::CInstance& instance = AddInstance();
    const struct
    {
        int control;
        int steps;
        // The number of steps follows from type and range: the frequency is continuous and gets
        // 1024, the mode from 0 to 3 has 3 - 0 + 1 = 4 values, and the switch has 2.
        int kind;
    } cases[] = {{2, 1024, 1}, {3, 4, 0}, {4, 2, 0}};
    for (const auto& c : cases)
    {
        SControlInfo info{};
        ASSERT_TRUE(instance.GetControlInfo(c.control, &info));
        EXPECT_EQ(c.steps, info.fSteps) << c.control;
        EXPECT_EQ(c.kind, info.fKind) << c.control;
    }
    const std::string frequency = instance.GetValueText(2, instance.GetControlValue(2), 31);
    // The unit follows the number after a space. The mode has no unit, so its text must not end in
    // a space left over from one.
    EXPECT_EQ(" Hz", frequency.substr(frequency.size() - 3)) << frequency;
    const std::string mode = instance.GetValueText(3, instance.GetControlValue(3), 31);
    EXPECT_NE(' ', mode.back()) << mode;
    // Text that does not parse keeps the current value.
    int32_t value = -1;
    // The value starts at -1, so a call that reported success without writing a result would be
    // noticed.
    ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostTextToControlValue(2, "not a number", &value));
    EXPECT_EQ(instance.GetControlValue(2), value);
}

TEST_F(CRTASEffectProcess, SampleRateChangeReinitialisesOnlyForANewRate)
{
    RTASHost::CInstance& instance = AddInstance();
    ZolvaTest::CRTASTestFilter& filter = CAdapterHost::Filter(instance);
    // The count so far is the baseline: setting the rate the instance already has must not add to
    // it, and a new rate must add exactly one.
    const size_t inits = filter.m_Inits.size();
    ASSERT_TRUE(instance.SetSampleRate(44100));
    EXPECT_EQ(inits, filter.m_Inits.size());
    ASSERT_TRUE(instance.SetSampleRate(96000));
    ASSERT_EQ(inits + 1, filter.m_Inits.size());
    EXPECT_EQ(96000.0, filter.m_Inits.back().sampleRate);
    // A rate change must not ask the filter to go back to its default parameters, unlike the very
    // first initialisation.
    EXPECT_FALSE(filter.m_Inits.back().params.resetToDefaults);
    EXPECT_EQ(-1, filter.m_Inits.back().params.maxBlockSize);
    EXPECT_EQ(96000.0, CAdapterHost::Process(instance).GetInternals().GetSampleRate().GetValue());
}

TEST_F(CRTASEffectProcess, PageTableHoldsEightControlsPerPage)
{
    std::vector<CParamInfo> inputs;
    for (int i = 0; i < 15; ++i)
        inputs.push_back(CParamInfo(2, 0.0, 1.0, 0.5, ("P" + std::to_string(i)).c_str()));
    ZolvaTest::TestProductSetup().filter.inputs = inputs;
    RTASHost::CInstance& instance = AddInstance();
    // 15 inputs, the bypass before them and the one output after them make 17 controls.
    ASSERT_EQ(17, instance.GetControlCount());
    const int16_t* table = nullptr;
    ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostGetPageTable(RTASFourCC("PcTL"), &table));
    ASSERT_NE(nullptr, table);
    // The table starts with the slots per page, the pages and their product: 17 controls at 8 per
    // page need 3 pages, and 3 times 16 slots is 48.
    EXPECT_EQ(16, table[0]);
    EXPECT_EQ(3, table[1]);
    EXPECT_EQ(48, table[2]);
    std::vector<int16_t> pages(table + 3, table + 3 + 48);
    std::vector<int16_t> expected(48, 0);
    // A page has 16 slots but uses the first 8. Control 8 lands at index 7, control 9 at 16 and
    // control 17 at 32; the other slots stay 0.
    for (int c = 1; c <= 17; ++c)
        expected[static_cast<size_t>(((c - 1) / 8) * 16 + (c - 1) % 8)] = static_cast<int16_t>(c);
    EXPECT_EQ(expected, pages);
    // The page entries take indices 3 to 50, so two closing zeros follow them.
    EXPECT_EQ(0, table[51]);
    EXPECT_EQ(0, table[52]);
    EXPECT_NE(kRTASNoError, instance.GetProcess()->HostGetPageTable(RTASFourCC("Othr"), &table));
}

TEST_F(CRTASEffectProcess, MasterBypassDrivesTheBypassAndInputParameterZero)
{
    RTASHost::CInstance& instance = AddInstance();
    ZolvaExt::RTASPlugin::CRTASEffectProcess& process = CAdapterHost::Process(instance);
    // One host change has to arrive in two places, the library's own bypass state and the adapter
    // of input parameter 0, and the tests for both directions keep them in step.
    ASSERT_TRUE(instance.SetControl(1, kRTASMaximumControlValue));
    EXPECT_TRUE(instance.IsBypassed());
    EXPECT_EQ(1.0, process.GetInputAdapters().GetAdapter(0).GetValue());
    ASSERT_TRUE(instance.SetControl(1, 0));
    EXPECT_FALSE(instance.IsBypassed());
    EXPECT_EQ(0.0, process.GetInputAdapters().GetAdapter(0).GetValue());
    // A number outside both ranges reaches only the library.
    EXPECT_FALSE(instance.SetControl(0, 5));
    EXPECT_FALSE(instance.SetControl(99, 5));
}

TEST_F(CRTASEffectProcess, ValuesFromThePlugInReachTheHostAndTheEchoIsIgnored)
{
    RTASHost::CInstance& instance = AddInstance();
    // Discards what the creation of the instance sent, so that the checks below see just the
    // notifications of this test.
    instance.TakeNotifications();
    ZolvaExt::RTASPlugin::CRTASParamAdapter& gain = CAdapterHost::Process(instance).GetInputAdapters().GetAdapter(1);
    int notified = 0;
    struct SCount : Zolva::Core::ICommand
    {
        explicit SCount(int& n) : count(n) {}
        void Execute() override { ++count; }
        int& count;
    } listener(notified);
    gain.GetValueChangedEvent().AddListener(&listener);

    // The host holds integers, so this value comes back rounded. Taking the echo for a new value
    // would replace the exact number and notify the listener a second time.
    gain.SetValue(1.2345678);
    // The host echoed the (rounded) host value through the control change; the exact value stays.
    EXPECT_EQ(1.2345678, gain.GetValue());
    EXPECT_EQ(1, notified);
    EXPECT_EQ(gain.ToHostValue(1.2345678), instance.GetControlValue(2));
    const std::vector<SHostNotification> sent = instance.TakeNotifications();
    // A value set outside a capture is sent as a complete gesture of its own: touch, value,
    // release.
    ASSERT_EQ(3u, sent.size());
    EXPECT_EQ(SHostNotification::kTouch, sent[0].fKind);
    EXPECT_EQ(SHostNotification::kValue, sent[1].fKind);
    EXPECT_EQ(SHostNotification::kRelease, sent[2].fKind);
    // An equal value is not sent again; a host value equal to the adapter's own is ignored.
    gain.SetValue(1.2345678);
    ASSERT_TRUE(instance.SetControl(2, gain.ToHostValue(1.2345678)));
    EXPECT_EQ(1.2345678, gain.GetValue());
    EXPECT_EQ(1, notified);
    EXPECT_TRUE(instance.TakeNotifications().empty());
    // NaN is not a value: the parameter keeps its own.
    gain.SetValue(std::nan(""));
    EXPECT_EQ(1.2345678, gain.GetValue());
    EXPECT_EQ(1, notified);
    // A different host value is taken.
    ASSERT_TRUE(instance.SetControl(2, ConvertRealToHostValue(0.25)));
    // A position of 0.25 on the range 0 to 2 is 0.5. The tolerance allows for the rounding of the
    // position to the host's integer.
    EXPECT_NEAR(0.5, gain.GetValue(), 1e-9);
    EXPECT_EQ(2, notified);
    // The listener lives on this function's stack and the instance lives longer, so it has to be
    // removed before the function returns.
    gain.GetValueChangedEvent().RemoveListener(&listener);
}

TEST_F(CRTASEffectProcess, TwoBeginsTouchOnceAndAnEndWithoutBeginDoesNothing)
{
    RTASHost::CInstance& instance = AddInstance();
    instance.TakeNotifications();
    ZolvaExt::RTASPlugin::CRTASParamAdapter& gain = CAdapterHost::Process(instance).GetInputAdapters().GetAdapter(1);
    // An end without a begin must not send a release, since the host has seen no touch for it.
    gain.EndCapture();
    EXPECT_TRUE(instance.TakeNotifications().empty());
    gain.BeginCapture();
    gain.BeginCapture();
    EXPECT_TRUE(gain.IsCaptured());
    // This change falls inside the open capture, so it must not bring a touch and a release of its
    // own.
    gain.SetValue(0.5);
    gain.EndCapture();
    gain.EndCapture();
    const std::vector<SHostNotification> sent = instance.TakeNotifications();
    int touches = 0;
    int releases = 0;
    for (const SHostNotification& n : sent)
    {
        touches += n.fKind == SHostNotification::kTouch;
        releases += n.fKind == SHostNotification::kRelease;
    }
    EXPECT_EQ(1, touches);
    EXPECT_EQ(1, releases);
}

TEST_F(CRTASEffectProcess, SilentBlocksTakeTheSilencePath)
{
    RTASHost::CInstance& instance = AddInstance();
    ZolvaTest::CRTASTestFilter& filter = CAdapterHost::Filter(instance);
    const struct
    {
        float level;
        bool silent;
    } cases[] = {// The float nearest 1e-10 lies just above it.
                 {0.0f, true}, {9e-11f, true}, {-9e-11f, true}, {1e-10f, false}, {-2e-10f, false}, {0.5f, false}};
    for (const auto& c : cases)
    {
        SBuffers in(2, 64, 0.0f), out(2, 64, 9.0f);
        // Only the very last sample of the second channel differs from zero, so the silence test
        // has to look through both channels to the end to get this right.
        in.data[1][63] = c.level;
        const int silence = filter.m_SilenceCalls;
        const int process = filter.m_ProcessCalls;
        ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 64));
        // Exactly one of the two counters goes up per block: a block is either processed or passed
        // as silence, never both.
        EXPECT_EQ(c.silent ? silence + 1 : silence, filter.m_SilenceCalls) << c.level;
        EXPECT_EQ(c.silent ? process : process + 1, filter.m_ProcessCalls) << c.level;
    }
}

TEST_F(CRTASEffectProcess, BlocksRunTheFilterWithTheHostControlValues)
{
    RTASHost::CInstance& instance = AddInstance();
    SBuffers in(2, 128, 0.25f), out(2, 128);
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 128));
    // The gain starts at 1, so the input comes out unchanged.
    EXPECT_FLOAT_EQ(0.25f, out.data[0][100]);
    ASSERT_TRUE(instance.SetControl(2, ConvertRealToHostValue(1.0))); // gain 2
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 128));
    // The check reads the last sample of the second block after the change, so it does not demand
    // that the new gain apply from the first sample on. Then 0.25 times 2 is 0.5.
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 128));
    EXPECT_FLOAT_EQ(0.5f, out.data[1][127]);
}

TEST_F(CRTASEffectProcess, FilterWithoutOutputsPassesTheHostInputsThrough)
{
    // The filter declares 2 inputs and 0 outputs; the host still sees 2 outputs, which have to be
    // filled from its inputs.
    ZolvaTest::TestProductSetup().filter.processInfo = Zolva::Audio::DSP::CProcessInfo(2, 0);
    RTASHost::CInstance& instance = AddInstance();
    ASSERT_EQ(2, instance.GetOutputCount());
    SBuffers in(2, 32, 0.75f), out(2, 32, 9.0f);
    // One differing sample in the second channel would reveal swapped channels or a copy of the
    // first one into both.
    in.data[1][5] = -0.5f;
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 32));
    EXPECT_EQ(in.data, out.data);
}

TEST_F(CRTASEffectProcess, ThreeThousandMIDIEventsAllHandledAndAtMost2048ReachTheFilter)
{
    RTASHost::CInstance& instance = AddInstance();
    ASSERT_TRUE(instance.HasMIDI());
    std::vector<SMIDIBufferedRecord> events;
    for (int i = 0; i < 3000; ++i)
        events.push_back(SMIDIBufferedRecord{uint32_t(i % 256), 3, {0x90, 60, 100, 0}, 0});
    // The last one is a controller message: the dispatch sees it although the filter does not.
    events.back() = SMIDIBufferedRecord{255, 3, {0xb2, 20, 99, 0}, 0};
    ASSERT_TRUE(instance.QueueMIDI(events));
    SBuffers in(2, 256, 0.1f), out(2, 256);
    ZolvaTest::CAllocationCounter* counter = nullptr;
    {
        ZolvaTest::CAllocationCounter allocations;
        counter = &allocations;
        // The overflowing block is the one measured, so dropping events beyond the limit must not
        // allocate either.
        ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 256));
        EXPECT_EQ(0, allocations.GetCount());
    }
    (void)counter;
    EXPECT_EQ(2048, CAdapterHost::Filter(instance).m_LastMIDICount);
    EXPECT_TRUE(CAdapterHost::Filter(instance).m_LastHadMIDIOutput);
    Zolva::Audio::Plugin::IMIDICCMessage& last =
        CAdapterHost::Process(instance).GetInternals().GetMIDIController().GetLastCCMessage();
    EXPECT_EQ(20, last.GetNumber());
    EXPECT_EQ(99, last.GetValue());
    // The queue is used up by one block: the next one must not see the old events again.
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 256));
    EXPECT_EQ(0, CAdapterHost::Filter(instance).m_LastMIDICount);
}

TEST_F(CRTASEffectProcess, BlocksAllocateNothingOnceRunning)
{
    RTASHost::CInstance& instance = AddInstance();
    SBuffers in(2, 512, 0.3f), out(2, 512);
    // A few blocks run before the counter exists, so one-time work at the start is not counted.
    for (int warm = 0; warm < 4; ++warm)
        ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 512));
    ZolvaTest::CAllocationCounter allocations;
    for (int block = 0; block < 200; ++block) // past several output publications
    {
        // A control change in the middle of the run is counted too, since hosts automate controls
        // while audio is running.
        if (block == 50)
            instance.GetProcess()->HostSetControlValue(2, ConvertRealToHostValue(0.75));
        // Alternating 17 and 512 samples shows that a change of the block length needs no new
        // memory.
        instance.RenderBlock(in.Get(), out.Get(), block % 2 ? 512 : 17);
    }
    EXPECT_EQ(0, allocations.GetCount());
}

TEST_F(CRTASEffectProcess, TransportIsAskedOncePerBlockAndCountsBarsInMeterBeats)
{
    // Makes the test filter ask for the transport during its blocks and keep the answers in
    // m_Transport.
    ZolvaTest::TestProductSetup().filter.queryTransport = true;
    RTASHost::CInstance& instance = AddInstance();
    STransportState state;
    state.fTempo = 90.0;
    state.fMeterNumerator = 6;
    state.fMeterDenominator = 8;
    state.fPlaying = true;
    // A quarter note has 960000 ticks, so this position is 10.5 quarter notes, and the loop from
    // 3840000 to 7680000 runs from 4 to 8.
    state.fTickPosition = 10080000;
    state.fLooping = true;
    state.fLoopStartTicks = 3840000;
    state.fLoopEndTicks = 7680000;
    // At the rate of 44100 Hz this is exactly 2 seconds.
    state.fPlayingSamplePosition = 88200;
    state.fBeat = 2;
    state.fTicksIntoBeat = 120000;
    instance.SetTransport(state);
    CRTASCallRecord* record = Host().GetBundle().GetCallRecord();
    // Clears the calls made while the instance was set up, so the counts below belong to a single
    // block.
    record->Clear();
    SBuffers in(2, 64, 0.1f), out(2, 64);
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 64));
    const ZolvaTest::STransportAnswers& t = CAdapterHost::Filter(instance).m_Transport;
    EXPECT_EQ(90.0, t.tempo);
    EXPECT_EQ(6, t.numerator);
    EXPECT_EQ(8, t.denominator);
    EXPECT_TRUE(t.playing);
    EXPECT_TRUE(t.looping);
    EXPECT_EQ(4.0, t.loopStart);
    EXPECT_EQ(8.0, t.loopEnd);
    EXPECT_DOUBLE_EQ(10.5, t.quarterNotes);
    EXPECT_DOUBLE_EQ(2.0, t.seconds);
    // Beat 2 of a 6/8 bar starts one eighth note (480000 ticks) after the bar.
    EXPECT_DOUBLE_EQ((10080000.0 - 120000.0 - 480000.0) / 960000.0, t.barStart);
    // The filter reads the loop flag, the start and the end, yet the host is asked for the loop
    // once, and likewise once for the bar position.
    EXPECT_EQ(1, record->CountStartingWith("CEffectMIDITransport::GetCurrentLoop"));
    EXPECT_EQ(1, record->CountStartingWith("CEffectMIDITransport::GetBarBeatPosition"));

    // Stopped: the stopped position; failing queries answer zero.
    state.fPlaying = false;
    state.fStoppedSamplePosition = 4410;
    instance.SetTransport(state);
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 64));
    // The host state still holds the playing position 88200, so 4410 shows that the stopped
    // position was chosen.
    EXPECT_EQ(4410, CAdapterHost::Filter(instance).m_Transport.samples);
    state.fQueriesFail = true;
    instance.SetTransport(state);
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 64));
    EXPECT_EQ(0.0, CAdapterHost::Filter(instance).m_Transport.tempo);
    EXPECT_FALSE(CAdapterHost::Filter(instance).m_Transport.looping);
    EXPECT_EQ(0.0, CAdapterHost::Filter(instance).m_Transport.barStart);
}

TEST_F(CRTASEffectProcess, WithoutMIDITheFilterGetsNoTransportAndNoMIDIOutput)
{
    SHostSetup setup;
    // The host has no MIDI in this test; audio must still be rendered, with the MIDI and transport
    // arguments left out.
    setup.fMIDIAvailable = false;
    RTASHost::CInstance& instance = AddInstance(setup);
    EXPECT_FALSE(CAdapterHost::Process(instance).IsMIDIEnabled());
    SBuffers in(2, 64, 0.1f), out(2, 64);
    ASSERT_TRUE(instance.RenderBlock(in.Get(), out.Get(), 64));
    EXPECT_FALSE(CAdapterHost::Filter(instance).m_LastHadTransport);
    EXPECT_FALSE(CAdapterHost::Filter(instance).m_LastHadMIDIOutput);
    EXPECT_EQ(0, CAdapterHost::Filter(instance).m_LastMIDICount);
}

} // namespace

namespace {

// A ramp through a fresh instance (gain 1.5) set up with `setup`, in blocks of `block` samples; both output
// channels one after the other, the allocations of the blocks and the filter's process calls.
struct SRampRun
{
    // Holds all samples of the first channel and then all of the second, so two runs can be
    // compared in one go whatever their block lengths were.
    std::vector<float> output;
    int allocations = 0;
    int processCalls = 0;
    int lastMIDICount = -1;
};

// Each run has a host of its own, so no filter state or queued event carries over to the next. The
// checks inside are EXPECT and not ASSERT, because ASSERT can only be used in functions that
// return void.
SRampRun RunRamp(const SHostSetup& setup, int total, int block, const std::vector<uint32_t>& midiTimes = {})
{
    CAdapterHost host;
    RTASHost::CInstance& instance = host.AddInstance(setup);
    // A position of 0.75 on the range 0 to 2 gives the gain of 1.5.
    EXPECT_TRUE(instance.SetControl(2, ConvertRealToHostValue(0.75)));
    SBuffers in(2, total), out(2, total);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < total; ++k)
            in.data[c][k] = static_cast<float>((k % 777) * 0.001 - 0.3 + 0.05 * c);
    std::vector<SMIDIBufferedRecord> events;
    for (uint32_t time : midiTimes)
        events.push_back(SMIDIBufferedRecord{time, 3, {0x90, 60, 100, 0}, 0});
    if (!events.empty())
    {
        EXPECT_TRUE(instance.QueueMIDI(events));
    }
    SRampRun run;
    {
        ZolvaTest::CAllocationCounter allocations;
        for (int start = 0; start < total; start += block)
        {
            // The pointers move through one long buffer, so the pieces join up in the output
            // without copying.
            float* inputs[2] = {in.data[0].data() + start, in.data[1].data() + start};
            float* outputs[2] = {out.data[0].data() + start, out.data[1].data() + start};
            // The last block takes what is left: 401 samples in blocks of 50 are 8 full blocks and
            // one of a single sample.
            instance.RenderBlock(inputs, outputs, std::min(block, total - start));
        }
        // Read before the output list is filled below, whose own allocations must not count.
        run.allocations = allocations.GetCount();
    }
    for (int c = 0; c < 2; ++c)
        run.output.insert(run.output.end(), out.data[c].begin(), out.data[c].end());
    run.processCalls = CAdapterHost::Filter(instance).m_ProcessCalls;
    run.lastMIDICount = CAdapterHost::Filter(instance).m_LastMIDICount;
    return run;
}

} // namespace

// A block 4 times the host's declared maximum, or 4 times the 8,192 samples prepared when the host declares none,
// runs as pieces of that size: nothing allocates, the output equals that of short blocks bit for bit, and each
// piece gets the MIDI events of its samples.
TEST_F(CRTASEffectProcess, LongBlocksRunInPiecesWithoutAllocating)
{
    const struct
    {
        int declared;
        int block;
        // The last piece may be short: 401 samples at a maximum of 100 are four full pieces and
        // one of a single sample. A declared maximum of 0 stands for none, so the prepared 8192
        // samples apply.
        int pieces;
    } cases[] = {{64, 256, 4}, {0, 4 * 8192, 4}, {100, 401, 5}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.declared);
        SHostSetup setup;
        setup.fMaximumBlockSize = c.declared;
        // Events in the first and the last piece: the last piece gets only its own.
        const SRampRun whole = RunRamp(setup, c.block, c.block, {0, 1, uint32_t(c.block - 1)});
        EXPECT_EQ(0, whole.allocations);
        EXPECT_EQ(c.pieces, whole.processCalls);
        EXPECT_EQ(1, whole.lastMIDICount);
        // 50 samples lie below every limit used here, so these blocks are not divided and serve as
        // the reference.
        const SRampRun shortBlocks = RunRamp(setup, c.block, 50);
        ASSERT_EQ(shortBlocks.output.size(), whole.output.size());
        // Comparing bytes is stricter than comparing floats, which would take 0 and -0 for equal.
        EXPECT_EQ(0, std::memcmp(shortBlocks.output.data(), whole.output.data(), whole.output.size() * sizeof(float)));
        // Checks one sample against a computed value, 1.5 times the first ramp value -0.3, in case
        // both runs were wrong in the same way.
        EXPECT_FLOAT_EQ(1.5f * -0.3f, whole.output[0]);
    }
}

// A rate outside 8,000 ... 768,000 Hz is refused: at the initialisation the host gets an error; a later change
// leaves the instance, and the library, at the rate they had.
TEST_F(CRTASEffectProcess, UnsupportedSampleRatesAreRefused)
{
    RTASHost::CInstance& instance = AddInstance();
    ZolvaTest::CRTASTestFilter& filter = CAdapterHost::Filter(instance);
    const size_t inits = filter.m_Inits.size();
    // Besides zero, a negative and a huge rate, the list has the nearest integers outside the
    // range, 7999 and 768001.
    for (const int32_t rate : {0, -44100, 7999, 768001, 2147483647})
    {
        instance.SetSampleRate(rate);
        // The adapter's internals and the library each keep a rate, and the two must not drift
        // apart, so both are read after every refusal.
        EXPECT_EQ(44100.0, CAdapterHost::Process(instance).GetInternals().GetSampleRate().GetValue()) << rate;
        EXPECT_EQ(44100, CAdapterHost::Process(instance).GetSampleRate()) << rate;
        EXPECT_EQ(inits, filter.m_Inits.size()) << rate;
    }
    // The upper limit itself belongs to the range and is accepted.
    ASSERT_TRUE(instance.SetSampleRate(768000));
    EXPECT_EQ(768000.0, CAdapterHost::Process(instance).GetInternals().GetSampleRate().GetValue());

    for (const int32_t rate : {7999, 768001, 2147483647})
    {
        // Built directly and not through AddInstance(), because here the initialisation is
        // expected to fail and its result is what the test checks.
        RTASHost::CInstance other(Host().GetBundle(), 0);
        SHostSetup setup;
        setup.fSampleRate = rate;
        EXPECT_FALSE(other.Initialize(setup)) << rate;
    }
}

// The automation range may come from a state or the settings file and reach past the parameter's: a host value
// is held to the parameter's range ("Gain" 0 ... 2) before it reaches the filter.
TEST_F(CRTASEffectProcess, HostValuesAreHeldToTheParameterRange)
{
    RTASHost::CInstance& instance = AddInstance();
    Zolva::Audio::Plugin::IMIDICCSetting& setting =
        CAdapterHost::Process(instance).GetInternals().GetMIDIController().GetInputCCSettings().GetItem(1);
    // The distance between these limits, 2e308, is more than a double can hold, so a plain maximum
    // minus minimum would become infinite on the way to the value.
    setting.SetMin(-1e308);
    setting.SetMax(1e308);
    ZolvaExt::RTASPlugin::CRTASParamAdapter& gain = CAdapterHost::Process(instance).GetInputAdapters().GetAdapter(1);
    const struct
    {
        double position;
        double expected;
    } cases[] = {{1.0, 2.0}, {0.0, 0.0}, {0.75, 2.0}, {0.25, 0.0}};
    for (const auto& c : cases)
    {
        instance.GetProcess()->HostSetControlValue(2, ConvertRealToHostValue(c.position));
        EXPECT_EQ(c.expected, gain.GetValue()) << c.position;
    }
    // The same limits apply to values set from the plug-in's side: infinity has an order and is
    // held to the maximum.
    gain.SetValue(std::numeric_limits<double>::infinity());
    EXPECT_EQ(2.0, gain.GetValue());
    gain.SetValue(-1e308);
    EXPECT_EQ(0.0, gain.GetValue());
    // NaN has no order, so it cannot be held to a limit; it is ignored and the 0 from the step
    // before stays.
    gain.SetValue(std::nan(""));
    EXPECT_EQ(0.0, gain.GetValue());
}
