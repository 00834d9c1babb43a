#include "COrvyEQ.h"

#include "DecibelsToGain.h"
#include "OrvyEQBlocks.h"
#include "Support/AllocationCounter.h"
#include "Support/FilterTestHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Zolva::Audio::DSP;
using PluginsFilters::COrvyEQ;
typedef Zolva::Audio::DSP::Filters::CSpectrumAnalyzer::CCurve CSpectrumAnalyzerCurve;
using ZolvaTest::Noise;
using ZolvaTest::SignalBlock;

namespace {

// The mono equaliser with its parameter hook counted and the skip hook reachable.
class CountingEQ : public COrvyEQ
{
public:
    CountingEQ() : COrvyEQ(Config{1, 1}), m_Designs(0) {}
    using COrvyEQ::PrepareRamp;
    using COrvyEQ::SkipSamples;
    std::vector<float> KernelStep() const
    {
        return std::vector<float>(m_KernelStep.GetData(), m_KernelStep.GetData() + m_KernelStep.GetCount());
    }
    int m_Designs;

protected:
    void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values) override
    {
        ++m_Designs;
        COrvyEQ::OnInputParamsChanged(values);
    }
};

// A filter at 44100 Hz with the settings applied and its history cleared.
void Prepare(COrvyEQ& eq, const ZolvaTest::ParamValues& settings, double sampleRate = 44100.0)
{
    ZolvaTest::InitializeWithDefaults(eq, sampleRate);
    ZolvaTest::ApplyParams(eq, settings);
    eq.Reset();
}

void ExpectNear(const std::vector<double>& expected, const std::vector<float>& actual, double tolerance)
{
    ASSERT_EQ(expected.size(), actual.size());
    for (size_t i = 0; i < expected.size(); ++i)
        ASSERT_NEAR(expected[i], actual[i], tolerance) << "sample " << i;
}

const ZolvaTest::ParamValues kSettings = {{0, 6.0}, {1, -12.0}, {3, 9.0}, {6, -20.0}, {8, 4.0}, {10, 1.0}};

} // namespace

TEST(COrvyEQProcessingTest, BlockWithoutVariationsIsTheConvolutionWithTheKernelTimesTheGain)
{
    CountingEQ eq;
    Prepare(eq, kSettings);
    const std::vector<float> kernel = ZolvaTest::KernelOf(eq);
    const double gain = eq.GetStartValues()[COrvyEQ::kGain];
    EXPECT_NEAR(PluginsFilters::DecibelsToGain(6.0), gain, 1e-6);
    eq.m_Designs = 0;

    // Two blocks, so that the second one reads the first one's history from the delay line.
    const std::vector<float> first = Noise(300, 1), second = Noise(77, 2);
    SignalBlock one({first}, 300), two({second}, 77);
    eq.Process(one.m_Block);
    eq.Process(two.m_Block);
    EXPECT_EQ(0, eq.m_Designs) << "no SetProperties without variations";
    EXPECT_EQ(kernel, ZolvaTest::KernelOf(eq));
    ExpectNear(ZolvaTest::Convolve(kernel, {}, first, gain), one.Output(0), 1e-5);
    ExpectNear(ZolvaTest::Convolve(kernel, first, second, gain), two.Output(0), 1e-5);
    EXPECT_EQ((300 + 77) & 255, eq.GetDelayLine().m_Position);
}

TEST(COrvyEQProcessingTest, VariationsWithoutParameterChangesApplyStartThenEndWithoutRamp)
{
    CountingEQ eq;
    Prepare(eq, {});
    COrvyEQ startDesign(COrvyEQ::Config{1, 1}), endDesign(COrvyEQ::Config{1, 1});
    const ZolvaTest::ParamValues start = {{0, -3.0}, {2, 12.0}}, end = {{0, 5.0}, {5, -9.0}};
    Prepare(startDesign, start);
    Prepare(endDesign, end);

    // Both sets flagged, but no change vectors: the block does not ramp.
    ZolvaTest::Variations variations(eq, start, end);
    const std::vector<float> input = Noise(64, 3);
    SignalBlock block({input}, 64);
    block.m_Block.variations = &variations.m_Variations;
    eq.m_Designs = 0;
    eq.Process(block.m_Block);

    EXPECT_EQ(2, eq.m_Designs);
    ExpectNear(ZolvaTest::Convolve(ZolvaTest::KernelOf(startDesign), {}, input, PluginsFilters::DecibelsToGain(-3.0)),
               block.Output(0), 1e-5);
    EXPECT_EQ(ZolvaTest::KernelOf(endDesign), ZolvaTest::KernelOf(eq));
    EXPECT_EQ(endDesign.GetStartValues()[COrvyEQ::kGain], eq.GetStartValues()[COrvyEQ::kGain]);
}

