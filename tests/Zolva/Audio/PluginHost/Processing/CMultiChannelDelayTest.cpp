/*
 * Checks the multi-channel delay line, which keeps a power-of-two ring per channel. Process stores
 * a block and writes the delayed samples, Feed stores without writing, and a block without inputs
 * plays out the remaining history as a tail. Results are compared with simple models: a plain
 * delayed copy, a ring filled sample by sample, and the strided loop against contiguous runs. The
 * other tests cover how Configure, the delay setters and EnsureCapacity size the rings, and that
 * block processing allocates nothing.
 */
#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"

#include "HostingTestStreams.h"
#include "Support/AllocationCounter.h"

#include "Zolva/Audio/DSP/Streams/CAudioStream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <vector>

namespace {

using Zolva::Audio::DSP::CAudioStream;
using Zolva::Audio::DSP::CAudioStreams;
using Zolva::Audio::DSP::CMultiChannelDelay;
using Zolva::Audio::DSP::CProcessBlock;
using Zolva::Audio::DSP::IAudioStream;
using ZolvaTest::SHostingStreams;

// Streams that record their use, as a list.
class CUsageRecordingStreams : public virtual Zolva::Containers::IVector<IAudioStream>
{
public:
    CUsageRecordingStreams(int count, int samples)
    {
        for (int i = 0; i < count; ++i)
            m_Streams.emplace_back(new ZolvaTest::CUsageRecordingStream(samples));
    }
    int GetCount() const override { return int(m_Streams.size()); }
    const IAudioStream& GetItem(int index) const override { return *m_Streams[std::size_t(index)]; }
    IAudioStream& GetItem(int index) override { return *m_Streams[std::size_t(index)]; }
    ZolvaTest::CUsageRecordingStream& Stream(int index) { return *m_Streams[std::size_t(index)]; }

private:
    std::vector<std::unique_ptr<ZolvaTest::CUsageRecordingStream>> m_Streams;
};

// The plain delay line: the samples of one channel delayed by `delay`, zeros before the first.
std::vector<float> DelayedReference(const std::vector<float>& input, int delay)
{
    // Output starts as zeros, so the first `delay` samples need no further handling; a delay as
    // long as the input leaves it all zero.
    std::vector<float> output(input.size(), 0.0f);
    for (std::size_t k = 0; k < input.size(); ++k)
        if (int(k) >= delay)
            output[k] = input[k - std::size_t(delay)];
    return output;
}

// One channel in and one out over the caller's samples (every stride-th sample from the given one), as one block.
struct SOneChannelBlock
{
    // The block points at this object's own stream lists, so a copy of the struct would still
    // refer to the original's members.
    SOneChannelBlock(float* in, float* out, int count, int stride)
        : input(in, count, 0, stride), output(out, count, 0, stride), inputs(1, &input, false),
          outputs(1, &output, false)
    {
        block.inputs = &inputs;
        block.outputs = &outputs;
        block.samplesCount = count;
    }

    // Members are constructed in declaration order, so the two streams must stay ahead of the
    // lists that receive their addresses.
    CAudioStream input;
    CAudioStream output;
    CAudioStreams inputs;
    CAudioStreams outputs;
    CProcessBlock block;
};

// Rings of 8 samples delaying every channel by 5 samples, for the tests that compare feeding with processing.
void ConfigureRingOfEightWithDelayFive(std::initializer_list<CMultiChannelDelay*> delays)
{
    for (CMultiChannelDelay* delay : delays)
    {
        // The -1 keeps the channel count. A delay of 5 lies within the configured 8, so SetDelay
        // leaves the ring size as it is.
        delay->Configure(8, -1);
        delay->SetDelay(5);
    }
}

TEST(CMultiChannelDelay, ConstructionGivesOneSampleRingsWithoutDelay)
{
    const CMultiChannelDelay delay(3);
    EXPECT_EQ(3, delay.GetChannelsCount());
    EXPECT_EQ(0, delay.GetMaxDelay());
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(0, delay.GetChannelDelay(c));
        ASSERT_NE(nullptr, delay.GetBuffer(c));
        EXPECT_EQ(1, delay.GetBuffer(c)->GetSize());
    }
    // Channels that do not exist answer -1 as their delay and null as their buffer, and a negative
    // channel count is taken as 0.
    EXPECT_EQ(-1, delay.GetChannelDelay(3));
    EXPECT_EQ(nullptr, delay.GetBuffer(-1));
    EXPECT_EQ(0, CMultiChannelDelay(-2).GetChannelsCount());
}

