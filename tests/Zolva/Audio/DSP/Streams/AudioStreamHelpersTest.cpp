/*
 * Pins down the helpers that copy, mix, clear, scale, fade and compare audio streams, mainly where
 * strides, silent flags and list lengths meet. A stream is a view of samples with a stride, where
 * stride 0 lets one stored value stand for every sample, and with a flag that marks it silent.
 * Most tests put a stream over memory they can read directly, so they see which floats were
 * written and which were left alone. The last test runs the helpers under an allocation counter.
 */
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CAudioStream.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Streams/CEmptyStreams.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <vector>

using namespace Zolva::Audio::DSP;

namespace {

// A stream over a vector that it keeps alive, not owned by the stream.
struct BufferStream
{
    // The sample count is the number of floats divided by the stride, so 8 floats at stride 2 give
    // 4 samples. Stride 0 is caught first to avoid dividing by zero, and gives one sample.
    explicit BufferStream(std::vector<float> samples, int stride = 1)
        : m_Samples(std::move(samples)),
          m_Stream(m_Samples.data(), stride == 0 ? 1 : static_cast<int>(m_Samples.size()) / stride, 0, stride)
    {
    }

    // Has to be declared before m_Stream, which takes its data pointer during construction.
    // Resizing the vector later could leave the stream with a stale pointer.
    std::vector<float> m_Samples;
    CAudioStream m_Stream;
};

// A list of streams over owned buffers, filled with a ramp per channel.
std::vector<float> Samples(const IAudioStream& stream, int count)
{
    // Steps by the stride: at stride 2 sample 3 is float 6, and at stride 0 each read returns the
    // same float. The count is not checked against the stream.
    std::vector<float> result;
    for (int k = 0; k < count; ++k)
        result.push_back(stream.GetData()[k * stream.GetStride()]);
    return result;
}

// Sample k becomes first + step * k, so a step of 0 makes a constant stream.
void Fill(IAudioStream& stream, float first, float step)
{
    float* data = stream.GetWritableData();
    for (int k = 0; k < stream.GetSampleCount(); ++k)
        data[k * stream.GetStride()] = first + step * k;
}

} // namespace

TEST(AudioStreamHelpersTest, CopyOfASilentSourceOnlyFlagsAnExactDestination)
{
    BufferStream source(std::vector<float>(512, 0.0f));
    source.m_Stream.m_Silent = true;
    BufferStream destination(std::vector<float>(512, 3.0f));
    CopyAudioStream(source.m_Stream, destination.m_Stream, 512);
    EXPECT_TRUE(destination.m_Stream.IsSilent());
    EXPECT_EQ(std::vector<float>(512, 0.0f), destination.m_Samples); // flagging zeroes it

    BufferStream larger(std::vector<float>(1024, 3.0f));
    // The copy covers 512 of 1024 samples. A flag would declare the untouched half silent too, so
    // zeros are written instead: 511 is the last one written and 512 the first one kept.
    CopyAudioStream(source.m_Stream, larger.m_Stream, 512);
    EXPECT_FALSE(larger.m_Stream.IsSilent());
    EXPECT_EQ(0.0f, larger.m_Samples[511]);
    EXPECT_EQ(3.0f, larger.m_Samples[512]);
}

TEST(AudioStreamHelpersTest, CopyHonoursStridesAndWritesOneValueIntoStrideZero)
{
    BufferStream source({1, 2, 3, 4});
    float constant = 9.0f;
    // Four samples that all live in one float. The copy stores the first source sample there, and
    // the later ones must not overwrite it.
    CAudioStream single(&constant, 4, 0, 0);
    CopyAudioStream(source.m_Stream, single, 4);
    EXPECT_EQ(1.0f, constant);

    // Samples sit at the even floats. The odd ones belong to no sample of this stream and keep
    // their 0.
    BufferStream interleaved(std::vector<float>(8, 0.0f), 2);
    CopyAudioStream(source.m_Stream, interleaved.m_Stream, 4);
    EXPECT_EQ((std::vector<float>{1, 0, 2, 0, 3, 0, 4, 0}), interleaved.m_Samples);

    CAudioStream noData;
    BufferStream target(std::vector<float>(4, 5.0f));
    // The count of 3 leaves the fourth sample at 5.
    CopyAudioStream(noData, target.m_Stream, 3); // a stream without data reads as 0
    EXPECT_EQ((std::vector<float>{0, 0, 0, 5}), target.m_Samples);

    CopyAudioStream(source.m_Stream, source.m_Stream, 4); // same object: nothing
    CopyAudioStream(source.m_Stream, noData, 4);         // no destination data: nothing
    EXPECT_EQ((std::vector<float>{1, 2, 3, 4}), source.m_Samples);
}

