#pragma once

#include "Zolva/Audio/DSP/Algorithm/CSpectrumFFT.h"
#include "Zolva/Audio/DSP/Algorithm/PowerDecibels.h"
#include "Zolva/Audio/DSP/Algorithm/RealFFT.h"
#include "Zolva/Audio/DSP/Algorithm/SpectrumKernels.h"
#include "Zolva/Audio/DSP/Algorithm/TFFT.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"
#include "Zolva/Math/LookupTables/TLUTFunction.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <type_traits>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Algorithm {

// Turns one stream of samples into a smoothed power spectrum, published as two curves in dB over frequency (Hz):
// the instant spectrum and a peak-holding maximum. The input is cut into K overlapping frames of N samples whose
// starts are staggered by N/K, each windowed with a symmetric Hann window and transformed when full (CSpectrumFFT,
// or RealFFT in the reference form, SetInOrder); each bin's power (|X|²·4/N², so a bin-centred sine of amplitude A
// reads A²/4, that is 20·log10(A) - 6 dB) follows the frames with separate attack and release coefficients.
// A frame whose squared magnitudes are not all finite in single precision (it held a NaN, an infinity, or samples
// of about 1.8e19 and more, whose power overflows) is left out: the powers keep the frames before it, so that the
// curves show the signal again from the first frame after such samples instead of losing those bins for good. With
// a ceiling set (SetCeilingDb), a louder bin counts as the ceiling, so that the release starts from there and not
// from a level far above anything the curves show.
// UpdateCurves converts the powers to dB, shows the floor below the thresholds and writes both curves, M points
// spanning [0, M·sr/(N - 1)].
//
// TPower is the type of the bin powers (float), TFrame that of frames and transforms (double), TTable the lookup
// table of the curves. The analyser owns everything it holds; a copy continues exactly where its source stands.
//
// Threads: no lock of its own; the owner never runs two operations at once. ProcessSample and Reset allocate
// nothing and may run on the audio thread; Setup allocates only when N, K or the point count changes; UpdateCurves
// allocates nothing.
template <class TPower, class TFrame, class TTable>
class TFFTAnalyzer
{
public:
    typedef Zolva::Math::TLUTFunction<TTable> Curve;

    // One analysis frame.
    class CFFTLocalData
    {
    public:
        CFFTLocalData() : m_Position(0) {}

        // N windowed samples, transformed in place when full.
        Zolva::Core::TDynamicVector<TFrame> m_Buffer;
        // The index of the next sample to write; a negative value counts the samples still to skip before the
        // frame starts filling.
        int m_Position;
    };

    TFFTAnalyzer()
        : m_ShrinkMemory(true), m_Phase(0.0), m_AttackCoefficient(0), m_ReleaseCoefficient(0), m_ReleaseSamples(0.0),
          m_Size(0), m_FloorDb(-120.0), m_AbsoluteThreshold(Zolva::Math::FunctionsLibrary::FromdB(-120.0)),
          m_RelativeThreshold(0.0), m_PeakDecay(0.0), m_AbsoluteThresholdOn(false), m_RelativeThresholdOn(false),
          m_Dirty(true), m_SamplesSinceUpdate(0), m_InOrder(false), m_CeilingPower(HUGE_VAL)
    {
    }

