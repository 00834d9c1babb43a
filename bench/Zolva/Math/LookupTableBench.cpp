/*
 * Times interpolated table lookup and swept-history evaluation against plain reference forms
 * written here. Each benchmark builds its table or history and its arguments before the timed
 * loop, then hands a lambda to MeasureSums, which adds up one evaluation per argument. The linear
 * and spline tables both sample FromdB from -60 to 60, and the swept histories both hold the same
 * sampled sine. The arguments come from a generator with a fixed seed, so a reference and its
 * counterpart work on the same inputs in the same order.
 */
#include "Zolva/Math/LookupTables/LUTFunctionClasses.h"
#include "Zolva/Math/SweptHistories/CSweptValues.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace Zolva::Math;

namespace {

// Both ends of the range are samples, so 1024 samples make 1023 intervals and the scale used below
// is 1023 / 120 = 8.525 samples per dB.
const int kTableSize = 1024;
const float kMin = -60.0f;
const float kMax = 60.0f;

// Decibels to an amplitude ratio: 20 gives 10, 0 gives 1 and -60 gives 0.001.
float FromdB(float x)
{
    return std::pow(10.0f, x / 20.0f);
}

// Arguments spread over and a little beyond the range, in an order that defeats simple prediction.
std::vector<float> MakeArguments(int count)
{
    std::vector<float> arguments(count);
    unsigned state = 12345u;
    for (float& x : arguments)
    {
        // The step relies on unsigned arithmetic wrapping; a signed state would overflow.
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits convert to float exactly and give a fraction below 1, so x spans about
        // -65 to 65. The first draw yields 342300, a fraction of about 0.0204, and x is about
        // -62.3, which exercises the clamp.
        x = kMin - 5.0f + (kMax - kMin + 10.0f) * static_cast<float>(state >> 8) / 16777216.0f;
    }
    return arguments;
}

// The plain form: samples in a std::vector, clamped linear interpolation.
float ReferenceLinear(const std::vector<float>& samples, float scale, float x)
{
    // NaN must go before the clamp, because std::max and std::min in this argument order would
    // pass it on, and converting it to an index is undefined.
    if (x != x)
        x = kMin;
    x = std::min(std::max(x, kMin), kMax);
    const float position = (x - kMin) * scale;
    // The upper end, x = 60, falls on position 1023, which has no right neighbour; the cap gives k
    // = 1022 and t = 1, hence the last sample. The unsigned size() - 2 needs at least two samples.
    const size_t k = std::min(static_cast<size_t>(position), samples.size() - 2);
    const float t = position - static_cast<float>(k);
    return samples[k] + (samples[k + 1] - samples[k]) * t;
}

// The plain form of the constrained spline: neighbours read with explicit bounds.
float ReferenceSpline(const std::vector<float>& samples, float scale, float x)
{
    if (x != x)
        x = kMin;
    x = std::min(std::max(x, kMin), kMax);
    const float position = (x - kMin) * scale;
    const int last = static_cast<int>(samples.size()) - 1;
    // Here k may be the last sample itself, since the neighbour reads below are bounded one by
    // one. At either end the missing neighbour repeats the end sample, so its difference, and with
    // it the slope there, is zero.
    const int k = std::min(static_cast<int>(position), last);
    const float t = position - static_cast<float>(k);
    const float y0 = samples[std::max(k - 1, 0)];
    const float y1 = samples[k];
    const float y2 = samples[std::min(k + 1, last)];
    const float y3 = samples[std::min(k + 2, last)];
    const float a = y1 - y0, b = y2 - y1, c = y3 - y2;
    // The slope at a sample is the harmonic mean of the differences on both sides, so 1 and 3 give
    // 1.5. Where they change sign or one is zero the slope is 0, which prevents overshoot and also
    // a division by zero.
    const float m1 = a * b > 0.0f ? 2.0f * a * b / (a + b) : 0.0f;
    const float m2 = b * c > 0.0f ? 2.0f * b * c / (b + c) : 0.0f;
    // The cubic in t with slopes m1 and m2 at its ends: t = 0 gives y1, and at t = 1 the slope
    // terms cancel and leave y1 + b = y2.
    return y1 + m1 * t + (3.0f * b - 2.0f * m1 - m2) * t * t + (m1 + m2 - 2.0f * b) * t * t * t;
}

std::vector<float> MakeSamples()
{
    std::vector<float> samples(kTableSize);
    for (int i = 0; i < kTableSize; ++i)
        samples[i] = FromdB(kMin + (kMax - kMin) * (static_cast<float>(i) * (1.0f / (kTableSize - 1))));
    return samples;
}


// The loop every benchmark of this file measures: the sum of `evaluate` over the arguments, kept from being
// optimised away.
template <class Value, class Evaluate>
void MeasureSums(benchmark::State& state, const std::vector<Value>& arguments, Evaluate evaluate)
{
    // One iteration covers all the arguments, so the reported time is for 4096 evaluations, not
    // for one.
    for (auto _ : state)
    {
        Value sum = 0;
        for (Value x : arguments)
            sum += evaluate(x);
        benchmark::DoNotOptimize(sum);
    }
}

// The swept-history arguments: times up to 10 s before the newest point.
std::vector<double> MakeAgeArguments(int count)
{
    std::vector<double> arguments;
    // Folds both signs onto the past: 30 and -30 both become -5. The largest magnitudes give about
    // -10.8, which lies before the oldest point of the 10.23 s histories below.
    for (float x : MakeArguments(count))
        arguments.push_back(-std::fabs(x) / 6.0);
    return arguments;
}

} // namespace

