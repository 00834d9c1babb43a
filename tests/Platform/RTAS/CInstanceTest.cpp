/*
 * Drives single instances of the gain plug-in through the host layer and checks what comes back.
 * The fixture loads the bundle, Create makes and initialises an instance, and Run sends a known
 * ramp through it in blocks. The tests then compare audio, control texts, notifications, MIDI and
 * saved chunks, and use the library's call record to see which hooks ran. An instance has to be
 * initialised before it can render. Notifications are taken once before a gesture is checked, so
 * that earlier ones do not count.
 */
#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Repeats the plug-in's own constant, whose header is not included here, so the two have to change
// together.
constexpr int32_t kLatency = 2; // of the test bundle's gain

// One instance of the test bundle's gain, initialised at 44100 Hz with blocks of at most 512.
class RTASInstance : public ::testing::Test
{
protected:
    // Loading for each test gives a fresh shared object and with it an empty call record, which
    // the exact call counts below depend on.
    void SetUp() override { ASSERT_TRUE(m_Bundle.Load(RTAS_TEST_GAIN_BUNDLE)); }

    // Replaces the instance of an earlier call, so a reference returned before is no longer valid.
    // The new instance is built before the old one is destroyed, and both exist for a moment.
    RTASHost::CInstance& Create(int32_t type = 1, SHostSetup setup = HostSetup())
    {
        m_Instance.reset(new RTASHost::CInstance(m_Bundle, type));
        EXPECT_TRUE(m_Instance->IsValid());
        EXPECT_TRUE(m_Instance->Initialize(setup));
        return *m_Instance;
    }

    static SHostSetup HostSetup()
    {
        SHostSetup setup;
        setup.fMaximumBlockSize = 512;
        return setup;
    }

    // The record belongs to the loaded bundle, so the reference must not be used after an unload.
    const CRTASCallRecord& Record() const { return *m_Bundle.GetCallRecord(); }

    // Sets the gain to 0.25 and the bypass on, then saves the chunk of the instance's library: the count and two
    // values after the header.
    static void SaveLibraryChunk(RTASHost::CInstance& instance, OSType& library, std::vector<char>& saved)
    {
        // A failed ASSERT returns only from this helper, which is why the callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(instance.SetControlText(2, "0.25"));
        ASSERT_TRUE(instance.SetBypass(true));
        // Chunk 0 is the library's own one; its identifier is asked for here so that the test need
        // not know it. The name is not wanted, hence the null buffer.
        ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostGetChunkInfo(0, &library, nullptr, 0));
        ASSERT_TRUE(instance.SaveChunk(library, &saved));
        // The header takes 56 bytes, then come a count and two control values of 4 bytes each: 68
        // in all.
        ASSERT_EQ(size_t(56 + 12), saved.size());
    }

    // Runs a ramp through the instance's channels (channel c offset by c) in blocks of blockSize.
    std::vector<std::vector<float>> Run(RTASHost::CInstance& instance, int64_t frames, int32_t blockSize,
                                        std::vector<std::vector<float>>* inputs = nullptr)
    {
        // A side chain adds one buffer after the main inputs. GetSideChainInput answers 0 when
        // there is none, so it also serves as the condition.
        const int32_t channels = instance.GetInputCount() + (instance.GetSideChainInput() ? 1 : 0);
        std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
        // The ramp starts at 1/1024 and not at 0, so the first input sample can be told from the
        // silence of the delay. The offset per channel exposes swapped channels.
        for (int32_t c = 0; c < channels; ++c)
            for (int64_t n = 0; n < frames; ++n)
                in[size_t(c)][size_t(n)] = float(n + 1) / 1024.0f + float(c);
        std::vector<std::vector<float>> out(static_cast<size_t>(instance.GetOutputCount()),
                                            std::vector<float>(static_cast<size_t>(frames)));
        // These point into the vectors above, which must not be resized before Process returns.
        std::vector<float*> inPointers, outPointers;
        for (auto& channel : in)
            inPointers.push_back(channel.data());
        for (auto& channel : out)
            outPointers.push_back(channel.data());
        // EXPECT is used because ASSERT cannot leave a function that returns a value.
        EXPECT_TRUE(instance.Process(inPointers, outPointers, frames, blockSize));
        if (inputs)
            *inputs = in;
        return out;
    }

    // Declared before the instance, so that the instance is destroyed while its bundle is still
    // loaded.
    RTASHost::CBundle m_Bundle;
    std::unique_ptr<RTASHost::CInstance> m_Instance;
};

