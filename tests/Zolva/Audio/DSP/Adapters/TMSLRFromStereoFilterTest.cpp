/*
 * Tests the adapter that puts a "Stereo Mode" parameter beside those of a two-channel filter,
 * encodes the inputs before that filter and decodes its outputs after it. The mode acts through a
 * term f, which is -1 for "L-R" and 0 for "Mid-Side". The inner filter is a pair of recording
 * one-channel filters, so a test can check the encoded samples in their records and the decoded
 * ones in the output streams. Most tests follow one order: Initialize, SetParams, Process, then
 * the comparison. The rest cover descriptors, parameter routing, forwarding, silence and cloning.
 */
#include "Zolva/Audio/DSP/Adapters/TMSLRFromStereoFilter.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/Adapters/AdapterTestStreams.h"
#include "Zolva/Audio/DSP/Adapters/ChannelTestFilter.h"
#include "Zolva/Audio/DSP/Adapters/TFullStereoFromMonoFilter.h"
#include "Zolva/Audio/DSP/Adapters/TStereoToMidSideInfo.h"
#include "Support/AllocationCounter.h"
#include "Support/FilterTestHelpers.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Audio::DSP;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::IConstParamInfo;
using ZolvaTest::CChannelTestFilter;
using ZolvaTest::ParamName;
using ZolvaTest::SAdapterStreams;

namespace {

// The pair has 26 parameters, 13 for the left filter followed by 13 for the right, and the adapter
// adds the mode. With the mode first the two gains are parameters 1 and 14; with the mode last
// they are 0 and 13.
typedef TFullStereoFromMonoFilter<CChannelTestFilter> CPair;
typedef TMSLRFromStereoFilter<CPair> CAdapter;

std::string Text(const IConstParamInfo& info, double value)
{
    // ValueToText hands back an array that the caller must free with delete[]; a pointer left null
    // reads as an empty string.
    char* text = nullptr;
    info.GetValueToText()->ValueToText(value, text);
    const std::string result = text ? text : "";
    delete[] text;
    return result;
}

// Applies the defaults with the given parameter values changed, as the plug-in core would.
template <class Filter>
void SetParams(Filter& filter, std::initializer_list<std::pair<int, double>> values)
{
    // Each call starts again from the defaults, so a value set by an earlier call is lost unless
    // it is given again. That is why some tests repeat the mode when they change a gain.
    CFilterProperties properties;
    properties.InitializeWithDefaults(TFilterInputsInfo<Filter>(filter));
    for (const auto& value : values)
        properties.GetParamsValues().SetValue(value.first, value.second);
    filter.SetProperties(properties);
}

CFilterInitParams ResetParams(int maxBlockSize = -1)
{
    return ZolvaTest::MakeInitParams(true, maxBlockSize);
}

} // namespace