TEST(COrvyEQProcessingTest, GainRampStepsEveryFourthSampleAndEndsOnTheEndValues)
{
    // 0 dB -> +6 dB over 64 samples with a flat kernel: 16 steps, after samples 0, 4, ..., 60.
    CountingEQ eq;
    Prepare(eq, {});
    const std::vector<float> kernel = ZolvaTest::KernelOf(eq);
    ZolvaTest::Variations variations(eq, {}, {{0, 6.0}});
    variations.m_Variations.ComputeChanges(64);
    const std::vector<float> input = Noise(64, 4);
    SignalBlock block({input}, 64);
    block.m_Block.variations = &variations.m_Variations;
    eq.Process(block.m_Block);

    const double end = static_cast<float>(PluginsFilters::DecibelsToGain(6.0));
    const std::vector<double> unity = ZolvaTest::Convolve(kernel, {}, input, 1.0);
    const std::vector<float> output = block.Output(0);
    for (int i = 0; i < 64; ++i)
    {
        const int steps = i / 4 + (i % 4 != 0 ? 1 : 0);
        const double gain = 1.0 + (end - 1.0) * steps / 16.0;
        ASSERT_NEAR(unity[i] * gain, output[i], 1e-5) << i;
    }
    EXPECT_NEAR(end * unity[61], output[61], 1e-6);
    EXPECT_EQ(static_cast<float>(end), eq.GetStartValues()[COrvyEQ::kGain]);

    // The next block starts from the end gain.
    const std::vector<float> next = Noise(16, 5);
    SignalBlock after({next}, 16);
    eq.Process(after.m_Block);
    ExpectNear(ZolvaTest::Convolve(kernel, input, next, end), after.Output(0), 1e-5);
}

// A glide ends on exactly the end values' kernel: after its block, or, when that block is shorter than 64 samples,
// after the blocks that carry it on to 64 samples.
TEST(COrvyEQProcessingTest, RampedBlockEndsOnExactlyTheEndKernel)
{
    for (int samples : {64, 63, 5, 1})
    {
        SCOPED_TRACE(samples);
        COrvyEQ eq(COrvyEQ::Config{1, 1});
        Prepare(eq, {{3, -10.0}});
        const std::vector<float> before = ZolvaTest::KernelOf(eq);
        const ZolvaTest::ParamValues end = {{3, 15.0}, {7, -6.0}, {9, 1.0}};
        COrvyEQ endDesign(COrvyEQ::Config{1, 1});
        Prepare(endDesign, end);

        ZolvaTest::Variations variations(eq, {{3, -10.0}}, end);
        variations.m_Variations.ComputeChanges(samples);
        const std::vector<float> input = Noise(samples, 6);
        SignalBlock block({input}, samples);
        block.m_Block.variations = &variations.m_Variations;
        eq.Process(block.m_Block);
        // The first sample is filtered with the start kernel.
        EXPECT_NEAR(ZolvaTest::Convolve(before, {}, input, 1.0)[0], block.Output(0)[0], 1e-6);
        if (samples < 61)
        {
            EXPECT_NE(ZolvaTest::KernelOf(endDesign), ZolvaTest::KernelOf(eq)) << "the glide goes on";
        }
        for (int done = samples; done < 64; done += samples)
        {
            SignalBlock next({Noise(samples, 7)}, samples);
            eq.Process(next.m_Block);
        }

        EXPECT_EQ(ZolvaTest::KernelOf(endDesign), ZolvaTest::KernelOf(eq));
        // The response shows the end values' band curve.
        for (int k = 0; k < eq.GetHalfKernelLength(); ++k)
            ASSERT_EQ(endDesign.GetBandCurve()[k], eq.GetBandCurve()[k]) << k;
    }
}

