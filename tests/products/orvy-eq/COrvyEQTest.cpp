/*
 * Checks the Orvy EQ filter against rules restated independently in the helpers: kernel length,
 * band bins, band curve and decibel conversion. Most tests build a filter, initialise it at a
 * sample rate, apply numbered inputs, then read back the tables, the band curve or the kernel, or
 * push blocks through Process. Initialisation has to come first, because it sizes the arrays that
 * parameter changes then redesign. The band curve helpers skip the parameter conversion and feed
 * gains straight to the curve step. The remaining tests cover cloning, refused sample rates,
 * failed allocation and an allocation-free redesign.
 */
#include "COrvyEQ.h"

#include "DecibelsToGain.h"
#include "OrvyEQBlocks.h"
#include "Support/AllocationCounter.h"
#include "Support/FilterTestHelpers.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using namespace Zolva::Audio::DSP;
using PluginsFilters::COrvyEQ;

namespace {

const double kPi = 3.14159265358979323846;
// Both outcomes of the half length rule occur here. 8000, 16000, 32000 and 64000 Hz take the upper
// power of two, while the other rates take the lower one.
const double kCommonRates[] = {8000,  11025, 16000,  22050,  32000,  44100,  48000,
                               64000, 88200, 96000, 176400, 192000, 352800, 384000};

COrvyEQ::Config MonoConfig()
{
    return COrvyEQ::Config{1, 1};
}

// The rules for the half kernel length and the band bins, written out.
int ExpectedHalfLength(double sampleRate)
{
    const int b = static_cast<int>(sampleRate / 320.0);
    int c = 1;
    while (c < b)
        c *= 2;
    if (b == 1)
        c = 2;
    // At this point c is the first power of two not below b, and 3c/4 is the midpoint between c/2
    // and c. The larger value wins only when b lies above that midpoint. At 48000 Hz b is 150 and
    // c is 256, and 192 is not below 150, so the result is 128. At 64000 Hz b is 200, so 192 is
    // below it and 256 is kept.
    return (c + c / 2) / 2 < b ? c : c / 2;
}

std::vector<int> ExpectedBins(double sampleRate)
{
    const int n = 2 * ExpectedHalfLength(sampleRate);
    std::vector<int> bins;
    // Band centres double from 160 Hz upwards and become bins of an n-point spectrum. Adding 0.6
    // before truncating and then subtracting 1 puts each one a bin lower than plain rounding would
    // suggest. At 44100 Hz n is 256: the first centre gives 0.93 + 0.6, truncated to 1, so bin 0,
    // and the seventh gives 59.44 + 0.6, truncated to 60, so bin 59.
    for (int i = 0; i < 8; ++i)
        bins.push_back(std::max(0, static_cast<int>(static_cast<float>(n * (1 << i)) * 160.0f / sampleRate + 0.6) - 1));
    // The last centre is pulled back halfway towards the seventh, with the integer division
    // rounding the step down. At 44100 Hz it starts as 118 and the seventh is 59, so it moves by
    // 59 / 2 = 29 to bin 89.
    bins[7] -= (bins[7] - bins[6]) / 2;
    return bins;
}

std::vector<int> Bins(const COrvyEQ& eq)
{
    // Copying into a vector lets a whole set of bins be compared with a single equality check.
    return std::vector<int>(eq.GetBandBins().GetData(), eq.GetBandBins().GetData() + eq.GetBandBins().GetCount());
}

// |H(f)| in dB of the kernel at the frequency f (in cycles per sample).
double MagnitudeDb(const Zolva::Core::Array<float>& kernel, double f)
{
    // The transform is summed directly at one frequency rather than taken from an FFT, so the
    // response can also be probed between the bins, where ripple would otherwise go unseen.
    std::complex<double> sum = 0.0;
    for (int t = 0; t < kernel.GetCount(); ++t)
        sum += static_cast<double>(kernel[t]) * std::polar(1.0, -2.0 * kPi * f * t);
    return 20.0 * std::log10(std::abs(sum));
}

// Converted values as ConvertValues leaves them, for driving the band curve directly.
Zolva::Core::Array<float> Converted(std::vector<float> bandGains, float shape, float mode)
{
    // The array has to cover every input index, because the band curve reads its shape and mode
    // from the same array as the gains. Band values here are linear gains, not decibels, and
    // exactly eight must be supplied.
    Zolva::Core::Array<float> converted(COrvyEQ::kInputCount);
    converted[COrvyEQ::kGain] = 1.0f;
    for (int i = 0; i < 8; ++i)
        converted[COrvyEQ::kFirstBand + i] = bandGains[i];
    converted[COrvyEQ::kShape] = shape;
    converted[COrvyEQ::kMode] = mode;
    converted[COrvyEQ::kMix] = 1.0f;
    converted[COrvyEQ::kAnalysis] = 1.0f;
    return converted;
}

std::vector<float> Curve(const COrvyEQ& eq, const Zolva::Core::Array<float>& converted)
{
    // The filter must already be initialised: the half kernel length sets the size of the curve,
    // and the band bins come from the same initialisation.
    Zolva::Core::Array<float> curve(eq.GetHalfKernelLength());
    eq.ComputeBandCurve(converted, curve);
    return std::vector<float>(curve.GetData(), curve.GetData() + curve.GetCount());
}

} // namespace

