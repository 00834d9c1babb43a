/*
 * Checks that the stereo equaliser behaves as two runs of the mono one under a single set of
 * settings. The tests build a filter, usually bring it to a known state through Prepare, feed it
 * noise or constant signals in SignalBlock buffers, and compare outputs, delay lines, meters,
 * spectra and allocation counts with expected values. Most results are compared exactly, because
 * both channels are expected to go through the same arithmetic as the mono filter; only the meter
 * levels get a tolerance.
 */
#include "COrvyEQStereo.h"

#include "Support/AllocationCounter.h"
#include "Support/FilterTestHelpers.h"
#include "products/orvy-eq/OrvyEQBlocks.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace Zolva::Audio::DSP;
using PluginsFilters::COrvyEQ;
using PluginsFilters::COrvyEQStereo;
using ZolvaTest::Noise;
using ZolvaTest::SignalBlock;

namespace {

// The stereo equaliser with the skip hook reachable.
class SkippingEQ : public COrvyEQStereo
{
public:
    using COrvyEQStereo::SkipSamples;
};

// Takes the mono type by reference, so one helper sets up both kinds of filter. Reset comes last,
// so that a test starts with empty delay lines and with the settings already applied.
void Prepare(COrvyEQ& eq, const ZolvaTest::ParamValues& settings, double sampleRate = 44100.0)
{
    ZolvaTest::InitializeWithDefaults(eq, sampleRate);
    ZolvaTest::ApplyParams(eq, settings);
    eq.Reset();
}

// Pairs of parameter index and value; index 0 is the gain and index 12, the analysis switch, is
// not set here.
const ZolvaTest::ParamValues kSettings = {{0, -4.0}, {2, 11.0}, {5, -18.0}, {7, 3.0}, {9, 1.0}};

} // namespace

