// The library linked into the test itself (as a plug-in's own tests do): the host attaches to the entry points
// in the process and reaches the plug-in's classes directly.

#include "../Gain/CGainProcess.h"
#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RTASInProcess, Attach_OpensTheLinkedGroupAndReachesItsClasses)
{
    RTASHost::CBundle bundle;
    // The three entry points come from this executable, so attaching needs no bundle folder and no
    // dynamic loading.
    ASSERT_TRUE(bundle.Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher));
    // Test and bundle must see one call record here, because the library exists only once in the
    // process.
    EXPECT_EQ(&RTASCallRecord(), bundle.GetCallRecord());
    EXPECT_EQ(3, bundle.GetEffectTypeCount());
    {
        // The inner scope destroys the instance before the bundle is unloaded below.
        RTASHost::CInstance instance(bundle, 1);
        ASSERT_TRUE(instance.Initialize(SHostSetup()));
        // The cast can reach the concrete class because its type information is linked into the
        // test as well.
        auto* process = dynamic_cast<RTASTestPlugIn::CGainProcess*>(instance.GetProcess());
        ASSERT_NE(nullptr, process);
        EXPECT_EQ(2, process->GetControlCount());
        EXPECT_EQ(44100, process->GetSampleRate());
        EXPECT_NE(nullptr, process->GetMIDIPart());
        ASSERT_TRUE(instance.SetBypass(true));
        EXPECT_TRUE(process->IsBypassed());

        // The transport accessor answers what the host set, and fails when the host cannot answer.
        STransportState state;
        state.fMeterNumerator = 6;
        state.fMeterDenominator = 8;
        state.fLooping = true;
        state.fLoopStartTicks = 3840000;
        state.fLoopEndTicks = 7680000;
        state.fStoppedSamplePosition = 4410;
        state.fBeat = 2;
        state.fTicksIntoBeat = 120000;
        instance.SetTransport(state);
        CEffectMIDITransport transport(process->GetMIDIPart());
        int32_t numerator = 0, denominator = 0, bar = 0, beat = 0;
        bool looping = false;
        int64_t start = 0, end = 0, sample = 0, ticks = 0;
        EXPECT_EQ(kRTASNoError, transport.GetCurrentMeter(&numerator, &denominator));
        EXPECT_EQ(6, numerator);
        EXPECT_EQ(8, denominator);
        EXPECT_EQ(kRTASNoError, transport.GetCurrentLoop(&looping, &start, &end));
        EXPECT_TRUE(looping);
        EXPECT_EQ(7680000, end);
        EXPECT_EQ(kRTASNoError, transport.GetStoppedSampleLocation(&sample));
        EXPECT_EQ(4410, sample);
        // The bar and beat answer comes from the state handed over above: beat 2 and 120000 ticks
        // into it.
        EXPECT_EQ(kRTASNoError, transport.GetBarBeatPosition(sample, &bar, &beat, &ticks));
        EXPECT_EQ(2, beat);
        EXPECT_EQ(120000, ticks);
        // A null result pointer gives the same error as a host that cannot answer.
        EXPECT_EQ(kRTASErrHostQueryFailed, transport.GetCurrentLoop(nullptr, &start, &end));
        // The changed state has to be handed over again. The accessor made earlier then reports
        // the failure, so it asks the host on each call.
        state.fQueriesFail = true;
        instance.SetTransport(state);
        double tempo = 0.0;
        EXPECT_EQ(kRTASErrHostQueryFailed, transport.GetCurrentTempo(&tempo));
        EXPECT_EQ(kRTASErrHostQueryFailed, transport.GetCurrentTickPosition(&ticks));
    }
    EXPECT_EQ(kRTASNoError, bundle.Unload());
    // The bundle's group can be opened again.
    ASSERT_TRUE(bundle.Attach(&NewMachOPlugIn, &CloseMachOPlugIn, &Dispatcher));
    // Attach has already opened the group, so a direct second call must be refused.
    EXPECT_EQ(kRTASErrAlreadyOpen, NewMachOPlugIn());
}

} // namespace