TEST_F(RTASInstance, Initialize_RunsTheSetUpAndOffersTheControls)
{
    RTASHost::CInstance& instance = Create();
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcess::AddChunk('gnst', Gain State, -152)"));
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcessMIDI::SetUpMIDI()"));
    EXPECT_EQ(2, instance.GetInputCount());
    EXPECT_EQ(2, instance.GetOutputCount());
    EXPECT_EQ(0, instance.GetSideChainInput());
    ASSERT_EQ(2, instance.GetControlCount());
    // Controls are numbered from 1, which leaves 0 free to mean that there is none.
    EXPECT_EQ(1, instance.GetProcess()->HostGetMasterBypassControl());

    struct SControl
    {
        int32_t m_Number;
        const char* m_Long;
        const char* m_Short;
        int32_t m_Steps;
        int32_t m_Kind;
        const char* m_Text;
    };
    const SControl controls[] = {{1, "Bypass", "Byp", 2, 0, "off"}, {2, "Gain", "G", 1024, 1, "1.000"}};
    for (const SControl& expected : controls)
    {
        SCOPED_TRACE(expected.m_Number);
        // Both names come from the same control; the length limit selects between them. "Gain"
        // does not fit in 3 characters, so the short form "G" is returned.
        EXPECT_EQ(expected.m_Long, instance.GetControlName(expected.m_Number, 31));
        EXPECT_EQ(expected.m_Short, instance.GetControlName(expected.m_Number, 3));
        SControlInfo info{};
        ASSERT_TRUE(instance.GetControlInfo(expected.m_Number, &info));
        EXPECT_EQ(expected.m_Steps, info.fSteps);
        EXPECT_EQ(expected.m_Kind, info.fKind);
        // A control that nobody has touched sits at its reference value.
        EXPECT_EQ(info.fReferenceValue, info.fCurrentValue);
        EXPECT_EQ(0, info.fQueries[0]);
        EXPECT_EQ(1, info.fQueries[2]);
        EXPECT_EQ(expected.m_Text, instance.GetValueText(expected.m_Number, info.fCurrentValue));
    }
    // A control is found by name without regard to case, or by its number after a hash sign. The
    // bare "3" and an unknown name both give 0.
    EXPECT_EQ(2, instance.FindControl("gain"));
    EXPECT_EQ(1, instance.FindControl("#1"));
    EXPECT_EQ(0, instance.FindControl("3"));
    EXPECT_EQ(0, instance.FindControl("Volume"));
    // A second initialisation is refused.
    EXPECT_EQ(kRTASErrAlreadyOpen, instance.GetProcess()->HostInitialize(HostSetup()));
}

TEST_F(RTASInstance, Process_DelaysByTheLatencyAndAppliesTheGainInAnyBlockSize)
{
    // The sizes cover single samples, a length that does not divide 1500, the maximum of 512 and
    // one above it. The output has to be the same for all of them.
    for (const int32_t blockSize : {1, 17, 512, 1000})
    {
        SCOPED_TRACE(blockSize);
        // A new instance for each size starts with an empty delay line; samples left from the
        // round before would spoil the first two outputs.
        RTASHost::CInstance& instance = Create();
        ASSERT_TRUE(instance.SetControlText(2, "0.5"));
        EXPECT_EQ(kLatency, instance.GetLatency());
        std::vector<std::vector<float>> in;
        const auto out = Run(instance, 1500, blockSize, &in);
        for (size_t c = 0; c < out.size(); ++c)
            for (size_t n = 0; n < out[c].size(); ++n)
            {
                // The first two samples are the empty delay. After that comes half the input from
                // two samples earlier, so sample 2 is 0.5 * 1/1024. The product is formed in
                // double, the type in which the plug-in keeps its gain.
                const float expected = n < size_t(kLatency) ? 0.0f : float(0.5 * double(in[c][n - kLatency]));
                ASSERT_FLOAT_EQ(expected, out[c][n]) << "channel " << c << " sample " << n;
            }
    }
}