TEST(TMSLRFromStereoFilterTest, StereoModeComesFirstAndChannelMarksAreRelabelled)
{
    CAdapter adapter;
    const ParamsInfoList& params = adapter.GetInputParamsInfo();
    // 27 is the mode plus 2 * 13 inner parameters.
    ASSERT_EQ(27, params.GetCount());
    EXPECT_EQ(0, adapter.GetModeParamIndex());
    const IConstParamInfo& mode = params.GetItem(0);
    EXPECT_STREQ("Stereo Mode", mode.GetName());
    EXPECT_EQ(0, mode.GetType());
    EXPECT_EQ(0.0, mode.GetMin());
    EXPECT_EQ(1.0, mode.GetMax());
    EXPECT_EQ(0.0, mode.GetDefaultValue());
    EXPECT_STREQ("", mode.GetUnit());
    EXPECT_STREQ("Left-Right or Mid-Side", mode.GetComment());
    EXPECT_EQ("L-R", Text(mode, 0.0));
    EXPECT_EQ("Mid-Side", Text(mode, 1.0));

    // Inner parameter i sits at i + 1 behind the mode: P12 of the first channel is 12 + 1 = 13,
    // and Gain of the second is 13 + 1 = 14.
    EXPECT_EQ("Gain (1)", ParamName(params, 1));
    EXPECT_EQ("P12 (1)", ParamName(params, 13));
    EXPECT_EQ("Gain (2)", ParamName(params, 14));
    EXPECT_STREQ("dB", params.GetItem(14).GetUnit());
    EXPECT_EQ(1.0, params.GetItem(14).GetDefaultValue());
    EXPECT_STREQ("Label (2)", adapter.GetInputStringsInfo().GetItem(1).GetName());
    EXPECT_EQ("Level (1)", ParamName(adapter.GetOutputParamsInfo(), 0));
    EXPECT_EQ("Peak (2)", ParamName(adapter.GetPrivateOutputParamsInfo(), 1));

    // With true the mode goes to the end, at index 26, and the inner parameters keep their own
    // indices 0 to 25.
    CAdapter last(true);
    ASSERT_EQ(27, last.GetInputParamsInfo().GetCount());
    EXPECT_EQ(26, last.GetModeParamIndex());
    EXPECT_EQ("Gain (1)", ParamName(last.GetInputParamsInfo(), 0));
    EXPECT_EQ("Stereo Mode", ParamName(last.GetInputParamsInfo(), 26));
}

TEST(TMSLRFromStereoFilterTest, RelabellingReplacesOnlyTheFirstMark)
{
    // Each row holds a name and what it must become. "(L)" is looked for first, wherever it
    // stands, and "(R)" only if there is none: "B (R) (L)" becomes "B (R) (1)", not "B (2) (L)".
    const char* names[][2] = {{"Gain", "Gain"},           {"Gain (L)", "Gain (1)"},   {"Gain (R)", "Gain (2)"},
                              {"A (L) (R)", "A (1) (R)"}, {"B (R) (L)", "B (R) (1)"}, {"C (R) (R)", "C (2) (R)"},
                              {"(L)(L)", "(1)(L)"}};
    const int count = sizeof(names) / sizeof(names[0]);
    Zolva::CoreUtilities::TDynamicCollection<CParamInfo, IConstParamInfo, ParamsInfoList> source(count);
    for (int i = 0; i < count; ++i)
        source.GetVector()[i] = CParamInfo(1, -2.0, 3.0, 1.0, names[i][0], "Hz", "c");
    const TStereoToMidSideInfo<CParamInfo, IConstParamInfo> relabelled(source, "(1)", "(2)");
    ASSERT_EQ(count, relabelled.GetCount());
    for (int i = 0; i < count; ++i)
    {
        EXPECT_STREQ(names[i][1], relabelled.GetItem(i).GetName()) << names[i][0];
        EXPECT_STREQ("Hz", relabelled.GetItem(i).GetUnit());
        EXPECT_EQ(3.0, relabelled.GetItem(i).GetMax());
    }
    EXPECT_STREQ("(1)", relabelled.GetLeftReplacement());
}

TEST(TMSLRFromStereoFilterTest, LeftRightEqualsTheInnerFilterAlone)
{
    CAdapter adapter;
    adapter.Initialize(44100.0, ResetParams(64));
    // Gains 2 and 3 differ so that swapped channels would show. The same parameters are 0 and 13
    // for the pair alone, one lower because it has no mode.
    SetParams(adapter, {{0, 0.0}, {1, 2.0}, {14, 3.0}});
    EXPECT_EQ(-1.0, adapter.GetModeTerm());
    CPair alone;
    alone.Initialize(44100.0, ResetParams(64));
    SetParams(alone, {{0, 2.0}, {13, 3.0}});

    SAdapterStreams viaAdapter(2, 2, 64);
    SAdapterStreams viaPair(2, 2, 64);
    // Patterns with periods of 7 and 11 samples keep the two channels different from each other
    // over the block.
    for (int k = 0; k < 64; ++k)
    {
        viaAdapter.In(0, k) = viaPair.In(0, k) = 0.1f * static_cast<float>(k % 7) - 0.3f;
        viaAdapter.In(1, k) = viaPair.In(1, k) = 0.37f - 0.05f * static_cast<float>(k % 11);
    }
    adapter.Process(viaAdapter.m_Block);
    alone.Process(viaPair.m_Block);
    // The comparison is exact: in "L-R" the adapter may not add even a rounding error to what the
    // inner filter gives.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < 64; ++k)
            ASSERT_EQ(viaPair.Out(c, k), viaAdapter.Out(c, k)) << c << ", " << k;
}