TEST(CMultiChannelDelay, DelaysEachChannelByItsOwnDelay)
{
    CMultiChannelDelay delay(2);
    delay.Configure(3, -1);
    delay.SetDelay(3);
    // This has to follow SetDelay, which sets all channels and would overwrite it. For the input 1
    // to 5, channel 0 then starts with three zeros and channel 1 with one.
    delay.SetChannelDelay(1, 1);
    SHostingStreams streams(2, 2, 5);
    for (int k = 0; k < 5; ++k)
    {
        streams.In(0, k) = float(k + 1);
        streams.In(1, k) = float(k + 1);
    }
    // A block with inputs answers false; true is kept for a tail that still had history to play.
    EXPECT_FALSE(delay.Process(streams.m_Block));
    EXPECT_EQ((std::vector<float>{0, 0, 0, 1, 2}), streams.Output(0));
    EXPECT_EQ((std::vector<float>{0, 1, 2, 3, 4}), streams.Output(1));
}

TEST(CMultiChannelDelay, TheDelayRunsAcrossBlocksOfAnySize)
{
    const int total = 300;
    for (int samples : {0, 1, 2, 3, 17, 64, 100, 128, 300})
    {
        CMultiChannelDelay delay(1);
        // The rings are configured for 64 samples, so the delays of 100, 128 and 300 also test a
        // ring that SetDelay has to grow.
        delay.Configure(64, 1);
        delay.SetDelay(samples);
        ASSERT_EQ(samples, delay.GetChannelDelay(0));
        std::vector<float> input(total);
        for (int k = 0; k < total; ++k)
            input[std::size_t(k)] = float(k + 1);
        std::vector<float> output;
        int start = 0;
        // The block lengths run 1, 14, 27, 40, 53, 66, 79 and then 22, cut to the 20 samples left
        // of 300. Block edges therefore fall at changing places in the ring.
        for (int block = 1; start < total; block = block % 70 + 13)
        {
            const int n = std::min(block, total - start);
            SHostingStreams streams(1, 1, n);
            for (int k = 0; k < n; ++k)
                streams.In(0, k) = input[std::size_t(start + k)];
            delay.Process(streams.m_Block);
            const std::vector<float> out = streams.Output(0);
            output.insert(output.end(), out.begin(), out.end());
            start += n;
        }
        EXPECT_EQ(DelayedReference(input, samples), output) << "delay " << samples;
    }
}

TEST(CMultiChannelDelay, ChannelsBeyondTheInputsAreFlaggedSilentWithoutBeingWritten)
{
    CMultiChannelDelay delay(3);
    delay.Configure(4, -1);
    delay.SetDelay(2);
    SHostingStreams inputs(2, 0, 8);
    inputs.NumberInputs();
    CUsageRecordingStreams outputs(3, 8);
    // The copied block keeps the two numbered inputs and gets three recording outputs, so the
    // third delay channel has an output but no input.
    CProcessBlock block = inputs.m_Block;
    block.outputs = &outputs;
    delay.Process(block);
    EXPECT_EQ(1, outputs.Stream(0).m_Writes);
    EXPECT_EQ(1, outputs.Stream(1).m_Writes);
    EXPECT_EQ(0, outputs.Stream(2).m_Writes);
    EXPECT_EQ(1, outputs.Stream(2).m_SilentFlags);
    EXPECT_EQ(0, outputs.Stream(0).m_SilentFlags);
    // Inputs on channel 1 are numbered from 200, so with a delay of 2 output sample 4 is input
    // sample 2, or 202.
    EXPECT_EQ(202.0f, outputs.Stream(1).m_Samples[4]);
    EXPECT_EQ(203.0f, outputs.Stream(1).m_Samples[5]);
    // Outputs beyond the channels are not touched.
    CMultiChannelDelay narrow(1);
    // Here the delay has one channel and the outputs three: streams 1 and 2 must be neither
    // written nor flagged silent, unlike the channel without an input above.
    CUsageRecordingStreams more(3, 8);
    block.outputs = &more;
    narrow.Process(block);
    EXPECT_EQ(0, more.Stream(1).m_SilentFlags + more.Stream(1).m_Writes);
    EXPECT_EQ(0, more.Stream(2).m_SilentFlags + more.Stream(2).m_Writes);
}