TEST_F(RTASInstance, HostControlChange_ReachesThePlugInAndCountsTheChange)
{
    RTASHost::CInstance& instance = Create();
    const int32_t before = instance.GetProcess()->HostGetChangeCounter();
    int32_t value = 0;
    ASSERT_TRUE(instance.SetControlText(2, "1.5", &value));
    EXPECT_EQ("1.500", instance.GetValueText(2, instance.GetControlValue(2)));
    EXPECT_EQ(value, instance.GetControlValue(2));
    // Setting one control counts as exactly one change.
    EXPECT_EQ(before + 1, instance.GetProcess()->HostGetChangeCounter());
    const auto out = Run(instance, 8, 8);
    // The first ramp sample, 1/1024, comes out at index 2 with the gain of 1.5 applied.
    EXPECT_FLOAT_EQ(1.5f / 1024.0f, out[0][kLatency]);
    // Unparsable text keeps the value; an unknown control reaches only the library and is refused.
    ASSERT_TRUE(instance.SetControlText(2, "loud"));
    // The call itself still succeeds, so the return value does not tell whether the text was
    // understood.
    EXPECT_EQ(value, instance.GetControlValue(2));
    EXPECT_FALSE(instance.SetControl(3, 0));
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcess::UpdateControlValue(3, 0)"));
}

TEST_F(RTASInstance, MasterBypass_PassesTheDelayedInput)
{
    RTASHost::CInstance& instance = Create();
    ASSERT_TRUE(instance.SetControlText(2, "0.25"));
    ASSERT_TRUE(instance.SetBypass(true));
    EXPECT_TRUE(instance.IsBypassed());
    EXPECT_EQ("on", instance.GetValueText(1, instance.GetControlValue(1)));
    std::vector<std::vector<float>> in;
    const auto out = Run(instance, 64, 64, &in);
    // Input sample 10 appears at index 12 at full level although the gain is 0.25. Bypass skips
    // the gain but keeps the delay, so the reported latency stays true.
    EXPECT_FLOAT_EQ(in[1][10], out[1][10 + kLatency]);
    ASSERT_TRUE(instance.SetBypass(false));
    EXPECT_FALSE(instance.IsBypassed());
}

TEST_F(RTASInstance, Gestures_TheHostHearsTheFirstTouchAndTheLastRelease)
{
    RTASHost::CInstance& instance = Create();
    CEffectProcessInterface* process = instance.GetProcess();
    // Drops what initialisation may have queued, so that the counts below cover the gestures
    // alone.
    instance.TakeNotifications();
    EXPECT_EQ(kRTASNoError, process->HostForwardCall(1, 2)); // touch
    EXPECT_EQ(kRTASNoError, process->HostForwardCall(1, 2)); // touch again
    EXPECT_EQ(kRTASNoError, process->HostForwardCall(2, 2)); // release
    auto notifications = instance.TakeNotifications();
    // Touches are counted per control. The count went 1, 2, 1 so far, and only the step from 0 to
    // 1 was reported to the host.
    ASSERT_EQ(1u, notifications.size());
    EXPECT_EQ(SHostNotification::kTouch, notifications[0].fKind);
    EXPECT_EQ(kRTASNoError, process->HostForwardCall(2, 2)); // last release
    // The count is already 0, and it must not go below that.
    EXPECT_EQ(kRTASErrBadArgument, process->HostForwardCall(2, 2)); // a release without a touch
    notifications = instance.TakeNotifications();
    ASSERT_EQ(1u, notifications.size());
    EXPECT_EQ(SHostNotification::kRelease, notifications[0].fKind);
    EXPECT_EQ(2, notifications[0].fControl);
    // Other requests reach the library's default, which answers 0.
    EXPECT_EQ(kRTASNoError, process->HostForwardCall(7, 8));
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcess::HandleLibraryRequest(7, 8)"));
}

