/*
 * Checks how TFFT<double> holds the work integers and the table that RealFFT needs for one length.
 * SetCount sizes both areas and leaves work integer 0 at zero; the first RealFFT call then fills
 * the tables in place and puts n / 4 there. The tests read that number to tell built tables from
 * unbuilt ones after a resize, after a repeated length and in copies.
 */
#include "Zolva/Audio/DSP/Algorithm/TFFT.h"

#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Zolva::Audio::DSP::Algorithm::RealFFT;
using Zolva::Audio::DSP::Algorithm::TFFT;

namespace {

std::vector<double> Ramp(int n)
{
    std::vector<double> x(n);
    for (int j = 0; j < n; ++j)
        x[j] = std::sin(0.37 * j) + 0.01 * j;
    return x;
}

// RealFFT works in place, so x is taken by value and the caller's samples survive. The call also
// builds the tables inside fft when they are not built yet.
std::vector<double> Transform(TFFT<double>& fft, std::vector<double> x)
{
    RealFFT(fft.GetCount(), +1, x.data(), fft.GetWorkIntegers(), fft.GetTable());
    return x;
}

TEST(TFFT, SetCount_SizesTheWorkAreasAndMarksTheTablesUnbuilt)
{
    TFFT<double> fft;
    EXPECT_EQ(0, fft.GetCount());
    fft.SetCount(1024);
    EXPECT_EQ(1024, fft.GetCount());
    ASSERT_NE(nullptr, fft.GetTable());
    ASSERT_NE(nullptr, fft.GetWorkIntegers());
    EXPECT_EQ(0, fft.GetWorkIntegers()[0]);
    Transform(fft, Ramp(1024));
    EXPECT_EQ(256, fft.GetWorkIntegers()[0]);
    EXPECT_EQ(256, fft.GetWorkIntegers()[1]);

    // (int)sqrtf(n) + 2 work integers and n table values, also when shrinking.
    const struct
    {
        int n;
        int integers;
    } sizes[] = {{2, 3}, {8, 4}, {2048, 47}, {65536, 258}, {1024, 34}};
    for (const auto& size : sizes)
    {
        // The square root is truncated: for 2048 it is 45.25, so 45 + 2 = 47 integers.
        fft.SetCount(size.n);
        EXPECT_EQ(size.integers, fft.GetWorkIntegersSize()) << size.n;
        EXPECT_EQ(size.n, fft.GetTableSize()) << size.n;
    }
}

TEST(TFFT, SetCount_SameLengthKeepsTheTables_AnyOtherLengthRebuildsThem)
{
    TFFT<double> fft;
    fft.SetCount(2048);
    const std::vector<double> first = Transform(fft, Ramp(2048));
    const double* table = fft.GetTable();

    fft.SetCount(2048);
    EXPECT_EQ(table, fft.GetTable());
    EXPECT_EQ(512, fft.GetWorkIntegers()[0]);
    // Exact equality holds because the same tables and the same input repeat the same arithmetic.
    EXPECT_EQ(first, Transform(fft, Ramp(2048)));

    // A shorter length could use the longer tables, yet is given tables of its own.
    for (int n : {256, 4096, 8})
    {
        fft.SetCount(n);
        EXPECT_EQ(n, fft.GetCount());
        EXPECT_EQ(0, fft.GetWorkIntegers()[0]) << n;
        Transform(fft, Ramp(n));
        EXPECT_EQ(n / 4, fft.GetWorkIntegers()[0]) << n;
        EXPECT_EQ(n / 4, fft.GetWorkIntegers()[1]) << n;
    }
}

TEST(TFFT, Copy_TransformsWithoutRebuilding)
{
    TFFT<double> fft;
    fft.SetCount(512);
    const std::vector<double> expected = Transform(fft, Ramp(512));

    TFFT<double> copy(fft);
    EXPECT_EQ(512, copy.GetCount());
    EXPECT_NE(fft.GetTable(), copy.GetTable());
    EXPECT_EQ(128, copy.GetWorkIntegers()[0]);
    // Poisoning the original shows that the copy owns its tables.
    for (int i = 0; i < 256; ++i)
        fft.GetTable()[i] = 7.0;
    // A table shared with fft would now hold 7.0 in its first 256 entries and change this result.
    EXPECT_EQ(expected, Transform(copy, Ramp(512)));

    TFFT<double> assigned;
    assigned = copy;
    EXPECT_EQ(128, assigned.GetWorkIntegers()[0]);
    EXPECT_EQ(expected, Transform(assigned, Ramp(512)));
}

} // namespace
