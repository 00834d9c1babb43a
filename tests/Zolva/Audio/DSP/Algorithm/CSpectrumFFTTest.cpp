/*
 * Holds the spectrum transform to RealFFT's results and its faster kernels to the base ones.
 * SetCount prepares an object for one length, after which Forward turns that many samples into a
 * packed spectrum in place. The comparison with RealFFT allows for rounding, since the steps
 * differ, while copies and kernel variants must agree bit for bit. Other tests cover lengths that
 * are refused, guard values around the data and the absence of allocations in Forward.
 */
#include "Zolva/Audio/DSP/Algorithm/CSpectrumFFT.h"

#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"
#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"
#include "Zolva/Audio/DSP/Algorithm/TFFT.h"
#include "Support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using namespace Zolva::Audio::DSP::Algorithm;

namespace {

// The generator is passed by reference and moves on, so successive calls give different samples,
// yet a fixed seed repeats the whole run.
std::vector<double> RandomSamples(int n, std::mt19937& random)
{
    std::uniform_real_distribution<double> uniform(-1.0, 1.0);
    std::vector<double> x(static_cast<size_t>(n));
    for (double& v : x)
        v = uniform(random);
    return x;
}

// RealFFT's packed spectrum of the samples.
std::vector<double> RealFFTSpectrum(std::vector<double> x)
{
    const int n = static_cast<int>(x.size());
    TFFT<double> fft;
    // SetCount comes first, as it provides the work integers and the table that RealFFT is given
    // below.
    fft.SetCount(n);
    RealFFT(n, +1, x.data(), fft.GetWorkIntegers(), fft.GetTable());
    return x;
}

// The 16 powers of two from 2 to 65536.
std::vector<int> Lengths()
{
    std::vector<int> lengths;
    for (int n = 2; n <= 65536; n *= 2)
        lengths.push_back(n);
    return lengths;
}

} // namespace

// Every length, its own transform (up to 2048 points, every radix order) and RealFFT's (above): RealFFT's spectrum
// within 1e-12 of its largest value for noise, a bin-centred sine and a lone impulse, and nothing written outside
// the data.
TEST(CSpectrumFFT, Forward_GivesRealFFTsSpectrumWithinRounding)
{
    std::mt19937 random(20261217u);
    for (int n : Lengths())
    {
        CSpectrumFFT fft;
        fft.SetCount(n);
        ASSERT_EQ(n, fft.GetCount());
        std::vector<double> sine(static_cast<size_t>(n)), impulse(static_cast<size_t>(n), 0.0);
        // The frequency n / 4 + 1 is a whole number of cycles, so nothing leaks into neighbouring
        // bins; n 16 gives 5 cycles.
        for (int j = 0; j < n; ++j)
            sine[static_cast<size_t>(j)] = 0.7 * std::sin(2.0 * 3.14159265358979323846 * j * (n / 4 + 1) / n);
        // A lone 1 has the same magnitude in every bin, so an error in any one of them stands out,
        // in contrast to the sine.
        impulse[static_cast<size_t>(n / 2 - 1)] = 1.0;
        for (const std::vector<double>& signal : {RandomSamples(n, random), sine, impulse})
        {
            const std::vector<double> expected = RealFFTSpectrum(signal);
            const int guard = 4;
            // The signal sits between two runs of 4 guard values, and Forward gets a pointer past
            // the first run. A write before or after the n samples would change a guard.
            std::vector<double> data(static_cast<size_t>(n + 2 * guard), -3.25);
            std::copy(signal.begin(), signal.end(), data.begin() + guard);
            fft.Forward(data.data() + guard);
            double largest = 0.0, worst = 0.0;
            for (int i = 0; i < n; ++i)
            {
                largest = std::max(largest, std::fabs(expected[static_cast<size_t>(i)]));
                const double difference = expected[static_cast<size_t>(i)] - data[static_cast<size_t>(guard + i)];
                worst = std::max(worst, std::fabs(difference));
            }
            // The bound scales with the largest value of the whole spectrum and not with each bin,
            // because most bins of the sine hold little but rounding noise.
            EXPECT_LE(worst, 1e-12 * largest) << "n " << n;
            for (int i = 0; i < guard; ++i)
            {
                EXPECT_EQ(-3.25, data[static_cast<size_t>(i)]) << "n " << n;
                EXPECT_EQ(-3.25, data[static_cast<size_t>(n + guard + i)]) << "n " << n;
            }
        }
    }
}

// A new length gives that length's spectrum; another length, a copy and a length that is not a power of two.
TEST(CSpectrumFFT, SetCount_SizesForOneLengthAndCopiesTransformAlike)
{
    std::mt19937 random(5u);
    CSpectrumFFT fft;
    EXPECT_EQ(0, fft.GetCount());
    std::vector<double> untouched = RandomSamples(8, random), data = untouched;
    fft.Forward(data.data());
    EXPECT_EQ(untouched, data) << "without a length Forward does nothing";
    // One object goes down and up in length, so tables left over from the previous length would
    // show. 4096 lies above the 2048 points of the class's own transform.
    for (int n : {1024, 64, 4096, 2048})
    {
        fft.SetCount(n);
        const CSpectrumFFT copy = fft;
        std::vector<double> x = RandomSamples(n, random), y = x;
        fft.Forward(x.data());
        // A copy of a copy, both taken before the first Forward, must carry whatever the transform
        // needs for the length.
        CSpectrumFFT copied = copy;
        copied.Forward(y.data());
        EXPECT_EQ(0, std::memcmp(x.data(), y.data(), sizeof(double) * static_cast<size_t>(n))) << "n " << n;
    }
    // The object still holds 2048 when the first of these arrives. A refused length must reset the
    // count to 0 and not keep the former one.
    for (int bad : {-4, 0, 1, 3, 1000})
    {
        fft.SetCount(bad);
        EXPECT_EQ(0, fft.GetCount()) << bad;
    }
}

