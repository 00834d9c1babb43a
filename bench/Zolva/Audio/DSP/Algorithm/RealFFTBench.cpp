#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"
#include "Zolva/Audio/DSP/Algorithm/TFFT.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

using namespace Zolva::Audio::DSP::Algorithm;

namespace {

std::vector<double> MakeSignal(int n)
{
    std::vector<double> x(n);
    unsigned state = 12345u;
    for (double& v : x)
    {
        state = state * 1664525u + 1013904223u;
        v = static_cast<double>(state >> 8) / 8388608.0 - 1.0;
    }
    return x;
}

// The plain form: an iterative radix-2 complex FFT of n/2 points (bit reversal, then butterflies with precomputed
// twiddles) followed by the real-spectrum untangling, giving the same packed spectrum.
class PlainRealFFT
{
public:
    explicit PlainRealFFT(int n) : m_N(n), m_Twiddles(n / 2), m_Z(n / 2)
    {
        const double pi = 3.14159265358979323846;
        for (int k = 0; k < n / 2; ++k)
            m_Twiddles[k] = std::polar(1.0, 2.0 * pi * k / (n / 2));
        m_Real.resize(n / 2);
        for (int k = 0; k < n / 2; ++k)
            m_Real[k] = std::polar(1.0, pi * k / (n / 2));
    }

    void Forward(double* data)
    {
        const int m = m_N / 2;
        for (int j = 0; j < m; ++j)
            m_Z[j] = std::complex<double>(data[2 * j], data[2 * j + 1]);
        for (int i = 1, j = 0; i < m; ++i)
        {
            int bit = m >> 1;
            for (; j & bit; bit >>= 1)
                j ^= bit;
            j ^= bit;
            if (i < j)
                std::swap(m_Z[i], m_Z[j]);
        }
        for (int length = 2; length <= m; length <<= 1)
        {
            const int step = m / length;
            for (int start = 0; start < m; start += length)
                for (int k = 0; k < length / 2; ++k)
                {
                    const std::complex<double> t = m_Twiddles[k * step] * m_Z[start + k + length / 2];
                    m_Z[start + k + length / 2] = m_Z[start + k] - t;
                    m_Z[start + k] += t;
                }
        }
        data[0] = m_Z[0].real() + m_Z[0].imag();
        data[1] = m_Z[0].real() - m_Z[0].imag();
        for (int k = 1; k < m; ++k)
        {
            const std::complex<double> a = m_Z[k], b = std::conj(m_Z[m - k]);
            const std::complex<double> f = 0.5 * (a + b) - std::complex<double>(0.0, 0.5) * m_Real[k] * (a - b);
            data[2 * k] = f.real();
            data[2 * k + 1] = f.imag();
        }
    }

private:
    int m_N;
    std::vector<std::complex<double>> m_Twiddles;
    std::vector<std::complex<double>> m_Real;
    std::vector<std::complex<double>> m_Z;
};

void Reference(benchmark::State& state, int n)
{
    PlainRealFFT fft(n);
    std::vector<double> data = MakeSignal(n);
    for (auto _ : state)
    {
        fft.Forward(data.data());
        benchmark::DoNotOptimize(data.data());
        benchmark::ClobberMemory();
    }
}

void Transform(benchmark::State& state, int n, int direction)
{
    TFFT<double> fft;
    fft.SetCount(n);
    std::vector<double> data = MakeSignal(n);
    for (auto _ : state)
    {
        RealFFT(n, direction, data.data(), fft.GetWorkIntegers(), fft.GetTable());
        benchmark::DoNotOptimize(data.data());
        benchmark::ClobberMemory();
    }
}

// One group per length, "RealFFT<n>": the plain form as the reference, the forward and the inverse transform.
const bool registered = [] {
    for (int n = 64; n <= 65536; n *= 4)
    {
        const std::string group = "RealFFT" + std::to_string(n);
        benchmark::RegisterBenchmark((group + "/Reference").c_str(), Reference, n);
        benchmark::RegisterBenchmark((group + "/Forward").c_str(), Transform, n, +1);
        benchmark::RegisterBenchmark((group + "/Inverse").c_str(), Transform, n, -1);
    }
    return true;
}();

} // namespace