TEST(TMSLRFromStereoFilterTest, MidSideEncodesAndDecodesAroundTheInnerFilter)
{
    CAdapter adapter;
    adapter.Initialize(44100.0, ResetParams());
    SetParams(adapter, {{0, 1.0}});
    EXPECT_EQ(0.0, adapter.GetModeTerm());

    SAdapterStreams streams(2, 2, 8);
    streams.SetInput(0, 1.0f);
    streams.SetInput(1, 0.0f);
    {
        // The counter lives only around Process, since setting up the adapter and the streams may
        // allocate.
        ZolvaTest::CAllocationCounter counter;
        adapter.Process(streams.m_Block);
        EXPECT_EQ(0, counter.GetCount());
    }
    EXPECT_EQ(0.5f, adapter.GetInnerFilter().GetLeftFilter().m_Inputs[0]) << "mid";
    EXPECT_EQ(-0.5f, adapter.GetInnerFilter().GetRightFilter().m_Inputs[0]) << "side, right minus left";
    // Decoding takes left as mid minus side and right as mid plus side: 0.5 - (-0.5) = 1 and 0.5 +
    // (-0.5) = 0, the inputs again.
    EXPECT_EQ(1.0f, streams.Out(0, 7));
    EXPECT_EQ(0.0f, streams.Out(1, 7));

    // An inner filter that silences the side leaves the mid on both channels.
    SetParams(adapter, {{0, 1.0}, {14, 0.0}});
    // The mid is (0.25 + 0.75) / 2 = 0.5; the side, 0.25, is multiplied by a gain of 0, so both
    // outputs are 0.5.
    streams.SetInput(0, 0.25f);
    streams.SetInput(1, 0.75f);
    adapter.Process(streams.m_Block);
    EXPECT_FLOAT_EQ(0.5f, streams.Out(0, 3));
    EXPECT_FLOAT_EQ(0.5f, streams.Out(1, 3));
}

