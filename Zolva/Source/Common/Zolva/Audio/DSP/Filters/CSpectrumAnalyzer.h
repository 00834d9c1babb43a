#pragma once

#include "Zolva/Audio/DSP/Algorithm/TFFTAnalyzer.h"
#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Core/Containers/TPointersValueVector.h"
#include "Zolva/Core/Core/Vectors/Array.h"
#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/Core/Interpolation/TConstrainedSplineInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Filters {

// An analysis-only filter: it reads its input streams, never writes audio, and publishes for each channel c two
// output curves, level in dB over frequency in Hz: 2c "Instant Spectrum" and 2c + 1 "Max Spectrum". Each channel
// has one FFT analyser; with mixing on, one analyser takes the average of all channels and every channel's curves
// show its result. Seven input parameters set the analysis: "Precision" (the FFT size, 2^(Precision + 4) at
// 44100 Hz), "Speed" (frames per second), "Attack" and "Release" of the level smoothing, "Peak Reset" (the max
// curve's fall in dB/s) and an absolute and a relative display threshold. Analysis reaches up to 22000 Hz whatever
// the configuration. The analysers' powers stop at 0 dB, the top of the curves' level axes, and frames that hold
// NaN, infinities or overflowing powers are left out (TFFTAnalyzer), so that both curves show the signal again
// shortly after samples that are no level.
//
// The analysers' curves are recomputed in OnRefreshOutputData (the output refresh) and copied to the published
// functions only in UpdateOutputCurves, so a reader of the output curves never sees a curve half-way through.
//
// Threads: no lock of its own. DoProcess, OnInputParamsChanged and OnReset run on the audio thread;
// OnRefreshOutputData in the owner's output refresh; UpdateOutputCurves under the owner's output lock. Processing
// and the output updates allocate nothing, the first publication after initialisation or after a new point count
// included; a parameter change that changes the FFT size or the point count does allocate, and reserves there the
// published curves' room.
class CSpectrumAnalyzer : public CBaseCoreDSPFilter
{
public:
    typedef Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>> CTable;
    typedef Algorithm::TFFTAnalyzer<float, double, CTable> CAnalyzer;
    typedef CAnalyzer::Curve CCurve;

    struct Config
    {
        // Analysed input streams.
        int channels;
        // Hz: the ends of the "Instant Spectrum" frequency axis.
        double minimumFrequency;
        double maximumFrequency;
        // The lower end of both curves' level axes.
        double minimumDb;
        // Analyse the average of all channels with one analyser.
        bool mixChannels;
    };

    explicit CSpectrumAnalyzer(const Config& config);
    // Copies every member, then points the copy's curves at its own functions and gives its analysers a newly
    // drawn phase.
    CSpectrumAnalyzer(const CSpectrumAnalyzer& other);
    CSpectrumAnalyzer& operator=(const CSpectrumAnalyzer&) = delete;
    ~CSpectrumAnalyzer() override;

    IFilter* Clone() const override;
    const IConstFilterProductInfo& GetFilterInfo() const override;
    const IProcessInfo& GetProcessInfo() const override;
    // The time the release smoothing or the max curve's fall needs to cross the level range, plus two frames; 0
    // without analysers or before the first set-up.
    int GetTailLength() const override;
    // Publishes the curves of every analyser that has recomputed them since the last publication and marks them
    // dirty (with mixing, every channel's curves).
    void UpdateOutputCurves() override;
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& GetOutputCurvesValues() const override;
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCurvesDirty() override;

    // The analysers (one per channel, one when mixing), for owners and tests that look inside.
    int GetAnalyzersCount() const { return m_Analyzers.GetCount(); }
    const CAnalyzer& GetAnalyzer(int i) const { return m_Analyzers[i]; }

protected:
    // Sets up every analyser for the sample rate and the values; nothing while the sample rate is 0.
    void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values) override;
    // Recomputes the analysers' curves where new frames arrived.
    void OnRefreshOutputData() override;
    void OnInitialize(const CFilterInitParams& params) override;
    void OnReset() override;
    // Feeds the inputs to the analysers with the block-start input values, then applies the block-end ones.
    // Without mixing, a block with fewer inputs than analysers is ignored with its changes.
    void DoProcess(const Zolva::Containers::IConstVector<IAudioStream>& inputs,
                   Zolva::Containers::IVector<IAudioStream>& outputs, int samplesCount,
                   const IConstFilterPropertiesVariations* variations) override;

private:
    typedef Zolva::CoreUtilities::TDynamicCollection<Zolva::Core::CDirty, Zolva::Core::IDirty> CDirtyFlags;

    // Shared by both constructors: curve values point at this filter's functions; the analysers keep their
    // memory, show a -200 dB floor and start their frames at a drawn phase.
    void Finish();
    // Gives each published curve room for its analyser's point count (allocating only when that grows), so that
    // publishing never allocates. The published curves keep their points until the next publication.
    void ReservePublishedCurves();

    CProcessInfo m_ProcessInfo;
    Zolva::Core::Array<CAnalyzer> m_Analyzers;
    Zolva::Containers::TPointersValueVector<Zolva::Math::IFunction, Zolva::Math::IFunction const&> m_CurveValues;
    CDirtyFlags m_CurveDirty;
    Zolva::Core::Array<CCurve> m_InstantFunctions;
    Zolva::Core::Array<CCurve> m_MaxFunctions;
    Zolva::Core::Array<bool> m_ChannelChanged;
    double m_MinimumFrequency;
    double m_MaximumFrequency;
    double m_MinimumDb;
    bool m_MixChannels;
    Zolva::Core::Array<int> m_ReadOffsets;
    float m_MixWeight;
};

} // namespace Filters
} // namespace DSP
} // namespace Audio
} // namespace Zolva