TEST(CSpectrumFFT, Forward_AllocatesNothing)
{
    std::mt19937 random(9u);
    for (int n : {256, 2048, 8192})
    {
        CSpectrumFFT fft;
        fft.SetCount(n);
        std::vector<double> x = RandomSamples(n, random);
        // Made after SetCount and the samples, so that it counts the two transforms alone. The
        // second run shows that nothing is put off until after the first.
        ZolvaTest::CAllocationCounter counter;
        fft.Forward(x.data());
        fft.Forward(x.data());
        EXPECT_EQ(0, counter.GetCount()) << "n " << n;
    }
}

// The steps of every variant this processor runs give the base variant's bits, for every radix and stride a
// transform of up to 2048 points uses.
TEST(CSpectrumFFT, EveryKernelVariant_GivesTheBaseStepsBits)
{
    const CSpectrumKernels& base = *GetSpectrumKernelsVariant(0);
    std::mt19937 random(77u);
    // Variant 0 is the base itself, so the loop starts at 1. With a single variant there is
    // nothing to compare.
    for (int v = 1; v < GetSpectrumKernelsCount(); ++v)
    {
        const CSpectrumKernels& kernels = *GetSpectrumKernelsVariant(v);
        for (int m = 1; m <= 1024; m *= 2)
        {
            SCOPED_TRACE(testing::Message() << kernels.name << ", m " << m);
            const std::vector<double> x = RandomSamples(2 * m, random);
            // Random factors stand in for the cosines and sines of a real transform: the kernels
            // must do the same arithmetic whatever the factors are.
            std::vector<double> wr = RandomSamples(m, random), wi = RandomSamples(m, random);
            std::vector<double> re1(static_cast<size_t>(m)), im1(static_cast<size_t>(m)), re2 = re1, im2 = im1;
            // This step turns 2m input samples into m real and m imaginary values.
            base.pairs(x.data(), m, re1.data(), im1.data());
            kernels.pairs(x.data(), m, re2.data(), im2.data());
            EXPECT_TRUE(re1 == re2 && im1 == im2) << "pairs";
            // A radix-4 step combines four values at a time, so shorter inputs are left out.
            if (m >= 4)
            {
                base.radix4FromPairs(x.data(), re1.data(), im1.data(), m, wr.data(), wi.data());
                kernels.radix4FromPairs(x.data(), re2.data(), im2.data(), m, wr.data(), wi.data());
                EXPECT_EQ(0, std::memcmp(re1.data(), re2.data(), sizeof(double) * re1.size())) << "radix-4 from pairs";
                EXPECT_EQ(0, std::memcmp(im1.data(), im2.data(), sizeof(double) * im1.size())) << "radix-4 from pairs";
            }
            const std::vector<double> xr = RandomSamples(m, random), xi = RandomSamples(m, random);
            for (int radix : {2, 4})
                for (int stride = 1; stride * radix <= m; stride *= 2)
                {
                    const int length = m / stride;
                    // Both sides start from zeros, so an output that just one of them writes shows
                    // up as a difference and results of the previous step cannot hide it.
                    std::fill(re1.begin(), re1.end(), 0.0);
                    std::fill(im1.begin(), im1.end(), 0.0);
                    re2 = re1;
                    im2 = im1;
                    (radix == 4 ? base.radix4 : base.radix2)(xr.data(), xi.data(), re1.data(), im1.data(), length,
                                                            stride, wr.data(), wi.data());
                    (radix == 4 ? kernels.radix4 : kernels.radix2)(xr.data(), xi.data(), re2.data(), im2.data(),
                                                                  length, stride, wr.data(), wi.data());
                    EXPECT_EQ(0, std::memcmp(re1.data(), re2.data(), sizeof(double) * re1.size()))
                        << "radix " << radix << ", stride " << stride;
                    EXPECT_EQ(0, std::memcmp(im1.data(), im2.data(), sizeof(double) * im1.size()))
                        << "radix " << radix << ", stride " << stride;
                }
            // The m complex values become a spectrum of 2m doubles, hence the doubled size.
            std::vector<double> s1(2 * static_cast<size_t>(m)), s2 = s1;
            base.realSpectrum(xr.data(), xi.data(), m, wr.data(), wi.data(), s1.data());
            kernels.realSpectrum(xr.data(), xi.data(), m, wr.data(), wi.data(), s2.data());
            EXPECT_EQ(0, std::memcmp(s1.data(), s2.data(), sizeof(double) * s1.size())) << "real spectrum";
        }
    }
}
