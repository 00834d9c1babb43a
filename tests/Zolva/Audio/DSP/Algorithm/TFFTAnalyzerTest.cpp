#include "Zolva/Audio/DSP/Algorithm/TFFTAnalyzer.h"

#include "Zolva/Core/Core/Interpolation/TConstrainedSplineInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Support/AllocationCounter.h"
#include "Support/AnalysisSignals.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using Zolva::Math::FunctionsLibrary::FromdB;
using Zolva::Math::FunctionsLibrary::TodB;

namespace {

typedef Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>> Table;
typedef Zolva::Audio::DSP::Algorithm::TFFTAnalyzer<float, double, Table> Analyzer;

const double kSampleRate = 44100.0;
const double kPi = 3.14159265358979323846;

// A sum of sines centred on FFT bins, fed sample by sample from a running sample counter.
struct Signal
{
    struct Tone
    {
        int bin;
        double amplitude;
    };

    Signal(int fftSize, std::vector<Tone> tones) : size(fftSize), tones(tones) {}

    void Feed(Analyzer& analyzer, int count)
    {
        for (int i = 0; i < count; ++i, ++time)
        {
            double x = 0.0;
            for (const Tone& tone : tones)
                x += tone.amplitude * std::sin(2.0 * kPi * ((static_cast<long long>(time) * tone.bin) % size) / size);
            analyzer.ProcessSample(static_cast<float>(x));
        }
    }