TEST(CMultiChannelDelay, TheTailPlaysTheHistoryOutThenStops)
{
    CMultiChannelDelay delay(1);
    delay.Configure(100, 1);
    delay.SetDelay(100);
    SHostingStreams streams(1, 1, 64);
    for (int k = 0; k < 64; ++k)
        streams.In(0, k) = 1.0f;
    delay.Process(streams.m_Block);

    SHostingStreams tail(0, 1, 64);
    // A null input list, not merely an empty one, is what marks the block as a tail here.
    tail.m_Block.inputs = nullptr;
    EXPECT_TRUE(delay.ProcessTail(tail.m_Block));
    // 100 samples of delay after 64 ones: 36 zeros of the start, then the ones.
    EXPECT_EQ(0.0f, tail.Out(0, 35));
    EXPECT_EQ(1.0f, tail.Out(0, 36));
    EXPECT_EQ(1.0f, tail.Out(0, 63));
    // The outputs still hold the ones of the previous tail block, so they are overwritten first to
    // show that the next call really writes them.
    tail.FillOutputs(SHostingStreams::kUnwritten);
    EXPECT_TRUE(delay.Process(tail.m_Block)) << "a block without inputs is the tail";
    // This block covers samples 128 to 191 of the run and reads inputs 28 to 91. Of these, 28 to
    // 63 are the last 36 ones, which land on outputs 0 to 35.
    EXPECT_EQ(1.0f, tail.Out(0, 35));
    EXPECT_EQ(0.0f, tail.Out(0, 36)) << "zeros follow the history";
    // Two tail blocks have played 128 samples, more than the delay of 100, so nothing is left. The
    // second call shows that the answer stays false.
    EXPECT_FALSE(delay.ProcessTail(tail.m_Block));
    EXPECT_FALSE(delay.ProcessTail(tail.m_Block));

    // Any block with inputs restarts the count.
    delay.Feed(streams.m_Block);
    EXPECT_TRUE(delay.ProcessTail(tail.m_Block));
}

TEST(CMultiChannelDelay, TheTailOfAChannelWithoutDelayIsSilenceAndBlocksWithoutOutputsAnswerFalse)
{
    CMultiChannelDelay delay(2);
    // Only channel 1 has a delay, and that alone makes the first tail block answer true, even
    // though nothing was ever fed. Its 3 samples are over within the 16 of that block, so the
    // second answers false.
    delay.SetChannelDelay(1, 3);
    SHostingStreams tail(0, 2, 16);
    tail.m_Block.inputs = nullptr;
    EXPECT_TRUE(delay.ProcessTail(tail.m_Block));
    EXPECT_TRUE(tail.m_Outputs.GetStream(0).IsSilent());
    EXPECT_EQ(0.0f, tail.Out(0, 7));
    EXPECT_FALSE(delay.ProcessTail(tail.m_Block));

    // This block carries neither inputs nor outputs, so there is nowhere to play a tail and both
    // calls answer false.
    CProcessBlock none;
    none.samplesCount = 16;
    EXPECT_FALSE(delay.ProcessTail(none));
    EXPECT_FALSE(delay.Process(none));
}

TEST(CMultiChannelDelay, ABlockWithInputsButNoOutputsDoesNothing)
{
    CMultiChannelDelay delay(1);
    delay.SetDelay(2);
    SHostingStreams streams(1, 1, 4);
    streams.NumberInputs();
    CProcessBlock noOutputs = streams.m_Block;
    noOutputs.outputs = nullptr;
    EXPECT_FALSE(delay.Process(noOutputs));
    // Feed ignores a block without outputs just as Process does. Had either call stored the four
    // samples, the output below would begin with 102 and 103 instead of two zeros.
    delay.Feed(noOutputs);
    delay.Process(streams.m_Block);
    EXPECT_EQ((std::vector<float>{0, 0, 100, 101}), streams.Output(0));
}