// A change of the mode from L-R to Mid-Side within a block of 4 samples glides f from -1 by 1/64 per sample, in the
// encoding and in the decoding, carried on over the next blocks without changes until it reaches the end value
// after 64 samples; the block after starts at it.
TEST(TMSLRFromStereoFilterTest, ModeChangeGlidesOverAtLeast64Samples)
{
    CAdapter adapter;
    adapter.Initialize(44100.0, ResetParams(4));
    // With the right filter's gain at 0 the side drops out, and the outputs below depend on the
    // mid alone.
    SetParams(adapter, {{14, 0.0}});
    CFilterPropertiesVariations variations;
    variations.InitializeWithDefaults(TFilterInputsInfo<CAdapter>(adapter), 2);
    variations.CommitChanges();
    // The start and end values repeat the gain of 0. The channel filter takes its gain from the
    // end values, so the default of 1 would bring the side back in this block.
    variations.GetWritableStartProperties().GetParamsValues().SetValue(14, 0.0);
    variations.GetWritableEndProperties().GetParamsValues().SetValue(14, 0.0);
    variations.GetWritableEndProperties().GetParamsValues().SetValue(0, 1.0);
    variations.GetWritableEndProperties().GetDirtyFlags(kParamsKind).GetItem(0).SetDirty();
    variations.ComputeChanges(4);
    // The parameter itself goes from 0 to 1 in 4 samples, 0.25 for each. The adapter must not
    // follow that pace but spread the change over 64 samples.
    ASSERT_EQ(0.25, variations.GetChanges(kParamsKind).GetItem(0).GetValue(0));

    SAdapterStreams streams(2, 2, 4);
    streams.SetInput(0, 1.0f);
    streams.m_Block.variations = &variations;
    {
        ZolvaTest::CAllocationCounter counter;
        adapter.Process(streams.m_Block);
        EXPECT_EQ(0, counter.GetCount());
    }
    const CChannelTestFilter& mid = adapter.GetInnerFilter().GetLeftFilter();
    EXPECT_EQ(0, mid.m_LastParamChanges) << "the inner filter sees no change of its own parameters";
    for (int k = 0; k < 4; ++k)
    {
        // The term starts at the old mode: f is -1 at k = 0 and -0.953125 at k = 3, where the
        // encoded mid is 1.953125 * 0.5 = 0.9765625.
        const float f = -1.0f + k / 64.0f;
        const float encoded = (1.0f - f) * 1.0f * 0.5f;
        EXPECT_FLOAT_EQ(encoded, mid.m_Inputs[k]) << k;
        // The factor g undoes the scale that the encoding and decoding matrices have together. At
        // f = -1 it is 1/2, so the left output is 2 * 1 * 1/2 = 1 and the right 0; at f = 0 it is
        // 1.
        const float g = 1.0f / (f * f + 1.0f);
        EXPECT_FLOAT_EQ((1.0f - f) * encoded * g, streams.Out(0, k)) << k;
        EXPECT_FLOAT_EQ((1.0f + f) * encoded * g, streams.Out(1, k)) << k;
    }
    // Four samples have moved the term from -1 to -0.9375, although the parameter has already
    // reached its end value.
    EXPECT_EQ(-1.0 + 4 / 64.0, adapter.GetModeTerm());

    variations.CommitChanges();
    // From here the blocks announce no change, so the glide can go on only from state that the
    // adapter keeps between blocks.
    streams.m_Block.variations = nullptr;
    // Blocks 1 to 15 cover samples 4 to 63. The last of them is encoded at f = -1/64, and the term
    // reaches 0 after it.
    for (int block = 1; block < 16; ++block)
    {
        {
            ZolvaTest::CAllocationCounter counter;
            adapter.Process(streams.m_Block);
            EXPECT_EQ(0, counter.GetCount());
        }
        for (int k = 0; k < 4; ++k)
            EXPECT_FLOAT_EQ((1.0f - (-1.0f + (4 * block + k) / 64.0f)) * 0.5f, mid.m_Inputs[k]) << block << " " << k;
    }
    // Steps of 1/64 are exact in binary floating point, so the end value can be compared without a
    // tolerance.
    EXPECT_EQ(0.0, adapter.GetModeTerm());
    adapter.Process(streams.m_Block);
    EXPECT_EQ(0.5f, mid.m_Inputs[0]) << "the next block starts at f = 0";
}