    int size;
    std::vector<Tone> tones;
    long long time = 0;
};

void FeedSilence(Analyzer& analyzer, int count)
{
    for (int i = 0; i < count; ++i)
        analyzer.ProcessSample(0.0f);
}

// Sets the analyser up for one frame at a time over the whole spectrum and feeds it one frame of a bin-centred tone.
void FeedOneFrameOfTone(Analyzer& analyzer, int n, double attack, double release, int bin, double amplitude)
{
    analyzer.Setup(kSampleRate, n, attack, release, 1, kSampleRate / 2);
    Signal signal(n, {{bin, amplitude}});
    signal.Feed(analyzer, n);
    analyzer.UpdateCurves();
}

double InstantLevel(const Analyzer& analyzer, int point)
{
    return analyzer.GetInstantCurve().GetTable().GetSample(point);
}

double MaxLevel(const Analyzer& analyzer, int point)
{
    return analyzer.GetMaxCurve().GetTable().GetSample(point);
}

// The number of samples fed until the first completed frame shows in UpdateCurves, or -1 within `limit` samples.
int SamplesUntilFirstTransform(Analyzer& analyzer, int limit)
{
    analyzer.UpdateCurves();
    for (int i = 1; i <= limit; ++i)
    {
        analyzer.ProcessSample(0.5f);
        if (analyzer.UpdateCurves())
            return i;
    }
    return -1;
}

TEST(TFFTAnalyzer, Setup_SizesTheCurvesOverTheirFrequencyRange)
{
    Analyzer analyzer;
    analyzer.SetFloorDb(-100.0);
    analyzer.Setup(kSampleRate, 2048, 0.0, 0.0, 2, 22000.0);
    EXPECT_EQ(2048, analyzer.GetSize());
    for (const Analyzer::Curve* curve : {&analyzer.GetInstantCurve(), &analyzer.GetMaxCurve()})
    {
        const Table& table = curve->GetTable();
        ASSERT_EQ(1023, table.GetCount());
        EXPECT_EQ(0.0, table.GetMin());
        EXPECT_DOUBLE_EQ(1023.0 * kSampleRate / 2047.0, table.GetMax());
        for (int i = 0; i < table.GetCount(); ++i)
            ASSERT_EQ(-100.0, table.GetSample(i)) << i;
        EXPECT_EQ(-100.0, curve->GetValue(5000.0));
    }
}

TEST(TFFTAnalyzer, BinCentredSine_ReadsItsAmplitudeMinusSixDecibels)
{
    const int n = 1024;
    for (double amplitude : {1.0, 0.5, 0.01})
        for (int bin : {10, 100, 300})
        {
            Analyzer analyzer;
            analyzer.Setup(kSampleRate, n, 0.0, 0.0, 2, kSampleRate / 2);
            Signal signal(n, {{bin, amplitude}});
            signal.Feed(analyzer, 3 * n);
            ASSERT_TRUE(analyzer.UpdateCurves());
            const double expected = TodB(amplitude) - 20.0 * std::log10(2.0);
            EXPECT_NEAR(expected, InstantLevel(analyzer, bin), 0.05) << "amplitude " << amplitude << ", bin " << bin;
            EXPECT_NEAR(expected, MaxLevel(analyzer, bin), 0.05) << "amplitude " << amplitude << ", bin " << bin;
            // Far from the tone the spectrum is far below it.
            EXPECT_LT(InstantLevel(analyzer, bin + 40), expected - 60.0) << bin;
        }
}

TEST(TFFTAnalyzer, Powers_FollowFramesWithAttackAndRelease)
{
    const int n = 512;
    const int bin = 32;
    // Without smoothing each point is the last completed frame's.
    {
        Analyzer analyzer;
        FeedOneFrameOfTone(analyzer, n, 0.0, 0.0, bin, 0.5);
        EXPECT_NEAR(TodB(0.25), InstantLevel(analyzer, bin), 0.05);
        FeedSilence(analyzer, n);
        analyzer.UpdateCurves();
        EXPECT_EQ(analyzer.GetFloorDb(), InstantLevel(analyzer, bin));
    }
    // With a release time, silence lowers each power by the release coefficient per completed frame.
    {
        const double release = 4.0 * n;
        Analyzer analyzer;
        FeedOneFrameOfTone(analyzer, n, 0.0, release, bin, 0.5);
        EXPECT_EQ(release, analyzer.GetReleaseSamples());
        double level = InstantLevel(analyzer, bin);
        // The power falls to a tenth (-10 dB in level) in half the release time.
        const double stepDb = 10.0 * std::log10(static_cast<float>(std::exp(n * std::log(0.1) / (release * 0.5))));
        for (int frame = 0; frame < 4; ++frame)
        {
            FeedSilence(analyzer, n);
            ASSERT_TRUE(analyzer.UpdateCurves());
            EXPECT_NEAR(level + stepDb, InstantLevel(analyzer, bin), 1e-4) << frame;
            level = InstantLevel(analyzer, bin);
        }
        EXPECT_NEAR(TodB(0.25) - 20.0, level, 0.06);
    }
    // With an attack time a new tone rises over several frames.
    {
        Analyzer analyzer;
        // The distance to the new power falls to a tenth in 10 frames: the first frame reaches 1 - 0.1^0.1.
        analyzer.Setup(kSampleRate, n, 20.0 * n, 0.0, 1, kSampleRate / 2);
        Signal signal(n, {{bin, 0.5}});
        signal.Feed(analyzer, n);
        analyzer.UpdateCurves();
        EXPECT_NEAR(TodB(0.25) + 10.0 * std::log10(1.0 - std::pow(0.1, 0.1)), InstantLevel(analyzer, bin), 0.05);
        signal.Feed(analyzer, 40 * n);
        analyzer.UpdateCurves();
        EXPECT_NEAR(TodB(0.25), InstantLevel(analyzer, bin), 0.05);
    }
}

TEST(TFFTAnalyzer, FirstTransform_ComesAfterTheFrameAndThePhaseDelay)
{
    const int n = 256;
    for (double phase : {0.0, 0.25, 0.7})
    {
        Analyzer analyzer;
        analyzer.SetPhase(phase);
        analyzer.Setup(kSampleRate, 64, 0.0, 0.0, 1, 1000.0);
        // A set-up that changes N restarts the frame behind the phase delay, and so does a reset.
        analyzer.Setup(kSampleRate, n, 0.0, 0.0, 1, 1000.0);
        const int expected = n + static_cast<int>(n * phase);
        EXPECT_EQ(expected, SamplesUntilFirstTransform(analyzer, 3 * n)) << "set-up, phase " << phase;
        analyzer.Reset();
        EXPECT_EQ(expected, SamplesUntilFirstTransform(analyzer, 3 * n)) << "reset, phase " << phase;
        // Later frames follow every N samples.
        EXPECT_EQ(n, SamplesUntilFirstTransform(analyzer, 3 * n)) << "phase " << phase;
    }

    // K frames complete N/K samples apart; a set-up that only changes K staggers them without the phase.
    Analyzer analyzer;
    analyzer.SetPhase(0.5);
    analyzer.Setup(kSampleRate, n, 0.0, 0.0, 2, 1000.0);
    analyzer.Setup(kSampleRate, n, 0.0, 0.0, 4, 1000.0);
    EXPECT_EQ(n, SamplesUntilFirstTransform(analyzer, 3 * n));
    for (int frame = 1; frame < 6; ++frame)
        EXPECT_EQ(n / 4, SamplesUntilFirstTransform(analyzer, 3 * n)) << frame;
}

TEST(TFFTAnalyzer, UpdateCurves_OnlyWhenAFrameOrASettingChanged)
{
    Analyzer analyzer;
    analyzer.Setup(kSampleRate, 128, 0.0, 0.0, 1, 5000.0);
    EXPECT_TRUE(analyzer.UpdateCurves());
    EXPECT_FALSE(analyzer.UpdateCurves());
    FeedSilence(analyzer, 127);
    EXPECT_FALSE(analyzer.UpdateCurves());

    struct Change
    {
        const char* name;
        void (*apply)(Analyzer&);
        bool marks;
    };
    const Change changes[] = {
        {"new floor", [](Analyzer& a) { a.SetFloorDb(-90.0); }, true},
        {"same floor", [](Analyzer& a) { a.SetFloorDb(-90.0); }, false},
        {"absolute threshold", [](Analyzer& a) { a.SetAbsoluteThreshold(1e-7); }, true},
        {"absolute switch", [](Analyzer& a) { a.SetAbsoluteThresholdOn(true); }, true},
        {"same absolute switch", [](Analyzer& a) { a.SetAbsoluteThresholdOn(true); }, false},
        {"relative threshold", [](Analyzer& a) { a.SetRelativeThreshold(0.5); }, true},
        {"relative switch", [](Analyzer& a) { a.SetRelativeThresholdOn(true); }, true},
        {"peak decay", [](Analyzer& a) { a.SetPeakDecay(0.01); }, false},
        {"phase", [](Analyzer& a) { a.SetPhase(0.5); }, false},
        {"shrink flag", [](Analyzer& a) { a.SetShrinkMemory(false); }, false},
        {"same set-up", [](Analyzer& a) { a.Setup(kSampleRate, 128, 10.0, 10.0, 1, 5000.0); }, false},
        {"new point count", [](Analyzer& a) { a.Setup(kSampleRate, 128, 10.0, 10.0, 1, 8000.0); }, true},
        {"reset", [](Analyzer& a) { a.Reset(); }, true},
        // The reset delayed the frame by the phase: 64 samples.
        {"completed frame", [](Analyzer& a) { FeedSilence(a, 128 + 64); }, true},
    };
    for (const Change& change : changes)
    {
        change.apply(analyzer);
        EXPECT_EQ(change.marks, analyzer.UpdateCurves()) << change.name;
        EXPECT_FALSE(analyzer.UpdateCurves()) << change.name;
    }
    EXPECT_EQ(-90.0, analyzer.GetFloorDb());
    EXPECT_EQ(0.01, analyzer.GetPeakDecay());
}

TEST(TFFTAnalyzer, Thresholds_ShowTheFloorBelowThem)
{
    const int n = 1024;
    const int loud = 50;
    const int quiet = 400;
    // Levels about -12 dB and -40 dB.
    const double loudLevel = TodB(0.5) - 6.0206;
    const double quietLevel = TodB(0.02) - 6.0206;
    struct Case
    {
        const char* name;
        bool absoluteOn;
        double absolute;
        bool relativeOn;
        double relative;
        bool quietShown;
    };
    const Case cases[] = {
        {"none", false, 0.0, false, 0.0, true},
        {"absolute below the quiet tone", true, FromdB(2.0 * -50.0), false, 0.0, true},
        {"absolute above the quiet tone", true, FromdB(2.0 * -30.0), false, 0.0, false},
        {"absolute above, switched off", false, FromdB(2.0 * -30.0), false, 0.0, true},
        // From a floor of -120 dB the range to the loud tone is 108 dB: 0.7 of it ends at about -44 dB,
        // 0.8 at about -34 dB.
        {"relative below the quiet tone", false, 0.0, true, 0.7, true},
        {"relative above the quiet tone", false, 0.0, true, 0.8, false},
    };
    for (const Case& c : cases)
    {
        Analyzer analyzer;
        analyzer.SetAbsoluteThreshold(c.absolute);
        analyzer.SetAbsoluteThresholdOn(c.absoluteOn);
        analyzer.SetRelativeThreshold(c.relative);
        analyzer.SetRelativeThresholdOn(c.relativeOn);
        analyzer.Setup(kSampleRate, n, 0.0, 0.0, 1, kSampleRate / 2);
        Signal signal(n, {{loud, 0.5}, {quiet, 0.02}});
        signal.Feed(analyzer, n);
        analyzer.UpdateCurves();
        EXPECT_NEAR(loudLevel, InstantLevel(analyzer, loud), 0.05) << c.name;
        if (c.quietShown)
            EXPECT_NEAR(quietLevel, InstantLevel(analyzer, quiet), 0.05) << c.name;
        else
            EXPECT_EQ(-120.0, InstantLevel(analyzer, quiet)) << c.name;
    }
}

TEST(TFFTAnalyzer, MaxCurve_HoldsPeaksAndDecays)
{
    const int n = 256;
    const int bin = 20;
    Analyzer analyzer;
    FeedOneFrameOfTone(analyzer, n, 0.0, 0.0, bin, 0.5);
    const double peak = MaxLevel(analyzer, bin);
    EXPECT_NEAR(TodB(0.25), peak, 0.05);

    // Silence: the instant curve drops to the floor, the max curve holds without decay.
    FeedSilence(analyzer, n);
    analyzer.UpdateCurves();
    EXPECT_EQ(-120.0, InstantLevel(analyzer, bin));
    EXPECT_EQ(peak, MaxLevel(analyzer, bin));

    // A reset keeps the peaks too.
    analyzer.Reset();
    FeedSilence(analyzer, 2 * n);
    analyzer.UpdateCurves();
    EXPECT_EQ(peak, MaxLevel(analyzer, bin));

    // With a decay the peak falls by the decay per sample since the last update.
    analyzer.SetPeakDecay(0.01);
    FeedSilence(analyzer, n);
    analyzer.UpdateCurves();
    EXPECT_NEAR(peak - 0.01 * n, MaxLevel(analyzer, bin), 1e-9);

    // A new N with the same point count gives the max curve the instant curve's points (the floor by now).
    ASSERT_GT(MaxLevel(analyzer, bin), -100.0);
    analyzer.Setup(kSampleRate, 2 * n, 0.0, 0.0, 1, kSampleRate / 4);
    ASSERT_EQ(n / 2 + 1, analyzer.GetMaxCurve().GetTable().GetCount());
    for (int i = 0; i < analyzer.GetMaxCurve().GetTable().GetCount(); ++i)
        ASSERT_EQ(-120.0, MaxLevel(analyzer, i)) << i;
}

TEST(TFFTAnalyzer, Copy_ContinuesWhereTheSourceStands)
{
    const int n = 512;
    Analyzer analyzer;
    analyzer.SetPeakDecay(0.001);
    analyzer.Setup(kSampleRate, n, 100.0, 3000.0, 4, 16000.0);
    Signal signal(n, {{12, 0.3}, {90, 0.05}});
    signal.Feed(analyzer, 700);

    Analyzer copy(analyzer);
    Analyzer assigned;
    assigned = analyzer;
    Signal copySignal = signal;
    Signal assignedSignal = signal;
    signal.Feed(analyzer, 1500);
    copySignal.Feed(copy, 1500);
    assignedSignal.Feed(assigned, 1500);
    ASSERT_TRUE(analyzer.UpdateCurves());
    ASSERT_TRUE(copy.UpdateCurves());
    ASSERT_TRUE(assigned.UpdateCurves());
    const Table& expected = analyzer.GetInstantCurve().GetTable();
    for (int i = 0; i < expected.GetCount(); ++i)
    {
        ASSERT_EQ(expected.GetSample(i), copy.GetInstantCurve().GetTable().GetSample(i)) << i;
        ASSERT_EQ(expected.GetSample(i), assigned.GetInstantCurve().GetTable().GetSample(i)) << i;
        ASSERT_EQ(analyzer.GetMaxCurve().GetTable().GetSample(i), copy.GetMaxCurve().GetTable().GetSample(i)) << i;
    }
}

TEST(TFFTAnalyzer, ProcessingUpdatingAndResetting_AllocateNothing)
{
    const int n = 2048;
    Analyzer analyzer;
    analyzer.Setup(kSampleRate, n, 500.0, 5000.0, 4, 20000.0);
    Signal signal(n, {{100, 0.5}});
    ZolvaTest::CAllocationCounter counter;
    // The first transforms build the FFT tables.
    signal.Feed(analyzer, 3 * n);
    analyzer.UpdateCurves();
    analyzer.Reset();
    signal.Feed(analyzer, n);
    analyzer.UpdateCurves();
    EXPECT_EQ(0, counter.GetCount());
}

TEST(TFFTAnalyzer, BeforeSetup_OnlyCounts)
{
    Analyzer analyzer;
    FeedSilence(analyzer, 10);
    EXPECT_TRUE(analyzer.UpdateCurves());
    EXPECT_FALSE(analyzer.UpdateCurves());
    EXPECT_EQ(0, analyzer.GetInstantCurve().GetTable().GetCount());
    EXPECT_EQ(0, analyzer.GetSize());
    analyzer.Reset();
}

} // namespace