TEST(CMultiChannelDelay, FeedKeepsTheHistorySoThatBypassContinuesInTime)
{
    CMultiChannelDelay fed(2);
    CMultiChannelDelay processed(2);
    ConfigureRingOfEightWithDelayFive({&fed, &processed});
    SHostingStreams first(2, 2, 6);
    first.NumberInputs();
    // One delay is only fed and the other processes the same block, after which both must hold the
    // same history. This is what lets a bypass start in the middle of a run without a jump in
    // time.
    fed.Feed(first.m_Block);
    EXPECT_EQ(SHostingStreams::kUnwritten, first.Out(0, 0)) << "feeding writes no output";
    processed.Process(first.m_Block);

    SHostingStreams second(2, 2, 6);
    second.NumberInputs();
    SHostingStreams again(2, 2, 6);
    again.NumberInputs();
    fed.Process(second.m_Block);
    processed.Process(again.m_Block);
    for (int c = 0; c < 2; ++c)
        EXPECT_EQ(again.Output(c), second.Output(c)) << c;
    // Six samples, 100 to 105, came before this block, so a delay of 5 makes its first output
    // sample 1 of them, which is 101.
    EXPECT_EQ(101.0f, second.Out(0, 0));
}

TEST(CMultiChannelDelay, FeedingMoreThanTheRingHoldsKeepsTheSameHistory)
{
    // Blocks shorter than, as long as and longer than the ring of 8 samples: fed or processed, the next block
    // continues the same way.
    for (int length : {6, 8, 20, 37})
    {
        SCOPED_TRACE(length);
        CMultiChannelDelay fed(1);
        CMultiChannelDelay processed(1);
        ConfigureRingOfEightWithDelayFive({&fed, &processed});
        // Three samples beforehand move the write position off the start of the ring, so the
        // longer block has to wrap at an uneven place.
        SHostingStreams first(1, 1, 3);
        first.NumberInputs();
        fed.Process(first.m_Block);
        processed.Process(first.m_Block);
        SHostingStreams longer(1, 1, length);
        longer.NumberInputs();
        fed.Feed(longer.m_Block);
        processed.Process(longer.m_Block);
        SHostingStreams next(1, 1, 6);
        SHostingStreams again(1, 1, 6);
        fed.Process(next.m_Block);
        processed.Process(again.m_Block);
        EXPECT_EQ(again.Output(0), next.Output(0));
        // The first output lies 5 samples back from the end of the longer block: with 37 samples
        // that is its sample 32, or 132.
        EXPECT_EQ(100.0f + length - 5, next.Out(0, 0));
    }
}

// A block longer than the ring leaves the ring as storing it sample by sample would: its last ring-size samples
// in place and the position moved on by the whole block, for contiguous and strided streams alike.
TEST(CMultiChannelDelay, FeedingBlocksLongerThanTheRingKeepsTheirLastSamplesInPlace)
{
    // A maximum of 0 gives a ring of a single sample and a mask of 0, the smallest case of
    // wrapping. The prefix of 3 shifts the start, so the tested block does not begin at the ring's
    // first slot.
    const int ringDelays[] = {0, 8};
    const int prefixes[] = {0, 3};
    const int blocks[] = {1, 7, 8, 9, 100};
    const int strides[] = {1, 2};
    for (int ringDelay : ringDelays)
        for (int prefix : prefixes)
            for (int samples : blocks)
                for (int stride : strides)
                {
                    CMultiChannelDelay delay(1);
                    delay.Configure(ringDelay, 1);
                    const CMultiChannelDelay::Buffer& ring = *delay.GetBuffer(0);
                    const int mask = ring.GetMask();
                    // The sample-by-sample model of the ring.
                    std::vector<float> model(std::size_t(mask) + 1, 0.0f);
                    // The position names the slot written last, so the model advances it before
                    // storing. Masking replaces the modulo because the ring size is a power of
                    // two.
                    int position = ring.GetPosition();
                    auto feed = [&](int count, float first) {
                        // The gaps between strided samples hold -1, a value never fed, so reading
                        // with the wrong stride shows up in the ring.
                        std::vector<float> interleaved(std::size_t(count * stride), -1.0f);
                        for (int k = 0; k < count; ++k)
                        {
                            interleaved[std::size_t(k * stride)] = first + float(k);
                            position = (position + 1) & mask;
                            model[std::size_t(position)] = first + float(k);
                        }
                        // The same buffer serves as input and output: Feed writes no output, but
                        // it would ignore a block that has none.
                        SOneChannelBlock one(interleaved.data(), interleaved.data(), count, stride);
                        CProcessBlock& block = one.block;
                        delay.Feed(block);
                    };
                    feed(prefix, 1000.0f);
                    feed(samples, 1.0f);
                    // The position is checked apart from the contents, since a block longer than
                    // the ring could leave the right samples in the wrong slots.
                    ASSERT_EQ(position, ring.GetPosition()) << ringDelay << " " << prefix << " " << samples;
                    for (int i = 0; i <= mask; ++i)
                        ASSERT_EQ(model[std::size_t(i)], ring.GetData()[i])
                            << "slot " << i << ", ring delay " << ringDelay << ", prefix " << prefix << ", block "
                            << samples << ", stride " << stride;
                }
}