TEST(COrvyEQStereoTest, DescribesOneSetOfSettingsForTwoChannels)
{
    const COrvyEQStereo eq;
    ASSERT_EQ(13, eq.GetInputParamsInfo().GetCount());
    EXPECT_STREQ("Gain", eq.GetInputParamsInfo().GetItem(0).GetName());
    EXPECT_STREQ("Analysis", eq.GetInputParamsInfo().GetItem(12).GetName());
    // The meters are grouped by channel, so the second channel's peak is at index 2 and its hold
    // at index 3. The meter test below relies on this order.
    const char* outputs[] = {"Peak(1)", "Peak Hold(1)", "Peak(2)", "Peak Hold(2)"};
    ASSERT_EQ(4, eq.GetPrivateOutputParamsInfo().GetCount());
    EXPECT_EQ(4, eq.GetPrivateOutputParamsValues().GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(outputs[i], eq.GetPrivateOutputParamsInfo().GetItem(i).GetName());
    // One response curve serves both channels, followed by one spectrum for each, at indices 1 and
    // 2.
    const char* curves[] = {"Frequency Response (Gain)", "Spectrum", "Spectrum"};
    ASSERT_EQ(3, eq.GetOutputCurvesInfo().GetCount());
    for (int i = 0; i < 3; ++i)
        EXPECT_STREQ(curves[i], eq.GetOutputCurvesInfo().GetItem(i).GetName());

    const IConstFilterProductInfo& info = eq.GetFilterInfo();
    EXPECT_STREQ("Vantrel Audio", info.GetManufacturer());
    EXPECT_STREQ("Orvy EQ (Stereo)", info.GetName());
    EXPECT_STREQ("5.0", info.GetVersion());
    EXPECT_STREQ("", info.GetComment());
    EXPECT_EQ(10, info.GetCategory());
    EXPECT_STREQ("Main", eq.GetProcessInfo().GetName());
    EXPECT_EQ(2, eq.GetProcessInfo().GetInputs().GetCount());
    EXPECT_EQ(2, eq.GetProcessInfo().GetOutputs().GetCount());
    EXPECT_EQ(0, eq.GetProcessInfo().GetIOConfigurations().GetCount());
}

TEST(COrvyEQStereoTest, EachChannelIsTheMonoEqualiserWithTheSameGlide)
{
    for (double rate : {44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        COrvyEQStereo stereo;
        COrvyEQ mono(COrvyEQ::Config{1, 1});
        Prepare(stereo, kSettings, rate);
        Prepare(mono, kSettings, rate);
        EXPECT_EQ(mono.GetLatency(), stereo.GetLatency());
        EXPECT_EQ(stereo.GetDelayLine().m_Size, stereo.GetRightDelayLine().m_Size);

        // A plain block, then one that glides to other values, then one after it.
        const ZolvaTest::ParamValues end = {{0, 2.0}, {2, -5.0}, {8, 14.0}};
        ZolvaTest::Variations forStereo(stereo, kSettings, end), forMono(mono, kSettings, end);
        // The length must match the block that carries the variations, which is the second one,
        // with 203 samples.
        forStereo.m_Variations.ComputeChanges(203);
        forMono.m_Variations.ComputeChanges(203);
        const int sizes[] = {150, 203, 64};
        for (int b = 0; b < 3; ++b)
        {
            const std::vector<float> left = Noise(sizes[b], 20 + b), right = Noise(sizes[b], 30 + b);
            SignalBlock same({left, left}, sizes[b]), different({left, right}, sizes[b]), one({left}, sizes[b]),
                other({right}, sizes[b]);
            // Both copies are taken before the block is processed, so they start from the same
            // history as the filters they are compared with.
            COrvyEQ monoRight(mono);
            std::unique_ptr<IFilter> stereoCopy(stereo.Clone());
            if (b == 1)
            {
                same.m_Block.variations = &forStereo.m_Variations;
                different.m_Block.variations = &forStereo.m_Variations;
                one.m_Block.variations = &forMono.m_Variations;
                other.m_Block.variations = &forMono.m_Variations;
            }
            // The right channel's history differs from the left one's from the second block on; the copies
            // carry it.
            stereoCopy->Process(different.m_Block);
            stereo.Process(same.m_Block);
            mono.Process(one.m_Block);
            // Equal inputs must give bit-identical channels, equal to the mono result. The left
            // output must also stay the same when the right input is different, which shows that
            // no signal leaks across.
            EXPECT_EQ(same.Output(0), same.Output(1));
            EXPECT_EQ(one.Output(0), same.Output(0));
            EXPECT_EQ(one.Output(0), different.Output(0));
            if (b == 0)
            {
                // The reset leaves this copy without history, which matches the stereo copy only
                // on the first block, before any audio has run.
                monoRight.Reset();
                monoRight.Process(other.m_Block);
                EXPECT_EQ(other.Output(0), different.Output(1));
            }
        }
        // After the glide both filters must have ended on the same kernel, not merely have
        // produced matching samples.
        EXPECT_EQ(ZolvaTest::KernelOf(mono), ZolvaTest::KernelOf(stereo));
    }
}

TEST(COrvyEQStereoTest, ResetAndSkipTreatBothHistories)
{
    SkippingEQ eq;
    Prepare(eq, {});
    SignalBlock block({Noise(40, 40), Noise(40, 41)}, 40);
    eq.Process(block.m_Block);
    EXPECT_EQ(40, eq.GetRightDelayLine().m_Position);
    EXPECT_NE(0.0f, eq.GetRightDelayLine().m_Samples[39]);

    // Skipping treats the two lines differently. The left one moves on from 40 to 45 with zeros
    // written in the gap, index 42 among them, and keeps the older sample at 39; the right one is
    // cleared throughout.
    eq.SkipSamples(5);
    EXPECT_EQ(45, eq.GetDelayLine().m_Position);
    EXPECT_EQ(0.0f, eq.GetDelayLine().m_Samples[42]);
    EXPECT_NE(0.0f, eq.GetDelayLine().m_Samples[39]);
    for (int i = 0; i < eq.GetRightDelayLine().m_Size; ++i)
        ASSERT_EQ(0.0f, eq.GetRightDelayLine().m_Samples[i]) << i;

    // Fills both lines again, since the skip has already emptied the right one and the check after
    // Reset would otherwise prove nothing for it.
    eq.Process(block.m_Block);
    eq.Reset();
    for (const auto* line : {&eq.GetDelayLine(), &eq.GetRightDelayLine()})
        for (int i = 0; i < line->m_Size; ++i)
            ASSERT_EQ(0.0f, line->m_Samples[i]) << i;
}

TEST(COrvyEQStereoTest, FewerThanTwoStreamsMakeTheBlockANoOp)
{
    COrvyEQStereo eq;
    Prepare(eq, {});
    SignalBlock single({Noise(16, 50)}, 16);
    SignalBlock pair({Noise(16, 51), Noise(16, 52)}, 16);
    // Has two outputs but only one input, so the missing input alone must stop the block.
    CProcessBlock oneInput = pair.m_Block;
    oneInput.inputs = single.m_Block.inputs;
    eq.Process(single.m_Block);
    eq.Process(oneInput);
    // The outputs still hold their fill value and neither delay line has moved, so the blocks were
    // ignored, not processed in part.
    EXPECT_EQ(SignalBlock::kUntouched, single.Output(0)[0]);
    EXPECT_EQ(SignalBlock::kUntouched, pair.Output(1)[0]);
    EXPECT_EQ(0, eq.GetDelayLine().m_Position);
    EXPECT_EQ(0, eq.GetRightDelayLine().m_Position);

    // Never initialised: both outputs get zeros.
    COrvyEQStereo fresh;
    // This pair still holds the fill value from above, so the zeros must come from this call.
    fresh.Process(pair.m_Block);
    for (int c = 0; c < 2; ++c)
        for (float v : pair.Output(c))
            ASSERT_EQ(0.0f, v);
}

TEST(COrvyEQStereoTest, BothSpectraAndMetersFollowTheirChannels)
{
    for (double analysis : {1.0, 0.0})
    {
        SCOPED_TRACE(analysis);
        COrvyEQStereo eq;
        Prepare(eq, {{12, analysis}});
        eq.UpdateOutputParams();
        eq.UpdateOutputCurves();
        // Clears the flags left by the first update, so a dirty spectrum later can only come from
        // the audio below.
        for (int c = 1; c <= 2; ++c)
            eq.GetOutputCurvesDirty().GetItem(c).ClearDirty();
        for (int block = 0; block < 16; ++block)
        {
            SignalBlock signal({std::vector<float>(512, 0.5f), std::vector<float>(512, 0.25f)}, 512);
            eq.Process(signal.m_Block);
        }
        eq.UpdateOutputParams();
        eq.UpdateOutputCurves();
        for (int c = 1; c <= 2; ++c)
            EXPECT_EQ(analysis > 0.5, eq.GetOutputCurvesDirty().GetItem(c).IsDirty()) << c;
        // A constant 0.5 reads about -6.02 dB and 0.25 about -12.04 dB. The meters must follow
        // their channels whether analysis is on or off.
        EXPECT_NEAR(20.0 * std::log10(0.5), eq.GetPrivateOutputParamsValues().GetValue(0), 0.5);
        EXPECT_NEAR(20.0 * std::log10(0.25), eq.GetPrivateOutputParamsValues().GetValue(2), 0.5);
        EXPECT_NEAR(20.0 * std::log10(0.25), eq.GetPrivateOutputParamsValues().GetValue(3), 1.5);
    }
}

TEST(COrvyEQStereoTest, ProcessingAllocatesNothing)
{
    COrvyEQStereo eq;
    Prepare(eq, kSettings);
    ZolvaTest::Variations ramp(eq, kSettings, {{0, 3.0}, {6, -12.0}});
    ramp.m_Variations.ComputeChanges(256);
    SignalBlock first({Noise(256, 60), Noise(256, 61)}, 256), second({Noise(256, 62), Noise(256, 63)}, 256);
    // A filter with a history before counting.
    for (int block = 0; block < 32; ++block)
        eq.Process(second.m_Block);
    eq.UpdateOutputParams();
    eq.UpdateOutputCurves();
    first.m_Block.variations = &ramp.m_Variations;

    // Starts after the signals, the variations and the warm-up blocks are done, so that their own
    // allocations are not counted.
    ZolvaTest::CAllocationCounter counter;
    eq.Process(first.m_Block);
    for (int block = 0; block < 32; ++block)
        eq.Process(second.m_Block);
    // The silent path and both updates fall within the count too, as does the gliding block above.
    eq.ProcessSilence(second.m_Block);
    eq.UpdateOutputParams();
    eq.UpdateOutputCurves();
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_TRUE(eq.GetOutputCurvesDirty().GetItem(2).IsDirty()) << "the spectra were published while counting";
}
