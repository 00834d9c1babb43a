#include "COrvyEQStereo.h"

#include "Support/AllocationCounter.h"
#include "Support/FilterTestHelpers.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "products/orvy-eq/OrvyEQBlocks.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

using namespace Zolva::Audio::DSP;
using namespace PluginsFilters;

// Every FIR path of the equaliser against its reference loop, bit for bit, through whole blocks: both editions'
// filters, the block sizes around the vector widths and the stretch length, several sample rates, blocks with a
// glide, with glides block after block (the vector paths keep parts of the last design, the reference path designs
// everything anew; in short blocks each glide starts where the running one stands), glides carried on over the
// blocks after a short one, with variations that do not glide and without variations, contiguous and interleaved
// streams.

namespace {

enum ERamp
{
    kNoVariations,
    kGlide,
    kVariationsWithoutChange,
    // Glides block after block, each starting where the last one ended: one band moves, then "Shape" and "Mode",
    // then everything back, then variations without change.
    kGlideChain
};

struct Case
{
    bool stereo;
    double sampleRate;
    int samples;
    ERamp ramp;
    int stride;
};

const ZolvaTest::ParamValues kStart = {{0, -2.0}, {1, 9.0}, {4, -14.0}, {7, 6.0}, {10, 1.0}};
const ZolvaTest::ParamValues kEnd = {{0, 4.5}, {1, -3.0}, {4, 10.0}, {8, -25.0}, {10, 1.0}};
const ZolvaTest::ParamValues kBandMoved = {{0, 4.5}, {1, -3.0}, {4, 10.0}, {6, 12.5}, {8, -25.0}, {10, 1.0}};
const ZolvaTest::ParamValues kShapeAndMode = {{0, 4.5}, {1, -3.0}, {4, 10.0}, {6, 12.5}, {8, -25.0}, {9, 1.0},
                                              {10, 0.0}, {11, 60.0}};
// The blocks of kGlideChain after the first plain one: each block's start and end values.
const std::vector<std::pair<ZolvaTest::ParamValues, ZolvaTest::ParamValues>> kChain = {
    {kStart, kEnd}, {kEnd, kBandMoved}, {kBandMoved, kShapeAndMode}, {kShapeAndMode, kStart}, {kStart, kStart}};

std::uint32_t Bits(float value)
{
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    return bits;
}

std::unique_ptr<COrvyEQ> MakeFilter(const Case& c, EFIRPath path)
{
    std::unique_ptr<COrvyEQ> eq(c.stereo ? new COrvyEQStereo() : new COrvyEQ(COrvyEQ::Config{1, 1}));
    EXPECT_TRUE(eq->SelectFIRPath(path));
    ZolvaTest::InitializeWithDefaults(*eq, c.sampleRate);
    ZolvaTest::ApplyParams(*eq, kStart);
    eq->Reset();
    return eq;
}

void Point(CAudioStream& stream, float* buffer, int size, int offset, int stride)
{
    stream.m_Buffer = buffer;
    stream.m_Size = size;
    stream.m_Offset = offset;
    stream.m_Stride = stride;
    stream.m_Silent = false;
}

const float kGuard = 3.25f;
const int kGuardCount = 17;

// Three blocks (plain, the case's variations, plain), or the chain's blocks between two plain ones; blocks shorter
// than 64 samples are followed by more plain ones, over which their glides go on, to at least 80 samples. Returns
// every output element, guard zones included, block after block, then the final kernel and delay lines.
std::vector<float> RunBlocks(const Case& c, EFIRPath path)
{
    std::unique_ptr<COrvyEQ> eq = MakeFilter(c, path);
    const int channels = c.stereo ? 2 : 1;
    const int plainAfter = c.samples < 80 ? (80 + c.samples - 1) / c.samples : 1;
    const int blocks = (c.ramp == kGlideChain ? static_cast<int>(kChain.size()) + 1 : 2) + plainAfter;
    std::vector<float> result;
    for (int block = 0; block < blocks; ++block)
    {
        // Interleaved streams share one buffer, as hosts hand them.
        std::vector<float> input(c.samples * c.stride * channels), output(2 * kGuardCount + input.size(), kGuard);
        const std::vector<float> noise = ZolvaTest::Noise(static_cast<int>(input.size()), 100u + block);
        input = noise;
        CAudioStreams inputs(channels), outputs(channels);
        for (int ch = 0; ch < channels; ++ch)
        {
            const int step = c.stride == 1 ? c.samples : 1;
            const int stride = c.stride == 1 ? 1 : channels;
            Point(inputs.GetStream(ch), input.data(), c.samples, ch * step, stride);
            Point(outputs.GetStream(ch), output.data(), c.samples, kGuardCount + ch * step, stride);
        }
        const bool chained = c.ramp == kGlideChain && block >= 1 && block <= static_cast<int>(kChain.size());
        ZolvaTest::Variations variations(*eq, chained ? kChain[block - 1].first : kStart,
                                         chained ? kChain[block - 1].second : kEnd);
        if (c.ramp == kGlide || chained)
            variations.m_Variations.ComputeChanges(c.samples);
        CProcessBlock processBlock;
        processBlock.inputs = &inputs;
        processBlock.outputs = &outputs;
        processBlock.samplesCount = c.samples;
        if ((block == 1 && c.ramp != kNoVariations) || chained)
            processBlock.variations = &variations.m_Variations;
        eq->Process(processBlock);
        result.insert(result.end(), output.begin(), output.end());
    }
    const Zolva::Core::Array<float>& kernel = eq->GetKernel();
    result.insert(result.end(), kernel.GetData(), kernel.GetData() + kernel.GetCount());
    const Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer& line = eq->GetDelayLine();
    result.insert(result.end(), line.m_Samples, line.m_Samples + line.m_Size);
    result.push_back(static_cast<float>(line.m_Position));
    if (c.stereo)
    {
        const Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer& right =
            static_cast<COrvyEQStereo&>(*eq).GetRightDelayLine();
        result.insert(result.end(), right.m_Samples, right.m_Samples + right.m_Size);
        result.push_back(static_cast<float>(right.m_Position));
    }
    return result;
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (bool stereo : {false, true})
        for (double rate : {44100.0, 96000.0, 22050.0})
            for (int samples : {1, 3, 4, 5, 63, 64, 511, 512, 513, 8192})
                for (ERamp ramp : {kNoVariations, kGlide, kVariationsWithoutChange, kGlideChain})
                {
                    if (samples == 8192 && rate != 44100.0)
                        continue;
                    cases.push_back(Case{stereo, rate, samples, ramp, 1});
                }
    // Interleaved streams.
    for (bool stereo : {false, true})
        for (int samples : {5, 511})
            for (ERamp ramp : {kGlide, kGlideChain})
                cases.push_back(Case{stereo, 48000.0, samples, ramp, 2});
    return cases;
}

} // namespace

