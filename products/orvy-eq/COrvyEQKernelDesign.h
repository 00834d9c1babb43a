#pragma once

#include "Zolva/Audio/DSP/Algorithm/TFFT.h"
#include "Zolva/Core/Core/Vectors/Array.h"

namespace PluginsFilters {

// The equaliser's kernel design for one sample rate: the band centres as bins, the band curve (one linear gain per
// bin) from the eight band gains, and the N linear-phase taps from a band curve of B = N / 2 bins, through the sine
// and cosine tables, the window and an inverse real FFT of its own. Resize and BuildTables allocate; nothing else
// does, so a design may run on the audio thread. No lock: its owner (COrvyEQ) serialises every call.
class COrvyEQKernelDesign
{
public:
    static const int kBands = 8;

    COrvyEQKernelDesign();

    // Sizes the FFT and its work space for kernels of n taps (the first step of an initialisation).
    void Resize(int n);
    // Builds the phase tables, the window and the band bins of kernels of n taps at the sample rate (the second
    // step, once the delay line has its size).
    void BuildTables(int n, double sampleRate);

    // The linear gain of every bin of `curve` from the eight band gains (band 1 first), "Shape" (notch: a linear
    // blend, else a straight line in dB) and "Mode" (smooth: raised-cosine transitions, else straight ones),
    // leaving the bins of the segments between centres marked in `keepSegment` (one flag per segment, from the
    // first centre on; null: none) as they are.
    void FillBandCurve(const float* gains, bool smooth, bool notch, Zolva::Core::Array<float>& curve,
                       const bool* keepSegment) const;
    // The N linear-phase taps of `kernel` from the B bin gains of `curve`: an inverse real FFT of the gains with
    // the phase of a delay of B samples (the latency; the Nyquist bin takes the gain of bin B - 1), then the
    // window, which is centred on the same tap. Gains of 1 give the impulse at tap B. Nothing without bins, or
    // when the tables are not of the curve's size.
    void DesignKernel(const Zolva::Core::Array<float>& curve, Zolva::Core::Array<float>& kernel);

    const Zolva::Core::Array<int>& GetBandBins() const { return m_BandBins; }
    const Zolva::Core::Array<float>& GetWindow() const { return m_Window; }
    const Zolva::Core::Array<float>& GetCosTable() const { return m_CosTable; }
    const Zolva::Core::Array<float>& GetSinTable() const { return m_SinTable; }

private:
    int m_PhaseMask;
    Zolva::Core::Array<float> m_CosTable;
    Zolva::Core::Array<float> m_SinTable;
    Zolva::Core::Array<float> m_Window;
    Zolva::Core::Array<double> m_SpectrumWork;
    Zolva::Audio::DSP::Algorithm::TFFT<double> m_FFT;
    Zolva::Core::Array<int> m_BandBins;
};

} // namespace PluginsFilters