// Evaluating a 1024-sample decibel table at 4096 arguments.
static void LUTLinear_Reference(benchmark::State& state)
{
    const std::vector<float> samples = MakeSamples();
    const float scale = (kTableSize - 1) / (kMax - kMin);
    const std::vector<float> arguments = MakeArguments(static_cast<int>(state.range(0)));
    MeasureSums(state, arguments, [&](float x) { return ReferenceLinear(samples, scale, x); });
}
BENCHMARK(LUTLinear_Reference)->Name("LUTLinear/Reference")->Arg(4096);

static void LUTLinear_TLookupTable(benchmark::State& state)
{
    const CLinearFloat32LookupTable table(kTableSize, &FromdB, kMin, kMax);
    const std::vector<float> arguments = MakeArguments(static_cast<int>(state.range(0)));
    MeasureSums(state, arguments, [&](float x) { return table.GetValue(x); });
}
BENCHMARK(LUTLinear_TLookupTable)->Name("LUTLinear/TLookupTable")->Arg(4096);

// Through the function interface (a virtual call and the double-float conversions per argument).
static void LUTLinear_TLUTFunction(benchmark::State& state)
{
    const CLinearFloat32LUTFunction function(kTableSize, &FromdB, kMin, kMax);
    const IFunction& curve = function;
    const std::vector<float> floats = MakeArguments(static_cast<int>(state.range(0)));
    // Widened before the loop, so that this conversion is not timed.
    const std::vector<double> arguments(floats.begin(), floats.end());
    MeasureSums(state, arguments, [&](double x) { return curve.GetValue(x); });
}
BENCHMARK(LUTLinear_TLUTFunction)->Name("LUTLinear/TLUTFunction")->Arg(4096);

static void LUTSpline_Reference(benchmark::State& state)
{
    const std::vector<float> samples = MakeSamples();
    const float scale = (kTableSize - 1) / (kMax - kMin);
    const std::vector<float> arguments = MakeArguments(static_cast<int>(state.range(0)));
    MeasureSums(state, arguments, [&](float x) { return ReferenceSpline(samples, scale, x); });
}
BENCHMARK(LUTSpline_Reference)->Name("LUTSpline/Reference")->Arg(4096);

static void LUTSpline_TLookupTable(benchmark::State& state)
{
    const CConstrainedSplineFloat32LookupTable table(kTableSize, &FromdB, kMin, kMax);
    const std::vector<float> arguments = MakeArguments(static_cast<int>(state.range(0)));
    MeasureSums(state, arguments, [&](float x) { return table.GetValue(x); });
}
BENCHMARK(LUTSpline_TLookupTable)->Name("LUTSpline/TLookupTable")->Arg(4096);

// A swept history of 1024 evenly spaced points evaluated at 4096 times: the plain form is a binary search.
static void SweptValues_Reference(benchmark::State& state)
{
    const int points = 1024;
    std::vector<double> times(points), values(points);
    for (int i = 0; i < points; ++i)
    {
        times[i] = i * 0.01;
        values[i] = std::sin(i * 0.1);
    }
    const std::vector<double> arguments = MakeAgeArguments(static_cast<int>(state.range(0)));
    MeasureSums(state, arguments, [&](double x) {
        // Before the oldest point: nothing to add.
        const double t = times.back() + x;
        // Finds the first point later than t, so a time equal to the newest point gives end() and
        // takes the newest value.
        auto it = std::upper_bound(times.begin(), times.end(), t);
        if (it == times.begin())
            return 0.0;
        if (it == times.end())
            return values.back();
        // Past both checks the iterator has a point on each side, so k and k + 1 are valid. For x
        // = -5.005, t is 5.225 and the result lies midway between points 522 and 523.
        const size_t k = static_cast<size_t>(it - times.begin()) - 1;
        return values[k] + (values[k + 1] - values[k]) * (t - times[k]) / (times[k + 1] - times[k]);
    });
}
BENCHMARK(SweptValues_Reference)->Name("SweptValues/Reference")->Arg(4096);

static void SweptValues_CSweptValues(benchmark::State& state)
{
    const int points = 1024;
    CSweptValues history;
    history.SetPointsCount(points);
    // The same times and values as in the reference, added oldest first.
    for (int i = 0; i < points; ++i)
        history.AddPoint(i * 0.01, std::sin(i * 0.1));
    const std::vector<double> arguments = MakeAgeArguments(static_cast<int>(state.range(0)));
    MeasureSums(state, arguments, [&](double x) { return history.GetValue(x); });
}
BENCHMARK(SweptValues_CSweptValues)->Name("SweptValues/CSweptValues")->Arg(4096);
