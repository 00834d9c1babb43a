#include "Zolva/Audio/DSP/Algorithm/CSpectrumFFT.h"
#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"
#include "Zolva/Audio/DSP/Algorithm/TFFT.h"

#include <benchmark/benchmark.h>

#if defined(ZOLVA_BENCH_FFTW)
#include <fftw3.h>
#endif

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

// The spectrum analyser's own forward transform of n points.
void SpectrumTransform(benchmark::State& state, int n)
{
    CSpectrumFFT fft;
    fft.SetCount(n);
    std::vector<double> data = MakeSignal(n);
    for (auto _ : state)
    {
        fft.Forward(data.data());
        benchmark::DoNotOptimize(data.data());
        benchmark::ClobberMemory();
    }
}

#if defined(ZOLVA_BENCH_FFTW)
// FFTW's real-to-complex (forward) or complex-to-real (inverse) plan of n points, measured, out of place.
void FFTW(benchmark::State& state, int n, int direction)
{
    double* in = fftw_alloc_real(n + 2);
    double* out = fftw_alloc_real(n + 2);
    fftw_complex* spectrum = reinterpret_cast<fftw_complex*>(direction >= 0 ? out : in);
    fftw_plan plan = direction >= 0 ? fftw_plan_dft_r2c_1d(n, in, spectrum, FFTW_MEASURE)
                                    : fftw_plan_dft_c2r_1d(n, spectrum, out, FFTW_MEASURE);
    const std::vector<double> signal = MakeSignal(n + 2);
    for (int i = 0; i < n + 2; ++i)
        in[i] = signal[i];
    for (auto _ : state)
    {
        fftw_execute(plan);
        benchmark::DoNotOptimize(out);
        benchmark::ClobberMemory();
    }
    fftw_destroy_plan(plan);
    fftw_free(in);
    fftw_free(out);
}
#endif

// One group per length, "RealFFT<n>": the plain form as the reference, the forward and the inverse transform, and
// the spectrum analyser's forward transform (CSpectrumFFT). With FFTW, the groups "FFTWForward<n>" and
// "FFTWInverse<n>" have FFTW's plan of that direction as the reference and the transform of the same direction as
// their member (the forward groups also the analyser's transform): the ratio to watch.
const bool registered = [] {
    for (int n : {64, 256, 512, 1024, 2048, 4096, 8192, 16384, 65536})
    {
        const std::string group = "RealFFT" + std::to_string(n);
        benchmark::RegisterBenchmark((group + "/Reference").c_str(), Reference, n);
        benchmark::RegisterBenchmark((group + "/Forward").c_str(), Transform, n, +1);
        benchmark::RegisterBenchmark((group + "/Inverse").c_str(), Transform, n, -1);
        benchmark::RegisterBenchmark((group + "/SpectrumForward").c_str(), SpectrumTransform, n);
#if defined(ZOLVA_BENCH_FFTW)
        if (n < 256 || n > 16384)
            continue;
        for (int direction : {+1, -1})
        {
            const std::string fftw = (direction > 0 ? "FFTWForward" : "FFTWInverse") + std::to_string(n);
            benchmark::RegisterBenchmark((fftw + "/Reference").c_str(), FFTW, n, direction);
            benchmark::RegisterBenchmark((fftw + "/RealFFT").c_str(), Transform, n, direction);
            if (direction > 0)
                benchmark::RegisterBenchmark((fftw + "/SpectrumFFT").c_str(), SpectrumTransform, n);
        }
#endif
    }
    return true;
}();

} // namespace
