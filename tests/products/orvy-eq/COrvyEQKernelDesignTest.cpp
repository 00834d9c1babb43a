// The equaliser's kernel design on its own: sizes, the impulse of a flat curve, the kept segments of a band curve
// and the design refused for a curve that does not fit the tables.

#include "COrvyEQKernelDesign.h"

#include <gtest/gtest.h>

#include <cmath>

using PluginsFilters::COrvyEQKernelDesign;

namespace {

// A design for kernels of n taps at the sample rate.
COrvyEQKernelDesign MakeDesign(int n, double sampleRate)
{
    COrvyEQKernelDesign design;
    design.Resize(n);
    design.BuildTables(n, sampleRate);
    return design;
}

// Gains of 1 give the impulse at tap B = N / 2, for every kernel length the sample rates give.
TEST(COrvyEQKernelDesignTest, FlatCurve_DesignsTheImpulseAtTheLatency)
{
    const struct
    {
        int half;
        double sampleRate;
    } cases[] = {{16, 8000.0}, {128, 44100.0}, {128, 48000.0}, {256, 96000.0}, {1024, 384000.0}};
    for (const auto& c : cases)
    {
        COrvyEQKernelDesign design = MakeDesign(2 * c.half, c.sampleRate);
        Zolva::Core::Array<float> curve(c.half);
        for (int k = 0; k < c.half; ++k)
            curve[k] = 1.0f;
        Zolva::Core::Array<float> kernel(2 * c.half);
        design.DesignKernel(curve, kernel);
        for (int t = 0; t < 2 * c.half; ++t)
            ASSERT_NEAR(t == c.half ? 1.0 : 0.0, kernel[t], 1e-5) << c.half << ", tap " << t;
    }
}

// A curve whose size does not match the tables (or no bins at all) leaves the kernel as it is.
TEST(COrvyEQKernelDesignTest, CurveThatDoesNotFitTheTables_LeavesTheKernel)
{
    COrvyEQKernelDesign design = MakeDesign(256, 44100.0);
    for (int bins : {0, 64, 256})
    {
        Zolva::Core::Array<float> curve(bins);
        for (int k = 0; k < bins; ++k)
            curve[k] = 1.0f;
        Zolva::Core::Array<float> kernel(512);
        for (int t = 0; t < 512; ++t)
            kernel[t] = 7.0f;
        design.DesignKernel(curve, kernel);
        for (int t = 0; t < 512; ++t)
            ASSERT_EQ(7.0f, kernel[t]) << bins << ", tap " << t;
    }
}

// Segments marked as kept keep their bins; the others, and the bins outside the centres, are computed.
TEST(COrvyEQKernelDesignTest, FillBandCurve_KeepsOnlyTheMarkedSegments)
{
    const COrvyEQKernelDesign design = MakeDesign(256, 44100.0);
    const int* bins = design.GetBandBins().GetData();
    const float gains[COrvyEQKernelDesign::kBands] = {2.0f, 0.5f, 1.0f, 3.0f, 0.25f, 1.5f, 1.0f, 0.75f};
    bool keep[COrvyEQKernelDesign::kBands - 1] = {false, true, false, false, true, false, false};
    const float kMarker = -1.0f;
    Zolva::Core::Array<float> reference(128);
    design.FillBandCurve(gains, true, false, reference, nullptr);
    Zolva::Core::Array<float> curve(128);
    for (int k = 0; k < 128; ++k)
        curve[k] = kMarker;
    design.FillBandCurve(gains, true, false, curve, keep);
    int keptBins = 0;
    for (int k = 0; k < 128; ++k)
    {
        // Segment s holds the bins after centre s up to centre s + 1; the first centre's bin is segment 0's.
        int segment = k == bins[0] ? 0 : -1;
        for (int s = 0; s < COrvyEQKernelDesign::kBands - 1 && segment < 0; ++s)
            if (k > bins[s] && k <= bins[s + 1])
                segment = s;
        if (segment >= 0 && keep[segment])
        {
            ++keptBins;
            EXPECT_EQ(kMarker, curve[k]) << k;
        }
        else
        {
            EXPECT_EQ(reference[k], curve[k]) << k;
        }
    }
    EXPECT_GT(keptBins, 0);
}

} // namespace
