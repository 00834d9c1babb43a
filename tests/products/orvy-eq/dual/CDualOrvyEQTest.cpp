#include "CDualOrvyEQ.h"
#include "COrvyEQStereo.h"

#include "products/orvy-eq/OrvyEQBlocks.h"
#include "Support/AllocationCounter.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Audio::DSP;
using PluginsFilters::CDualOrvyEQ;
using PluginsFilters::COrvyEQ;
using PluginsFilters::COrvyEQStereo;
using PluginsFilters::CStereoOrvyEQ;

namespace {

const int kSamples = 256;

CFilterInitParams InitParams()
{
    CFilterInitParams params;
    params.resetToDefaults = true;
    params.maxBlockSize = kSamples;
    return params;
}

// The defaults of the filter with some values changed, applied as the plug-in core would.
template <class Filter>
void Apply(Filter& filter, const std::vector<std::pair<int, double>>& values)
{
    CFilterProperties properties;
    properties.InitializeWithDefaults(TFilterInputsInfo<Filter>(filter));
    for (const auto& value : values)
        properties.GetParamsValues().SetValue(value.first, value.second);
    filter.SetProperties(properties);
}

// One equaliser's settings: a few bands, the output gain and the interpolation mode, at parameter `offset`.
std::vector<std::pair<int, double>> Settings(int offset)
{
    return {{offset + COrvyEQ::kGain, 3.0},
            {offset + COrvyEQ::kFirstBand, 12.0},
            {offset + COrvyEQ::kFirstBand + 4, -9.0},
            {offset + COrvyEQ::kLastBand, 6.0},
            {offset + COrvyEQ::kMode, 1.0}};
}

std::vector<float> Signal(int channel)
{
    std::vector<float> samples(kSamples);
    unsigned state = 12345u + 777u * channel;
    for (float& sample : samples)
    {
        state = state * 1664525u + 1013904223u;
        sample = static_cast<float>(state >> 8) / 16777216.0f - 0.5f;
    }
    return samples;
}

const double kLeftRight = 0.0;
const double kMidSide = 1.0;

typedef std::vector<std::pair<int, double>> Values;

// Two channels of samples.
struct SStereo
{
    std::vector<float> channel[2];
};

SStereo Noises(int count)
{
    return {{ZolvaTest::Noise(count, 2026u), ZolvaTest::Noise(count, 1218u)}};
}

// How a switch reaches the filter: gliding over its block through the block's variations, as the plug-in core
// hands a change over, or as a jump through SetProperties before the block, with blocks that carry no variations.
enum class ESwitch
{
    Glide,
    Jump
};

// A stereo signal through the Dual filter block by block as the plug-in core hands it over: every block with the
// variations of its inputs (the settings at start and end), "Stereo Mode" switched to a switch's mode in the
// block holding the switch's sample, and ProcessSilence for a block whose inputs are all within 1e-10. The filter
// has been initialised; the settings are applied here. The allocation counter is armed around the block calls
// (a jump's SetProperties is outside it).
struct SSwitchedRun
{
    SSwitchedRun(CDualOrvyEQ& dual, const Values& settings, const SStereo& input, int block,
                 const std::vector<std::pair<int, double>>& switches = {}, ESwitch kind = ESwitch::Glide)
    {
        Apply(dual, settings);
        CFilterPropertiesVariations variations;
        variations.InitializeWithDefaults(TFilterInputsInfo<IFilter>(dual), 1);
        for (const auto& value : settings)
        {
            variations.GetWritableEndProperties().GetParamsValues().SetValue(value.first, value.second);
            variations.GetWritableEndProperties().GetDirtyFlags(kParamsKind).GetItem(value.first).SetDirty();
        }
        variations.CommitChanges();

        const int total = static_cast<int>(input.channel[0].size());
        SStereo in = input;
        for (std::vector<float>& channel : m_Output.channel)
            channel.assign(total, ZolvaTest::SignalBlock::kUntouched);
        CAudioStream inputStreams[2];
        CAudioStream outputStreams[2];
        CAudioStreams inputView(2, inputStreams, false);
        CAudioStreams outputView(2, outputStreams, false);
        CProcessBlock processBlock;
        processBlock.inputs = &inputView;
        processBlock.outputs = &outputView;
        processBlock.variations = kind == ESwitch::Glide ? &variations : nullptr;
        size_t next = 0;
        for (int start = 0; start < total; start += block)
        {
            const int count = std::min(block, total - start);
            bool silent = true;
            for (int c = 0; c < 2; ++c)
            {
                inputStreams[c].SetBuffer(in.channel[c].data() + start, count);
                outputStreams[c].SetBuffer(m_Output.channel[c].data() + start, count);
                for (int k = 0; k < count; ++k)
                    silent = silent && std::fabs(in.channel[c][start + k]) <= 1e-10f;
            }
            for (; next < switches.size() && switches[next].first < start + count; ++next)
            {
                variations.GetWritableEndProperties().GetParamsValues().SetValue(0, switches[next].second);
                variations.GetWritableEndProperties().GetDirtyFlags(kParamsKind).GetItem(0).SetDirty();
                if (kind == ESwitch::Jump)
                {
                    Values jump = settings;
                    jump.push_back({0, switches[next].second});
                    Apply(dual, jump);
                }
            }
            ZolvaTest::CAllocationCounter counter;
            variations.ComputeChanges(count);
            processBlock.samplesCount = count;
            if (silent)
                dual.ProcessSilence(processBlock);
            else
                dual.Process(processBlock);
            variations.CommitChanges();
            m_Allocations += counter.GetCount();
        }
    }

