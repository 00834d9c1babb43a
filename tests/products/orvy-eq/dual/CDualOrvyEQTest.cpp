#include "CDualOrvyEQ.h"

#include "products/orvy-eq/OrvyEQBlocks.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Audio::DSP;
using PluginsFilters::CDualOrvyEQ;
using PluginsFilters::COrvyEQ;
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