// The steady modes' loops over contiguous streams give what the sample-by-sample matrices give over streams with a
// stride of 2, bit for bit (NaN for NaN), for ordinary, huge, tiny, signed-zero and non-finite samples in every
// pairing; at "L-R" each channel keeps its own samples whatever the other holds.
TEST(TMSLRFromStereoFilterTest, SteadyModesGiveTheSameSamplesOnEveryPath)
{
    const float values[] = {0.25f,   -0.75f, 3e38f, -FLT_MAX, FLT_MAX, 1e-39f, -0.0f, 0.0f,
                            1.0f,    -1e-30f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    const int kinds = static_cast<int>(sizeof(values) / sizeof(values[0]));
    // The 13 values give 169 samples, one for each ordered pair. The left value changes every 13
    // samples and the right one on every sample: k = 15 pairs -0.75 with 3e38.
    const int samples = kinds * kinds;
    // Comparing bytes tells -0.0 from 0.0, which == would treat as equal. NaNs match whatever
    // their bits, because == would reject even identical ones.
    const auto same = [](float a, float b) {
        return (std::isnan(a) && std::isnan(b)) || std::memcmp(&a, &b, sizeof(float)) == 0;
    };
    for (double mode : {0.0, 1.0})
    {
        SCOPED_TRACE(mode == 0.0 ? "L-R" : "Mid-Side");
        CAdapter contiguous;
        CAdapter strided;
        SAdapterStreams plain(2, 2, samples);
        // Each buffer has twice the samples; only the even places are used, and sample k is at 2 *
        // k.
        std::vector<float> interleaved[2] = {std::vector<float>(2 * samples), std::vector<float>(2 * samples)};
        std::vector<float> interleavedOut[2] = {std::vector<float>(2 * samples), std::vector<float>(2 * samples)};
        // Elements 0 and 1 are the inputs, 2 and 3 the outputs.
        CAudioStream stridedStreams[4];
        for (int c = 0; c < 2; ++c)
        {
            for (int k = 0; k < samples; ++k)
                plain.In(c, k) = interleaved[c][2 * k] = values[c == 0 ? k / kinds : k % kinds];
            stridedStreams[c].SetBuffer(interleaved[c].data(), samples, 0, 2);
            stridedStreams[2 + c].SetBuffer(interleavedOut[c].data(), samples, 0, 2);
        }
        CAudioStreams stridedInputs(2, stridedStreams, false);
        CAudioStreams stridedOutputs(2, stridedStreams + 2, false);
        // Copying the block keeps the sample count, so the two runs differ in their streams alone.
        CProcessBlock stridedBlock = plain.m_Block;
        stridedBlock.inputs = &stridedInputs;
        stridedBlock.outputs = &stridedOutputs;
        // Each path gets its own adapter with the same setup, so neither run can inherit state
        // from the other.
        for (CAdapter* adapter : {&contiguous, &strided})
        {
            adapter->Initialize(44100.0, ResetParams(samples));
            SetParams(*adapter, {{0, mode}});
        }
        contiguous.Process(plain.m_Block);
        strided.Process(stridedBlock);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < samples; ++k)
            {
                const float a = plain.In(0, k);
                const float b = plain.In(1, k);
                ASSERT_TRUE(same(plain.Out(c, k), interleavedOut[c][2 * k]))
                    << "channel " << c << " of (" << a << ", " << b << "): " << plain.Out(c, k) << " contiguous, "
                    << interleavedOut[c][2 * k] << " strided";
                // Gain defaults to 1, so the output must be the input itself. A matrix with a zero
                // coefficient would fail here: with 0.25 on the left and infinity on the right, 0
                // * infinity is NaN and would spoil the left channel.
                if (mode == 0.0)
                {
                    ASSERT_TRUE(same(plain.In(c, k), plain.Out(c, k))) << "channel " << c << " of (" << a << ", " << b
                                                                       << "): " << plain.Out(c, k);
                }
            }
    }
}