    // Sizes frames, window, transform and curves for `sampleRate` (> 0), an FFT size n (a power of two, >= 2), the
    // attack and release times in samples (0 = follow each frame at once), `frames` overlapping frames (0 counts
    // as 1) and curves up to `maxFrequency`. A set-up with the same N and K keeps frames, powers and curves; a new K
    // re-staggers the frames; a new N restarts frames and powers (delayed by the phase) and the max curve takes the
    // instant curve's points; a new point count sets both curves to the floor.
    void Setup(double sampleRate, int n, double attack, double release, int frames, double maxFrequency)
    {
        if (frames == 0)
            frames = 1;
        bool sizeChanged = false;
        if (frames != m_Frames.GetCount() || n != m_Size)
        {
            m_Dirty = true;
            sizeChanged = n != m_Size;
            m_Size = n;
            m_Frames.Resize(frames, m_ShrinkMemory);
            for (int j = 0; j < frames; ++j)
            {
                m_Frames[j].m_Buffer.Resize(n, m_ShrinkMemory);
                m_Frames[j].m_Position = -(j * n / frames);
            }
            if (n != m_FFT.GetCount())
                m_FFT.SetCount(n);
            if constexpr (kVectorised)
                m_SpectrumFFT.SetCount(n);
            if (n != m_Window.GetCount())
            {
                m_Window.Resize(n, m_ShrinkMemory);
                const double step = 2.0 * 3.14159265358979323846 / (n - 1);
                for (int i = 0; i < n; ++i)
                    m_Window[i] = 0.5 - 0.5 * std::cos(step * i);
            }
        }

        const int points = static_cast<int>(n * maxFrequency / sampleRate + 0.5) + 1;
        if (points != m_InstantCurve.GetTable().GetCount())
        {
            m_Dirty = true;
            for (Curve* curve : {&m_InstantCurve, &m_MaxCurve})
            {
                TTable& table = curve->GetTable();
                table.SetCount(points);
                table.SetMin(0);
                table.SetMax(static_cast<typename TTable::ValueType>(points * sampleRate / (n - 1)));
                for (int i = 0; i < points; ++i)
                    table.SetValue(i, static_cast<typename TTable::ValueType>(m_FloorDb));
            }
            m_Power.Resize(points, m_ShrinkMemory);
            for (int i = 0; i < points; ++i)
                m_Power[i] = TPower(0);
        }

        m_ReleaseSamples = release;
        m_ReleaseCoefficient = Coefficient(n, frames, release);
        m_AttackCoefficient = Coefficient(n, frames, attack);

        if (sizeChanged)
        {
            for (int i = 0; i < m_Power.GetCount(); ++i)
                m_Power[i] = TPower(0);
            RestartFrames();
            m_Dirty = true;
            TTable& maxTable = m_MaxCurve.GetTable();
            const TTable& instantTable = m_InstantCurve.GetTable();
            for (int i = 0; i < instantTable.GetCount(); ++i)
                maxTable.SetValue(i, instantTable.GetSample(i));
        }
    }

    // Feeds one sample to every frame; a frame that becomes full is transformed and updates the powers of the bins
    // up to N/2 that have a curve point. Allocates nothing.
    void ProcessSample(TPower x)
    {
        ++m_SamplesSinceUpdate;
        const int frames = m_Frames.GetCount();
        for (int f = 0; f < frames; ++f)
        {
            CFFTLocalData& frame = m_Frames[f];
            if (frame.m_Position >= 0)
                frame.m_Buffer[frame.m_Position] = m_Window[frame.m_Position] * static_cast<TFrame>(x);
            if (++frame.m_Position == m_Size)
            {
                m_Dirty = true;
                frame.m_Position = 0;
                Transform(frame.m_Buffer.GetData());
                UpdatePowers(frame.m_Buffer.GetData());
            }
        }
    }

    // The same as ProcessSample for each of `count` samples (data[0], data[stride], ...), with the same results bit
    // for bit: each frame takes its run of samples up to the next completion of any frame at once, and the frames
    // completing there are transformed in the same order as sample by sample. Allocates nothing.
    void ProcessSamples(const TPower* data, int stride, int count)
    {
        const int frames = m_Frames.GetCount();
        if (frames == 0 || m_Size <= 0)
        {
            if (count > 0)
                m_SamplesSinceUpdate += count;
            return;
        }
        const TFrame* window = m_Window.GetData();
        for (int k = 0; k < count;)
        {
            int run = count - k;
            for (int f = 0; f < frames; ++f)
                if (m_Size - m_Frames[f].m_Position < run)
                    run = m_Size - m_Frames[f].m_Position;
            const TPower* x = data + static_cast<long>(k) * stride;
            for (int f = 0; f < frames; ++f)
            {
                CFFTLocalData& frame = m_Frames[f];
                const int position = frame.m_Position;
                // A frame still skipping its start takes only the samples from position 0 on.
                const int first = position < 0 ? (-position < run ? -position : run) : 0;
                TFrame* buffer = frame.m_Buffer.GetData() + position;
                const TFrame* weights = window + position;
                if (stride == 1)
                {
                    if constexpr (kVectorised)
                    {
                        if (first < run)
                            GetSpectrumKernels().window(buffer + first, weights + first, x + first, run - first);
                    }
                    else
                        for (int i = first; i < run; ++i)
                            buffer[i] = weights[i] * static_cast<TFrame>(x[i]);
                }
                else
                    for (int i = first; i < run; ++i)
                        buffer[i] = weights[i] * static_cast<TFrame>(x[static_cast<long>(i) * stride]);
                frame.m_Position = position + run;
            }
            m_SamplesSinceUpdate += run;
            for (int f = 0; f < frames; ++f)
            {
                CFFTLocalData& frame = m_Frames[f];
                if (frame.m_Position == m_Size)
                {
                    m_Dirty = true;
                    frame.m_Position = 0;
                    Transform(frame.m_Buffer.GetData());
                    UpdatePowers(frame.m_Buffer.GetData());
                }
            }
            k += run;
        }
    }

