#pragma once

#include "COrvyEQKernelDesign.h"
#include "FIRPath.h"

#include "Zolva/Audio/DSP/Algorithm/CCircularAudioBuffer.h"
#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"
#include "Zolva/Audio/DSP/Filters/CPeakMeter.h"
#include "Zolva/Audio/DSP/Filters/CSpectrumAnalyzer.h"
#include "Zolva/Core/Containers/ValueVector.h"
#include "Zolva/Core/Core/Vectors/Array.h"
#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/Core/Interpolation/TConstrainedSplineInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Zolva/Core/Core/Ownership/WrappedPtr.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Math/LookupTables/TLUTFunction.h"

namespace PluginsFilters {

// The product's signal-processing core: an eight-band linear-phase equaliser for one audio channel. Its FIR kernel
// of N = 2B taps is designed in the frequency domain from the eight band gains ("120 Hz" ... "16 kHz", -40 ... +40
// dB; the names are labels, the centres lie at 160 * 2^i Hz with the last one moved halfway down), shaped by
// "Shape" (Normal: a straight line in dB between centres; Notch: a linear blend) and "Mode" (Smooth: raised-cosine
// transitions; Sharp: straight ones) and scaled towards 0 dB by "Mix"; "Gain" is the output gain and "Analysis"
// switches the embedded spectrum analyser. B, the half kernel length, follows the sample rate (128 at 44.1 and
// 48 kHz) and is the latency. An embedded analyser and peak meter watch the output: the private outputs are each
// meter channel's "Peak" and "Peak Hold", the curves the frequency response and each channel's spectrum.
//
// Lifecycle: constructed uninitialised (sample rate 0: parameter changes are ignored) -> Initialize sizes every
// array, builds the tables and band bins and initialises the analyser and the meter -> input values design the
// kernel -> blocks. All allocation happens at construction and initialisation; the kernel design reuses the arrays
// and may run on the audio thread. No lock of its own: the owner serialises every call.
class COrvyEQ : public Zolva::Audio::DSP::CBaseCoreDSPFilter
{
public:
    typedef Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>>
        CResponseTable;
    typedef Zolva::Math::TLUTFunction<CResponseTable> CResponseFunction;

    struct Config
    {
        // The channels of the embedded analyser and meter (and so of the outputs); the filter itself always
        // processes one input and one output.
        int channels;
        // Kernel length divisor; 1 for every edition, and below 1 taken as 1.
        int resolution;
    };

    // The input parameters, by index.
    enum EInput
    {
        kGain,
        kFirstBand,
        kLastBand = kFirstBand + 7,
        kShape,
        kMode,
        kMix,
        kAnalysis,
        kInputCount
    };

    explicit COrvyEQ(const Config& config);
    // Copies the whole state, sample rate included; the copy's curves show its own response and its own analyser.
    COrvyEQ(const COrvyEQ& other);
    COrvyEQ& operator=(const COrvyEQ&) = delete;
    ~COrvyEQ() override;

    Zolva::Audio::DSP::IFilter* Clone() const override;
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override;
    const Zolva::Audio::DSP::IProcessInfo& GetProcessInfo() const override;
    // The longer of the analyser's and the meter's tails, so that both settle after the input stops.
    int GetTailLength() const override;
    const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override;
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& GetOutputCurvesValues() const override;
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCurvesDirty() override;
    // Refreshes the analyser and the meter, then copies each meter channel's peak and held peak (dB) into the
    // private output values. Audio thread after a block, or the owner's loop thread while the host is stopped;
    // allocates nothing.
    void UpdateOutputParams() override;
    // Publishes the analyser's new spectra (marking their curves dirty) and, when the band curve changed since the
    // last call, rewrites the response table in dB (floor -60) and marks curve 0 dirty. Runs under the owner's
    // output lock; allocates nothing.
    void UpdateOutputCurves() override;

    // The kernel design, in the order the parameter hook runs it; none allocates.
    // Fills the 13 converted entries of `target`: 0 the linear output gain, 1 ... 8 the linear band gains (band dB
    // times Mix / 100), 9 "Shape", 10 "Mode", 11 Mix / 100, 12 "Analysis".
    void ConvertValues(const Zolva::Containers::IConstValueVector<double>& values,
                       Zolva::Core::Array<float>& target) const;
    // The linear gain of every bin of `curve` (B entries) from the converted values and the band bins.
    void ComputeBandCurve(const Zolva::Core::Array<float>& converted, Zolva::Core::Array<float>& curve) const;
    // The N linear-phase taps of `kernel` from the B bin gains of `curve`: an inverse real FFT of the gains with
    // the phase of a delay of B samples (the latency; the Nyquist bin takes the gain of bin B - 1), then the
    // window, which is centred on the same tap. Gains of 1 give the impulse at tap B. Nothing without bins.
    void DesignKernel(const Zolva::Core::Array<float>& curve, Zolva::Core::Array<float>& kernel);