// The decoding follows the encoding by the inner filter's latency: with channel filters that report 2 samples but
// pass their input at once, the 2 samples after a jump are still decoded with the mode before it (after a jump to
// "Mid-Side" the mid and the side come out as they are), the rest with the new one. After Initialize and after
// Reset the inner filters hold no earlier samples, and the first block's own term decodes it throughout.
TEST(TMSLRFromStereoFilterTest, DecodingFollowsTheEncodingByTheLatency)
{
    CAdapter adapter;
    // The channel filters only report this latency and do not delay their samples, which makes the
    // delay of the decoding term visible in the output. It is set before Initialize so that the
    // adapter starts with it.
    adapter.GetInnerFilter().GetLeftFilter().SetLatency(2);
    adapter.GetInnerFilter().GetRightFilter().SetLatency(2);
    adapter.Initialize(44100.0, ResetParams(4));
    ASSERT_EQ(2, adapter.GetLatency());
    SAdapterStreams streams(2, 2, 4);
    streams.SetInput(0, 1.0f);
    // Compares all samples of both channels with the lists. The index has already moved on when a
    // message is built, hence k - 1.
    const auto expect = [&streams](const char* step, std::initializer_list<float> left,
                                   std::initializer_list<float> right) {
        int k = 0;
        for (float value : left)
            EXPECT_EQ(value, streams.Out(0, k++)) << step << ", left " << k - 1;
        k = 0;
        for (float value : right)
            EXPECT_EQ(value, streams.Out(1, k++)) << step << ", right " << k - 1;
    };

    SetParams(adapter, {{0, 1.0}});
    adapter.Process(streams.m_Block);
    expect("first block after Initialize", {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
    // A mode set through SetProperties jumps at the next block instead of gliding as it does with
    // variations.
    SetParams(adapter, {{0, 0.0}});
    adapter.Process(streams.m_Block);
    // The block is encoded as (1, 0). Its first 2 samples are still decoded as mid and side, 1 - 0
    // = 1 and 1 + 0 = 1, and the last 2 pass as they are.
    expect("jump to L-R", {1.0f, 1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 0.0f, 0.0f});
    SetParams(adapter, {{0, 1.0}});
    adapter.Process(streams.m_Block);
    // Here the encoded pair is 0.5 and -0.5. It comes out unchanged for 2 samples, and is then
    // decoded to 1 and 0.
    expect("jump to Mid-Side", {0.5f, 0.5f, 1.0f, 1.0f}, {-0.5f, -0.5f, 0.0f, 0.0f});
    SetParams(adapter, {{0, 0.0}});
    // Without the Reset this would be the jump to "L-R" again, and the right channel would begin
    // with 1, 1.
    adapter.Reset();
    adapter.Process(streams.m_Block);
    expect("first block after Reset", {1.0f, 1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f, 0.0f});
}

TEST(TMSLRFromStereoFilterTest, TooFewStreamsLeaveTheOutputsAlone)
{
    CAdapter adapter;
    adapter.Initialize(44100.0, ResetParams(8));
    SetParams(adapter, {{0, 1.0}});
    SAdapterStreams oneInput(1, 2, 8);
    oneInput.SetInput(0, 1.0f);
    adapter.Process(oneInput.m_Block);
    // 9 is the value that the outputs were filled with, so finding it again shows that nothing was
    // written.
    EXPECT_EQ(9.0f, oneInput.Out(0, 0));
    EXPECT_EQ(9.0f, oneInput.Out(1, 7));

    // The inner filter would answer true, so the false below has to come from the adapter, which
    // must not even ask it when an output is missing.
    adapter.GetInnerFilter().GetRightFilter().m_SilenceAnswer = true;
    SAdapterStreams oneOutput(2, 1, 8);
    EXPECT_FALSE(adapter.ProcessSilence(oneOutput.m_Block));
    EXPECT_EQ(0, adapter.GetInnerFilter().GetRightFilter().m_SilenceCalls);
}

TEST(TMSLRFromStereoFilterTest, SilenceDecodesTheOutputsOnly)
{
    CAdapter adapter;
    adapter.Initialize(44100.0, ResetParams(8));
    SetParams(adapter, {{0, 1.0}});
    // Only the right filter answers true, and that is enough for the pair, and so for the adapter,
    // to report true and decode.
    adapter.GetInnerFilter().GetRightFilter().m_SilenceAnswer = true;
    SAdapterStreams streams(2, 2, 8);
    EXPECT_TRUE(adapter.ProcessSilence(streams.m_Block));
    // The test filters leave their outputs (9, 9) as they were; decoding at f = 0 gives 9 - 9 and 9 + 9.
    EXPECT_EQ(0.0f, streams.Out(0, 0));
    EXPECT_EQ(18.0f, streams.Out(1, 0));
}

TEST(TMSLRFromStereoFilterTest, InputValuesReachTheInnerFilterWithoutTheMode)
{
    for (bool modeLast : {false, true})
    {
        SCOPED_TRACE(modeLast ? "mode last" : "mode first");
        CAdapter adapter(modeLast);
        adapter.Initialize(44100.0, ResetParams());
        const int mode = modeLast ? 26 : 0;
        // The index of the left filter's Gain; the right filter's lies 13 further on.
        const int firstInner = modeLast ? 0 : 1;
        SetParams(adapter, {{mode, 1.0}, {firstInner, 4.0}, {firstInner + 13, 5.0}});
        EXPECT_EQ(0.0, adapter.GetModeTerm());
        EXPECT_EQ(4.0, adapter.GetInnerFilter().GetLeftFilter().m_Params[0]);
        EXPECT_EQ(5.0, adapter.GetInnerFilter().GetRightFilter().m_Params[0]);
        // The last inner parameter guards the boundary: with the mode last, a shift by one would
        // put the mode's value of 1 here.
        EXPECT_EQ(0.0, adapter.GetInnerFilter().GetRightFilter().m_Params[12]);
    }
}

TEST(TMSLRFromStereoFilterTest, ForwardsTheRestToTheInnerFilter)
{
    CAdapter adapter;
    // Latency and tail are given to different channels, with a shorter tail of 5 on the left: the
    // adapter must report the larger value of the pair, 32 and 77.
    adapter.GetInnerFilter().GetLeftFilter().SetLatency(32);
    adapter.GetInnerFilter().GetRightFilter().SetTail(77);
    adapter.GetInnerFilter().GetLeftFilter().SetTail(5);
    EXPECT_EQ(32, adapter.GetLatency());
    EXPECT_EQ(77, adapter.GetTailLength());
    // Comparing addresses shows that the adapter returns the inner filter's own objects and not
    // copies of them.
    EXPECT_EQ(&adapter.GetInnerFilter().GetProcessInfo(), &adapter.GetProcessInfo());
    EXPECT_EQ(&adapter.GetInnerFilter().GetFilterInfo(), &adapter.GetFilterInfo());
    EXPECT_EQ(&adapter.GetInnerFilter().GetOutputParamsValues(), &adapter.GetOutputParamsValues());
    EXPECT_EQ(nullptr, adapter.GetOutputDataSync());
    // One channel with an output clock is enough for the adapter to offer one.
    adapter.GetInnerFilter().GetRightFilter().m_HasSync = true;
    EXPECT_NE(nullptr, adapter.GetOutputDataSync());
}

TEST(TMSLRFromStereoFilterTest, CloneIsIndependentWithTheSameDescriptorsAndValues)
{
    CAdapter adapter(true);
    adapter.Initialize(44100.0, ResetParams());
    SetParams(adapter, {{3, 6.0}});
    // The caller owns the clone.
    std::unique_ptr<IFilter> clone(adapter.Clone());
    // A clone of another type would make this cast throw and fail the test.
    CAdapter& copy = dynamic_cast<CAdapter&>(*clone);
    EXPECT_EQ(26, copy.GetModeParamIndex());
    ASSERT_EQ(27, copy.GetInputParamsInfo().GetCount());
    for (int i = 0; i < 27; ++i)
        EXPECT_EQ(ParamName(adapter.GetInputParamsInfo(), i), ParamName(copy.GetInputParamsInfo(), i));
    EXPECT_EQ("Mid-Side", Text(copy.GetInputParamsInfo().GetItem(26), 1.0));
    // With the mode last, index 3 is the left filter's own parameter 3.
    EXPECT_EQ(6.0, copy.GetInnerFilter().GetLeftFilter().m_Params[3]);
    SetParams(adapter, {{3, 1.0}});
    // Changing the original after cloning must leave the clone's value at 6.
    EXPECT_EQ(6.0, copy.GetInnerFilter().GetLeftFilter().m_Params[3]);
    EXPECT_NE(&adapter.GetInnerFilter().GetLeftFilter(), &copy.GetInnerFilter().GetLeftFilter());
}