TEST(TFFTAnalyzer, ProcessSamples_GivesTheBitsOfSampleBySample)
{
    struct Case
    {
        int n;
        int frames;
        double phase;
        int block;
        int stride;
    };
    const Case cases[] = {{64, 1, 0.0, 1, 1},    {64, 4, 0.0, 7, 1},    {64, 4, 0.5, 64, 2},  {256, 8, 0.25, 100, 1},
                          {256, 3, 0.0, 512, 1}, {512, 8, 0.9, 1000, 3}, {1024, 2, 0.0, 37, 1}, {32, 16, 0.0, 5, 1}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "n " << c.n << ", frames " << c.frames << ", phase " << c.phase
                                        << ", block " << c.block << ", stride " << c.stride);
        Analyzer bySample, byBlock;
        for (Analyzer* analyzer : {&bySample, &byBlock})
        {
            analyzer->SetPhase(c.phase);
            analyzer->Setup(kSampleRate, c.n, 300.0, 2000.0, c.frames, kSampleRate / 2);
            analyzer->Reset();
        }
        unsigned seed = 7u + c.n + c.block;
        for (int block = 0; block < 12; ++block)
        {
            std::vector<float> samples(c.block * c.stride);
            for (float& x : samples)
            {
                seed = seed * 1664525u + 1013904223u;
                // Blocks of loud noise, quiet noise and silence, so that powers rise and fall.
                x = (block % 3 == 2 ? 0.0f : block % 3 == 1 ? 1e-3f : 0.8f) *
                    (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
            }
            for (int i = 0; i < c.block; ++i)
                bySample.ProcessSample(samples[i * c.stride]);
            byBlock.ProcessSamples(samples.data(), c.stride, c.block);
            ASSERT_EQ(bySample.UpdateCurves(), byBlock.UpdateCurves());
            for (const bool instant : {true, false})
            {
                const Table& expected = (instant ? bySample.GetInstantCurve() : bySample.GetMaxCurve()).GetTable();
                const Table& actual = (instant ? byBlock.GetInstantCurve() : byBlock.GetMaxCurve()).GetTable();
                ASSERT_EQ(expected.GetCount(), actual.GetCount());
                for (int i = 0; i < expected.GetCount(); ++i)
                    ASSERT_EQ(expected.GetSample(i), actual.GetSample(i))
                        << "block " << block << ", " << (instant ? "instant" : "max") << " point " << i;
            }
        }
    }
}

