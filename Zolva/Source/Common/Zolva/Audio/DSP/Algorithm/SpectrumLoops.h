#pragma once

// The loops behind CSpectrumKernels (SpectrumKernels.h). Included only by the translation units of the variants:
// everything here has internal linkage, so each unit keeps the code built with its own instruction set. The units
// are built without floating-point trap semantics (no value depends on them), so that the compiler may compute both
// sides of the selections and vectorise the loops, and without contraction into fused multiply-adds.

#include "Zolva/Audio/DSP/Algorithm/PowerDecibels.h"
#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"

#include <cfloat>
#include <cmath>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {
namespace {

void WindowLoop(double* frame, const double* window, const float* x, int count)
{
    for (int i = 0; i < count; ++i)
        frame[i] = window[i] * static_cast<double>(x[i]);
}

void PowersLoop(float* powers, const double* spectrum, int first, int end, double scale, float attack,
                float release)
{
    const double rising = static_cast<double>(attack);
    const double falling = static_cast<double>(release);
    for (int j = first; j < end; ++j)
    {
        const double re = spectrum[2 * j], im = spectrum[2 * j + 1];
        const double target = static_cast<double>(static_cast<float>(re * re + im * im)) * scale;
        const double previous = static_cast<double>(powers[j]);
        const double coefficient = target >= previous ? rising : falling;
        const float power = static_cast<float>(target + (previous - target) * coefficient);
        powers[j] = std::fabs(power) < FLT_MIN ? 0.0f : power;
    }
}

// Sixteen running maxima side by side, then the largest of them: the maximum is exact, so the result is the one
// of the loop in order.
float LoudestLoop(const float* powers, int count)
{
    const int kLanes = 16;
    float lanes[kLanes];
    for (int l = 0; l < kLanes; ++l)
        lanes[l] = 0.0f;
    int i = 0;
    for (; i + kLanes <= count; i += kLanes)
        for (int l = 0; l < kLanes; ++l)
            lanes[l] = powers[i + l] > lanes[l] ? powers[i + l] : lanes[l];
    float loudest = 0.0f;
    for (; i < count; ++i)
        loudest = powers[i] > loudest ? powers[i] : loudest;
    for (int l = 0; l < kLanes; ++l)
        loudest = lanes[l] > loudest ? lanes[l] : loudest;
    return loudest;
}

void LevelsLoop(const float* powers, int count, double threshold, double floorDb, double decay, double* instant,
                double* held)
{
    for (int i = 0; i < count; ++i)
    {
        const double power = static_cast<double>(powers[i]);
        const double level = power >= threshold ? NormalPowerDecibels(power) : floorDb;
        const double falling = held[i] - decay;
        held[i] = falling > level ? falling : level;
        instant[i] = level;
    }
}

} // namespace
} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
