#pragma once

#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/Params/CParamsValues.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Core/Core/Vectors/Array.h"

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Filters {

// An analysis-only filter that meters its input streams and never writes audio. Per channel it reports four output
// parameters at 4c ... 4c + 3: "Peak", an envelope with attack, hold and release ballistics; "Peak Hold", a value
// held for the meter hold time that then falls at the hold reset speed in dB per second; "Peak Max", the highest
// envelope since the last "Max Peak Reset"; and "Clipped", latched by any sample magnitude above 1.0 until a
// "Clip Reset". Levels are in dB, held within [minimumDb, maximumDb] ("Peak Max": up to peakMaxCeilingDb).
//
// The owner calls Initialize (asking for defaults), Reset, then Process or ProcessSilence per block, and
// UpdateOutputParams before it reads the values. All metering happens in OnAfterProcess, so the base's silence
// path keeps the meter decaying until the tail has passed. A change of a trigger across 0.5, in either direction,
// clears its memory once; Reset and new parameter values leave the clip and maximum memories alone.
//
// Magnitudes above the "Peak Max" ceiling (peakMaxCeilingDb), infinities included, are metered as the ceiling,
// and a NaN as silence, so that no sample can hold the meter: after the loudest sample the envelope falls from the
// ceiling at its release speed (from +10 dB to 0 dB in half the release time), instead of standing at the top, or
// at nothing, for seconds or for good. Such a sample above 1.0 still sets "Clipped".
//
// Threads: no lock of its own; the owner serialises every call. Processing, parameter changes and
// UpdateOutputParams allocate nothing and run on the audio thread (or the owner's loop thread while the host is
// stopped).
class CPeakMeter : public CBaseCoreDSPFilter
{
public:
    struct Config
    {
        // Metered input streams; 0 gives a meter without channels.
        int channels;
        // Floor of the three levels and lower end of their ranges; also sets the silence threshold.
        double minimumDb;
        // Ceiling of "Peak" and "Peak Hold".
        double maximumDb;
        // Ceiling of "Peak Max".
        double peakMaxCeilingDb;
        // The output descriptors go to the private output list (true) or the public one (false).
        bool privateOutputs;
    };

    // The state of one channel's envelope and memories; all zero at construction.
    struct ChannelState
    {
        // Samples spent in hold since the envelope last rose.
        int holdCounter;
        // Linear magnitude.
        double envelope;
        bool clipped;
        // Largest envelope since the last maximum reset, linear.
        double maxPeak;
    };

    // The state of one channel's held value; zero at construction.
    struct HoldState
    {
        int holdCounter;
        double heldValue;
    };

    explicit CPeakMeter(const Config& config);
    // Copies the base with its descriptors, the coefficients, both state arrays, the reset flags, the bounds and
    // the output values.
    CPeakMeter(const CPeakMeter& other);
    CPeakMeter& operator=(const CPeakMeter&) = delete;
    ~CPeakMeter() override;

    IFilter* Clone() const override;
    const IConstFilterProductInfo& GetFilterInfo() const override;
    const IProcessInfo& GetProcessInfo() const override;
    // Silent samples after which every level has settled: the envelope's fall through the range (plus its hold)
    // or the held value's, whichever is longer, never more than ten seconds.
    int GetTailLength() const override;
    // Converts the channel states into the output values.
    void UpdateOutputParams() override;
    // The output values when the descriptors went to that list, else the base answer.
    const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const override;
    const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override;

    // Without attack and hold time (the defaults) the envelope is computed sixteen samples at a time: the levels
    // stay within a thousandth of a dB of metering every sample in order, which this switch selects (true) for
    // comparison; every other setting meters in order anyway. A copy takes its source's choice.
    void SetInOrder(bool inOrder) { m_InOrder = inOrder; }
    bool IsInOrder() const { return m_InOrder; }

    // The state of channel i (0 <= i < channels, not checked), for owners that show it.
    const ChannelState& GetChannelState(int i) const { return m_ChannelStates[i]; }
    const HoldState& GetHoldState(int i) const { return m_HoldStates[i]; }

protected:
    // Recomputes every coefficient from the inputs ("Attack", "Hold", "Release", "Meter Hold", "Hold Reset
    // Speed") and applies the trigger changes; nothing while the sample rate is 0.
    void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values) override;
    // Clears envelopes, held values and their counters.
    void OnReset() override;
    // Meters the block's inputs with the block-start input values, then applies the block-end ones. A block
    // without inputs or outputs, or with fewer inputs than channels, is ignored with its changes.
    void OnAfterProcess(const CProcessBlock& block) override;

private:
    // The upper 32 bits of the silence threshold: an exponent-bit approximation of 10^(minimumDb / 20).
    double SilenceThreshold() const;
    // One channel's samples as metered (in order or blocked, as the settings ask), in pieces through a stack
    // buffer, NaN as 0 and magnitudes held to `ceiling` (the linear "Peak Max" ceiling), when they hold such
    // samples.
    void MeterChannel(ChannelState& state, HoldState& hold, const float* data, int stride, int count,
                      float ceiling) const;
    // One channel's samples, each in order: the envelope, clip and maximum memories, then the held value.
    void MeterInOrder(ChannelState& state, HoldState& hold, const float* data, int stride, int count) const;
    // The same without attack and hold time, in groups of sixteen samples (the rest, a group where the meter hold
    // time ends and one where the falling held value may meet the envelope in order).
    void MeterBlocked(ChannelState& state, HoldState& hold, const float* data, int stride, int count) const;
    // The held value's step for an envelope value g.
    void Hold(HoldState& hold, double g) const;
    // minimumDb for v <= 0, else 20 log10 v, held within [minimumDb, ceiling].
    double Level(double v, double ceiling) const;

    CProcessInfo m_ProcessInfo;
    double m_ReleaseCoefficient;
    double m_AttackCoefficient;
    int m_HoldSamples;
    int m_ReleaseSamples;
    Zolva::Core::Array<ChannelState> m_ChannelStates;
    double m_HoldFallCoefficient;
    double m_HoldRiseCoefficient;
    int m_MeterHoldSamples;
    int m_HoldFallPeriod;
    Zolva::Core::Array<HoldState> m_HoldStates;
    bool m_LastClipReset;
    bool m_LastMaxPeakReset;
    double m_MinimumDb;
    double m_MaximumDb;
    double m_PeakMaxCeilingDb;
    CParamsValues m_OutputValues;
    bool m_InOrder;
    // The "Peak Max" ceiling as a magnitude, the most a sample is metered as.
    float m_Ceiling;
};

} // namespace Filters
} // namespace DSP
} // namespace Audio
} // namespace Zolva