    // Recomputes both curves from the powers when a frame completed or a setting changed since the last update;
    // true when it did. The max curve falls by the peak decay per sample since the last update, never below the
    // instant curve.
    bool UpdateCurves()
    {
        using Zolva::Math::FunctionsLibrary::FromdB;
        using Zolva::Math::FunctionsLibrary::TodB;
        if (!m_Dirty)
            return false;
        m_Dirty = false;

        const double floorPower = 2.0 * m_FloorDb;
        double threshold = FromdB(floorPower);
        if (m_AbsoluteThresholdOn && m_AbsoluteThreshold > threshold)
            threshold = m_AbsoluteThreshold;
        const int points = m_Power.GetCount();
        // A relative threshold of 0 is the floor whatever the loudest point: no search.
        if (m_RelativeThresholdOn && m_RelativeThreshold != 0.0)
        {
            TPower loudest = TPower(0);
            if constexpr (kVectorised)
                loudest = GetSpectrumKernels().loudest(m_Power.GetData(), points);
            else
                for (int i = 0; i < points; ++i)
                    if (m_Power[i] > loudest)
                        loudest = m_Power[i];
            const TPower floorRatio = static_cast<TPower>(FromdB(floorPower));
            const double top = TodB(static_cast<double>(loudest > floorRatio ? loudest : floorRatio));
            const double relative = FromdB((top - floorPower) * m_RelativeThreshold + floorPower);
            if (relative > threshold)
                threshold = relative;
        }

        TTable& instantTable = m_InstantCurve.GetTable();
        TTable& maxTable = m_MaxCurve.GetTable();
        const double decay = m_PeakDecay * m_SamplesSinceUpdate;
        if constexpr (kVectorised && std::is_same<typename TTable::ValueType, double>::value)
            if (!m_InOrder && points > 0 && points == instantTable.GetCount() && points == maxTable.GetCount() &&
                threshold > 0.0)
            {
                // The same values in place, vectorised; then the last points again, which sets the guards after
                // them as SetValue does.
                GetSpectrumKernels().levels(m_Power.GetData(), points, threshold, m_FloorDb, decay,
                                            instantTable.GetSamples(), maxTable.GetSamples());
                maxTable.SetValue(points - 1, maxTable.GetSample(points - 1));
                instantTable.SetValue(points - 1, instantTable.GetSample(points - 1));
                m_SamplesSinceUpdate = 0;
                return true;
            }
        for (int i = 0; i < points; ++i)
        {
            const double power = static_cast<double>(m_Power[i]);
            const double level = power >= threshold ? (m_InOrder ? TodB(power) * 0.5 : PowerDecibels(power))
                                                    : m_FloorDb;
            const double held = static_cast<double>(maxTable.GetSample(i)) - decay;
            maxTable.SetValue(i, static_cast<typename TTable::ValueType>(held > level ? held : level));
            instantTable.SetValue(i, static_cast<typename TTable::ValueType>(level));
        }
        m_SamplesSinceUpdate = 0;
        return true;
    }

    // Clears the powers and restarts the frames (delayed by the phase). The curves keep their points: the next
    // update brings the instant curve to the floor while the max curve only decays. Allocates nothing.
    void Reset()
    {
        for (int i = 0; i < m_Power.GetCount(); ++i)
            m_Power[i] = TPower(0);
        RestartFrames();
        m_Dirty = true;
    }