TEST(CMultiChannelDelay, WithoutDelayTheInputIsCopiedAndStillKeptAsHistory)
{
    CMultiChannelDelay delay(1);
    delay.Configure(4, 1);
    SHostingStreams streams(1, 1, 4);
    streams.NumberInputs();
    delay.Process(streams.m_Block);
    EXPECT_EQ((std::vector<float>{100, 101, 102, 103}), streams.Output(0));
    // The ring was configured for 4 samples, so this does not resize it, and the block copied at
    // delay 0 is still there. Two samples back from the next block are 102 and 103.
    delay.SetDelay(2);
    SHostingStreams next(1, 1, 2);
    delay.Process(next.m_Block);
    EXPECT_EQ((std::vector<float>{102, 103}), next.Output(0));
}

TEST(CMultiChannelDelay, StridesAreHonouredOnBothSides)
{
    float in[12];
    float out[9];
    for (int k = 0; k < 12; ++k)
        in[k] = float(k);
    for (float& sample : out)
        sample = -1.0f;
    // The block reads every second input value, 0, 2 and 4, and writes every third output slot, 0,
    // 3 and 6. One sample of delay puts 0 into slot 3 and 2 into slot 6, while the slots between
    // keep their -1.
    CAudioStream input(in, 6, 0, 2);
    CAudioStream output(out, 3, 0, 3);
    CAudioStreams inputs(1, &input, false);
    CAudioStreams outputs(1, &output, false);
    CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = 3;
    CMultiChannelDelay delay(1);
    delay.SetDelay(1);
    delay.Process(block);
    EXPECT_EQ(0.0f, out[0]);
    EXPECT_EQ(-1.0f, out[1]);
    EXPECT_EQ(0.0f, out[3]) << "input sample 0";
    EXPECT_EQ(2.0f, out[6]) << "input sample 1";
}

// One channel through the delay in blocks, over streams of the given stride (2 takes the plain sample loop, 1 the
// contiguous runs); in place, the output is the input stream itself.
std::vector<float> DelayThroughStreams(int delaySamples, int ringSamples, const std::vector<int>& blocks, int stride,
                                       bool inPlace)
{
    CMultiChannelDelay delay(1);
    delay.Configure(ringSamples, 1);
    // Ring size and delay are set separately, so a delay above the configured maximum makes this
    // call grow the ring before the first block.
    delay.SetDelay(delaySamples);
    std::vector<float> result;
    int next = 0;
    for (int n : blocks)
    {
        // Guard values around the samples show a write outside them.
        std::vector<float> in(std::size_t(n * stride + 2), -7.0f);
        // One extra value on each side serves as the guard. A block of 0 samples still has both
        // guards, and the pointer one past the first stays valid.
        std::vector<float> out(std::size_t(n * stride + 2), -9.0f);
        for (int k = 0; k < n; ++k)
            in[std::size_t(1 + k * stride)] = float(++next) * 0.37f;
        SOneChannelBlock one(in.data() + 1, inPlace ? in.data() + 1 : out.data() + 1, n, stride);
        CProcessBlock& block = one.block;
        delay.Process(block);
        // In place, the results overwrite the input buffer, so the samples and the guard value
        // have to be taken from there.
        const std::vector<float>& written = inPlace ? in : out;
        const float guard = inPlace ? -7.0f : -9.0f;
        EXPECT_EQ(guard, written.front());
        EXPECT_EQ(guard, written.back());
        for (int k = 0; k < n; ++k)
            result.push_back(written[std::size_t(1 + k * stride)]);
    }
    return result;
}