// The glide converts its start and end values as the parameter hook does, to the bit: at a Mix that is not 100 %
// a block that changes only the output gain keeps the kernel the hook designed, and the end values are the
// hook's conversion. A ramped block whose end values are not flagged as changed still ends on them.
TEST(COrvyEQProcessingTest, RampConvertsItsValuesAsTheParameterHookDoes)
{
    // Band values whose gains round differently when Mix is applied as 0.37 in double.
    const ZolvaTest::ParamValues settings = {{1, -39.8}, {2, 6.6}, {3, -37.0}, {4, 13.7}, {5, 20.2},
                                             {6, -36.2}, {7, 27.4}, {8, -38.5}, {11, 37.0}};
    for (bool endFlagged : {true, false})
    {
        SCOPED_TRACE(endFlagged);
        CountingEQ eq;
        Prepare(eq, settings);
        const std::vector<float> kernel = ZolvaTest::KernelOf(eq);
        const std::vector<float> start(eq.GetStartValues().GetData(), eq.GetStartValues().GetData() + 13);

        ZolvaTest::ParamValues end = settings;
        end.push_back({0, -7.0});
        COrvyEQ endDesign(COrvyEQ::Config{1, 1});
        Prepare(endDesign, end);

        ZolvaTest::Variations variations(eq, settings, end);
        variations.m_Variations.ComputeChanges(64);
        if (!endFlagged)
            variations.m_Variations.GetWritableEndProperties().ClearDirtyFlags();
        // The glide starts on the hook's kernel and does not move it.
        CountingEQ probe(eq);
        ASSERT_TRUE(probe.PrepareRamp(&variations.m_Variations, 64));
        EXPECT_EQ(kernel, ZolvaTest::KernelOf(probe));
        EXPECT_EQ(std::vector<float>(kernel.size(), 0.0f), probe.KernelStep());

        const std::vector<float> input = Noise(64, 9);
        SignalBlock block({input}, 64);
        block.m_Block.variations = &variations.m_Variations;
        eq.m_Designs = 0;
        eq.Process(block.m_Block);

        // The kernel never moved: the output is the convolution with it, times the gliding gain.
        const std::vector<double> unity = ZolvaTest::Convolve(kernel, {}, input, 1.0);
        const float step = (endDesign.GetStartValues()[COrvyEQ::kGain] - start[COrvyEQ::kGain]) * (4.0f / 64.0f);
        float gain = start[COrvyEQ::kGain];
        for (int i = 0; i < 64; ++i)
        {
            ASSERT_NEAR(unity[i] * gain, block.Output(0)[i], 1e-5) << i;
            if (i % 4 == 0)
                gain += step;
        }
        EXPECT_EQ(kernel, ZolvaTest::KernelOf(eq));
        EXPECT_EQ(endFlagged ? 1 : 0, eq.m_Designs) << "the hook sees the end values once";
        for (int i = 0; i < 13; ++i)
            EXPECT_EQ(endDesign.GetStartValues()[i], eq.GetStartValues()[i]) << i;
    }
}

TEST(COrvyEQProcessingTest, AnalysisOffStopsTheSpectrumWhileTheMeterRuns)
{
    for (double analysis : {1.0, 0.0})
    {
        SCOPED_TRACE(analysis);
        COrvyEQ eq(COrvyEQ::Config{1, 1});
        Prepare(eq, {{12, analysis}});
        eq.UpdateOutputParams();
        eq.UpdateOutputCurves();
        eq.GetOutputCurvesDirty().GetItem(1).ClearDirty();
        const double silentPeak = eq.GetPrivateOutputParamsValues().GetValue(0);

        const std::vector<float> loud(512, 0.5f);
        for (int block = 0; block < 16; ++block)
        {
            SignalBlock signal({loud}, 512);
            eq.Process(signal.m_Block);
        }
        eq.UpdateOutputParams();
        eq.UpdateOutputCurves();
        EXPECT_EQ(analysis > 0.5, eq.GetOutputCurvesDirty().GetItem(1).IsDirty());
        EXPECT_EQ(-60.0, silentPeak);
        EXPECT_NEAR(20.0 * std::log10(0.5), eq.GetPrivateOutputParamsValues().GetValue(0), 0.5);
        // The held peak catches the kernel's overshoot at the step.
        EXPECT_NEAR(20.0 * std::log10(0.5), eq.GetPrivateOutputParamsValues().GetValue(1), 1.5);
    }
}

