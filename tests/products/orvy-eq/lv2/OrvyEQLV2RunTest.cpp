// Running the LV2 bundles as hosts do: the rates the core accepts and those it refuses, a host without the URID map,
// block lengths from 0 past the announced maximum, input and output in the same memory, unconnected output ports,
// NaN and infinite input, and run() without allocation.

#include "LV2TestHost.h"
#include "RTASReference.h"

#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace OrvyEQLV2Tests {
namespace {

// Puts the plug-ins through the edge cases of a host's calls, each test with instances of its own
// that are checked before use. Where sound matters, the same signal goes through a reference and
// the results must match exactly: the RTAS host for unusual block lengths and non-finite samples,
// a second LV2 instance for shared memory and missing outputs. The other tests look at refused
// instances and their messages, and at the number of allocations while running.
TEST(LV2Run, RefusedRates_GiveNoInstanceAndAMessageOnTheHostsLog)
{
    // 7999 lies just under the lowest rate accepted below, 8000, and 10e6 well above the highest
    // one tried, 768000. NaN compares false with every number, so a check that only rejects what
    // is too low or too high would let it through.
    for (const double rate : {0.0, 1.0, 7999.0, 10e6, -48000.0, std::numeric_limits<double>::quiet_NaN()})
    {
        SCOPED_TRACE(rate);
        SInstanceSetup setup;
        setup.sampleRate = rate;
        CLV2Instance lv2("mono", setup);
        EXPECT_FALSE(lv2.IsValid());
        // Exactly one message, asserted before the first one is read.
        ASSERT_EQ(1u, lv2.GetLog().GetMessages().size());
        EXPECT_NE(std::string::npos, lv2.GetLog().GetMessages()[0].find("is refused"));
    }
    for (const double rate : {8000.0, 22050.0, 88200.0, 192000.0, 768000.0})
    {
        SCOPED_TRACE(rate);
        SInstanceSetup setup;
        setup.sampleRate = rate;
        CLV2Instance lv2("stereo", setup);
        EXPECT_TRUE(lv2.IsValid()) << lv2.GetLog().Joined();
    }
}

TEST(LV2Run, WithoutTheURIDMap_NoInstanceAndAMessage)
{
    // The outcome must be the same whether or not the host offers a log.
    for (const bool withLog : {true, false})
    {
        SInstanceSetup setup;
        setup.withMap = false;
        setup.withLog = withLog;
        // Capturing has to start before the instance is constructed, because the message is
        // printed during construction.
        testing::internal::CaptureStderr();
        CLV2Instance lv2("dual", setup);
        const std::string printed = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(lv2.IsValid());
        // Without the map the host's log cannot be addressed: the message goes to standard error.
        EXPECT_NE(std::string::npos, printed.find("no URID map")) << printed;
    }
}

// One run of block lengths, together with the maximum that both hosts are told beforehand.
struct SBlocks
{
    const char* name;
    int announced; // 0: the host announces no maximum
    std::vector<int> blocks;
};

// 511, 512 and 513 sit on either side of the announced 512, and 3000 is more than five times as
// long (5 * 512 + 440). Blocks of 0 samples come both first and between others, so an empty call
// must not disturb the state either.
const SBlocks kBlockCases[] = {
    {"around the maximum", 512, {0, 1, 511, 512, 513, 3000, 0, 7, 1024}},
    {"no maximum announced", 0, {100, 8192, 9000, 17, 0, 20000}},
};

TEST(LV2Run, BlockLengths_FromZeroPastTheMaximum_AsTheRTASHostRunsThem)
{
    for (const SBlocks& c : kBlockCases)
        for (const char* edition : {"dual", "mono"})
        {
            SCOPED_TRACE(std::string(edition) + ", " + c.name);
            // Both hosts get the same announced maximum, 0 included, so that they start from the
            // same conditions.
            CRTASReference rtas(edition, 48000, c.announced);
            SInstanceSetup setup;
            setup.maxBlockLength = c.announced;
            CLV2Instance lv2(edition, setup);
            ASSERT_TRUE(rtas.IsValid());
            ASSERT_TRUE(lv2.IsValid());
            const std::vector<std::vector<float>> input = MakeSignal(lv2.GetChannels(), 48000, 1.0);
            std::vector<std::vector<float>> expected, actual;
            rtas.Process(input, expected, c.blocks);
            lv2.Process(input, actual, c.blocks);
            EXPECT_EQ(0.0, LargestDifference(expected, actual));
        }
}

TEST(LV2Run, InputAndOutputInTheSameMemory_GiveWhatSeparateBuffersGive)
{
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        SCOPED_TRACE(edition);
        SInstanceSetup setup;
        setup.maxBlockLength = 512;
        CLV2Instance separate(edition, setup), inPlace(edition, setup);
        ASSERT_TRUE(separate.IsValid());
        ASSERT_TRUE(inPlace.IsValid());
        // Both instances get the same setting. In the dual edition, value 1 of the stereo mode is
        // Mid-Side, which works on both channels together, so overwriting one before the other has
        // been read could show.
        for (CLV2Instance* lv2 : {&separate, &inPlace})
            lv2->SetControl(std::string(edition) == "dual" ? "Stereo Mode" : "1.2 kHz", 1.0f);
        const std::vector<std::vector<float>> input = MakeSignal(separate.GetChannels(), 48000, 0.2);
        std::vector<std::vector<float>> expected;
        // These lengths must stay the same as those in the loop below. The 3000 also takes the
        // shared memory past the announced 512.
        separate.Process(input, expected, {512, 3000, 100});
        // The same blocks, each written over its input.
        std::vector<std::vector<float>> buffers = input;
        const size_t frames = input[0].size();
        for (size_t done = 0, b = 0; done < frames; ++b)
        {
            // The lengths repeat in turn, and the last block is cut to the samples that remain.
            const size_t n = std::min(size_t(std::vector<int>{512, 3000, 100}[b % 3]), frames - done);
            std::vector<const float*> in;
            std::vector<float*> out;
            for (std::vector<float>& channel : buffers)
            {
                // Input and output get the same address, so each block replaces its own input
                // while the later samples are still untouched.
                in.push_back(channel.data() + done);
                out.push_back(channel.data() + done);
            }
            inPlace.Run(in, out, uint32_t(n));
            done += n;
        }
        EXPECT_EQ(0.0, LargestDifference(expected, buffers));
    }
}