TEST(CMultiChannelDelay, ContiguousStreamsGiveThePlainLoopsResultBitForBit)
{
    // The tables mix single samples, an empty block, lengths next to 256 and blocks longer than
    // some of the rings, so that runs are split at many different points of the ring.
    const std::vector<std::vector<int>> blockTables = {
        {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 40},
        {7, 64, 255, 256, 257, 0, 1000, 3},
        {512, 512, 512},
        {1000, 1}};
    // Delays on and beside 32, 256 and 512 look for errors at such boundaries, and 1024 equals the
    // largest configured maximum. With a configured maximum of 0 the ring follows the delay alone.
    for (int samples : {0, 1, 31, 32, 33, 64, 100, 255, 256, 257, 511, 512, 1000, 1024})
        for (int ring : {0, 300, 1024})
            for (std::size_t t = 0; t < blockTables.size(); ++t)
            {
                // Stride 2 gives the reference, and both contiguous variants must match it
                // exactly, without tolerance. The in-place run also shows that no input sample is
                // overwritten before it has been stored.
                const std::vector<float> plain = DelayThroughStreams(samples, ring, blockTables[t], 2, false);
                const std::vector<float> runs = DelayThroughStreams(samples, ring, blockTables[t], 1, false);
                const std::vector<float> inPlace = DelayThroughStreams(samples, ring, blockTables[t], 1, true);
                ASSERT_EQ(plain.size(), runs.size());
                for (std::size_t k = 0; k < plain.size(); ++k)
                {
                    ASSERT_EQ(plain[k], runs[k]) << "delay " << samples << ", ring " << ring << ", blocks " << t
                                                 << ", first mismatch at sample " << k;
                    ASSERT_EQ(plain[k], inPlace[k]) << "in place, delay " << samples << ", ring " << ring
                                                    << ", blocks " << t << ", first mismatch at sample " << k;
                }
            }
}

TEST(CMultiChannelDelay, ConfigureSizesClearsAndKeepsOrResizesTheChannels)
{
    CMultiChannelDelay delay(2);
    delay.SetChannelDelay(0, 3);
    delay.Configure(10, 3);
    EXPECT_EQ(3, delay.GetChannelsCount());
    // The maximum is reported as requested, 10, while the ring below is rounded up to 16. Channel
    // 0 keeps its delay of 3 through the change, and the added channel starts with 0.
    EXPECT_EQ(10, delay.GetMaxDelay());
    EXPECT_EQ(3, delay.GetChannelDelay(0));
    EXPECT_EQ(0, delay.GetChannelDelay(2));
    for (int c = 0; c < 3; ++c)
    {
        EXPECT_EQ(16, delay.GetBuffer(c)->GetSize()) << c;
        EXPECT_EQ(0, delay.GetBuffer(c)->GetPosition()) << c;
        for (int i = 0; i < 16; ++i)
            EXPECT_EQ(0.0f, delay.GetBuffer(c)->GetData()[i]) << c << ", " << i;
    }
    delay.Configure(4, -1);
    EXPECT_EQ(3, delay.GetChannelsCount());
    EXPECT_EQ(16, delay.GetBuffer(0)->GetSize()) << "rings are not shrunk by Configure";
    delay.Configure(0, 1);
    EXPECT_EQ(1, delay.GetChannelsCount());
}