namespace {

TEST(RTASInProcess, CopyText_FitsTheHostBuffer)
{
    struct SCase
    {
        const char* m_Text;
        int32_t m_MaxLength;
        const char* m_Expected;
    };
    // A text as long as the maximum is kept whole, and a longer one is cut to one character below
    // it: 4 keeps "Gain" but 3 leaves "Ga". A null text gives an empty string, and a maximum of 0
    // or less leaves the buffer as it was.
    const SCase cases[] = {{"Gain", 8, "Gain"}, {"Gain", 4, "Gain"}, {"Gain", 3, "Ga"}, {nullptr, 8, ""},
                           {"Gain", 0, "untouched"}, {"Gain", -1, "untouched"}};
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(test.m_MaxLength);
        char buffer[16] = "untouched";
        CPluginControl::CopyText(test.m_Text, buffer, test.m_MaxLength);
        EXPECT_STREQ(test.m_Expected, buffer);
    }
}

TEST(RTASInProcess, OnOffControl_NamesTextsAndValues)
{
    const char* const texts[] = {"Active", "Bypassed"};
    CPluginControl_OnOff control(RTASFourCC("bypa"), "Bypass\nByp", false, 1, texts);
    EXPECT_EQ(int32_t(RTASFourCC("bypa")), control.GetControlIdentifier());
    EXPECT_EQ(0, control.GetReferenceHostValue());
    EXPECT_EQ(0, control.GetCurrentValue());
    char buffer[32];
    // The name holds alternatives separated by a newline, and the first that fits is used.
    // "Bypass" has 6 characters, so a limit of 5 picks "Byp"; nothing fits in 2, so the short name
    // is cut to "B".
    control.GetNameText(buffer, 31);
    EXPECT_STREQ("Bypass", buffer);
    control.GetNameText(buffer, 5);
    EXPECT_STREQ("Byp", buffer);
    control.GetNameText(buffer, 2);
    EXPECT_STREQ("B", buffer);
    control.GetValueText(buffer, 31, 1);
    EXPECT_STREQ("Bypassed", buffer);
    control.GetValueText(buffer, 31, 0);
    EXPECT_STREQ("Active", buffer);
    // Matching ignores case, and the general word "on" works beside the control's own texts.
    EXPECT_EQ(kRTASMaximumControlValue, control.TextToHostValue("bypassed"));
    EXPECT_EQ(kRTASMaximumControlValue, control.TextToHostValue("on"));
    EXPECT_EQ(0, control.TextToHostValue("Active"));
    // An on/off control has no middle: the reference value 5 is stored as the maximum.
    control.SetReferenceHostValue(5);
    EXPECT_EQ(kRTASMaximumControlValue, control.GetReferenceHostValue());
}

TEST(RTASInProcess, HostValueConversion_ClampsAndRoundTrips)
{
    EXPECT_EQ(0, ConvertRealToHostValue(-1.0));
    // NaN fails every ordered comparison, so a clamp has to catch it explicitly to arrive at 0.
    EXPECT_EQ(0, ConvertRealToHostValue(std::nan("")));
    EXPECT_EQ(kRTASMaximumControlValue, ConvertRealToHostValue(2.0));
    EXPECT_EQ(0.0, ConvertHostValueToReal(-5));
    // The tolerance allows for rounding to an integer host value on the way.
    for (const double position : {0.0, 0.25, 0.5, 1.0})
        EXPECT_NEAR(position, ConvertHostValueToReal(ConvertRealToHostValue(position)), 1e-9);
    EXPECT_EQ(0, StemFormatChannelCount(-1));
    EXPECT_EQ(2, StemFormatChannelCount(1));
    EXPECT_EQ(6, StemFormatChannelCount(7));
    // An unknown format answers -1, which keeps it apart from format -1 with its valid count of 0.
    EXPECT_EQ(-1, StemFormatChannelCount(-100));
}

} // namespace
