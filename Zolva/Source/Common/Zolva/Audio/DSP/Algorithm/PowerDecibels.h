#pragma once

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// The natural logarithm of a mantissa in [1, 2) moved into [sqrt(1/2), sqrt(2)), which adds one to `octaves` when
// it halves it: ln(m) = 2 atanh(s), s = (m - 1) / (m + 1), |s| <= 0.1716, by the series to s^(2 Terms - 1).
// Without branches, so that loops over it vectorise.
template <class T, int Terms, class Octaves>
inline T MantissaLn(T mantissa, Octaves& octaves)
{
    const bool high = mantissa > static_cast<T>(1.4142135623730951);
    mantissa = high ? mantissa * static_cast<T>(0.5) : mantissa;
    octaves = high ? octaves + 1 : octaves;
    const T s = (mantissa - static_cast<T>(1)) / (mantissa + static_cast<T>(1));
    const T s2 = s * s;
    T series = static_cast<T>(1) / static_cast<T>(2 * Terms - 1);
    for (int i = Terms - 2; i >= 0; --i)
        series = static_cast<T>(1) / static_cast<T>(2 * i + 1) + s2 * series;
    return static_cast<T>(2) * s * series;
}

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
    const std::uint64_t mantissaBits = (bits & 0x000FFFFFFFFFFFFFull) | 0x3FF0000000000000ull;
    double mantissa;
    std::memcpy(&mantissa, &mantissaBits, sizeof mantissa);
    // The series to s^11 leaves below 1e-11.
    const double ln = MantissaLn<double, 6>(mantissa, exponent);
    // ln 2 per octave, then 10 / ln(10).
    return (exponent * 0.69314718055994530942 + ln) * 4.3429448190325182765;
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
    const std::uint32_t mantissaBits = (bits & 0x007FFFFFu) | 0x3F800000u;
    float mantissa;
    std::memcpy(&mantissa, &mantissaBits, sizeof mantissa);
    // The series to s^9 leaves below 1e-8.
    const float ln = MantissaLn<float, 5>(mantissa, exponent);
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
