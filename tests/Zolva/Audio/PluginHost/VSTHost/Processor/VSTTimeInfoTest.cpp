/*
 * Checks how a host transport is turned into the VstTimeInfo record that a plug-in reads. The
 * first tests call the reset and update functions directly on one record, which carries its state
 * from one update to the next. The fixture tests go through the processor instead, where the
 * record follows the transport only after the plug-in has asked for the time or has declared that
 * it receives it.
 */
#include <gtest/gtest.h>

#include "VST2/VstTimeInfo.h"
#include "Zolva/Audio/PluginHost/VSTHost/Processor/VSTTimeInfo.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestBlock.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestTransport.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTTestHost.h"

using namespace Zolva::Audio::VSTHost;
using ZolvaTest::CVSTTestBlock;
using ZolvaTest::CVSTTestTransport;

// Codes 1 to 10 map to a rate and keep the SMPTE flag. Codes outside that range, here -1, 0, 11
// and 1000, fall back to 24 fps with the flag cleared, so the rate alone does not tell whether it
// is valid.
TEST(VSTTimeInfo, TimeCodeRatesMapByTheTableAndOthersCountAsNone)
{
    struct Case
    {
        int code;
        VstInt32 rate;
        bool valid;
    };
    const Case cases[] = {{0, kVstSmpte24fps, false},    {1, kVstSmpte24fps, true},    {2, kVstSmpte25fps, true},
                          {3, kVstSmpte2997fps, true},   {4, kVstSmpte2997dfps, true}, {5, kVstSmpte30fps, true},
                          {6, kVstSmpte30dfps, true},    {7, kVstSmpte239fps, true},   {8, kVstSmpte249fps, true},
                          {9, kVstSmpte599fps, true},    {10, kVstSmpte60fps, true},   {11, kVstSmpte24fps, false},
                          {-1, kVstSmpte24fps, false},   {1000, kVstSmpte24fps, false}};
    for (const Case& c : cases)
    {
        VstTimeInfo info;
        ResetVSTTimeInfo(info, 44100.0);
        // Set by hand because the reset leaves this flag off; the invalid codes thus prove that
        // the update clears it.
        info.flags |= kVstSmpteValid;
        CVSTTestTransport transport;
        transport.smpteRate = c.code;
        transport.smpteOffset = 1.5;
        UpdateVSTTimeInfo(info, 44100.0, &transport);
        EXPECT_EQ(c.rate, info.smpteFrameRate) << c.code;
        EXPECT_EQ(c.valid, (info.flags & kVstSmpteValid) != 0) << c.code;
        // The offset is scaled by 80, so 1.5 becomes 120, and this holds for the invalid codes as
        // well.
        EXPECT_EQ(120, info.smpteOffset) << c.code;
    }
}

TEST(VSTTimeInfo, ResetGivesDefaultTempoAndMeterWithTheirFlagsCleared)
{
    VstTimeInfo info;
    ResetVSTTimeInfo(info, 96000.0);
    EXPECT_EQ(96000.0, info.sampleRate);
    // Tempo and meter hold usable defaults although their valid flags are off, for a plug-in that
    // reads the values without checking the flags.
    EXPECT_EQ(100.0, info.tempo);
    EXPECT_EQ(4, info.timeSigNumerator);
    EXPECT_EQ(4, info.timeSigDenominator);
    // Compares the whole flag word, so an additional bit left set by the reset would fail too.
    EXPECT_EQ(kVstNanosValid | kVstPpqPosValid | kVstBarsValid, info.flags);
    EXPECT_GT(info.nanoSeconds, 0.0);
}

// A tempo or meter of zero means the transport has none: the defaults stay and their flags stay
// off, while position, loop and SMPTE data are still passed on. The second update on the same
// record shows that flags are both gained and dropped later.
TEST(VSTTimeInfo, TempoZeroAndNoMeterKeepTheTransportBits)
{
    VstTimeInfo info;
    ResetVSTTimeInfo(info, 44100.0);
    CVSTTestTransport transport;
    transport.tempo = 0.0;
    transport.numerator = 0;
    transport.denominator = 0;
    transport.playing = true;
    transport.looping = true;
    transport.loopStart = 4.0;
    transport.loopEnd = 8.0;
    transport.smpteRate = 2;
    transport.samples = 44100;
    transport.quarters = 2.5;
    transport.barStart = 2.0;
    UpdateVSTTimeInfo(info, 44100.0, &transport);
    EXPECT_EQ(100.0, info.tempo);
    EXPECT_EQ(4, info.timeSigNumerator);
    EXPECT_EQ(4, info.timeSigDenominator);
    EXPECT_EQ(0, info.flags & (kVstTempoValid | kVstTimeSigValid));
    // These bits do not depend on tempo or meter, so their absence must not suppress them.
    const VstInt32 kept = kVstTransportPlaying | kVstTransportCycleActive | kVstCyclePosValid | kVstSmpteValid;
    EXPECT_EQ(kept, info.flags & kept);
    EXPECT_EQ(44100.0, info.samplePos);
    EXPECT_EQ(2.5, info.ppqPos);
    EXPECT_EQ(2.0, info.barStartPos);
    EXPECT_EQ(4.0, info.cycleStartPos);
    EXPECT_EQ(8.0, info.cycleEndPos);
    // Now tempo and meter are given and looping ends, so 90 and 6/8 replace the defaults, their
    // flags appear, and both cycle flags must go.
    transport.tempo = 90.0;
    transport.numerator = 6;
    transport.denominator = 8;
    transport.looping = false;
    UpdateVSTTimeInfo(info, 44100.0, &transport);
    EXPECT_EQ(90.0, info.tempo);
    EXPECT_EQ(6, info.timeSigNumerator);
    EXPECT_EQ(kVstTempoValid | kVstTimeSigValid, info.flags & (kVstTempoValid | kVstTimeSigValid));
    EXPECT_EQ(0, info.flags & (kVstTransportCycleActive | kVstCyclePosValid));
}