    // Setting the floor, a threshold or a threshold switch to a new value marks the curves for recomputation.
    void SetFloorDb(double floorDb) { SetAndMark(m_FloorDb, floorDb); }
    // A power ratio below which a point shows the floor.
    void SetAbsoluteThreshold(double threshold) { SetAndMark(m_AbsoluteThreshold, threshold); }
    void SetAbsoluteThresholdOn(bool on) { SetAndMark(m_AbsoluteThresholdOn, on); }
    // A fraction 0..1 of the range between the floor and the loudest point.
    void SetRelativeThreshold(double threshold) { SetAndMark(m_RelativeThreshold, threshold); }
    void SetRelativeThresholdOn(bool on) { SetAndMark(m_RelativeThresholdOn, on); }
    // dB per sample by which the max curve falls.
    void SetPeakDecay(double decayDb) { m_PeakDecay = decayDb; }
    // The highest level in dB a bin's power takes from a frame (+infinity, the default: none). Applies to the
    // frames completed from then on.
    void SetCeilingDb(double ceilingDb) { m_CeilingPower = std::pow(10.0, ceilingDb / 10.0); }
    // The fraction of a frame, 0 <= phase < 1, by which all frames are delayed after a reset or a new N.
    void SetPhase(double phase) { m_Phase = phase; }
    // Whether resizing gives capacity back (the frames, their buffers, the window and the powers).
    void SetShrinkMemory(bool shrink) { m_ShrinkMemory = shrink; }
    // The reference form (true): frames transformed by RealFFT and levels from the library logarithm. The default
    // (false): frames transformed by CSpectrumFFT (RealFFT's values within rounding) and levels from PowerDecibels
    // (within a billionth of a dB), together well within a thousandth of a dB of the reference and faster. Either
    // may be set at any time; a frame already transformed keeps its values.
    void SetInOrder(bool inOrder) { m_InOrder = inOrder; }
    bool IsInOrder() const { return m_InOrder; }

    const Curve& GetInstantCurve() const { return m_InstantCurve; }
    const Curve& GetMaxCurve() const { return m_MaxCurve; }
    double GetReleaseSamples() const { return m_ReleaseSamples; }
    int GetSize() const { return m_Size; }
    // K, the number of overlapping frames.
    int GetFramesCount() const { return m_Frames.GetCount(); }
    double GetFloorDb() const { return m_FloorDb; }
    double GetPeakDecay() const { return m_PeakDecay; }

private:
    // Single-precision powers and samples over double-precision frames: the loops of GetSpectrumKernels, with the
    // bits of the plain ones.
    static constexpr bool kVectorised = std::is_same<TPower, float>::value && std::is_same<TFrame, double>::value;

    // The factor applied once per completed frame so that the distance to a new power falls to a tenth in half
    // the given time; 0 for a time of 0.
    static TPower Coefficient(int n, int frames, double samples)
    {
        if (samples == 0.0)
            return TPower(0);
        return static_cast<TPower>(std::exp(n * std::log(0.1) / (frames * samples * 0.5)));
    }

    template <class T>
    void SetAndMark(T& field, T value)
    {
        if (field != value)
        {
            field = value;
            m_Dirty = true;
        }
    }

    void RestartFrames()
    {
        const int frames = m_Frames.GetCount();
        for (int j = 0; j < frames; ++j)
        {
            const int length = m_Frames[j].m_Buffer.GetCount();
            m_Frames[j].m_Position = -(j * length / frames) - static_cast<int>(length * m_Phase);
        }
        m_SamplesSinceUpdate = 0;
    }

    // The frame's packed spectrum in place: CSpectrumFFT, or RealFFT in the reference form (and for other types).
    void Transform(TFrame* frame)
    {
        if constexpr (kVectorised)
            if (!m_InOrder)
            {
                m_SpectrumFFT.Forward(frame);
                return;
            }
        RealFFT(m_Size, +1, frame, m_FFT.GetWorkIntegers(), m_FFT.GetTable());
    }

    // The largest squared magnitude that UpdatePowers reads from the frame, or NaN when one of them is not at most
    // the largest float (a NaN, an infinity, an overflow). A NaN or an infinity in the frame reaches every bin of
    // its transform, bin 0 (the plain sum of the frame) among them, so that bin tells them all; the loudest bin,
    // from eight running maxima side by side that compilers vectorise (the maximum is exact in any order), tells
    // the overflows.
    static TFrame LoudestSquare(const TFrame* spectrum, int bins, int half)
    {
        TFrame loudest = spectrum[0] * spectrum[0];
        if (!(loudest <= static_cast<TFrame>(FLT_MAX)))
            return std::numeric_limits<TFrame>::quiet_NaN();
        const int inner = bins < half ? bins : half;
        const int kLanes = 8;
        TFrame lanes[kLanes] = {};
        int j = 1;
        for (; j + kLanes <= inner; j += kLanes)
            for (int l = 0; l < kLanes; ++l)
            {
                const TFrame* bin = spectrum + 2 * (j + l);
                const TFrame square = bin[0] * bin[0] + bin[1] * bin[1];
                lanes[l] = square > lanes[l] ? square : lanes[l];
            }
        for (; j < inner; ++j)
        {
            const TFrame square = spectrum[2 * j] * spectrum[2 * j] + spectrum[2 * j + 1] * spectrum[2 * j + 1];
            loudest = square > loudest ? square : loudest;
        }
        for (int l = 0; l < kLanes; ++l)
            loudest = lanes[l] > loudest ? lanes[l] : loudest;
        if (half < bins && half > 0)
        {
            const TFrame square = spectrum[1] * spectrum[1];
            loudest = square > loudest ? square : loudest;
        }
        return loudest <= static_cast<TFrame>(FLT_MAX) ? loudest : std::numeric_limits<TFrame>::quiet_NaN();
    }