// The fast form (whole blocks, the analyser's own transform, levels from PowerDecibels) against the in-order
// reference (sample by sample, RealFFT, library logarithm): every point of both curves within 0.001 dB after every
// block, over the table of signals and sample rates, with the set-ups the spectrum analyser filter makes.
TEST(TFFTAnalyzer, FastFormStaysWithinAThousandthOfADecibelOfTheInOrderReference)
{
    struct Rate
    {
        double sampleRate;
        int n;
        int frames;
        int block;
    };
    // Lower precisions too: the analyser's own transform runs radix-4 steps only at 2048 points and ends on a
    // radix-2 step at 1024; the longer transforms run RealFFT.
    const Rate rates[] = {{44100.0, 2048, 4, 512}, {48000.0, 2048, 3, 37},  {96000.0, 4096, 4, 1024},
                          {192000.0, 8192, 2, 333}, {44100.0, 1024, 1, 512}, {32000.0, 512, 2, 100}};
    for (const ZolvaTest::AnalysisSignal& signal : ZolvaTest::kAnalysisSignals)
        for (const Rate& rate : rates)
        {
            SCOPED_TRACE(testing::Message() << signal.name << ", " << rate.sampleRate << " Hz, N " << rate.n
                                            << ", blocks of " << rate.block);
            Analyzer inOrder, fast;
            inOrder.SetInOrder(true);
            for (Analyzer* analyzer : {&inOrder, &fast})
            {
                analyzer->SetFloorDb(-200.0);
                analyzer->SetPeakDecay(60.0 / rate.sampleRate);
                analyzer->Setup(rate.sampleRate, rate.n, 0.0, 0.3 * rate.sampleRate, rate.frames, 22000.0);
                analyzer->Reset();
            }
            const long total = static_cast<long>(rate.sampleRate * 1.2);
            std::vector<float> block(static_cast<size_t>(rate.block));
            for (long start = 0; start < total; start += rate.block)
            {
                for (int k = 0; k < rate.block; ++k)
                    block[static_cast<size_t>(k)] = signal.sample(start + k, rate.sampleRate);
                for (float x : block)
                    inOrder.ProcessSample(x);
                fast.ProcessSamples(block.data(), 1, rate.block);
                ASSERT_EQ(inOrder.UpdateCurves(), fast.UpdateCurves());
                for (const bool instant : {true, false})
                {
                    const Table& expected = (instant ? inOrder.GetInstantCurve() : inOrder.GetMaxCurve()).GetTable();
                    const Table& actual = (instant ? fast.GetInstantCurve() : fast.GetMaxCurve()).GetTable();
                    for (int i = 0; i < expected.GetCount(); ++i)
                        ASSERT_NEAR(expected.GetSample(i), actual.GetSample(i), 0.001)
                            << (instant ? "instant" : "max") << " point " << i << " after sample " << start;
                }
            }
        }
}

