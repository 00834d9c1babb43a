#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// PowerDecibels for a positive normal double (other arguments give a finite value without meaning), without
// branches, so that loops over it vectorise.
inline double NormalPowerDecibels(double power)
{
    std::uint64_t bits;
    std::memcpy(&bits, &power, sizeof bits);
    // The biased exponent as a double: 2^52 + e read back, less 2^52 and the bias.
    const std::uint64_t exponentBits = 0x4330000000000000ull | ((bits >> 52) & 0x7FF);
    double exponent;
    std::memcpy(&exponent, &exponentBits, sizeof exponent);
    exponent = exponent - 4503599627370496.0 - 1023.0;
    // The mantissa in [1, 2), then in [sqrt(1/2), sqrt(2)).
    const std::uint64_t mantissaBits = (bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull;
    double mantissa;
    std::memcpy(&mantissa, &mantissaBits, sizeof mantissa);
    const bool high = mantissa > 1.4142135623730951;
    mantissa = high ? mantissa * 0.5 : mantissa;
    exponent = high ? exponent + 1.0 : exponent;
    // ln(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716: the series to s^11 leaves below 1e-11.
    const double s = (mantissa - 1.0) / (mantissa + 1.0);
    const double s2 = s * s;
    const double series =
        1.0 + s2 * (1.0 / 3.0 + s2 * (1.0 / 5.0 + s2 * (1.0 / 7.0 + s2 * (1.0 / 9.0 + s2 * (1.0 / 11.0)))));
    const double ln = exponent * 0.69314718055994530942 + 2.0 * s * series;
    // 10 / ln(10).
    return ln * 4.3429448190325182765;
}

// 10 log10(power) of a positive normal float, for display levels: the mantissa's series in single precision (a
// vector of floats holds twice the lanes and divides several times faster), its binary exponent added in double,
// so the level stays within a millionth of a dB of the library logarithm. Other arguments give a finite value
// without meaning. Without branches, so that loops over it vectorise.
inline double NormalFloatPowerDecibels(float power)
{
    std::uint32_t bits;
    std::memcpy(&bits, &power, sizeof bits);
    int exponent = static_cast<int>((bits >> 23) & 0xFF) - 127;
    // The mantissa in [1, 2), then in [sqrt(1/2), sqrt(2)).
    const std::uint32_t mantissaBits = (bits & 0x007FFFFFu) | 0x3F800000u;
    float mantissa;
    std::memcpy(&mantissa, &mantissaBits, sizeof mantissa);
    const bool high = mantissa > 1.41421356f;
    mantissa = high ? mantissa * 0.5f : mantissa;
    exponent = high ? exponent + 1 : exponent;
    // ln(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716: the series to s^9 leaves below 1e-8.
    const float s = (mantissa - 1.0f) / (mantissa + 1.0f);
    const float s2 = s * s;
    const float series = 1.0f + s2 * (1.0f / 3.0f + s2 * (1.0f / 5.0f + s2 * (1.0f / 7.0f + s2 * (1.0f / 9.0f))));
    const float ln = 2.0f * s * series;
    // 10 log10(2) per octave and 10 / ln(10) for the mantissa's natural logarithm.
    return static_cast<double>(exponent) * 3.0102999566398120 + static_cast<double>(ln) * 4.3429448190325182765;
}

// 10 log10(power), the level of a power ratio in dB, for display: within a billionth of a dB of the library
// logarithm for every positive normal double (the binary exponent plus a short series for the mantissa, a few
// times faster than the library call). Zero, negative, denormal, infinite and not-a-number arguments give the
// library's results. Pure, allocates nothing, any thread.
inline double PowerDecibels(double power)
{
    if (!(power >= DBL_MIN && power <= DBL_MAX))
        return 10.0 * std::log10(power);
    return NormalPowerDecibels(power);
}

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
