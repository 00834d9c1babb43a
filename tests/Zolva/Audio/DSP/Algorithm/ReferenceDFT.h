#pragma once

// Plain reference transforms for the real FFT's tests, summed in long double: a direct O(n²) DFT for short
// lengths and a textbook recursive radix-2 FFT for long ones (the direct sum would be too slow under the
// sanitizers). Both use the kernel e^(sign·2πi·jk/n) on full complex sequences.

#include <cmath>
#include <complex>
#include <vector>

namespace ZolvaTest {

typedef std::complex<long double> LComplex;

const long double kReferencePi = 3.141592653589793238462643383279502884L;

inline std::vector<LComplex> DirectDFT(const std::vector<LComplex>& x, int sign)
{
    const size_t n = x.size();
    std::vector<LComplex> roots(n);
    for (size_t t = 0; t < n; ++t)
    {
        const long double angle = sign * 2.0L * kReferencePi * static_cast<long double>(t) / n;
        roots[t] = LComplex(std::cos(angle), std::sin(angle));
    }
    std::vector<LComplex> y(n);
    for (size_t k = 0; k < n; ++k)
    {
        LComplex sum = 0;
        for (size_t j = 0; j < n; ++j)
            sum += x[j] * roots[(j * k) % n];
        y[k] = sum;
    }
    return y;
}

inline std::vector<LComplex> RecursiveFFT(const std::vector<LComplex>& x, int sign)
{
    const size_t n = x.size();
    if (n <= 1)
        return x;
    std::vector<LComplex> even(n / 2), odd(n / 2);
    for (size_t j = 0; j < n / 2; ++j)
    {
        even[j] = x[2 * j];
        odd[j] = x[2 * j + 1];
    }
    const std::vector<LComplex> e = RecursiveFFT(even, sign);
    const std::vector<LComplex> o = RecursiveFFT(odd, sign);
    std::vector<LComplex> y(n);
    for (size_t k = 0; k < n / 2; ++k)
    {
        const long double angle = sign * 2.0L * kReferencePi * static_cast<long double>(k) / n;
        const LComplex t = LComplex(std::cos(angle), std::sin(angle)) * o[k];
        y[k] = e[k] + t;
        y[k + n / 2] = e[k] - t;
    }
    return y;
}

// The complex transform of a power-of-two length by the direct sum up to 512 points, recursively beyond.
inline std::vector<LComplex> ReferenceTransform(const std::vector<LComplex>& x, int sign)
{
    return x.size() <= 512 ? DirectDFT(x, sign) : RecursiveFFT(x, sign);
}

// The packed real spectrum of x as the real FFT defines it: R(0), R(n/2), then R(k), I(k) for 0 < k < n/2, with
// R(k) = sum x(j)·cos(2πjk/n) and I(k) = sum x(j)·sin(2πjk/n).
inline std::vector<long double> ReferencePackedSpectrum(const std::vector<double>& x)
{
    const size_t n = x.size();
    std::vector<LComplex> z(x.begin(), x.end());
    const std::vector<LComplex> f = ReferenceTransform(z, +1);
    std::vector<long double> packed(n);
    packed[0] = f[0].real();
    packed[1] = f[n / 2].real();
    for (size_t k = 1; k < n / 2; ++k)
    {
        packed[2 * k] = f[k].real();
        packed[2 * k + 1] = f[k].imag();
    }
    return packed;
}

// The inverse the real FFT computes from a packed spectrum: y(j) = (R(0) + R(n/2)·(-1)^j)/2 + sum over
// 0 < k < n/2 of [R(k)·cos(2πjk/n) + I(k)·sin(2πjk/n)].
inline std::vector<long double> ReferencePackedInverse(const std::vector<double>& packed)
{
    const size_t n = packed.size();
    std::vector<LComplex> g(n);
    g[0] = packed[0];
    g[n / 2] += packed[1];
    for (size_t k = 1; k < n / 2; ++k)
    {
        g[k] = LComplex(packed[2 * k], packed[2 * k + 1]);
        g[n - k] = std::conj(g[k]);
    }
    const std::vector<LComplex> y = ReferenceTransform(g, -1);
    std::vector<long double> result(n);
    for (size_t j = 0; j < n; ++j)
        result[j] = 0.5L * y[j].real();
    return result;
}

} // namespace ZolvaTest