    SStereo m_Output;
    int m_Allocations = 0;
};

// Whether two samples are the same: equal, or both NaN.
bool Same(float a, float b)
{
    return a == b || (std::isnan(a) && std::isnan(b));
}

} // namespace

TEST(CDualOrvyEQTest, ListsStereoModeFirstThenBothEqualisersRelabelled)
{
    CDualOrvyEQ dual;
    const ParamsInfoList& inputs = dual.GetInputParamsInfo();
    ASSERT_EQ(27, inputs.GetCount());
    EXPECT_STREQ("Stereo Mode", inputs.GetItem(0).GetName());
    EXPECT_EQ(0.0, inputs.GetItem(0).GetDefaultValue());
    EXPECT_STREQ("Left-Right or Mid-Side", inputs.GetItem(0).GetComment());
    EXPECT_STREQ("Gain (1)", inputs.GetItem(1).GetName());
    EXPECT_STREQ("Analysis (1)", inputs.GetItem(13).GetName());
    EXPECT_STREQ("Gain (2)", inputs.GetItem(14).GetName());
    EXPECT_STREQ("16 kHz (2)", inputs.GetItem(22).GetName());
    EXPECT_STREQ("dB", inputs.GetItem(22).GetUnit());
    const char* privateOutputs[] = {"Peak (1)", "Peak Hold (1)", "Peak (2)", "Peak Hold (2)"};
    ASSERT_EQ(4, dual.GetPrivateOutputParamsInfo().GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(privateOutputs[i], dual.GetPrivateOutputParamsInfo().GetItem(i).GetName());
    const char* curves[] = {"Frequency Response (Gain) (1)", "Spectrum (1)", "Frequency Response (Gain) (2)",
                            "Spectrum (2)"};
    ASSERT_EQ(4, dual.GetOutputCurvesInfo().GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(curves[i], dual.GetOutputCurvesInfo().GetItem(i).GetName());
    EXPECT_EQ(0, dual.GetOutputParamsInfo().GetCount());
}

TEST(CDualOrvyEQTest, HasItsOwnFilterInformation)
{
    CDualOrvyEQ dual;
    const IConstFilterProductInfo& info = dual.GetFilterInfo();
    EXPECT_STREQ(kMakerName, info.GetManufacturer());
    EXPECT_STREQ("Vantrel's Orvy EQ (Dual)", info.GetName());
    EXPECT_STREQ("2.0", info.GetVersion());
    EXPECT_STREQ(kMakerCopyright, info.GetCopyright());
    EXPECT_STREQ("Dual Channel Linear Phase EQ", info.GetComment());
    EXPECT_EQ(10, info.GetCategory());
}

// At "L-R" with the same settings on both sides, the Dual filter is two independent mono equalisers.
TEST(CDualOrvyEQTest, LeftRightEqualsTwoMonoEqualisers)
{
    CDualOrvyEQ dual;
    dual.Initialize(44100.0, InitParams());
    std::vector<std::pair<int, double>> values = Settings(1);
    const std::vector<std::pair<int, double>> right = Settings(14);
    values.insert(values.end(), right.begin(), right.end());
    values.push_back({0, 0.0});
    Apply(dual, values);

    COrvyEQ mono[2] = {COrvyEQ(COrvyEQ::Config{1, 1}), COrvyEQ(COrvyEQ::Config{1, 1})};
    for (COrvyEQ& equaliser : mono)
    {
        equaliser.Initialize(44100.0, InitParams());
        Apply(equaliser, Settings(0));
    }
    EXPECT_EQ(mono[0].GetLatency(), dual.GetLatency());
    for (int c = 0; c < 2; ++c)
    {
        const COrvyEQ& channel = c == 0 ? dual.GetInnerFilter().GetLeftFilter() : dual.GetInnerFilter().GetRightFilter();
        ASSERT_EQ(mono[c].GetKernel().GetCount(), channel.GetKernel().GetCount());
        for (int k = 0; k < channel.GetKernel().GetCount(); ++k)
            ASSERT_EQ(mono[c].GetKernel()[k], channel.GetKernel()[k]) << c << ", " << k;
    }

    const std::vector<std::vector<float>> input = {Signal(0), Signal(1)};
    ZolvaTest::SignalBlock dualBlock(input, kSamples);
    dual.Process(dualBlock.m_Block);
    for (int c = 0; c < 2; ++c)
    {
        ZolvaTest::SignalBlock monoBlock({input[c]}, kSamples);
        mono[c].Process(monoBlock.m_Block);
        const std::vector<float> monoOut = monoBlock.Output(0);
        const std::vector<float> dualOut = dualBlock.Output(c);
        for (int k = 0; k < kSamples; ++k)
            ASSERT_EQ(monoOut[k], dualOut[k]) << c << ", " << k;
    }
}

// At "Mid-Side" a mono input (both channels alike) has no side signal: with only the second equaliser's bands and
// gain changed, both channels come out as the mono equaliser with the first one's gain makes them, block after
// block: delayed by the latency, the flat kernel's impulse centred on it.
TEST(CDualOrvyEQTest, MidSidePassesAMonoInputWithTheMidGainOnly)
{
    CDualOrvyEQ dual;
    dual.Initialize(44100.0, InitParams());
    std::vector<std::pair<int, double>> values = {{0, 1.0}, {1 + COrvyEQ::kGain, 5.0}, {14 + COrvyEQ::kGain, -12.0}};
    for (int band = 0; band < 8; ++band)
        values.push_back({14 + COrvyEQ::kFirstBand + band, band % 2 ? 18.0 - band : -30.0 + band});
    Apply(dual, values);
    COrvyEQ mono(COrvyEQ::Config{1, 1});
    mono.Initialize(44100.0, InitParams());
    Apply(mono, {{COrvyEQ::kGain, 5.0}});
    ASSERT_EQ(mono.GetLatency(), dual.GetLatency());
    const int latency = mono.GetLatency();

    // An impulse, then noise, in blocks.
    std::vector<float> input(4 * kSamples, 0.0f);
    input[0] = 1.0f;
    const std::vector<float> noise = Signal(0);
    std::copy(noise.begin(), noise.end(), input.begin() + 2 * kSamples);
    for (int start = 0; start < static_cast<int>(input.size()); start += kSamples)
    {
        SCOPED_TRACE(start);
        const std::vector<float> in(input.begin() + start, input.begin() + start + kSamples);
        ZolvaTest::SignalBlock dualBlock({in, in}, kSamples);
        dual.Process(dualBlock.m_Block);
        ZolvaTest::SignalBlock monoBlock({in}, kSamples);
        mono.Process(monoBlock.m_Block);
        const std::vector<float> left = dualBlock.Output(0);
        const std::vector<float> right = dualBlock.Output(1);
        const std::vector<float> reference = monoBlock.Output(0);

        for (int k = 0; k < kSamples; ++k)
        {
            ASSERT_EQ(reference[k], left[k]) << k;
            ASSERT_EQ(reference[k], right[k]) << k;
        }
        if (start == 0)
        {
            const float gain = mono.GetStartValues()[COrvyEQ::kGain];
            // The mid equaliser is flat: the impulse comes out delayed by the latency, times "Gain (1)" alone.
            EXPECT_NEAR(gain, left[latency], 1e-6 * gain);
            for (int d = 1; d < latency; ++d)
            {
                ASSERT_NEAR(0.0f, left[latency - d], 1e-6 * gain) << d;
                ASSERT_NEAR(0.0f, left[latency + d], 1e-6 * gain) << d;
            }
        }
    }
}

// Clone of either composition: an independent filter with the same descriptors and values.
template <class Composition>
class OrvyEQCompositionCloneTest : public ::testing::Test
{
};
typedef ::testing::Types<CStereoOrvyEQ, CDualOrvyEQ> Compositions;
TYPED_TEST_SUITE(OrvyEQCompositionCloneTest, Compositions);

TYPED_TEST(OrvyEQCompositionCloneTest, CloneIsIndependentWithTheSameDescriptorsAndValues)
{
    TypeParam original;
    original.Initialize(44100.0, InitParams());
    const int count = original.GetInputParamsInfo().GetCount();
    const int last = count - 13 + COrvyEQ::kFirstBand; // the second equaliser's first band
    Apply(original, {{last, 9.0}});
    std::unique_ptr<IFilter> clone(original.Clone());
    ASSERT_NE(nullptr, dynamic_cast<TypeParam*>(clone.get()));
    ASSERT_EQ(count, clone->GetInputParamsInfo().GetCount());
    for (int i = 0; i < count; ++i)
        EXPECT_STREQ(original.GetInputParamsInfo().GetItem(i).GetName(), clone->GetInputParamsInfo().GetItem(i).GetName());
    EXPECT_EQ(original.GetPrivateOutputParamsInfo().GetCount(), clone->GetPrivateOutputParamsInfo().GetCount());
    EXPECT_EQ(original.GetOutputCurvesInfo().GetCount(), clone->GetOutputCurvesInfo().GetCount());
    EXPECT_EQ(&original.GetFilterInfo(), &clone->GetFilterInfo());

    const auto kernelOf = [](IFilter& filter) -> const Zolva::Core::Array<float>& {
        if (auto* dual = dynamic_cast<CDualOrvyEQ*>(&filter))
            return dual->GetInnerFilter().GetRightFilter().GetKernel();
        return dynamic_cast<CStereoOrvyEQ&>(filter).GetRightFilter().GetKernel();
    };
    const std::vector<float> before(kernelOf(original).GetData(),
                                    kernelOf(original).GetData() + kernelOf(original).GetCount());
    const std::vector<float> cloned(kernelOf(*clone).GetData(), kernelOf(*clone).GetData() + kernelOf(*clone).GetCount());
    EXPECT_EQ(before, cloned) << "the clone has the same values";

    Apply(original, {{last, -20.0}});
    const std::vector<float> after(kernelOf(*clone).GetData(), kernelOf(*clone).GetData() + kernelOf(*clone).GetCount());
    EXPECT_EQ(cloned, after) << "changing the original leaves the clone alone";
    EXPECT_NE(before, std::vector<float>(kernelOf(original).GetData(),
                                         kernelOf(original).GetData() + kernelOf(original).GetCount()));
}

// With every band flat both modes pass the input delayed by the latency, and so does every switch between them,
// at any block size: each sample is decoded with the mode that encoded it, also through silent blocks (the
// switch at 35 % is followed by silence) and for switches closer together than the latency (10 % and 13 % at
// short blocks). The rows cover blocks up to the maximum, initialisation without a maximum block size, other
// rates (another latency), a filter initialised again at another rate, and jumps of the mode between blocks.
TEST(CDualOrvyEQTest, FlatBandsPassTheDelayedInputThroughModeSwitches)
{
    struct SCase
    {
        int block;
        int maxBlockSize;
        double rate;
        double firstRate;
        ESwitch kind;
    };
    const ESwitch glide = ESwitch::Glide;
    const SCase cases[] = {{1, 4096, 44100.0, 0.0, glide},       {64, 4096, 44100.0, 0.0, glide},
                           {97, -1, 44100.0, 0.0, glide},        {512, 4096, 44100.0, 0.0, glide},
                           {4096, 4096, 44100.0, 0.0, glide},    {4096, -1, 44100.0, 0.0, glide},
                           {97, 4096, 96000.0, 0.0, glide},      {64, -1, 192000.0, 44100.0, glide},
                           {512, 4096, 44100.0, 192000.0, glide}, {1, 4096, 44100.0, 0.0, ESwitch::Jump},
                           {64, 4096, 48000.0, 0.0, ESwitch::Jump}};
    for (const SCase& row : cases)
    {
        SCOPED_TRACE("block " + std::to_string(row.block) + ", maximum " + std::to_string(row.maxBlockSize) +
                     ", rate " + std::to_string(row.rate) + ", first rate " + std::to_string(row.firstRate) +
                     (row.kind == glide ? ", gliding" : ", jumping"));
        CDualOrvyEQ dual;
        if (row.firstRate > 0.0)
            dual.Initialize(row.firstRate, ZolvaTest::MakeInitParams(true, row.maxBlockSize));
        dual.Initialize(row.rate, ZolvaTest::MakeInitParams(true, row.maxBlockSize));
        const int latency = dual.GetLatency();
        ASSERT_GT(latency, 0);

        const int total = std::max(10 * row.block, 4000);
        SStereo input = Noises(total);
        for (std::vector<float>& channel : input.channel)
            std::fill(channel.begin() + total * 36 / 100, channel.begin() + total * 45 / 100, 0.0f);
        const std::vector<std::pair<int, double>> switches = {{total / 10, kMidSide},
                                                              {total * 13 / 100, kLeftRight},
                                                              {total * 35 / 100, kMidSide},
                                                              {total * 60 / 100, kLeftRight},
                                                              {total * 80 / 100, kMidSide}};
        const SSwitchedRun run(dual, {}, input, row.block, switches, row.kind);
        EXPECT_EQ(0, run.m_Allocations);
        for (int c = 0; c < 2; ++c)
            for (int n = 0; n < total; ++n)
            {
                const float expected = n >= latency ? input.channel[c][n - latency] : 0.0f;
                ASSERT_NEAR(expected, run.m_Output.channel[c][n], 1e-6) << "channel " << c << ", sample " << n;
            }
    }
}

// At "L-R" a NaN, an infinity or a huge finite value in one channel leaves the other channel exactly as the Stereo
// edition makes it, and the channel itself too; bands are set so that the kernel spreads every sample over its
// length.
TEST(CDualOrvyEQTest, LeftRightKeepsEachChannelToItself)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct SCase
    {
        float value;
        int channel;
        int length;
    };
    const SCase cases[] = {{nan, 0, 1}, {nan, 1, 300}, {inf, 0, 1},     {-inf, 1, 1},
                           {3e38f, 1, 1}, {-3e38f, 0, 40}, {FLT_MAX, 0, 1}};
    const int total = 1024;
    const int block = 64;
    for (const SCase& row : cases)
    {
        SCOPED_TRACE("value " + std::to_string(row.value) + " in channel " + std::to_string(row.channel) + " for " +
                     std::to_string(row.length) + " samples");
        SStereo input = Noises(total);
        std::fill(input.channel[row.channel].begin() + 333, input.channel[row.channel].begin() + 333 + row.length,
                  row.value);

        Values stereoSettings = Settings(0);
        Values dualSettings = Settings(1);
        for (const auto& value : Settings(14))
            dualSettings.push_back(value);
        COrvyEQStereo stereo;
        stereo.Initialize(44100.0, InitParams());
        Apply(stereo, stereoSettings);
        CDualOrvyEQ dual;
        dual.Initialize(44100.0, InitParams());
        const SSwitchedRun run(dual, dualSettings, input, block);

        for (int start = 0; start < total; start += block)
        {
            const std::vector<std::vector<float>> part = {
                std::vector<float>(input.channel[0].begin() + start, input.channel[0].begin() + start + block),
                std::vector<float>(input.channel[1].begin() + start, input.channel[1].begin() + start + block)};
            ZolvaTest::SignalBlock stereoBlock(part, block);
            stereo.Process(stereoBlock.m_Block);
            for (int c = 0; c < 2; ++c)
            {
                const std::vector<float> expected = stereoBlock.Output(c);
                for (int k = 0; k < block; ++k)
                    ASSERT_TRUE(Same(expected[k], run.m_Output.channel[c][start + k]))
                        << "channel " << c << ", sample " << start + k << ": " << expected[k] << " from the Stereo "
                        << "edition, " << run.m_Output.channel[c][start + k] << " from the Dual";
            }
        }
        int clean = 0;
        for (float sample : run.m_Output.channel[1 - row.channel])
            clean += std::isfinite(sample) ? 1 : 0;
        EXPECT_EQ(total, clean) << "the other channel stays finite";
    }
}

// At "Mid-Side" finite samples, however large, never make non-finite sums: with flat bands every output is finite
// and each large pair comes out delayed within float rounding of its larger sample. (The flat kernel's outer taps
// are tiny but not 0, so the neighbours of a huge sample carry a trace of it.)
TEST(CDualOrvyEQTest, MidSideKeepsHugeFiniteSamplesFinite)
{
    const float pairs[][2] = {{3e38f, 3e38f},     {FLT_MAX, FLT_MAX}, {-FLT_MAX, -FLT_MAX}, {FLT_MAX, -FLT_MAX},
                              {-3e38f, 2.9e38f},  {3e38f, 0.5f},      {1e-38f, -3e38f}};
    CDualOrvyEQ dual;
    dual.Initialize(44100.0, InitParams());
    const int latency = dual.GetLatency();
    const int total = 1024;
    const int first = 200;
    const int spacing = 50;
    SStereo input = Noises(total);
    const int count = static_cast<int>(sizeof(pairs) / sizeof(pairs[0]));
    for (int i = 0; i < count; ++i)
        for (int c = 0; c < 2; ++c)
            input.channel[c][first + spacing * i] = pairs[i][c];
    const SSwitchedRun run(dual, {{0, kMidSide}}, input, 64);
    for (int c = 0; c < 2; ++c)
    {
        for (int n = 0; n < total; ++n)
            ASSERT_TRUE(std::isfinite(run.m_Output.channel[c][n])) << "channel " << c << ", sample " << n;
        for (int i = 0; i < count; ++i)
        {
            const float largest = std::max(std::fabs(pairs[i][0]), std::fabs(pairs[i][1]));
            EXPECT_NEAR(pairs[i][c], run.m_Output.channel[c][first + spacing * i + latency], 1e-6 * largest)
                << "channel " << c << ", pair " << i;
        }
    }
}

// With bands set a switch is a smooth passage from one mode's output to the other's: for a steady sine in one
// channel, neither channel's output during or after a switch rises above the larger of its levels in the two modes
// alone. With the mode held at any term between the two, each channel's level lies between those levels (the sine's
// channel gets a weighted mean of the two equalisers' gains, the other channel a growing share of half their
// difference); while the term glides over a block, the kernel's outer taps also see samples encoded with
// neighbouring terms. That share stays under 0.8 % of the sine's peak here, hence the tolerance of 1 % of it
// (-46 dBFS), where a decoding off by the latency overshoots by 2 to 130 times as much.
TEST(CDualOrvyEQTest, SwitchWithBandsSetStaysWithinTheLargerModesOutput)
{
    struct SCase
    {
        int block;
        double from;
        double to;
        int sineChannel;
    };
    const SCase cases[] = {{64, kLeftRight, kMidSide, 0}, {64, kMidSide, kLeftRight, 1}, {97, kLeftRight, kMidSide, 1},
                           {512, kMidSide, kLeftRight, 0}, {4096, kLeftRight, kMidSide, 0}};
    const Values settings = {{1 + COrvyEQ::kFirstBand + 2, 9.0}, {1 + COrvyEQ::kFirstBand + 3, 4.0},
                             {14 + COrvyEQ::kFirstBand + 2, -6.0}, {14 + COrvyEQ::kFirstBand + 4, 6.0}};
    const float amplitude = 0.5f;
    const float tolerance = 0.01f * amplitude;
    for (const SCase& row : cases)
    {
        SCOPED_TRACE("block " + std::to_string(row.block) + ", sine in channel " + std::to_string(row.sineChannel) +
                     (row.from == kLeftRight ? ", L-R to Mid-Side" : ", Mid-Side to L-R"));
        const int total = std::max(4 * row.block, 4096);
        const int settled = 1024; // past the kernel's first pass
        SStereo input;
        input.channel[1 - row.sineChannel].assign(total, 0.0f);
        for (int n = 0; n < total; ++n)
            input.channel[row.sineChannel].push_back(
                amplitude * static_cast<float>(std::sin(2.0 * M_PI * 1500.0 * n / 44100.0)));
        // The peaks past the first pass with the mode held at the start, held at the end, and switched halfway.
        std::vector<float> peaks[2];
        const std::vector<std::pair<int, double>> none;
        const std::vector<std::pair<int, double>> halfway = {{total / 2, row.to}};
        const std::pair<double, const std::vector<std::pair<int, double>>*> runs[] = {
            {row.from, &none}, {row.to, &none}, {row.from, &halfway}};
        for (const auto& mode : runs)
        {
            Values values = settings;
            values.push_back({0, mode.first});
            CDualOrvyEQ dual;
            dual.Initialize(44100.0, InitParams());
            const SSwitchedRun run(dual, values, input, row.block, *mode.second);
            for (int c = 0; c < 2; ++c)
                peaks[c].push_back(*std::max_element(run.m_Output.channel[c].begin() + settled,
                                                     run.m_Output.channel[c].end(),
                                                     [](float a, float b) { return std::fabs(a) < std::fabs(b); }));
        }
        for (int c = 0; c < 2; ++c)
            EXPECT_LE(std::fabs(peaks[c][2]), std::max(std::fabs(peaks[c][0]), std::fabs(peaks[c][1])) + tolerance)
                << "channel " << c << ": " << peaks[c][0] << " and " << peaks[c][1] << " in either mode alone";
    }
}