    // The FIR path the blocks run: the fastest one this processor runs, from construction on (a copy takes its
    // source's). Every path gives the same bits. The vector paths also keep what a new design shares with the last
    // one (the kernel when a glide starts where the last one ended, the band curve's unchanged segments, the
    // pieces of a glide side by side); the reference path designs and filters everything plainly, the yardstick of
    // the others. Selecting a path the processor does not run changes nothing and answers false. Call while no
    // block is processed.
    bool SelectFIRPath(EFIRPath path);
    EFIRPath GetFIRPath() const { return m_FIRPath; }

    // Read-only views for owners and tests.
    int GetHalfKernelLength() const { return m_BandCurve.GetCount(); }
    const Zolva::Core::Array<float>& GetKernel() const { return m_Kernel; }
    const Zolva::Core::Array<float>& GetBandCurve() const { return m_BandCurve; }
    const Zolva::Core::Array<float>& GetStartValues() const { return m_StartValues; }
    const Zolva::Core::Array<int>& GetBandBins() const { return m_Design.GetBandBins(); }
    const Zolva::Core::Array<float>& GetWindow() const { return m_Design.GetWindow(); }
    const Zolva::Core::Array<float>& GetCosTable() const { return m_Design.GetCosTable(); }
    const Zolva::Core::Array<float>& GetSinTable() const { return m_Design.GetSinTable(); }
    const Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer& GetDelayLine() const { return m_DelayLine; }
    const CResponseFunction& GetResponseFunction() const { return m_ResponseFunction; }
    const Zolva::Audio::DSP::Filters::CSpectrumAnalyzer& GetAnalyzer() const { return m_Analyzer; }
    const Zolva::Audio::DSP::Filters::CPeakMeter& GetMeter() const { return m_Meter; }
    bool IsResponseChanged() const { return m_ResponseChanged; }

protected:
    // Converts the values and designs the kernel; nothing while the sample rate is 0.
    void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values) override;
    // Sizes the arrays and the delay line for the sample rate, builds the tables, window, band bins and response
    // table, sets the latency and initialises the analyser and the meter with their defaults. A sample rate that
    // is not a positive finite number changes nothing; a delay line that cannot be allocated leaves the filter
    // uninitialised.
    void OnInitialize(const Zolva::Audio::DSP::CFilterInitParams& params) override;
    // Clears the delay line, then resets the analyser and the meter.
    void OnReset() override;
    // Writes the skipped samples into the delay line as zeros (more than it holds clear it).
    void SkipSamples(int samplesCount) override;
    // Filters input stream 0 into output stream 0 (see ProcessChannels); a list without streams makes the block
    // a no-op.
    void DoProcess(const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>& inputs,
                   Zolva::Containers::IVector<Zolva::Audio::DSP::IAudioStream>& outputs, int samplesCount,
                   const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations) override;

    // Prepares the block's glide and answers whether the block glides. A glide spans n samples, the length of the
    // block it starts in, or 64 when the block is shorter, and then goes on over the next blocks, whatever they
    // carry, until it has taken its steps. Without samples nothing; without variations, or without a parameter
    // change in them (the start properties are then applied), a running glide goes on. With a change: towards the
    // end values of the running glide, it goes on as it is; otherwise both sets are converted (ConvertValues), the
    // kernel becomes the start values' one (or stays where a running glide stands, with its gain), m_EndKernel the
    // end values' one, m_KernelStep and m_GainStep the increments that one step every fourth sample of the glide
    // adds to the taps and the gain (ceil(span / 4) steps reach the end values). m_BandCurve ends as the end
    // values' curve. The end design is kept for FinishRamp after the block of the last step. Allocates nothing.
    bool PrepareRamp(const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations, int samplesCount);
    // After the block of a glide's last step: the end values and their kernel, designed by PrepareRamp, become the
    // current ones, so the glide ends on exactly the end values' kernel without designing it again.
    void FinishRamp();
    // A running glide jumps to its end (a reset, skipped samples).
    void EndGlide();
    // Whether the values convert to the bits of the running glide's end values.
    bool IsGlideTarget(const Zolva::Containers::IConstValueVector<double>& values);

    // The block processing every edition shares: the first `channels` (1 or 2) input streams go through as many
    // delay lines into the output streams of the same index, with the one kernel and gain and their glide; then
    // the end properties are applied and the analyser (while "Analysis" is on) and the meter read the outputs.
    // Each output sample is the gain times the sum over the N taps in order, from the oldest sample (tap N - 1) to
    // the newest, in single precision. A filter without a kernel (never initialised, or failed) writes zeros to
    // those outputs and touches nothing else. Audio thread; allocates nothing and locks nothing.
    void ProcessChannels(const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>& inputs,
                         Zolva::Containers::IVector<Zolva::Audio::DSP::IAudioStream>& outputs, int samplesCount,
                         const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations,
                         Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer* const* delayLines, int channels);
    // Empties the kernel state and forgets the sample rate, so that parameter changes are ignored and blocks
    // see empty kernels.
    void LeaveUninitialized();

