/*
 * Checks the transport that a piece of a longer block reports, against a stub block transport
 * whose answers are fixed. Each table row picks a play state, time signature and offset, hands the
 * stub to Set with a rate of 48000 samples a second, then reads the getters back. A last part
 * gives Set no block transport.
 */
#include "Zolva/Audio/Plugin/Processing/CPieceTransportInfo.h"

#include <gtest/gtest.h>

using Zolva::Audio::Plugin::CPieceTransportInfo;

namespace {

// A block's transport with fixed answers.
struct SBlockTransport : Zolva::Audio::DSP::ITransportInfo
{
    double GetTempo() const override { return tempo; }
    int GetTimeSignatureNumerator() const override { return numerator; }
    int GetTimeSignatureDenominator() const override { return denominator; }
    bool IsPlaying() const override { return playing; }
    bool IsLooping() const override { return true; }
    bool IsRecording() const override { return false; }
    // The three positions agree: 48000 samples at 48000 a second are 1 second, and at 120 quarter
    // notes a minute that is 2 quarter notes.
    std::int64_t GetPositionInSamples() const override { return 48000; }
    double GetPositionInSeconds() const override { return 1.0; }
    double GetPositionInQuarterNotes() const override { return 2.0; }
    double GetBarStartInQuarterNotes() const override { return 0.0; }
    double GetLoopStartInQuarterNotes() const override { return 8.0; }
    double GetLoopEndInQuarterNotes() const override { return 16.0; }
    int GetSMPTEFrameRate() const override { return 25; }
    double GetSMPTEOffset() const override { return 0.5; }

    double tempo = 120.0;
    int numerator = 4;
    int denominator = 4;
    bool playing = true;
};

} // namespace

// A piece of a playing block is later by its offset: in samples, seconds and quarter notes, with the bar start
// following into later bars; a stopped transport stays where it is; the rest is the block's.
TEST(CPieceTransportInfo, MovesThePositionsByTheOffsetWhilePlaying)
{
    // An offset of 96000 samples is 2 seconds or 4 quarter notes, so 2 becomes 6. A 4/4 bar lasts
    // 4 quarter notes, which puts the latest bar start at 4; a 6/8 bar lasts 6 * 4 / 8 = 3, which
    // puts it at 6. A numerator of 0 gives no bar length, and the bar start stays at 0.
    const struct
    {
        bool playing;
        int numerator;
        int denominator;
        int offset;
        std::int64_t samples;
        double seconds;
        double quarterNotes;
        double barStart;
    } cases[] = {
        {true, 4, 4, 0, 48000, 1.0, 2.0, 0.0},
        {true, 4, 4, 24000, 72000, 1.5, 3.0, 0.0},
        {true, 4, 4, 96000, 144000, 3.0, 6.0, 4.0},
        {true, 6, 8, 96000, 144000, 3.0, 6.0, 6.0},
        {true, 0, 4, 96000, 144000, 3.0, 6.0, 0.0},
        {false, 4, 4, 96000, 48000, 1.0, 2.0, 0.0},
    };
    for (const auto& c : cases)
    {
        SBlockTransport block;
        block.playing = c.playing;
        block.numerator = c.numerator;
        block.denominator = c.denominator;
        CPieceTransportInfo piece;
        piece.Set(&block, c.offset, 48000.0);
        SCOPED_TRACE(c.offset);
        EXPECT_EQ(c.samples, piece.GetPositionInSamples());
        EXPECT_DOUBLE_EQ(c.seconds, piece.GetPositionInSeconds());
        EXPECT_DOUBLE_EQ(c.quarterNotes, piece.GetPositionInQuarterNotes());
        EXPECT_DOUBLE_EQ(c.barStart, piece.GetBarStartInQuarterNotes());
        EXPECT_EQ(c.playing, piece.IsPlaying());
        EXPECT_EQ(120.0, piece.GetTempo());
        EXPECT_TRUE(piece.IsLooping());
        EXPECT_EQ(8.0, piece.GetLoopStartInQuarterNotes());
        EXPECT_EQ(16.0, piece.GetLoopEndInQuarterNotes());
        EXPECT_EQ(25, piece.GetSMPTEFrameRate());
        EXPECT_EQ(0.5, piece.GetSMPTEOffset());
    }
    // With no block transport the offset of 100 is not counted either: the position stays 0.
    CPieceTransportInfo none;
    none.Set(nullptr, 100, 48000.0);
    EXPECT_EQ(0, none.GetPositionInSamples());
    EXPECT_FALSE(none.IsPlaying());
    EXPECT_EQ(0.0, none.GetBarStartInQuarterNotes());
}