TEST(AudioStreamHelpersTest, ListCopiesRepeatTheLastSourceOrClear)
{
    BufferStream source({1, 2});
    CAudioStreams sources(1, &source.m_Stream, false);
    CAudioStreams destinations(2, 2);
    Fill(destinations.GetItem(0), 7, 0);
    Fill(destinations.GetItem(1), 7, 0);
    // The second destination has no source of its own and receives the last source again.
    CopyAudioStreams(sources, destinations, 2);
    EXPECT_EQ((std::vector<float>{1, 2}), Samples(destinations.GetItem(0), 2));
    EXPECT_EQ((std::vector<float>{1, 2}), Samples(destinations.GetItem(1), 2));

    // Refilled so that the result of the previous copy cannot pass for a cleared stream.
    Fill(destinations.GetItem(1), 7, 0);
    CopyAudioStreamsOrClear(sources, destinations, 2);
    EXPECT_EQ((std::vector<float>{1, 2}), Samples(destinations.GetItem(0), 2));
    EXPECT_EQ((std::vector<float>{0, 0}), Samples(destinations.GetItem(1), 2));
    EXPECT_TRUE(destinations.GetItem(1).IsSilent());

    // Empty lists are never indexed.
    CAudioStreams none(0);
    // The 7 shows that copying or mixing from an empty list leaves the destination as it is,
    // unlike the clearing form below.
    Fill(destinations.GetItem(0), 7, 0);
    CopyAudioStreams(none, destinations, 2);
    MixAudioStreams(none, destinations, 2);
    EXPECT_EQ((std::vector<float>{7, 7}), Samples(destinations.GetItem(0), 2));
    CopyAudioStreams(sources, none, 2);
    CopyAudioStreamsOrClear(none, destinations, 2);
    EXPECT_TRUE(destinations.GetItem(0).IsSilent());
}

TEST(AudioStreamHelpersTest, SilenceThresholdDiffersBetweenStrideZeroAndOne)
{
    float value = 1e-10f;
    // The stream points at the variable, so each later assignment to it changes what this stream
    // holds.
    CAudioStream constant(&value, 512, 0, 0);
    EXPECT_FALSE(IsAudioStreamSilent(constant, 1e-10f)); // strictly below for stride 0

    BufferStream peak(std::vector<float>(512, 0.0f));
    // Negative, so that the magnitude has to be compared: a plain comparison would call any
    // negative peak silent.
    peak.m_Samples[100] = -1e-10f;
    EXPECT_TRUE(IsAudioStreamSilent(peak.m_Stream, 1e-10f)); // equal counts as silent for stride 1
    peak.m_Samples[200] = 2e-10f;
    EXPECT_FALSE(IsAudioStreamSilent(peak.m_Stream, 1e-10f));
    peak.m_Stream.m_Silent = true; // the flag wins
    EXPECT_TRUE(IsAudioStreamSilent(peak.m_Stream, 1e-10f));

    // A sample that is not a number is not silence, whatever the stride.
    value = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(IsAudioStreamSilent(constant, 1e-10f));
    // The flag has to go first, or it would answer before the samples are looked at. The other
    // peak only equals the threshold, so the result rests on the new sample alone.
    peak.m_Stream.m_Silent = false;
    peak.m_Samples[200] = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(IsAudioStreamSilent(peak.m_Stream, 1e-10f));
    value = 1.0f;
    // No samples means nothing can be loud, even though the stored value is 1.
    CAudioStream empty(&value, 0, 0, 0);
    EXPECT_TRUE(IsAudioStreamSilent(empty, 1e-10f));

    CEmptyStreams silent(3, 64);
    EXPECT_TRUE(AreAudioStreamsSilent(silent, kSilenceThreshold));
    CAudioStreams none(0);
    EXPECT_TRUE(AreAudioStreamsSilent(none, kSilenceThreshold));
    // The constant now reads 1.0 through its pointer, far above the threshold.
    CAudioStreams loud(1, &constant, false);
    EXPECT_FALSE(AreAudioStreamsSilent(loud, kSilenceThreshold));
}

TEST(AudioStreamHelpersTest, ClearFlagsOnlyWhenTheWholeStreamIsCleared)
{
    BufferStream stream(std::vector<float>(4, 2.0f));
    ClearAudioStream(stream.m_Stream, 2);
    EXPECT_EQ((std::vector<float>{0, 0, 2, 2}), stream.m_Samples);
    EXPECT_FALSE(stream.m_Stream.IsSilent());
    // The count now equals the stream length, so the flag is true for the whole stream.
    ClearAudioStream(stream.m_Stream, 4);
    EXPECT_TRUE(stream.m_Stream.IsSilent());
    EXPECT_EQ(std::vector<float>(4, 0.0f), stream.m_Samples);

    // A stream flagged silent whose samples were written behind its back: the whole form zeroes them anyway.
    stream.m_Samples[3] = 5.0f;
    ClearAudioStream(stream.m_Stream);
    EXPECT_EQ(0.0f, stream.m_Samples[3]);
    EXPECT_TRUE(stream.m_Stream.IsSilent());
}