TEST(COrvyEQProcessingTest, ResponseCurveShowsTheBandCurveInDecibels)
{
    COrvyEQ eq(COrvyEQ::Config{1, 1});
    Prepare(eq, {{1, 6.0}, {2, 6.0}, {3, 6.0}, {4, 6.0}, {5, 6.0}, {6, 6.0}, {7, 6.0}, {8, 6.0}});
    Zolva::Core::IDirty& dirty = eq.GetOutputCurvesDirty().GetItem(0);
    dirty.ClearDirty();
    eq.UpdateOutputCurves();
    EXPECT_TRUE(dirty.IsDirty());
    EXPECT_FALSE(eq.IsResponseChanged());
    const Zolva::Math::IFunction& response = eq.GetOutputCurvesValues().GetValue(0);
    for (double f : {20.0, 100.0, 1000.0, 5000.0, 15000.0, 22000.0})
        EXPECT_NEAR(6.0, response.GetValue(f), 0.01) << f;

    // Nothing changed since: no new publication.
    dirty.ClearDirty();
    eq.UpdateOutputCurves();
    EXPECT_FALSE(dirty.IsDirty());

    // Deep cuts stop at the floor.
    ZolvaTest::ApplyParams(eq, {{1, -40.0}, {2, -40.0}, {3, -40.0}, {4, -40.0}, {5, -40.0}, {6, -40.0}, {7, -40.0},
                                {8, -40.0}, {9, 1.0}});
    eq.UpdateOutputCurves();
    EXPECT_TRUE(dirty.IsDirty());
    EXPECT_NEAR(-40.0, response.GetValue(1000.0), 0.01);
    const COrvyEQ::CResponseTable& table = eq.GetResponseFunction().GetTable();
    EXPECT_EQ(table.GetSample(table.GetCount() - 1), table.GetElement(table.GetElementsCount() - 1));
    EXPECT_EQ(0.0, table.GetElement(0)) << "the leading guard keeps its zero";
}

// The curve shows each bin's gain at the frequency where the kernel applies it, j * sr / N, from bin 0 at 0 Hz to
// bin B - 1, and holds the last one above it.
TEST(COrvyEQProcessingTest, ResponseCurveShowsEachBinAtItsOwnFrequency)
{
    for (double rate : {22050.0, 44100.0, 96000.0})
    {
        SCOPED_TRACE(rate);
        COrvyEQ eq(COrvyEQ::Config{1, 1});
        Prepare(eq, {{1, -30.0}, {2, 12.0}, {3, -7.0}, {4, 20.0}, {5, -18.0}, {6, 9.0}, {7, -25.0}, {8, 35.0}, {10, 1.0}},
                rate);
        eq.UpdateOutputCurves();
        const Zolva::Math::IFunction& response = eq.GetOutputCurvesValues().GetValue(0);
        const int bins = eq.GetHalfKernelLength();
        const double spacing = rate / (2 * bins);
        EXPECT_EQ(0.0, eq.GetResponseFunction().GetTable().GetMin());
        EXPECT_NEAR(20.0 * std::log10(static_cast<double>(eq.GetBandCurve()[0])), response.GetValue(0.0), 1e-9) << "bin 0 at 0 Hz";
        for (int j = 0; j < bins; ++j)
            ASSERT_NEAR(std::max(-60.0, 20.0 * std::log10(static_cast<double>(eq.GetBandCurve()[j]))), response.GetValue(j * spacing), 1e-6)
                << j;
        EXPECT_NEAR(response.GetValue((bins - 1) * spacing), response.GetValue(rate / 2), 1e-9);
    }
}

TEST(COrvyEQProcessingTest, SkipSamplesWritesZerosAndClearsTheWholeLineBeyondItsLength)
{
    CountingEQ eq;
    Prepare(eq, {});
    const std::vector<float> input = Noise(100, 7);
    SignalBlock block({input}, 100);
    eq.Process(block.m_Block);
    const Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer& line = eq.GetDelayLine();

    eq.SkipSamples(10);
    EXPECT_EQ(110, line.m_Position);
    for (int i = 100; i < 110; ++i)
        EXPECT_EQ(0.0f, line.m_Samples[i]);
    EXPECT_EQ(input[99], line.m_Samples[99]);

    eq.SkipSamples(257);
    EXPECT_EQ(0, line.m_Position);
    for (int i = 0; i < line.m_Size; ++i)
        ASSERT_EQ(0.0f, line.m_Samples[i]) << i;
}

