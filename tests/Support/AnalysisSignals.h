#pragma once

// The signals against which the analysis filters' fast forms are compared with their in-order references: each a
// function of the sample index and the sample rate, over about two seconds.

#include <cmath>

namespace ZolvaTest {

// One signal of the tolerance table: sample k at the sample rate.
struct AnalysisSignal
{
    const char* name;
    float (*sample)(long k, double sampleRate);
};

inline float NoiseAt(long k)
{
    unsigned seed = static_cast<unsigned>(k) * 2654435761u + 12345u;
    seed ^= seed >> 13;
    seed *= 1664525u;
    seed ^= seed >> 16;
    return static_cast<float>(seed >> 8) / 8388608.0f - 1.0f;
}

inline const AnalysisSignal kAnalysisSignals[] = {
    {"silence", [](long, double) { return 0.0f; }},
    // Full scale, then silence: hold, fall and tail.
    {"full scale then silence", [](long k, double sr) { return k < static_cast<long>(sr * 0.3) ? 1.0f : 0.0f; }},
    {"full-scale square", [](long k, double sr) { return (static_cast<long>(k * 2000.0 / sr) & 1) ? 1.0f : -1.0f; }},
    {"sine sweep 20 Hz to 20 kHz",
     [](long k, double sr) {
         const double t = k / sr;
         const double phase = 2.0 * 3.14159265358979323846 * 20.0 * 2.0 / std::log(1000.0) *
                              (std::pow(1000.0, t / 2.0) - 1.0);
         return static_cast<float>(0.9 * std::sin(phase) * (t < 2.0 ? 1.0 : std::exp(-(t - 2.0) * 5.0)));
     }},
    {"noise, loud then quiet then loud",
     [](long k, double sr) {
         const double t = k / sr;
         return NoiseAt(k) * (t < 0.5 || t > 1.8 ? 0.5f : 1e-3f);
     }},
    {"sine above full scale", [](long k, double sr) { return static_cast<float>(1.5 * std::sin(k * 6283.0 / sr)); }},
    // A burst, then a decay that passes through the single-precision denormal range to zero.
    {"denormal-range tail",
     [](long k, double sr) {
         if (k < static_cast<long>(sr / 10))
             return NoiseAt(k) * 0.8f;
         const double level = 0.8 * std::exp(-(k - sr / 10) * 200.0 / sr);
         return static_cast<float>(level * NoiseAt(k));
     }},
    {"denormal noise", [](long k, double) { return NoiseAt(k) * 1e-39f; }},
    {"sparse impulses", [](long k, double sr) { return k % static_cast<long>(sr * 0.7) == 0 ? 0.9f : 0.0f; }},
};


} // namespace ZolvaTest