TEST(COrvyEQPathsTest, EveryPathGivesTheReferenceBitsForBothEditions)
{
    std::vector<EFIRPath> paths;
    for (int path = kFIRSSE2; path < kFIRPathCount; ++path)
        if (GetFIRFunction(static_cast<EFIRPath>(path)))
            paths.push_back(static_cast<EFIRPath>(path));
        else
            std::printf("[ SKIPPED  ] %s: not run by this processor\n", GetFIRPathName(static_cast<EFIRPath>(path)));
    ASSERT_FALSE(paths.empty());

    for (const Case& c : Cases())
    {
        SCOPED_TRACE(testing::Message() << (c.stereo ? "stereo" : "mono") << ", " << c.sampleRate << " Hz, "
                                        << c.samples << " samples, variations " << c.ramp << ", stride "
                                        << c.stride);
        const std::vector<float> reference = RunBlocks(c, kFIRReference);
        for (EFIRPath path : paths)
        {
            SCOPED_TRACE(GetFIRPathName(path));
            const std::vector<float> fast = RunBlocks(c, path);
            ASSERT_EQ(reference.size(), fast.size());
            for (size_t i = 0; i < reference.size(); ++i)
                ASSERT_EQ(Bits(reference[i]), Bits(fast[i]))
                    << "first mismatch at element " << i << ": reference " << reference[i] << ", path " << fast[i];
        }
    }
}

TEST(COrvyEQPathsTest, ClonesKeepTheirSourcesPathAndUnrunPathsAreRefused)
{
    COrvyEQStereo eq;
    EXPECT_EQ(GetFastestFIRPath(), eq.GetFIRPath());
    ASSERT_TRUE(eq.SelectFIRPath(kFIRReference));
    std::unique_ptr<IFilter> clone(eq.Clone());
    EXPECT_EQ(kFIRReference, dynamic_cast<COrvyEQ&>(*clone).GetFIRPath());
    for (int path = kFIRSSE2; path < kFIRPathCount; ++path)
        EXPECT_EQ(GetFIRFunction(static_cast<EFIRPath>(path)) != nullptr,
                  eq.SelectFIRPath(static_cast<EFIRPath>(path)));
    EXPECT_FALSE(eq.SelectFIRPath(kFIRPathCount));
}

TEST(COrvyEQPathsTest, EveryPathProcessesWithoutAllocating)
{
    for (int path = kFIRReference; path < kFIRPathCount; ++path)
    {
        COrvyEQStereo eq;
        if (!eq.SelectFIRPath(static_cast<EFIRPath>(path)))
            continue;
        SCOPED_TRACE(GetFIRPathName(static_cast<EFIRPath>(path)));
        ZolvaTest::InitializeWithDefaults(eq, 96000.0);
        ZolvaTest::Variations variations(eq, kStart, kEnd);
        variations.m_Variations.ComputeChanges(1000);
        ZolvaTest::SignalBlock block({ZolvaTest::Noise(1000, 1), ZolvaTest::Noise(1000, 2)}, 1000);
        block.m_Block.variations = &variations.m_Variations;
        ZolvaTest::CAllocationCounter counter;
        eq.Process(block.m_Block);
        block.m_Block.variations = nullptr;
        eq.Process(block.m_Block);
        EXPECT_EQ(0, counter.GetCount());
    }
}