TEST_F(RTASInstance, MIDI_IsDeliveredPerBlockAndEchoed)
{
    RTASHost::CInstance& instance = Create();
    ASSERT_TRUE(instance.HasMIDI());
    instance.TakeNotifications();
    // A note at 5, a volume controller (gain 2 * 64/127) at 600: the second block of 512.
    ASSERT_TRUE(instance.QueueMIDI({{600, 3, {0xb0, 7, 64, 0}, 0}, {5, 3, {0x90, 60, 100, 0}, 0}}));
    Run(instance, 1024, 512);
    const auto echoed = instance.TakeMIDIOutput();
    ASSERT_EQ(2u, echoed.size());
    EXPECT_EQ(5u, echoed[0].fTimestamp);
    EXPECT_EQ(0x90, echoed[0].fData[0]);
    // Timestamps count from the start of their block, and 600 - 512 is 88.
    EXPECT_EQ(88u, echoed[1].fTimestamp);
    EXPECT_EQ(0xb0, echoed[1].fData[0]);
    // The controller set the gain as a gesture: touch, value, release, and the host's echo.
    const auto notifications = instance.TakeNotifications();
    ASSERT_EQ(3u, notifications.size());
    EXPECT_EQ(SHostNotification::kTouch, notifications[0].fKind);
    EXPECT_EQ(SHostNotification::kValue, notifications[1].fKind);
    EXPECT_EQ(SHostNotification::kRelease, notifications[2].fKind);
    // 2 * 64 / 127 is 1.00787, shown with three decimals.
    EXPECT_EQ("1.008", instance.GetValueText(2, instance.GetControlValue(2)));
    // The new value is applied once, even though the host echoes it back to the plug-in.
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcess::UpdateControlValue(2,"));
    // The node holds 8192 events: more are refused.
    std::vector<SMIDIBufferedRecord> many(8193, SMIDIBufferedRecord{0, 3, {0x80, 60, 0, 0}, 0});
    EXPECT_FALSE(instance.QueueMIDI(many));
}

TEST_F(RTASInstance, MIDI_IsAbsentWhenTheHostOffersNone)
{
    SHostSetup setup = HostSetup();
    setup.fMIDIAvailable = false;
    RTASHost::CInstance& instance = Create(1, setup);
    // Without MIDI from the host the instance has nowhere to put events, so queuing is refused as
    // well.
    EXPECT_FALSE(instance.HasMIDI());
    EXPECT_FALSE(instance.QueueMIDI({{0, 3, {0x90, 60, 100, 0}, 0}}));
    Run(instance, 64, 64); // processes without MIDI
    // The transport is reached through the MIDI side, so the tempo request in each block is left
    // out too.
    EXPECT_EQ(0, Record().CountStartingWith("CEffectMIDITransport::"));
}

TEST_F(RTASInstance, Transport_IsAskedOncePerBlock)
{
    RTASHost::CInstance& instance = Create();
    STransportState transport;
    transport.fTempo = 90.0;
    transport.fPlaying = true;
    instance.SetTransport(transport);
    Run(instance, 1000, 100);
    // 1000 samples in blocks of 100 make 10 blocks.
    EXPECT_EQ(10, Record().CountStartingWith("CEffectMIDITransport::GetCurrentTempo()"));
}

TEST_F(RTASInstance, StateChunk_SaveRestoreCompare)
{
    RTASHost::CInstance& instance = Create();
    ASSERT_EQ(RTASFourCC("gnst"), instance.GetStateChunkID());
    ASSERT_TRUE(instance.SetControlText(2, "0.75"));
    std::vector<char> saved;
    ASSERT_TRUE(instance.SaveChunk(RTASFourCC("gnst"), &saved));
    // After the 56 byte header come the 9 characters of "gain=0.75" and their NUL.
    ASSERT_EQ(size_t(56 + 10), saved.size());
    const SFicPlugInChunk* header = reinterpret_cast<const SFicPlugInChunk*>(saved.data());
    EXPECT_EQ(RTASFourCC("gnst"), header->fChunkID);
    EXPECT_EQ(RTASFourCC("tstm"), header->fManufacturerID);
    EXPECT_STREQ("Gain State", header->fName);
    EXPECT_STREQ("gain=0.75", saved.data() + 56);

    // The return value says whether the comparison could be made, and this flag receives its
    // result.
    bool equal = false;
    ASSERT_TRUE(instance.CompareChunk(saved, &equal));
    EXPECT_TRUE(equal);
    ASSERT_TRUE(instance.SetControlText(2, "0.5"));
    ASSERT_TRUE(instance.CompareChunk(saved, &equal));
    EXPECT_FALSE(equal);

    // Restored into a new instance: the same state, and the host hears the control's new value.
    RTASHost::CInstance other(m_Bundle, 1);
    ASSERT_TRUE(other.Initialize(HostSetup()));
    ASSERT_TRUE(other.LoadChunk(saved));
    EXPECT_EQ("0.750", other.GetValueText(2, other.GetControlValue(2)));
    std::vector<char> again;
    ASSERT_TRUE(other.SaveChunk(RTASFourCC("gnst"), &again));
    // The whole records are compared, header included, so saving a restored state gives the same
    // bytes.
    EXPECT_EQ(saved, again);
}

TEST_F(RTASInstance, StateChunk_BadRecordsAreRefusedAndChangeNothing)
{
    RTASHost::CInstance& instance = Create();
    ASSERT_TRUE(instance.SetControlText(2, "0.75"));
    std::vector<char> saved;
    ASSERT_TRUE(instance.SaveChunk(RTASFourCC("gnst"), &saved));
    // Keeps the valid header, swaps the text and corrects the size field. The record thus passes
    // the host's size check and it is the plug-in that has to refuse it. The length includes the
    // NUL where one is wanted: "gain=" with 6 has it, "gain=0.5" with 8 does not.
    const auto withText = [&](const char* text, size_t length) {
        std::vector<char> record(saved.begin(), saved.begin() + 56);
        record.insert(record.end(), text, text + length);
        reinterpret_cast<SFicPlugInChunk*>(record.data())->fSize = int32_t(record.size());
        return record;
    };
    const std::vector<std::vector<char>> bad = {
        withText("gain=", 6),           // no number
        withText("gain=0.5", 8),        // no NUL
        withText("gain=9", 7),          // out of range
        withText("volume=1", 9),        // another key
        std::vector<char>(saved.begin(), saved.begin() + 40)}; // no header
    for (size_t i = 0; i < bad.size(); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_FALSE(instance.LoadChunk(bad[i]));
        // Checked after each bad record, since a partly applied one would show up here.
        EXPECT_EQ("0.750", instance.GetValueText(2, instance.GetControlValue(2)));
    }
    // A record whose size field disagrees with its length never reaches the plug-in.
    std::vector<char> lying = saved;
    // The vector keeps its length, so the header now claims 100 bytes more than there are.
    reinterpret_cast<SFicPlugInChunk*>(lying.data())->fSize += 100;
    EXPECT_FALSE(instance.LoadChunk(lying));
}

TEST_F(RTASInstance, LibraryChunk_HoldsTheControlValues)
{
    RTASHost::CInstance& instance = Create();
    std::vector<char> saved;
    OSType library = 0;
    ASSERT_NO_FATAL_FAILURE(SaveLibraryChunk(instance, library, saved));

    RTASHost::CInstance other(m_Bundle, 1);
    ASSERT_TRUE(other.Initialize(HostSetup()));
    // Starts as the opposite of the expected answer, so the check fails if the call never writes
    // it.
    bool equal = true;
    ASSERT_TRUE(other.CompareChunk(saved, &equal));
    EXPECT_FALSE(equal);
    ASSERT_TRUE(other.LoadChunk(saved));
    EXPECT_TRUE(other.IsBypassed());
    EXPECT_EQ("0.250", other.GetValueText(2, other.GetControlValue(2)));
    ASSERT_TRUE(other.CompareChunk(saved, &equal));
    EXPECT_TRUE(equal);
    // An identifier nobody registered.
    EXPECT_FALSE(other.SaveChunk(RTASFourCC("none"), &saved));
}

TEST_F(RTASInstance, LibraryChunk_ACountLargerThanTheRecordIsRefusedAndChangesNothing)
{
    RTASHost::CInstance& instance = Create();
    std::vector<char> saved;
    OSType library = 0;
    ASSERT_NO_FATAL_FAILURE(SaveLibraryChunk(instance, library, saved));

    // Counts whose size, taken in 32 bits, wraps back below the record's 68 bytes, and plain liars.
    const int32_t counts[] = {3, 0x3FFFFFFF, 0x40000000, 0x40000001, 0x7FFFFFFF, -1, INT32_MIN};
    RTASHost::CInstance other(m_Bundle, 1);
    ASSERT_TRUE(other.Initialize(HostSetup()));
    const int32_t before = other.GetControlValue(2);
    for (const int32_t count : counts)
    {
        SCOPED_TRACE(count);
        std::vector<char> record = saved;
        // The count is the first field after the header. It is copied bytewise, so alignment does
        // not matter.
        std::memcpy(record.data() + 56, &count, sizeof(count));
        const int32_t changes = other.GetProcess()->HostGetChangeCounter();
        EXPECT_FALSE(other.LoadChunk(record));
        EXPECT_FALSE(other.IsBypassed());
        EXPECT_EQ(before, other.GetControlValue(2));
        // An unchanged counter shows that the record was refused before any control was set, not
        // set and then put back.
        EXPECT_EQ(changes, other.GetProcess()->HostGetChangeCounter());
    }
    // The honest record still loads.
    ASSERT_TRUE(other.LoadChunk(saved));
    EXPECT_TRUE(other.IsBypassed());
}

TEST_F(RTASInstance, SampleRateChange_ReachesTheHook)
{
    RTASHost::CInstance& instance = Create();
    ASSERT_TRUE(instance.SetSampleRate(48000));
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcess::SetSampleRate(48000)"));
    // A rate of 0 is refused, as no time could be derived from it.
    EXPECT_FALSE(instance.SetSampleRate(0));
}

TEST_F(RTASInstance, PageTableAndView)
{
    RTASHost::CInstance& instance = Create();
    const int16_t* table = nullptr;
    ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostGetPageTable(RTASFourCC("PcTL"), &table));
    ASSERT_NE(nullptr, table);
    EXPECT_EQ(16, table[0]);
    EXPECT_EQ(1, table[3]);
    // A page table of an unknown kind is an error, not an empty table.
    EXPECT_EQ(kRTASErrUnimplemented, instance.GetProcess()->HostGetPageTable(RTASFourCC("Othr"), &table));

    Rect rect{};
    // The rectangle's address is passed as the port. The record prints only "port" or "null" for
    // it, so the address itself does not matter to the checks below.
    ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostOpenView(reinterpret_cast<GrafPtr>(&rect), &rect));
    EXPECT_EQ(100, rect.bottom);
    EXPECT_EQ(200, rect.right);
    // The order is top, left, bottom, right, so the height of 100 comes before the width of 200.
    EXPECT_EQ(1, Record().CountStartingWith("CCustomView::SetRect(0, 0, 100, 200)"));
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcess::SetViewPort(port)"));
    EXPECT_EQ(kRTASNoError, instance.GetProcess()->HostCloseView());
    EXPECT_EQ(1, Record().CountStartingWith("CEffectProcess::SetViewPort(null)"));
}