// The changed bit comes from comparing the transport with the playing and recording state of the
// previous update, so the steps share one record and their order matters.
TEST(VSTTimeInfo, StartingPlaybackSetsPlayingAndChangedForOneUpdate)
{
    VstTimeInfo info;
    ResetVSTTimeInfo(info, 44100.0);
    CVSTTestTransport transport;
    struct Step
    {
        bool playing;
        bool recording;
        VstInt32 bits;
    };
    // Starting playback reports a change once, and the repeated step drops it. Recording that
    // joins running playback is a change again, and stopping both gives the changed bit alone
    // before the record goes quiet.
    const Step steps[] = {
        {false, false, 0},
        {true, false, kVstTransportPlaying | kVstTransportChanged},
        {true, false, kVstTransportPlaying},
        {true, true, kVstTransportPlaying | kVstTransportRecording | kVstTransportChanged},
        {false, false, kVstTransportChanged},
        {false, false, 0},
    };
    const VstInt32 mask = kVstTransportPlaying | kVstTransportRecording | kVstTransportChanged;
    for (size_t i = 0; i < sizeof(steps) / sizeof(steps[0]); ++i)
    {
        transport.playing = steps[i].playing;
        transport.recording = steps[i].recording;
        UpdateVSTTimeInfo(info, 44100.0, &transport);
        EXPECT_EQ(steps[i].bits, info.flags & mask) << i;
    }
    // Without a transport the three bits are clear, and the sample rate is still taken from the
    // argument.
    UpdateVSTTimeInfo(info, 48000.0, nullptr);
    EXPECT_EQ(0, info.flags & mask);
    EXPECT_EQ(48000.0, info.sampleRate);
}

using VSTProcessorTimeFixture = ZolvaTest::VSTPluginFixture;

// The processor starts to fill the record when the plug-in first asks for it, so the answer to
// that first request lags one block behind the transport.
TEST_F(VSTProcessorTimeFixture, ThePluginSeesTheTransportOnceItAsksForTheTime)
{
    Create();
    CVSTTestTransport transport;
    transport.tempo = 0.0;
    transport.numerator = 0;
    transport.denominator = 0;
    transport.playing = true;
    CVSTTestBlock block(2, 2, 32);
    // Not wanted yet: the record keeps its constructed state.
    m_pProcessor->Process(block.Block(&transport));
    EXPECT_FALSE(m_pProcessor->IsTimeInfoWanted());
    // Makes the plug-in ask from inside its process call, after the update for that block would
    // have taken place.
    m_pSetup->askTimeInProcess = true;
    m_pProcessor->Process(block.Block(&transport));
    ASSERT_TRUE(m_pSetup->timeAnswered);
    EXPECT_TRUE(m_pProcessor->IsTimeInfoWanted());
    // The transport is playing, yet the first answer does not show it, because the record was not
    // being followed when this block began.
    EXPECT_EQ(0, m_pSetup->timeSeen.flags & kVstTransportPlaying);
    // From the next block on it follows the transport: playing and changed for one block only.
    m_pProcessor->Process(block.Block(&transport));
    // The transport has tempo 0 and no meter, so the plug-in sees the defaults.
    EXPECT_EQ(100.0, m_pSetup->timeSeen.tempo);
    EXPECT_EQ(4, m_pSetup->timeSeen.timeSigNumerator);
    EXPECT_EQ(kVstTransportPlaying | kVstTransportChanged,
              m_pSetup->timeSeen.flags & (kVstTransportPlaying | kVstTransportChanged));
    EXPECT_EQ(0, m_pSetup->timeSeen.flags & (kVstTempoValid | kVstTimeSigValid));
    // A plug-in may hold on to the pointer it was given, so the record must stay at the same
    // address from block to block.
    const VstTimeInfo* address = m_pSetup->timeAddress;
    m_pProcessor->Process(block.Block(&transport));
    EXPECT_EQ(kVstTransportPlaying, m_pSetup->timeSeen.flags & (kVstTransportPlaying | kVstTransportChanged));
    EXPECT_EQ(address, m_pSetup->timeAddress);
}

TEST_F(VSTProcessorTimeFixture, APluginThatReceivesTimeInfoIsFollowedFromTheStart)
{
    // Set before Create, so the plug-in gives this answer from the moment it exists.
    m_pSetup->canDoReceiveTimeInfo = 1;
    Create();
    CVSTTestTransport transport;
    transport.playing = true;
    transport.tempo = 133.0;
    CVSTTestBlock block(2, 2, 32);
    m_pProcessor->Process(block.Block(&transport));
    // This request comes after the block. Tempo 133 and the changed bit are already there, so the
    // record was filled without waiting for a request.
    const VstTimeInfo* info = m_pProcessor->RequestTimeInfo();
    EXPECT_EQ(133.0, info->tempo);
    EXPECT_EQ(kVstTransportPlaying | kVstTransportChanged,
              info->flags & (kVstTransportPlaying | kVstTransportChanged));
}