    // The powers of the bins from a transformed frame; nothing for a frame that is not finite (LoudestSquare). A
    // frame with a bin above the ceiling runs the plain loop, which holds each bin to the ceiling.
    void UpdatePowers(const TFrame* spectrum)
    {
        const int half = m_Size / 2;
        int bins = half + 1;
        if (bins > m_Power.GetCount())
            bins = m_Power.GetCount();
        const double scale = 4.0 / (static_cast<double>(m_Size) * m_Size);
        if (bins < 1)
            return;
        const TFrame loudest = LoudestSquare(spectrum, bins, half);
        if (std::isnan(loudest))
            return;
        const bool capped = static_cast<double>(static_cast<TPower>(loudest)) * scale > m_CeilingPower;
        TPower* powers = m_Power.GetData();
        powers[0] = Follow(static_cast<TPower>(spectrum[0] * spectrum[0]), powers[0], scale);
        // The bins between, in a loop without branches that compilers vectorise.
        const int inner = bins < half ? bins : half;
        if constexpr (kVectorised)
        {
            if (inner > 1 && !capped)
                GetSpectrumKernels().powers(powers, spectrum, 1, inner, scale, m_AttackCoefficient,
                                            m_ReleaseCoefficient);
        }
        if (!kVectorised || capped)
            for (int j = 1; j < inner; ++j)
                powers[j] = Follow(static_cast<TPower>(spectrum[2 * j] * spectrum[2 * j] +
                                                       spectrum[2 * j + 1] * spectrum[2 * j + 1]),
                                   powers[j], scale);
        if (half < bins && half > 0)
            powers[half] = Follow(static_cast<TPower>(spectrum[1] * spectrum[1]), powers[half], scale);
    }

    // A bin's new power from its squared magnitude: towards the target with the attack coefficient when rising,
    // else with the release one; zero and denormal powers are stored as 0.
    TPower Follow(TPower squared, TPower current, double scale) const
    {
        double target = static_cast<double>(squared) * scale;
        if (target > m_CeilingPower)
            target = m_CeilingPower;
        const double previous = static_cast<double>(current);
        const double coefficient = target >= previous ? m_AttackCoefficient : m_ReleaseCoefficient;
        const TPower power = static_cast<TPower>(target + (previous - target) * coefficient);
        return std::fabs(power) < FLT_MIN ? TPower(0) : power;
    }

    bool m_ShrinkMemory;
    double m_Phase;
    Zolva::Core::TDynamicVector<TPower> m_Power;
    Curve m_InstantCurve;
    Curve m_MaxCurve;
    TPower m_AttackCoefficient;
    TPower m_ReleaseCoefficient;
    double m_ReleaseSamples;
    int m_Size;
    double m_FloorDb;
    double m_AbsoluteThreshold;
    double m_RelativeThreshold;
    double m_PeakDecay;
    bool m_AbsoluteThresholdOn;
    bool m_RelativeThresholdOn;
    bool m_Dirty;
    int m_SamplesSinceUpdate;
    bool m_InOrder;
    // The ceiling of a bin's power from a frame (SetCeilingDb).
    double m_CeilingPower;
    Zolva::Core::TDynamicVector<CFFTLocalData> m_Frames;
    TFFT<TFrame> m_FFT;
    CSpectrumFFT m_SpectrumFFT;
    Zolva::Core::TDynamicVector<TFrame> m_Window;
};

} // namespace Algorithm
} // namespace DSP
} // namespace Audio
} // namespace Zolva