TEST_F(RTASInstance, SideChain_IsTheInputAfterTheMainInputs)
{
    SHostSetup setup = HostSetup();
    setup.fSideChainConnected = true;
    RTASHost::CInstance& instance = Create(2, setup);
    // This number counts from 1, while fFirstChannel below counts from 0: both 3 and 2 mean the
    // third input.
    EXPECT_EQ(3, instance.GetSideChainInput());
    EXPECT_EQ(1, instance.GetProcess()->HostGetAOSCount());
    SAOSInfo aos{};
    ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostGetAOSInfo(0, &aos));
    EXPECT_EQ(2, aos.fFirstChannel);
    EXPECT_STREQ("Aux", aos.fName);
    std::vector<std::vector<float>> in;
    const auto out = Run(instance, 32, 32, &in);
    // The main input passes through the delay and the side chain does not. Output 12 is therefore
    // main sample 10 plus side chain sample 12, at the default gain of 1.
    EXPECT_FLOAT_EQ(in[0][10] + in[2][12], out[0][12]);
}

TEST_F(RTASInstance, Mono_HasOneChannelEachWay)
{
    RTASHost::CInstance& instance = Create(0);
    EXPECT_EQ(1, instance.GetInputCount());
    EXPECT_EQ(1, instance.GetOutputCount());
    std::vector<std::vector<float>> in;
    // Blocks of 7 do not divide 32, so the delay has to carry its samples across block borders and
    // through a shorter last block.
    const auto out = Run(instance, 32, 7, &in);
    ASSERT_EQ(1u, out.size());
    EXPECT_FLOAT_EQ(in[0][20], out[0][20 + kLatency]);
}

TEST_F(RTASInstance, Render_BeforeInitialisationFailsAndAfterItAllocatesNothing)
{
    // Built but not initialised: the process exists, yet it must refuse to render.
    RTASHost::CInstance uninitialised(m_Bundle, 1);
    float sample = 0.0f;
    float* channels[2] = {&sample, &sample};
    EXPECT_EQ(kRTASErrNotInitialized, uninitialised.GetProcess()->HostRender(channels, channels, 1));

    RTASHost::CInstance& instance = Create();
    // A gain controller is queued so that the first block also runs the MIDI echo, the gesture and
    // the control update, and these are counted too.
    ASSERT_TRUE(instance.QueueMIDI({{3, 3, {0xb0, 7, 100, 0}, 0}}));
    std::vector<float> left(512, 0.25f), right(512, 0.5f);
    float* buffers[2] = {left.data(), right.data()};
    // Created after the buffers and the queued event, so that only allocations made during
    // rendering are counted.
    ZolvaTest::CAllocationCounter counter;
    for (int block = 0; block < 4; ++block)
        ASSERT_TRUE(instance.RenderBlock(buffers, buffers, 512));
    EXPECT_EQ(0, counter.GetCount());
}

} // namespace