TEST(COrvyEQProcessingTest, BlocksThatCannotBeFilteredLeaveTheFilterAlone)
{
    // No streams: nothing happens, not even the ramp preparation.
    CountingEQ eq;
    Prepare(eq, {{2, 7.0}});
    const std::vector<float> kernel = ZolvaTest::KernelOf(eq);
    ZolvaTest::Variations variations(eq, {}, {{2, -7.0}});
    variations.m_Variations.ComputeChanges(32);
    CAudioStreams none(0, 0);
    SignalBlock block({Noise(32, 8)}, 32);
    eq.m_Designs = 0;
    CProcessBlock noInputs = block.m_Block;
    noInputs.inputs = &none;
    noInputs.variations = &variations.m_Variations;
    eq.Process(noInputs);
    CProcessBlock noOutputs = noInputs;
    noOutputs.inputs = block.m_Block.inputs;
    noOutputs.outputs = &none;
    eq.Process(noOutputs);
    EXPECT_EQ(0, eq.m_Designs);
    EXPECT_EQ(kernel, ZolvaTest::KernelOf(eq));
    EXPECT_EQ(0, eq.GetDelayLine().m_Position);
    EXPECT_EQ(SignalBlock::kUntouched, block.Output(0)[0]);

    // Never initialised: zeros out, nothing else (the variations are not applied).
    CountingEQ fresh;
    SignalBlock silent({Noise(32, 9)}, 32);
    silent.m_Block.variations = &variations.m_Variations;
    fresh.Process(silent.m_Block);
    for (float v : silent.Output(0))
        ASSERT_EQ(0.0f, v);
    EXPECT_EQ(0, fresh.m_Designs);
    EXPECT_EQ(0, fresh.GetKernel().GetCount());
}

TEST(COrvyEQProcessingTest, ProcessingAllocatesNothing)
{
    COrvyEQ eq(COrvyEQ::Config{1, 1});
    Prepare(eq, kSettings, 96000.0);
    ZolvaTest::Variations ramp(eq, kSettings, {{0, -6.0}, {4, 20.0}, {12, 1.0}});
    ramp.m_Variations.ComputeChanges(512);
    ZolvaTest::Variations flagsOnly(eq, {{1, 3.0}}, {{1, 3.0}});
    SignalBlock first({Noise(512, 10)}, 512), second({Noise(512, 11)}, 512), third({Noise(512, 12)}, 512);
    // A filter with a history before counting; the test below counts the first blocks.
    for (int block = 0; block < 16; ++block)
        eq.Process(third.m_Block);
    eq.UpdateOutputParams();
    eq.UpdateOutputCurves();
    first.m_Block.variations = &ramp.m_Variations;
    second.m_Block.variations = &flagsOnly.m_Variations;

    ZolvaTest::CAllocationCounter counter;
    eq.Process(first.m_Block);
    eq.Process(second.m_Block);
    for (int block = 0; block < 16; ++block)
        eq.Process(third.m_Block);
    eq.ProcessSilence(third.m_Block);
    eq.UpdateOutputParams();
    eq.UpdateOutputCurves();
    EXPECT_EQ(0, counter.GetCount());
    EXPECT_TRUE(eq.GetOutputCurvesDirty().GetItem(1).IsDirty()) << "the spectrum was published while counting";
}

// No warm-up: with the analysis on, the first blocks after each initialisation (the first one, then again at other
// sample rates, which size the analyser anew) and the first publication of the spectrum allocate nothing.
TEST(COrvyEQProcessingTest, FirstBlocksAndPublicationAfterInitializeAllocateNothing)
{
    COrvyEQ eq(COrvyEQ::Config{1, 1});
    SignalBlock block({Noise(512, 13)}, 512);
    for (double sampleRate : {44100.0, 96000.0, 48000.0})
    {
        SCOPED_TRACE(sampleRate);
        Prepare(eq, kSettings, sampleRate);
        ASSERT_FALSE(eq.GetStartValues()[COrvyEQ::kAnalysis] <= 0.5f);
        int allocations = -1;
        {
            ZolvaTest::CAllocationCounter counter;
            for (int i = 0; i < 4; ++i)
                eq.Process(block.m_Block);
            eq.UpdateOutputParams();
            eq.UpdateOutputCurves();
            allocations = counter.GetCount();
        }
        EXPECT_EQ(0, allocations);
        ASSERT_TRUE(eq.GetOutputCurvesDirty().GetItem(1).IsDirty()) << "the spectrum was published while counting";
        const auto& spectrum =
            dynamic_cast<const CSpectrumAnalyzerCurve&>(eq.GetOutputCurvesValues().GetValue(1)).GetTable();
        const auto& analysed = eq.GetAnalyzer().GetAnalyzer(0).GetInstantCurve().GetTable();
        ASSERT_EQ(analysed.GetCount(), spectrum.GetCount());
        for (int i = 0; i < analysed.GetElementsCount(); ++i)
            ASSERT_EQ(analysed.GetElement(i), spectrum.GetElement(i)) << i;
        eq.GetOutputCurvesDirty().GetItem(1).ClearDirty();
    }
}