TEST(AudioStreamHelpersTest, OverlapComparesSampleSpans)
{
    std::vector<float> buffer(16);
    // Left uses floats 0, 2 to 14 and right 1, 3 to 15. They share no float, but the spans 0 to 14
    // and 1 to 15 cross, which already counts as overlap.
    CAudioStream left(buffer.data(), 8, 0, 2);
    CAudioStream right(buffer.data(), 8, 1, 2);
    EXPECT_TRUE(AudioStreamsOverlap(left, right));
    EXPECT_TRUE(AudioStreamsOverlap(left, left));

    CAudioStream firstHalf(buffer.data(), 8);
    // The spans are floats 0 to 7 and 8 to 15: neighbours without a common float.
    CAudioStream secondHalf(buffer.data(), 8, 8);
    EXPECT_FALSE(AudioStreamsOverlap(firstHalf, secondHalf));
    CAudioStream touching(buffer.data(), 8, 7); // shares sample 7
    EXPECT_TRUE(AudioStreamsOverlap(firstHalf, touching));
    // Without samples there is no span, so the stream does not even overlap itself.
    CAudioStream empty(buffer.data(), 0);
    EXPECT_FALSE(AudioStreamsOverlap(empty, empty));
}

TEST(AudioStreamHelpersTest, GainFlushesDenormalsWhenAttenuating)
{
    // FLT_MIN is the smallest normal float, so half of it would be denormal and has to come out as
    // 0. The other two values halve exactly.
    BufferStream stream({FLT_MIN, 1.0f, -2.0f});
    ApplyGain(stream.m_Stream, 0.5f, 3);
    EXPECT_EQ((std::vector<float>{0.0f, 0.5f, -1.0f}), stream.m_Samples);
    // The count of 2 leaves the third sample at -1, and the flushed 0 stays 0.
    ApplyGain(stream.m_Stream, 2.0f, 2);
    EXPECT_EQ((std::vector<float>{0.0f, 1.0f, -1.0f}), stream.m_Samples);

    float value = 4.0f;
    CAudioStream constant(&value, 100, 0, 0);
    CAudioStreams streams(1, &constant, false);
    // All 100 samples share one float, so the gain may be applied only once: 4 * 0.25 = 1. Once
    // per sample would shrink it to almost nothing.
    ApplyGainToStreams(streams, 0.25f, 100);
    EXPECT_EQ(1.0f, value); // once

    BufferStream silent(std::vector<float>(3, 0.0f));
    silent.m_Stream.m_Silent = true;
    ApplyGain(silent.m_Stream, 0.5f, 3);
    EXPECT_TRUE(silent.m_Stream.IsSilent()); // skipped: the flag survives
}

TEST(AudioStreamHelpersTest, MixAddsIntoTheDestination)
{
    BufferStream source({1, 2, 3});
    BufferStream destination({10, 20, 30});
    MixAudioStream(source.m_Stream, destination.m_Stream, 3);
    EXPECT_EQ((std::vector<float>{11, 22, 33}), destination.m_Samples);

    float constant = 5.0f;
    CAudioStream single(&constant, 3, 0, 0);
    // Gives 5 + 1 = 6. Adding each source sample to the shared float would give 11.
    MixAudioStream(source.m_Stream, single, 3);
    EXPECT_EQ(6.0f, constant); // the first source sample, once

    MixAudioStream(single, destination.m_Stream, 3); // a stride-0 source adds its value to every sample
    EXPECT_EQ((std::vector<float>{17, 28, 39}), destination.m_Samples);

    // The samples still hold 1, 2, 3, so an unchanged destination proves that the flag alone makes
    // the mix skip them.
    source.m_Stream.m_Silent = true;
    MixAudioStream(source.m_Stream, destination.m_Stream, 3);
    EXPECT_EQ((std::vector<float>{17, 28, 39}), destination.m_Samples);

    BufferStream second({1, 1, 1});
    CAudioStreams sources(1, &second.m_Stream, false);
    CAudioStreams destinations(2, 3);
    // Starts the sums from 0, so the second destination shows just the one source, which is reused
    // for it.
    ClearAudioStreams(destinations);
    MixAudioStreams(sources, destinations, 3);
    EXPECT_EQ((std::vector<float>{1, 1, 1}), Samples(destinations.GetItem(1), 3));
}