    Zolva::Core::Array<float> m_Kernel;
    // During a ramp: the kernel increment of one step.
    Zolva::Core::Array<float> m_KernelStep;
    Zolva::Core::Array<float> m_StartValues;
    // During a ramp: the converted block-end values and their kernel.
    Zolva::Core::Array<float> m_EndValues;
    Zolva::Core::Array<float> m_EndKernel;
    // During a ramp: the output gain increment of one step.
    float m_GainStep;
    // Set by PrepareRamp until FinishRamp has applied the end design.
    bool m_EndDesignPending;
    // The steps the running glide has still to take (0: no glide runs), the samples it has run so far and its
    // output gain as it stands.
    int m_GlideSteps;
    int m_GlidePosition;
    float m_GlideGain;
    Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer m_DelayLine;
    // The band bins, tables, window and FFT of the kernel design.
    COrvyEQKernelDesign m_Design;
    Zolva::Core::Array<float> m_BandCurve;
    int m_Resolution;
    Zolva::Audio::DSP::Filters::CSpectrumAnalyzer m_Analyzer;
    Zolva::Audio::DSP::Filters::CPeakMeter m_Meter;
    Zolva::Audio::DSP::CDynamicParamsValues m_OutputValues;
    CResponseFunction m_ResponseFunction;
    Zolva::Containers::ValueVector<Zolva::Math::IFunction const&, Zolva::Core::WrappedPtr<Zolva::Math::IFunction const>>
        m_CurveValues;
    Zolva::CoreUtilities::TDynamicCollection<Zolva::Core::CDirty, Zolva::Core::IDirty> m_CurveDirty;
    bool m_ResponseChanged;
    EFIRPath m_FIRPath;
    // The function of a vector path; null for the reference loop.
    FIRFunction m_FIR;
    // The vector paths' contiguous input per channel: the N - 1 samples before a stretch of the block, then the
    // stretch (at most kFIRStretch samples).
    Zolva::Core::Array<float> m_FIRInput;
    // The vector path's scratch space for one stretch.
    Zolva::Core::Array<float> m_FIRWork;
    // The glide function of the vector path (null for the reference loop) and its scratch space for one stretch.
    FIRGlideFunction m_FIRGlide;
    Zolva::Core::Array<float> m_GlideWork;
    // Scratch space of ConvertToStartValues.
    Zolva::Core::Array<float> m_ConvertedValues;
    // The converted values that m_BandCurve was last computed from.
    Zolva::Core::Array<float> m_BandCurveSource;
    // m_Kernel is the design of m_StartValues (false from initialisation until the first design and during a
    // glide).
    bool m_KernelCurrent;
    // m_BandCurve holds the curve of m_BandCurveSource, so UpdateBandCurve may keep its unchanged segments.
    bool m_BandCurveCached;

private:
    // One filtered stream of a block: its samples and delay line.
    struct CFIRChannel;
    // The block's FIR and glide in the reference order: per sample, each channel writes its input into its delay
    // line and sums the taps over it; then the glide steps.
    void FilterInOrder(CFIRChannel* channels, int channelsCount, int samplesCount, bool ramp);
    // The same results through the vector path, a stretch of the block at a time over the contiguous inputs, each
    // stretch cut where the glide steps.
    void FilterStretches(CFIRChannel* channels, int channelsCount, int samplesCount, bool ramp);
    // The end of both constructors: input, private output and curve descriptors, and the curve functions.
    void SetupDescriptors();
    // ComputeBandCurve, leaving the bins of the segments between centres marked in `keepSegment` (one flag per
    // segment, from the first centre on; null: none) as they are.
    void FillBandCurve(const Zolva::Core::Array<float>& converted, Zolva::Core::Array<float>& curve,
                       const bool* keepSegment) const;
    // Makes m_BandCurve the curve of `converted`: the vector paths recompute only the segments whose gains,
    // "Shape" or "Mode" changed since the last call; the reference path computes the whole curve every time.
    void UpdateBandCurve(const Zolva::Core::Array<float>& converted);
    // Converts `values` into m_StartValues; answers false when the vector path's kernel is already their design
    // (same converted bits), so that the design may be skipped, and true when it has to be designed. The reference
    // path always answers true.
    bool ConvertToStartValues(const Zolva::Containers::IConstValueVector<double>& values);
};

} // namespace PluginsFilters