// A burst of samples that are no level (NaN, infinities, magnitudes whose power overflows single precision) leaves
// out the frames it reaches, and a burst far above full scale reaches no more than the ceiling: one frame length and
// one stagger after the first kind of burst, and 400 ms after the second (the release from the ceiling at 0 dB),
// both curves show the tone as a run without the burst does, in the plain and in the vectorised form, and nothing
// on them is lost or stuck at the top.
TEST(TFFTAnalyzer, SamplesThatAreNoLevelLeaveTheCurvesShowingTheSignal)
{
    const float inf = std::numeric_limits<float>::infinity();
    struct Burst
    {
        float value;
        bool capped;
    };
    const Burst bursts[] = {{std::numeric_limits<float>::quiet_NaN(), false},
                            {inf, false},
                            {-inf, false},
                            {1e20f, false},
                            {3.4e38f, false},
                            {-3.4e38f, false},
                            {1e10f, true}};
    const int n = 512;
    const int frames = 2;
    const int bin = 40;
    for (const bool inOrder : {false, true})
        for (const Burst& burst : bursts)
        {
            SCOPED_TRACE(testing::Message() << burst.value << (inOrder ? ", in order" : ", vectorised"));
            Analyzer clean, hit;
            for (Analyzer* analyzer : {&clean, &hit})
            {
                analyzer->SetInOrder(inOrder);
                analyzer->SetCeilingDb(0.0);
                analyzer->Setup(kSampleRate, n, 0.0, 0.3 * kSampleRate, frames, 22000.0);
            }
            std::vector<float> tone(size_t(64 * n));
            for (size_t k = 0; k < tone.size(); ++k)
                tone[k] = static_cast<float>(0.5 * std::sin(2.0 * kPi * ((k * bin) % n) / n));
            std::vector<float> damaged(tone);
            const int start = 3 * n + 17;
            const int length = 100;
            for (int k = start; k < start + length; ++k)
                damaged[size_t(k)] = burst.value;
            const int shown = start + length + n + n / frames + (burst.capped ? int(0.4 * kSampleRate) : 0);
            clean.ProcessSamples(tone.data(), 1, shown);
            hit.ProcessSamples(damaged.data(), 1, shown);
            clean.UpdateCurves();
            hit.UpdateCurves();
            const Table& instant = hit.GetInstantCurve().GetTable();
            for (int i = 0; i < instant.GetCount(); ++i)
            {
                ASSERT_TRUE(std::isfinite(instant.GetSample(i))) << i;
                ASSERT_LE(MaxLevel(hit, i), burst.capped ? 0.0 : MaxLevel(clean, i) + 0.5) << i;
            }
            EXPECT_NEAR(InstantLevel(clean, bin), InstantLevel(hit, bin), 0.5);
            if (!burst.capped)
            {
                EXPECT_NEAR(MaxLevel(clean, bin), MaxLevel(hit, bin), 0.5);
            }
        }
}