TEST(AudioStreamHelpersTest, CrossfadeRunsEachChannelFromTheEntryGain)
{
    CAudioStreams from(2, 8);
    CAudioStreams to(2, 8);
    CAudioStreams outputs(2, 8);
    for (int i = 0; i < 2; ++i)
    {
        Fill(from.GetItem(i), 0.0f, 0.0f);
        Fill(to.GetItem(i), 1.0f, 0.0f);
    }
    // Passed by reference: the call reads the entry gain here and writes back the gain at which
    // the next block goes on.
    float gain = 0.0f;
    // From is 0 and to is 1, so each output sample equals its gain: 0.25 * k up to 1 at sample 4,
    // then held. False means the fade is over. The second channel must start from 0 again, not
    // from the 1 the first one ended with.
    EXPECT_FALSE(CrossfadeAudioStreams(from, to, outputs, 8, gain, 0.25f, 2));
    EXPECT_EQ(1.0f, gain);
    const std::vector<float> expected{0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 1.0f, 1.0f, 1.0f};
    EXPECT_EQ(expected, Samples(outputs.GetItem(0), 8));
    EXPECT_EQ(expected, Samples(outputs.GetItem(1), 8));

    // Half way: the fade goes on; `channels` limits the handled outputs.
    Fill(outputs.GetItem(1), 7.0f, 0.0f);
    gain = 1.0f;
    // Sample 0 uses gain 1 and sample 1 uses 0.75, which leaves 0.5 for the next block. That is
    // short of the end at 0, so the fade still runs.
    EXPECT_TRUE(CrossfadeAudioStreams(from, to, outputs, 2, gain, -0.25f, 1));
    EXPECT_EQ(0.5f, gain);
    EXPECT_EQ((std::vector<float>{1.0f, 0.75f}), Samples(outputs.GetItem(0), 2));
    EXPECT_EQ(7.0f, outputs.GetItem(1).GetData()[0]);

    // An empty list reads as silence.
    CAudioStreams none(0);
    gain = 0.5f;
    // With -1 for the channels, output 1 is handled as well. The step of 0 holds the gain, so each
    // sample is 0 * 0.5 + 1 * 0.5 = 0.5, and the fade is not over.
    EXPECT_TRUE(CrossfadeAudioStreams(none, to, outputs, 2, gain, 0.0f, -1));
    EXPECT_EQ((std::vector<float>{0.5f, 0.5f}), Samples(outputs.GetItem(1), 2));
}

TEST(AudioStreamHelpersTest, RampScalesEveryOutputAndTreatsStrideZeroAsAConstant)
{
    float constant = 2.0f;
    CAudioStream input(&constant, 4, 0, 0);
    CAudioStreams inputs(1, &input, false);
    CAudioStreams outputs(2, 4);
    float gain = 1.0f;
    // The gains are 1, 0.5, 0, 0, held at 0 instead of going negative, and the constant 2 makes
    // them 2, 1, 0, 0. Both outputs are fed from the single input.
    EXPECT_FALSE(RampAudioStreams(inputs, outputs, 4, gain, -0.5f));
    EXPECT_EQ(0.0f, gain);
    EXPECT_EQ((std::vector<float>{2.0f, 1.0f, 0.0f, 0.0f}), Samples(outputs.GetItem(1), 4));

    CAudioStreams none(0);
    gain = 0.25f;
    // Without inputs the outputs are overwritten with zeros, not left at the earlier ramp. The
    // call still returns true, as a gain of 0.25 is not at an end.
    EXPECT_TRUE(RampAudioStreams(none, outputs, 4, gain, 0.0f));
    EXPECT_EQ(std::vector<float>(4, 0.0f), Samples(outputs.GetItem(0), 4));
}

TEST(AudioStreamHelpersTest, NoHelperAllocates)
{
    // The lists are made before the counter starts, so their own buffers do not count.
    CAudioStreams a(2, 64);
    CAudioStreams b(2, 64);
    ClearAudioStreams(a);
    ClearAudioStreams(b);
    Fill(b.GetItem(0), 0.5f, 0.0f);
    float gain = 0.0f;
    int allocations = 0;
    {
        ZolvaTest::CAllocationCounter counter;
        // Created inside the counted scope on purpose: making an empty list must not allocate
        // either.
        CEmptyStreams silent(2, 64);
        CopyAudioStreams(a, b, 64);
        CopyAudioStreamsOrClear(silent, b, 64);
        MixAudioStreams(a, b, 64);
        ApplyGainToStreams(b, 0.5f, 64);
        // Leaves the gain near 0.64 after 64 steps of 0.01, and the ramp below goes on from there
        // and reaches 1 within its block.
        CrossfadeAudioStreams(a, silent, b, 64, gain, 0.01f, -1);
        RampAudioStreams(a, b, 64, gain, 0.01f);
        // The results of this call and the next are dropped, since only their allocations matter
        // here.
        AreAudioStreamsSilent(b, kSilenceThreshold);
        AudioStreamsOverlap(a.GetItem(0), b.GetItem(1));
        ClearAudioStreams(b);
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
}