TEST(LV2Run, UnconnectedOutputs_AreNeverWritten_AndTheOthersAreUnchanged)
{
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        SCOPED_TRACE(edition);
        CLV2Instance full(edition), partial(edition);
        ASSERT_TRUE(full.IsValid());
        ASSERT_TRUE(partial.IsValid());
        const std::vector<std::vector<float>> input = MakeSignal(full.GetChannels(), 48000, 0.1);
        std::vector<std::vector<float>> expected;
        full.Process(input, expected, {512});
        // The last output port unconnected (the only one of the Mono edition).
        std::vector<float> first(input[0].size(), 0.0f);
        for (size_t done = 0; done < input[0].size(); done += 512)
        {
            const size_t n = std::min<size_t>(512, input[0].size() - done);
            std::vector<const float*> in;
            for (const std::vector<float>& channel : input)
                in.push_back(channel.data() + done);
            // Every output starts out as null. With two channels only the first gets a buffer;
            // with one channel none does, and the test is that the calls come through without
            // writing to it.
            std::vector<float*> out(input.size(), nullptr);
            if (input.size() == 2)
                out[0] = first.data() + done;
            partial.Run(in, out, uint32_t(n));
        }
        if (input.size() == 2)
        {
            // The connected channel must equal the full run sample for sample.
            EXPECT_EQ(expected[0], first);
        }
    }
}

TEST(LV2Run, NaNAndInfiniteInput_AsTheRTASHostHandlesThem)
{
    for (const char* edition : {"stereo", "mono"})
    {
        SCOPED_TRACE(edition);
        CRTASReference rtas(edition, 48000, 512);
        CLV2Instance lv2(edition);
        ASSERT_TRUE(rtas.IsValid());
        ASSERT_TRUE(lv2.IsValid());
        std::vector<std::vector<float>> input = MakeSignal(lv2.GetChannels(), 48000, 0.2);
        for (std::vector<float>& channel : input)
        {
            // In blocks of 512, sample 4000 falls in block 7 and samples 5000 and 5001 in block 9,
            // counted from 0. Block 8 between them has only finite input, so what the NaN leaves
            // behind is compared too.
            channel[4000] = std::numeric_limits<float>::quiet_NaN();
            channel[5000] = std::numeric_limits<float>::infinity();
            channel[5001] = -std::numeric_limits<float>::infinity();
        }
        std::vector<std::vector<float>> expected, actual;
        rtas.Process(input, expected, {512});
        lv2.Process(input, actual, {512});
        EXPECT_EQ(0.0, LargestDifference(expected, actual));
    }
}

// run() allocates nothing: port changes, the bypass, blocks of 0 samples and longer than the announced maximum.
TEST(LV2Run, Run_AllocatesNothing)
{
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        SCOPED_TRACE(edition);
        SInstanceSetup setup;
        setup.maxBlockLength = 256;
        CLV2Instance lv2(edition, setup);
        ASSERT_TRUE(lv2.IsValid());
        const std::vector<std::vector<float>> input = MakeSignal(lv2.GetChannels(), 48000, 0.2);
        std::vector<std::vector<float>> output = input;
        // Looked up once here, so that the counted loop sets the port by index and builds no
        // string.
        const int band = lv2.FindPort(std::string(edition) == "dual" ? "1.2 kHz (1)" : "1.2 kHz");
        // A first block outside the count: the host's first run may set up what lasts.
        std::vector<const float*> in;
        std::vector<float*> out;
        for (size_t c = 0; c < input.size(); ++c)
        {
            in.push_back(input[c].data());
            out.push_back(output[c].data());
        }
        lv2.Run(in, out, 256);
        std::vector<float*> inPlace;
        for (const float* channel : in)
            inPlace.push_back(const_cast<float*>(channel));
        // Counting starts only now, after the instance, the buffers and the pointer lists exist,
        // so that the test's own allocations stay out of it.
        ZolvaTest::CAllocationCounter counter;
        // 1000 is past the announced 256 and has to be handled without allocating, as does the
        // empty block before it.
        const uint32_t blocks[] = {256, 0, 1000, 77, 256, 256};
        for (int k = 0; k < 6; ++k)
        {
            // The band takes a new value before each block, from -3 to 2, so each run meets a port
            // change.
            lv2.SetControl(band, float(k) - 3.0f);
            // Bypassed for the block of 77 samples alone; the next block switches back on and is
            // also the one run in place.
            lv2.SetControl(lv2.GetEnabledPort(), k == 3 ? 0.0f : 1.0f);
            // In place for one block.
            lv2.Run(in, k == 4 ? inPlace : out, blocks[k]);
        }
        EXPECT_EQ(0, counter.GetCount());
    }
}

} // namespace
} // namespace OrvyEQLV2Tests