TEST(CMultiChannelDelay, DelaySettersGrowTheRingsAndIgnoreWhatIsOutOfRange)
{
    CMultiChannelDelay delay(2);
    // Nothing has been configured, so the maximum is 0 and the ring size follows the delay: 100
    // rounds up to 128.
    delay.SetDelay(100);
    EXPECT_EQ(128, delay.GetBuffer(0)->GetSize());
    EXPECT_EQ(128, delay.GetBuffer(1)->GetSize());

    // A channel delay grows that ring only.
    delay.SetChannelDelay(1, 1000);
    EXPECT_EQ(1000, delay.GetChannelDelay(1));
    EXPECT_EQ(1024, delay.GetBuffer(1)->GetSize());
    EXPECT_EQ(128, delay.GetBuffer(0)->GetSize());

    // None of these four calls has an effect: channels 2 and -1 do not exist, and negative delays
    // are refused rather than taken as 0.
    delay.SetChannelDelay(2, 5);
    delay.SetChannelDelay(-1, 5);
    delay.SetChannelDelay(0, -5);
    delay.SetDelay(-1);
    EXPECT_EQ(100, delay.GetChannelDelay(0));
    EXPECT_EQ(1000, delay.GetChannelDelay(1));

    // Beyond the largest ring: the ring stays and the delay is held to it.
    delay.SetChannelDelay(0, (1 << 24) + 1);
    EXPECT_EQ(128, delay.GetBuffer(0)->GetSize());
    // The delay moves from 100 to 128, the most the unchanged ring can hold, so an excessive
    // request is held to the ring and not ignored.
    EXPECT_EQ(128, delay.GetChannelDelay(0));
    delay.SetDelay(0x7fffffff);
    // The oversized request reaches both channels, and each is held to its own ring: 128 and 1024.
    EXPECT_EQ(128, delay.GetChannelDelay(0));
    EXPECT_EQ(1024, delay.GetChannelDelay(1));

    // Above the configured maximum a ring follows the delay down to its rounded size (cleared when it changes).
    delay.SetDelay(10);
    // This ring had 1024 samples, but with a maximum of 0 the request for 10 brings it down to 16.
    EXPECT_EQ(16, delay.GetBuffer(1)->GetSize());
    EXPECT_EQ(10, delay.GetChannelDelay(1));
    // Within the configured maximum it stays.
    delay.Configure(1000, -1);
    delay.SetDelay(10);
    EXPECT_EQ(1024, delay.GetBuffer(0)->GetSize());
}

TEST(CMultiChannelDelay, EnsureCapacityAndClear)
{
    CMultiChannelDelay delay(2);
    delay.SetDelay(3);
    delay.EnsureCapacity(50);
    EXPECT_EQ(64, delay.GetBuffer(0)->GetSize());
    EXPECT_EQ(3, delay.GetChannelDelay(0));
    // A negative capacity is ignored, so the ring stays at 64.
    delay.EnsureCapacity(-4);
    EXPECT_EQ(64, delay.GetBuffer(1)->GetSize());
    // Above the configured maximum a ring follows the request down, and the delay stays within it.
    delay.SetDelay(60);
    delay.EnsureCapacity(5);
    // Five samples round up to a ring of 8, and the delay of 60 no longer fits, so it drops to 8.
    EXPECT_EQ(8, delay.GetBuffer(0)->GetSize());
    EXPECT_EQ(8, delay.GetChannelDelay(0));
    // The short delay comes back first, then the ring of 64, so the block below is stored whole
    // before Clear.
    delay.SetDelay(3);
    delay.EnsureCapacity(50);

    SHostingStreams streams(2, 2, 8);
    streams.NumberInputs();
    delay.Process(streams.m_Block);
    delay.Clear();
    EXPECT_EQ(0, delay.GetBuffer(0)->GetPosition());
    SHostingStreams next(2, 2, 3);
    delay.Process(next.m_Block);
    // Without Clear the last three samples of channel 1, 205 to 207, would come out here.
    EXPECT_EQ((std::vector<float>{0, 0, 0}), next.Output(1));
}

TEST(CMultiChannelDelay, TheBlockOperationsAllocateNothing)
{
    CMultiChannelDelay delay(2);
    delay.Configure(512, 2);
    delay.SetDelay(300);
    SHostingStreams streams(2, 2, 512);
    streams.NumberInputs();
    SHostingStreams tail(0, 2, 512);
    // Both stream sets are built before the counter starts, since their own buffers would
    // otherwise be counted.
    tail.m_Block.inputs = nullptr;
    int allocations = -1;
    {
        ZolvaTest::CAllocationCounter counter;
        delay.Process(streams.m_Block);
        delay.Feed(streams.m_Block);
        delay.ProcessTail(tail.m_Block);
        delay.Process(tail.m_Block);
        // Both new delays lie within the configured 512, so the rings keep their size; beyond it a
        // setter may resize and allocate.
        delay.SetDelay(200);
        delay.SetChannelDelay(1, 0);
        delay.Process(streams.m_Block);
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
}

} // namespace