TEST(COrvyEQTest, Descriptors_InputsAsTheTableSays)
{
    using namespace Zolva::DataModel::Objects;
    const COrvyEQ eq(MonoConfig());
    // The last two columns pair a value with the text it should be shown as: -3.5 dB keeps two
    // decimals, while a Mix of 42.4 is shown as a whole number. For the switches only one state
    // fits in a row, so the other texts of Mode and Analysis are checked below.
    ZolvaTest::ExpectParamInfos(eq.GetInputParamsInfo(), {{"Gain", ParamTypeReal, -40, 40, 0, "dB", "", -3.5, "-3.50"},
                                                          {"120 Hz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"330 Hz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"640 Hz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"1.2 kHz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"2.5 kHz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"5 kHz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"10 kHz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"16 kHz", ParamTypeReal, -40, 40, 0, "dB", "", 2, "2.00"},
                                                          {"Shape", ParamTypeBoolean, 0, 1, 0, "", "", 1, "Notch"},
                                                          {"Mode", ParamTypeBoolean, 0, 1, 0, "", "", 0, "Smooth"},
                                                          {"Mix", ParamTypeReal, 0, 100, 100, "%", "", 42.4, "42"},
                                                          {"Analysis", ParamTypeBoolean, 0, 1, 1, "", "", 1, "On"}});
    EXPECT_EQ("Sharp", ZolvaTest::TextOf(eq.GetInputParamsInfo().GetItem(COrvyEQ::kMode), 1));
    EXPECT_EQ("Off", ZolvaTest::TextOf(eq.GetInputParamsInfo().GetItem(COrvyEQ::kAnalysis), 0));

    ZolvaTest::ExpectFilterIdentity(eq, "Orvy EQ", "5.0", "Linear phase equalizer", 1, 1);
    EXPECT_EQ(0, eq.GetProcessInfo().GetIOConfigurations().GetCount());
}

TEST(COrvyEQTest, Descriptors_PrivateOutputsAndCurvesFollowTheChannels)
{
    const COrvyEQ mono(MonoConfig());
    EXPECT_EQ(0, mono.GetOutputParamsInfo().GetCount());
    ASSERT_EQ(2, mono.GetPrivateOutputParamsInfo().GetCount());
    EXPECT_STREQ("Peak", mono.GetPrivateOutputParamsInfo().GetItem(0).GetName());
    EXPECT_STREQ("Peak Hold", mono.GetPrivateOutputParamsInfo().GetItem(1).GetName());
    EXPECT_EQ(-60.0, mono.GetPrivateOutputParamsInfo().GetItem(1).GetMin());
    EXPECT_EQ(2, mono.GetPrivateOutputParamsValues().GetCount());

    ASSERT_EQ(2, mono.GetOutputCurvesInfo().GetCount());
    const char* names[] = {"Frequency Response (Gain)", "Spectrum"};
    const double yRange[2][3] = {{-40, 40, 0}, {-120, 0, -120}};
    for (int i = 0; i < 2; ++i)
    {
        const Zolva::DataModel::Objects::IConstCurveInfo& curve = mono.GetOutputCurvesInfo().GetItem(i);
        EXPECT_STREQ(names[i], curve.GetName());
        EXPECT_STREQ("", curve.GetComment());
        EXPECT_STREQ("Frequency", curve.GetXInfo().GetName());
        EXPECT_STREQ("Hz", curve.GetXInfo().GetUnit());
        EXPECT_EQ(20.0, curve.GetXInfo().GetMin());
        EXPECT_EQ(22000.0, curve.GetXInfo().GetMax());
        EXPECT_EQ(20.0, curve.GetXInfo().GetDefaultValue());
        EXPECT_EQ("1000", ZolvaTest::TextOf(curve.GetXInfo(), 1000.2));
        // The geometric mean of the two ends, about 663 Hz, must sit in the middle of the axis,
        // which holds for a logarithmic frequency scale and not for a linear one.
        EXPECT_NEAR(0.5, curve.GetXInfo().GetPositionMapper()->ValueToPosition(std::sqrt(20.0 * 22000.0)), 1e-9);
        EXPECT_STREQ("Gain", curve.GetYInfo().GetName());
        EXPECT_STREQ("dB", curve.GetYInfo().GetUnit());
        EXPECT_EQ(yRange[i][0], curve.GetYInfo().GetMin());
        EXPECT_EQ(yRange[i][1], curve.GetYInfo().GetMax());
        EXPECT_EQ(yRange[i][2], curve.GetYInfo().GetDefaultValue());
    }
    ASSERT_EQ(2, mono.GetOutputCurvesValues().GetCount());
    // Addresses are compared, not contents: the combined curve list has to refer to the filter's
    // own response function and the analyser's own curves, so that an update to either shows up
    // through the list without copying.
    EXPECT_EQ(&mono.GetResponseFunction(), &mono.GetOutputCurvesValues().GetValue(0));
    EXPECT_EQ(&mono.GetAnalyzer().GetOutputCurvesValues().GetValue(0), &mono.GetOutputCurvesValues().GetValue(1));

    COrvyEQ stereo(COrvyEQ::Config{2, 1});
    const char* outputs[] = {"Peak(1)", "Peak Hold(1)", "Peak(2)", "Peak Hold(2)"};
    ASSERT_EQ(4, stereo.GetPrivateOutputParamsInfo().GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(outputs[i], stereo.GetPrivateOutputParamsInfo().GetItem(i).GetName());
    ASSERT_EQ(3, stereo.GetOutputCurvesInfo().GetCount());
    EXPECT_STREQ("Spectrum", stereo.GetOutputCurvesInfo().GetItem(2).GetName());
    EXPECT_EQ(3, stereo.GetOutputCurvesDirty().GetCount());
    // The analyser's curves advance by two per channel. The second channel's spectrum is therefore
    // analyser curve 2, which happens to be index 2 in the filter's list as well, after the
    // response and the first spectrum.
    EXPECT_EQ(&stereo.GetAnalyzer().GetOutputCurvesValues().GetValue(2), &stereo.GetOutputCurvesValues().GetValue(2));
    EXPECT_EQ(1, stereo.GetProcessInfo().GetInputs().GetCount());
}

TEST(COrvyEQTest, SizesLatencyAndBandBinsFollowTheSampleRate)
{
    for (double rate : kCommonRates)
    {
        SCOPED_TRACE(rate);
        COrvyEQ eq(MonoConfig());
        ZolvaTest::InitializeWithDefaults(eq, rate);
        const int half = ExpectedHalfLength(rate);
        const int n = 2 * half;
        EXPECT_EQ(half, eq.GetHalfKernelLength());
        EXPECT_EQ(half, eq.GetLatency());
        EXPECT_EQ(n, eq.GetKernel().GetCount());
        EXPECT_EQ(n, eq.GetWindow().GetCount());
        // The tables hold 2n entries at a step of pi / n, which is one full turn.
        EXPECT_EQ(2 * n, eq.GetCosTable().GetCount());
        EXPECT_EQ(2 * n, eq.GetSinTable().GetCount());
        EXPECT_EQ(n, eq.GetDelayLine().m_Size);
        EXPECT_EQ(13, eq.GetStartValues().GetCount());
        EXPECT_EQ(ExpectedBins(rate), Bins(eq));
        EXPECT_EQ(half, eq.GetResponseFunction().GetTable().GetCount());
        EXPECT_EQ(0.0, eq.GetResponseFunction().GetTable().GetMin());
        // The response table covers bins 0 to half - 1, so it stops one bin short of half the
        // rate. At 44100 Hz its last point is 127 * 44100 / 256, about 21878 Hz.
        EXPECT_EQ((half - 1) * rate / n, eq.GetResponseFunction().GetTable().GetMax());
        EXPECT_EQ(static_cast<float>(std::cos(kPi * 3 / n)), eq.GetCosTable()[3]);
        EXPECT_EQ(static_cast<float>(std::sin(kPi * 5 / n)), eq.GetSinTable()[5]);
        // The window is a squared sine, that is a Hann window, with the factor 2 / n already
        // multiplied in. Its value at the middle tap is therefore 2 / n rather than 1.
        const double s = std::sin(7 * kPi / n);
        EXPECT_EQ(static_cast<float>(2.0 * s * s / n), eq.GetWindow()[7]);
    }

    // The worked examples.
    const std::pair<double, std::vector<int>> examples[] = {{44100, {0, 1, 3, 7, 14, 29, 59, 89}},
                                                            {48000, {0, 1, 3, 6, 13, 26, 54, 81}},
                                                            {96000, {0, 1, 3, 6, 13, 26, 54, 81}}};
    for (const auto& example : examples)
    {
        COrvyEQ eq(MonoConfig());
        ZolvaTest::InitializeWithDefaults(eq, example.first);
        EXPECT_EQ(example.second, Bins(eq)) << example.first;
    }
    EXPECT_EQ(128, ExpectedHalfLength(44100));
    EXPECT_EQ(64, ExpectedHalfLength(22050));
    EXPECT_EQ(512, ExpectedHalfLength(192000));
}

TEST(COrvyEQTest, ReinitialisationResizesAndRebuilds)
{
    COrvyEQ eq(MonoConfig());
    ZolvaTest::InitializeWithDefaults(eq, 44100);
    // A 12 dB boost is applied before the change of rate so that the later comparison with a fresh
    // filter would expose any setting or table surviving the second initialisation with defaults.
    ZolvaTest::ApplyParams(eq, {{2, 12.0}});
    ZolvaTest::InitializeWithDefaults(eq, 192000);
    EXPECT_EQ(512, eq.GetHalfKernelLength());
    EXPECT_EQ(512, eq.GetLatency());
    EXPECT_EQ(1024, eq.GetKernel().GetCount());
    EXPECT_EQ(2048, eq.GetCosTable().GetCount());
    EXPECT_EQ(1024, eq.GetDelayLine().m_Size);
    EXPECT_EQ(ExpectedBins(192000), Bins(eq));
    EXPECT_EQ(511 * 192000.0 / 1024, eq.GetResponseFunction().GetTable().GetMax());
    EXPECT_EQ(static_cast<float>(std::cos(kPi * 3 / 1024)), eq.GetCosTable()[3]);

    // The same kernel as a filter initialised at that rate from the start.
    COrvyEQ fresh(MonoConfig());
    ZolvaTest::InitializeWithDefaults(fresh, 192000);
    for (int t = 0; t < 1024; ++t)
        ASSERT_EQ(fresh.GetKernel()[t], eq.GetKernel()[t]) << t;

    // Back down: everything follows except the delay line, which only grows.
    ZolvaTest::InitializeWithDefaults(eq, 44100);
    EXPECT_EQ(128, eq.GetHalfKernelLength());
    EXPECT_EQ(256, eq.GetKernel().GetCount());
    EXPECT_EQ(1024, eq.GetDelayLine().m_Size);
    EXPECT_EQ(ExpectedBins(44100), Bins(eq));
}

TEST(COrvyEQTest, InvalidSampleRateChangesNothing)
{
    COrvyEQ fresh(MonoConfig());
    // With no earlier valid rate to fall back on, the filter stays empty, and a later parameter
    // change must not attempt a design on arrays of length 0.
    ZolvaTest::InitializeWithDefaults(fresh, 0.0);
    EXPECT_EQ(0, fresh.GetKernel().GetCount());
    EXPECT_EQ(0, fresh.GetLatency());
    ZolvaTest::ApplyParams(fresh, {{1, 6.0}});
    EXPECT_FALSE(fresh.IsResponseChanged());

    COrvyEQ eq(MonoConfig());
    ZolvaTest::InitializeWithDefaults(eq, 48000);
    const std::vector<float> kernel(eq.GetKernel().GetData(), eq.GetKernel().GetData() + 256);
    // NaN belongs in this list because a test such as rate <= 0 is false for it. After each
    // refused rate the 48 kHz sizes remain, and the 6 dB change must not reach the kernel, which
    // is compared with the flat one saved before the loop.
    for (double rate : {0.0, std::numeric_limits<double>::quiet_NaN(), -44100.0})
    {
        ZolvaTest::InitializeWithDefaults(eq, rate);
        EXPECT_EQ(128, eq.GetLatency()) << rate;
        EXPECT_EQ(256, eq.GetKernel().GetCount()) << rate;
        ZolvaTest::ApplyParams(eq, {{1, 6.0}});
        EXPECT_EQ(kernel, std::vector<float>(eq.GetKernel().GetData(), eq.GetKernel().GetData() + 256)) << rate;
    }
}

TEST(COrvyEQTest, FlatSettingsGiveUnitBinGainsAndTheDelayedImpulse)
{
    // The second set moves three bands far from zero but sets Mix, input 11, to 0. Mix scales the
    // band decibels before they become gains, so 40 * 0 gives 0 dB and the result must equal the
    // default case exactly.
    for (const auto& settings : {std::vector<std::pair<int, double>>{},
                                 std::vector<std::pair<int, double>>{{1, 40.0}, {4, -40.0}, {8, 13.0}, {11, 0.0}}})
    {
        COrvyEQ eq(MonoConfig());
        ZolvaTest::InitializeWithDefaults(eq, 44100);
        ZolvaTest::ApplyParams(eq, settings);
        // 0 dB is a gain of exactly 1, for the bands and for "Gain".
        for (int k = 0; k < eq.GetHalfKernelLength(); ++k)
            ASSERT_EQ(1.0f, eq.GetBandCurve()[k]) << k;
        EXPECT_EQ(1.0f, eq.GetStartValues()[COrvyEQ::kGain]);

        // Flat within 0.0001 dB up to half the rate, the Nyquist frequency included.
        const Zolva::Core::Array<float>& kernel = eq.GetKernel();
        // Steps of a quarter bin up to i = 512, which is 0.5 cycles per sample. Checking the bins
        // alone would miss ripple between them.
        for (int i = 0; i <= 4 * 128; ++i)
            ASSERT_NEAR(0.0, MagnitudeDb(kernel, i / (4.0 * 256)), 1e-4) << i;
        EXPECT_NEAR(1.0, kernel[128], 1e-6);
        EXPECT_NEAR(0.0, kernel[127], 1e-6);
        EXPECT_NEAR(0.0, kernel[129], 1e-6);
    }
}

// The flat kernel at every rate is the unit impulse at B, the latency: every other tap is 0 within 1e-6, so the
// group delay is B at every frequency and the flat response nulls against a delay of B to -100 dB and better up to
// half the rate.
TEST(COrvyEQTest, FlatKernelIsTheImpulseDelayedByTheLatency)
{
    for (double rate : kCommonRates)
    {
        SCOPED_TRACE(rate);
        COrvyEQ eq(MonoConfig());
        ZolvaTest::InitializeWithDefaults(eq, rate);
        const Zolva::Core::Array<float>& kernel = eq.GetKernel();
        const int half = eq.GetLatency();
        const int n = kernel.GetCount();
        ASSERT_EQ(2 * half, n);
        for (int t = 0; t < n; ++t)
            ASSERT_NEAR(t == half ? 1.0 : 0.0, kernel[t], 1e-6) << t;

        // The residual against the delayed input on a grid of half bins, from 0 Hz to half the rate.
        for (int i = 0; i <= n; ++i)
        {
            const double f = i / (2.0 * n);
            std::complex<double> response = 0.0;
            for (int t = 0; t < n; ++t)
                response += static_cast<double>(kernel[t]) * std::polar(1.0, -2.0 * kPi * f * t);
            const std::complex<double> delay = std::polar(1.0, -2.0 * kPi * f * half);
            // The tiny addend keeps the logarithm finite if the two responses cancel exactly; the
            // result is then -6000 dB instead of minus infinity.
            ASSERT_LT(20.0 * std::log10(std::abs(response - delay) + 1e-300), -100.0) << f * rate << " Hz";
        }
    }
}

// Through the block path: at flat settings white noise and sines up to half the rate come out as the input delayed
// by the latency, to -100 dB and better, in blocks of any size, at every common rate.
TEST(COrvyEQTest, FlatOutputNullsAgainstTheInputDelayedByTheLatency)
{
    for (double rate : {44100.0, 48000.0, 88200.0, 96000.0, 176400.0, 192000.0})
        for (int signal = 0; signal < 2; ++signal)
        {
            SCOPED_TRACE(testing::Message() << rate << (signal ? " Hz, sines" : " Hz, white noise"));
            COrvyEQ eq(MonoConfig());
            ZolvaTest::InitializeWithDefaults(eq, rate);
            const int latency = eq.GetLatency();
            const int length = 8192;
            std::vector<float> input = ZolvaTest::Noise(length, 11);
            if (signal)
                for (int k = 0; k < length; ++k)
                {
                    double x = 0.0;
                    // The frequency also serves as a phase offset, so the sines do not all start
                    // at zero together. Seven sines of 0.12 can sum to at most 0.84, which stays
                    // within full scale.
                    for (double f : {40.0, 440.0, 3150.0, 9870.0, 15500.0, 19990.0, 0.499 * rate})
                        x += 0.12 * std::sin(2.0 * kPi * f / rate * k + f);
                    input[k] = static_cast<float>(x);
                }
            std::vector<float> output;
            // One filter instance processes all the blocks, so its history must carry across their
            // borders. 333 does not divide 8192: after 24 full blocks a last one of 200 samples
            // remains, which also tests a change of block size.
            for (int start = 0; start < length; start += 333)
            {
                const int count = std::min(333, length - start);
                ZolvaTest::SignalBlock block({std::vector<float>(input.begin() + start, input.begin() + start + count)},
                                             count);
                eq.Process(block.m_Block);
                const std::vector<float> out = block.Output(0);
                output.insert(output.end(), out.begin(), out.end());
            }
            double error = 0.0, power = 0.0;
            // The first latency samples have no matching input and are left out. Error and signal
            // power are summed over the same range, so their ratio is the depth of the null.
            for (int k = latency; k < length; ++k)
            {
                error += std::pow(output[k] - input[k - latency], 2.0);
                power += std::pow(input[k - latency], 2.0);
            }
            EXPECT_LT(10.0 * std::log10(error / power + 1e-300), -100.0);
        }
}

TEST(COrvyEQTest, ModeAndShapeSwitchAtOneHalfAsSharpAndNormal)
{
    COrvyEQ eq(MonoConfig());
    ZolvaTest::InitializeWithDefaults(eq, 44100);
    const std::vector<float> gains = {1.0f, 0.01f, 2.0f, 0.5f, 1.0f, 4.0f, 0.25f, 1.5f};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<float> sharpNormal = Curve(eq, Converted(gains, 0.0f, 1.0f));
    const std::vector<float> smoothNormal = Curve(eq, Converted(gains, 0.0f, 0.0f));
    const std::vector<float> sharpNotch = Curve(eq, Converted(gains, 1.0f, 1.0f));
    EXPECT_NE(sharpNormal, smoothNormal);
    EXPECT_NE(sharpNormal, sharpNotch);
    // The two switches treat the middle differently: Mode is sharp from 0.5 upwards, while Shape
    // becomes notch only above 0.5. NaN fails both comparisons and so ends up in the same place as
    // 0.5, sharp and normal. Exact equality is expected because the same branch must run.
    EXPECT_EQ(sharpNormal, Curve(eq, Converted(gains, 0.5f, 0.5f)));
    EXPECT_EQ(sharpNormal, Curve(eq, Converted(gains, nan, nan)));
    EXPECT_EQ(smoothNormal, Curve(eq, Converted(gains, 0.5f, 0.49f)));
    EXPECT_EQ(sharpNotch, Curve(eq, Converted(gains, 0.51f, 0.5f)));
}

TEST(COrvyEQTest, BandCurveMeetsEveryBandGainAtItsCentreInEveryVariant)
{
    COrvyEQ eq(MonoConfig());
    ZolvaTest::InitializeWithDefaults(eq, 48000);
    const std::vector<int> bins = Bins(eq);
    const std::vector<float> gains = {2.0f, 0.01f, 3.0f, 0.5f, 1.0f, 4.0f, 0.25f, 1.5f};
    for (float shape : {0.0f, 1.0f})
        for (float mode : {0.0f, 1.0f})
        {
            SCOPED_TRACE(testing::Message() << "shape " << shape << ", mode " << mode);
            const std::vector<float> curve = Curve(eq, Converted(gains, shape, mode));
            for (int i = 0; i < 8; ++i)
                EXPECT_NEAR(gains[i], curve[bins[i]], 1e-6 * gains[i]) << i;
            // Beyond the last centre the curve holds its value unchanged, here from bin 81 to bin
            // 127.
            for (int k = bins[7]; k < static_cast<int>(curve.size()); ++k)
                ASSERT_EQ(curve[bins[7]], curve[k]) << k;
            // Halfway between the fourth and fifth centres (bins 13 and 26 at 48 kHz is not halfway in whole bins:
            // take the segment 6 ... 13 and its position).
            const int k = 9;
            // At bin 9 this is 3 / 7, about 0.43, between gains of 0.5 and 1.0. In sharp mode the
            // notch shape gives about 0.714 and the normal shape about 0.673.
            const float t = static_cast<float>(k - bins[3]) / static_cast<float>(bins[4] - bins[3]);
            const double w = mode < 0.5f ? (1.0 - std::cos(t * 3.1415927f)) * 0.5 : t;
            // Notch blends the two gains linearly. Normal blends them as powers, which is a
            // straight line in decibels, so the two shapes agree at the centres and differ only
            // between them.
            const double expected = shape > 0.5f ? (gains[4] - gains[3]) * w + gains[3]
                                                 : std::pow(gains[4], w) * std::pow(gains[3], 1.0 - w);
            EXPECT_NEAR(expected, curve[k], 1e-6);
        }

    // At 22050 Hz the last centres lie beyond the half spectrum: the curve ends part of the way.
    COrvyEQ low(MonoConfig());
    // Half the rate also halves the kernel, so the bins equal those at 44100 Hz and the last
    // centre is bin 89. The curve has only 64 entries, so the final segment must be cut off at its
    // end instead of being written up to its centre.
    ZolvaTest::InitializeWithDefaults(low, 22050);
    const std::vector<float> curve = Curve(low, Converted(gains, 0.0f, 1.0f));
    ASSERT_EQ(64u, curve.size());
    EXPECT_GT(Bins(low)[7], 63);
    for (float value : curve)
        EXPECT_TRUE(std::isfinite(value));
}

TEST(COrvyEQTest, EveryTapIsFiniteAtEveryRateIncludingCoincidentBins)
{
    std::vector<double> rates(std::begin(kCommonRates), std::end(kCommonRates));
    // At 30000 and 60000 Hz the first two centres come out as 0.68 and 1.37. With 0.6 added both
    // truncate to 1 and land on bin 0, leaving a segment of zero width whose position would be a
    // division by zero.
    rates.push_back(30000.0);
    rates.push_back(60000.0);
    // A host may give any integer rate: 25 MHz gives a kernel of 128 Ki taps.
    rates.push_back(25000000.0);
    for (double rate : rates)
    {
        SCOPED_TRACE(rate);
        COrvyEQ eq(MonoConfig());
        ZolvaTest::InitializeWithDefaults(eq, rate);
        for (double shape : {0.0, 1.0})
            for (double mode : {0.0, 1.0})
            {
                ZolvaTest::ApplyParams(eq, {{1, -40.0}, {2, 40.0}, {3, -12.0}, {5, 30.0}, {8, -40.0}, {9, shape}, {10, mode}});
                for (int k = 0; k < eq.GetBandCurve().GetCount(); ++k)
                    ASSERT_TRUE(std::isfinite(eq.GetBandCurve()[k])) << k;
                for (int t = 0; t < eq.GetKernel().GetCount(); ++t)
                    ASSERT_TRUE(std::isfinite(eq.GetKernel()[t])) << t;
            }
    }

    // Where the first two centres meet, that bin takes the upper band's gain.
    COrvyEQ eq(MonoConfig());
    ZolvaTest::InitializeWithDefaults(eq, 30000.0);
    ASSERT_EQ(0, Bins(eq)[0]);
    ASSERT_EQ(0, Bins(eq)[1]);
    // The two bands ask for gains of 0.01 and 10 on the same bin 0, so the value read back shows
    // which one won.
    ZolvaTest::ApplyParams(eq, {{1, -40.0}, {2, 20.0}, {10, 1.0}});
    EXPECT_EQ(static_cast<float>(PluginsFilters::DecibelsToGain(20.0)), eq.GetBandCurve()[0]);
}

// A rate that is not a whole number of samples per second: sizes follow it, the impulse response at flat settings
// peaks exactly at the latency, and the largest boost on noise in blocks of every size stays finite and bounded.
TEST(COrvyEQTest, ProcessesAtAFractionalSampleRate)
{
    const double rate = 12345.678;
    COrvyEQ flat(MonoConfig());
    ZolvaTest::InitializeWithDefaults(flat, rate);
    const int latency = ExpectedHalfLength(rate);
    ASSERT_EQ(latency, flat.GetLatency());
    EXPECT_EQ(ExpectedBins(rate), Bins(flat));
    std::vector<float> impulse(4 * latency, 0.0f);
    impulse[0] = 1.0f;
    ZolvaTest::SignalBlock impulseBlock({impulse}, static_cast<int>(impulse.size()));
    flat.Process(impulseBlock.m_Block);
    const std::vector<float> response = impulseBlock.Output(0);
    // The peak is located by absolute value, so a large negative tap would count too. At this rate
    // the expected position is 32.
    EXPECT_EQ(latency, std::max_element(response.begin(), response.end(),
                                        [](float a, float b) { return std::fabs(a) < std::fabs(b); }) -
                           response.begin());

    const float amplitude = 0.25f;
    for (int block : {1, 17, 64, 137, 512, 2027, 4096, 8192})
    {
        SCOPED_TRACE(block);
        COrvyEQ eq(MonoConfig());
        ZolvaTest::InitializeWithDefaults(eq, rate);
        ZolvaTest::ApplyParams(eq, {{COrvyEQ::kFirstBand + 3, 40.0}});
        std::vector<float> noise = ZolvaTest::Noise(block, static_cast<unsigned>(block));
        for (float& sample : noise)
            sample *= amplitude;
        ZolvaTest::SignalBlock signal({noise}, block);
        // The total is fixed, not the number of calls, so a block of one sample runs 16384 times
        // and a block of 8192 only twice.
        for (int done = 0; done < 16384; done += block)
        {
            eq.Process(signal.m_Block);
            for (float y : signal.Output(0))
            {
                ASSERT_TRUE(std::isfinite(y));
                ASSERT_NE(FP_SUBNORMAL, std::fpclassify(y));
                // 40 dB is a gain of 100, and the factor 2 leaves headroom for overshoot, which
                // makes the bound 50.
                ASSERT_LE(std::fabs(y), amplitude * 100.0f * 2.0f);
            }
        }
    }
}

TEST(COrvyEQTest, ConvertValuesScalesTheBandsByMixButNotTheGain)
{
    COrvyEQ eq(MonoConfig());
    ZolvaTest::InitializeWithDefaults(eq, 44100);
    // Mix at 50 halves the band decibels, not their gains: 20 dB becomes 10 dB and -10 dB becomes
    // -5 dB. Gain keeps its full 6 dB, and Mix itself is stored as a fraction.
    ZolvaTest::ApplyParams(eq, {{0, 6.0}, {1, 20.0}, {2, -10.0}, {9, 1.0}, {10, 1.0}, {11, 50.0}, {12, 0.0}});
    const Zolva::Core::Array<float>& values = eq.GetStartValues();
    EXPECT_EQ(static_cast<float>(PluginsFilters::DecibelsToGain(6.0)), values[0]);
    EXPECT_EQ(static_cast<float>(PluginsFilters::DecibelsToGain(10.0)), values[1]);
    EXPECT_EQ(static_cast<float>(PluginsFilters::DecibelsToGain(-5.0)), values[2]);
    EXPECT_EQ(static_cast<float>(PluginsFilters::DecibelsToGain(0.0)), values[3]);
    EXPECT_EQ(1.0f, values[9]);
    EXPECT_EQ(1.0f, values[10]);
    EXPECT_EQ(0.5f, values[11]);
    EXPECT_EQ(0.0f, values[12]);
    EXPECT_TRUE(eq.IsResponseChanged());
}

TEST(COrvyEQTest, CloneHasItsSourcesStateAndItsOwnCurves)
{
    COrvyEQ eq(COrvyEQ::Config{2, 1});
    ZolvaTest::InitializeWithDefaults(eq, 96000);
    ZolvaTest::ApplyParams(eq, {{3, 9.0}, {6, -14.0}, {10, 1.0}});
    std::unique_ptr<IFilter> copy(eq.Clone());
    COrvyEQ& clone = dynamic_cast<COrvyEQ&>(*copy);

    EXPECT_EQ(eq.GetLatency(), clone.GetLatency());
    EXPECT_EQ(Bins(eq), Bins(clone));
    ASSERT_EQ(eq.GetKernel().GetCount(), clone.GetKernel().GetCount());
    for (int t = 0; t < eq.GetKernel().GetCount(); ++t)
        ASSERT_EQ(eq.GetKernel()[t], clone.GetKernel()[t]) << t;
    for (int i = 0; i < eq.GetCosTable().GetCount(); ++i)
        ASSERT_EQ(eq.GetCosTable()[i], clone.GetCosTable()[i]) << i;
    ASSERT_EQ(13, clone.GetInputParamsInfo().GetCount());
    EXPECT_STREQ("16 kHz", clone.GetInputParamsInfo().GetItem(8).GetName());
    EXPECT_STREQ("Peak Hold(2)", clone.GetPrivateOutputParamsInfo().GetItem(3).GetName());
    EXPECT_EQ(eq.GetTailLength(), clone.GetTailLength());

    // A plain copy of the curve list would still refer to the source's objects. The clone's
    // entries must be its own response function and its own analyser curves, or it would display
    // the other instance's data.
    EXPECT_EQ(&clone.GetResponseFunction(), &clone.GetOutputCurvesValues().GetValue(0));
    for (int c = 1; c <= 2; ++c)
    {
        EXPECT_EQ(&clone.GetAnalyzer().GetOutputCurvesValues().GetValue(2 * (c - 1)),
                  &clone.GetOutputCurvesValues().GetValue(c));
        EXPECT_NE(&eq.GetOutputCurvesValues().GetValue(c), &clone.GetOutputCurvesValues().GetValue(c));
    }

    // Both design alike from here on.
    ZolvaTest::ApplyParams(eq, {{5, 21.0}});
    ZolvaTest::ApplyParams(clone, {{5, 21.0}});
    for (int t = 0; t < eq.GetKernel().GetCount(); ++t)
        ASSERT_EQ(eq.GetKernel()[t], clone.GetKernel()[t]) << t;
}

TEST(COrvyEQTest, ResolutionDividesTheKernelLengthPerInstance)
{
    COrvyEQ one(COrvyEQ::Config{1, 1});
    COrvyEQ zero(COrvyEQ::Config{1, 0});
    COrvyEQ two(COrvyEQ::Config{1, 2});
    // All three instances are alive together, so a length kept in shared state would show up as a
    // wrong value in one of them. A second config value of 2 gives 256 instead of 128, and 0
    // behaves like 1.
    for (COrvyEQ* eq : {&one, &zero, &two})
        ZolvaTest::InitializeWithDefaults(*eq, 44100);
    EXPECT_EQ(128, one.GetHalfKernelLength());
    EXPECT_EQ(128, zero.GetHalfKernelLength());
    EXPECT_EQ(256, two.GetHalfKernelLength());
    COrvyEQ again(COrvyEQ::Config{1, 1});
    ZolvaTest::InitializeWithDefaults(again, 44100);
    EXPECT_EQ(128, again.GetHalfKernelLength());
}

TEST(COrvyEQTest, TailIsTheLongerOfTheAnalysersAndTheMeters)
{
    COrvyEQ eq(MonoConfig());
    EXPECT_EQ(0, eq.GetTailLength());
    ZolvaTest::InitializeWithDefaults(eq, 44100);
    EXPECT_GT(eq.GetMeter().GetTailLength(), eq.GetAnalyzer().GetTailLength());
    EXPECT_EQ(eq.GetMeter().GetTailLength(), eq.GetTailLength());
    EXPECT_EQ(2048, eq.GetAnalyzer().GetAnalyzer(0).GetSize()) << "the analyser runs with its defaults";
}

TEST(COrvyEQTest, DelayLineThatCannotBeAllocatedLeavesTheFilterUninitialised)
{
    COrvyEQ eq(MonoConfig());
    {
        // The failure lasts only while this object lives. The inner braces end it before the
        // checks and before the second initialisation, which has to be able to allocate again.
        ZolvaTest::CNoThrowAllocationFailure failure;
        ZolvaTest::InitializeWithDefaults(eq, 44100);
    }
    EXPECT_EQ(0, eq.GetDelayLine().m_Size);
    EXPECT_EQ(0, eq.GetKernel().GetCount());
    EXPECT_EQ(0, eq.GetStartValues().GetCount());
    EXPECT_EQ(0, eq.GetLatency());
    ZolvaTest::ApplyParams(eq, {{1, 6.0}});
    EXPECT_FALSE(eq.IsResponseChanged());

    // The same instance must recover with an ordinary initialisation, so the failed attempt may
    // not leave it in a state that blocks a retry.
    ZolvaTest::InitializeWithDefaults(eq, 44100);
    EXPECT_EQ(256, eq.GetDelayLine().m_Size);
    EXPECT_EQ(256, eq.GetKernel().GetCount());
}

TEST(COrvyEQTest, KernelDesignAllocatesNothing)
{
    COrvyEQ eq(MonoConfig());
    ZolvaTest::InitializeWithDefaults(eq, 48000);
    CFilterProperties properties;
    properties.InitializeWithDefaults(TFilterInputsInfo<IFilter>(eq));
    properties.GetParamsValues().SetValue(4, -17.0);
    properties.GetParamsValues().SetValue(9, 1.0);
    // Counting starts only after the filter has been sized and the properties have been built, so
    // just the handover of the new values and the reset are measured.
    ZolvaTest::CAllocationCounter counter;
    eq.SetProperties(properties);
    eq.Reset();
    EXPECT_EQ(0, counter.GetCount());
    // This proves that a new design really took place, since a count of zero would also result
    // from doing no work. Input 4 is the fourth band, hence bin index 3.
    EXPECT_NEAR(PluginsFilters::DecibelsToGain(-17.0), eq.GetBandCurve()[Bins(eq)[3]], 1e-6);
}
