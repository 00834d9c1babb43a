#include "COrvyEQKernelDesign.h"

#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"
#include "Zolva/Audio/DSP/Filters/FilterHelpers.h"

#include <cmath>

namespace PluginsFilters {

using Zolva::Audio::DSP::Filters::TruncateToInt;

namespace {

const double kPi = 3.14159265358979323846;

} // namespace

COrvyEQKernelDesign::COrvyEQKernelDesign() : m_PhaseMask(0), m_BandBins(kBands) {}

void COrvyEQKernelDesign::Resize(int n)
{
    m_SpectrumWork.Resize(2 * n);
    if (m_FFT.GetCount() != n)
        m_FFT.SetCount(n);
}

void COrvyEQKernelDesign::BuildTables(int n, double sampleRate)
{
    m_PhaseMask = 2 * n - 1;
    m_CosTable.Resize(2 * n);
    m_SinTable.Resize(2 * n);
    if (n > 0)
        for (int i = 0; i < 2 * n; ++i)
        {
            m_SinTable[i] = static_cast<float>(std::sin(kPi * i / n));
            m_CosTable[i] = static_cast<float>(std::cos(kPi * i / n));
        }
    m_Window.Resize(n);
    for (int i = 0; i < n; ++i)
    {
        const double s = std::sin(i * kPi * (1.0 / n));
        m_Window[i] = static_cast<float>(2.0 * s * s * (1.0 / n));
    }

    // Band i is centred near 160 * 2^i Hz; the last centre moves halfway towards the seventh.
    for (int i = 0; i < kBands; ++i)
    {
        const float product = static_cast<float>(n << i) * 160.0f;
        const int bin = TruncateToInt(static_cast<double>(product) / sampleRate + 0.6) - 1;
        m_BandBins[i] = bin > 0 ? bin : 0;
    }
    m_BandBins[kBands - 1] -= (m_BandBins[kBands - 1] - m_BandBins[kBands - 2]) / 2;
}

void COrvyEQKernelDesign::FillBandCurve(const float* gains, bool smooth, bool notch, Zolva::Core::Array<float>& curve,
                                        const bool* keepSegment) const
{
    const int count = curve.GetCount();
    const int* bins = m_BandBins.GetData();
    // The gain of band a = 1 ... 8.
    auto gain = [gains](int a) { return gains[a - 1]; };

    int k = 0;
    for (; k < bins[0] && k < count; ++k)
        curve[k] = gain(1);

    int band = 1;
    int next = bins[0];
    if (bins[0] < count)
    {
        int segment = 0;
        for (k = bins[0];; ++k)
        {
            if (keepSegment && keepSegment[segment])
            {
                while (band < kBands && k == bins[segment + 1])
                {
                    ++segment;
                    ++band;
                }
                if (band >= kBands || k + 1 >= count)
                    break;
                continue;
            }
            const int lo = bins[segment];
            const int hi = bins[segment + 1];
            float w = 1.0f;
            // Where two centres coincide the bin takes the upper band's gain.
            if (hi != lo)
            {
                const float t = static_cast<float>(k - lo) / static_cast<float>(hi - lo);
                w = smooth ? static_cast<float>((1.0 - std::cos(static_cast<double>(t * 3.1415927f))) * 0.5) : t;
            }
            const float lower = gain(band);
            const float upper = gain(band + 1);
            if (notch)
                curve[k] = (upper - lower) * w + lower;
            else
                curve[k] = static_cast<float>(std::pow(static_cast<double>(upper), static_cast<double>(w)) *
                                              std::pow(static_cast<double>(lower), static_cast<double>(1.0f - w)));
            while (band < kBands && k == bins[segment + 1])
            {
                ++segment;
                ++band;
            }
            if (band >= kBands || k + 1 >= count)
                break;
        }
        next = k + 1;
    }
    for (k = next; k < count; ++k)
        curve[k] = gain(band);
}

void COrvyEQKernelDesign::DesignKernel(const Zolva::Core::Array<float>& curve, Zolva::Core::Array<float>& kernel)
{
    using Zolva::Audio::DSP::Algorithm::RealFFT;
    const int bins = curve.GetCount();
    const int n = 2 * bins;
    if (bins == 0 || kernel.GetCount() < n || m_FFT.GetCount() != n || m_SpectrumWork.GetCount() < n ||
        m_CosTable.GetCount() < n || m_Window.GetCount() < n)
        return;
    double* spectrum = m_SpectrumWork.GetData();
    // Bin k gets the phase of a delay of B = N / 2 samples, the latency: pi * k (table index k * N), reduced by
    // the mask, so that the kernel is centred on tap B like its window.
    for (int k = 0; k < bins; ++k)
    {
        // In unsigned arithmetic: the product exceeds the int range for kernels of 64 Ki taps and more (sample
        // rates of some MHz), and only its low bits count.
        const int index = static_cast<int>((static_cast<unsigned>(k) * static_cast<unsigned>(n)) &
                                           static_cast<unsigned>(m_PhaseMask));
        spectrum[2 * k] = static_cast<double>(curve[k] * m_CosTable[index]);
        spectrum[2 * k + 1] = static_cast<double>(-(curve[k] * m_SinTable[index]));
    }
    // The packed Nyquist bin (its real value in place of bin 0's imaginary part, which is 0): the gain of the bin
    // below it, with the phase of the same delay (+1 for an even B, -1 for an odd one). Any other value leaves an
    // alternating term over the whole kernel, so that a flat setting would no longer be the delayed impulse.
    const int nyquist = static_cast<int>((static_cast<unsigned>(bins) * static_cast<unsigned>(n)) &
                                         static_cast<unsigned>(m_PhaseMask));
    spectrum[1] = static_cast<double>(curve[bins - 1] * m_CosTable[nyquist]);
    RealFFT(n, -1, spectrum, m_FFT.GetWorkIntegers(), m_FFT.GetTable());
    // The window carries the inverse transform's 2 / N.
    for (int t = 0; t < n; ++t)
        kernel[t] = static_cast<float>(static_cast<double>(m_Window[t]) * spectrum[t]);
}

} // namespace PluginsFilters
