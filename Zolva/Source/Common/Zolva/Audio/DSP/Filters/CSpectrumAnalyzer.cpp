/*
 * Feeds blocks of samples to spectrum analysers and publishes two curves per channel, an instant
 * one at index 2c and a maximum one at 2c + 1, without writing audio. Parameter changes size and
 * tune the analysers, DoProcess passes them samples, OnRefreshOutputData lets them rebuild their
 * curves and marks the ones that changed, and UpdateOutputCurves copies the marked curves into the
 * published tables and sets their dirty flags. With mixing on, a single analyser hears the average
 * of the channels, and every channel's curve entries point to its two tables.
 */
#include "Zolva/Audio/DSP/Filters/CSpectrumAnalyzer.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Filters/FilterHelpers.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"
#include "Zolva/Core/Math/CRandomGenerator.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/Math/FunctionsLibrary/ScalarFunctions.h"

#include <cmath>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Filters {

namespace {

using namespace Zolva::DataModel::Objects;

// The values index both the descriptor list and the value vector read in OnInputParamsChanged, so
// a new input goes before kInputCount and needs a descriptor of its own.
enum EInput
{
    kPrecision,
    kSpeed,
    kAttack,
    kRelease,
    kPeakReset,
    kAbsThreshold,
    kRelThreshold,
    kInputCount
};

// Given to each analyser in Finish and read back by GetTailLength as the range in dB that a curve
// may have to fall through.
const double kFloorDb = -200.0;
// The top of both curves' level axes, which the analysers' powers stop at.
const double kCeilingDb = 0.0;
const double kMaxAnalysedFrequency = 22000.0;
const int kMinPrecision = 1;
const int kMaxPrecision = 10;

// The input descriptors, built once per process on first use and shared by every analyser.
const CBaseCoreDSPFilter::CParamsInfo& InputDescriptors()
{
    static const CBaseCoreDSPFilter::CParamsInfo descriptors = [] {
        CBaseCoreDSPFilter::CParamsInfo list(kInputCount);
        list.GetVector()[kPrecision] = CParamInfo(ParamTypeInteger, kMinPrecision, kMaxPrecision, 7, "Precision", "",
                                                  "Precision of the audio to frequencies transform.");
        list.GetVector()[kSpeed] = CParamInfo(ParamTypeReal, 0, 200, 100, "Speed", "%", "");
        list.GetVector()[kAttack] = CParamInfo(ParamTypeReal, 0, 5000, 0, "Attack", "ms", "");
        list.GetVector()[kRelease] = CParamInfo(ParamTypeReal, 0, 5000, 300, "Release", "ms", "");
        list.GetVector()[kPeakReset] = CParamInfo(ParamTypeReal, 0, 60, 0, "Peak Reset", "dB/s", "");
        list.GetVector()[kAbsThreshold] = CParamInfo(ParamTypeReal, -120, 0, -120, "Abs Threshold", "dB", "");
        list.GetVector()[kRelThreshold] = CParamInfo(ParamTypeReal, 0, 100, 0, "Rel Threshold", "%", "");
        return list;
    }();
    return descriptors;
}

// Applied to the channel count before it sizes an array, so that a negative count gives an
// analyser without channels.
int NonNegative(int count)
{
    return count > 0 ? count : 0;
}

} // namespace

// Mixing a single channel counts as not mixing. Four mixed channels give one analyser, eight curve
// entries and a weight of 0.25; unmixed they give four analysers and a weight of 0. m_MixWeight is
// computed from m_MixChannels, so the class must declare m_MixChannels before it.
CSpectrumAnalyzer::CSpectrumAnalyzer(const Config& config)
    : m_ProcessInfo(NonNegative(config.channels), 0),
      m_Analyzers(config.mixChannels && config.channels != 1 ? (config.channels > 0 ? 1 : 0)
                                                             : NonNegative(config.channels)),
      m_CurveValues(2 * NonNegative(config.channels)), m_CurveDirty(2 * NonNegative(config.channels)),
      m_InstantFunctions(NonNegative(config.channels)), m_MaxFunctions(NonNegative(config.channels)),
      m_ChannelChanged(NonNegative(config.channels)), m_MinimumFrequency(config.minimumFrequency),
      m_MaximumFrequency(config.maximumFrequency), m_MinimumDb(config.minimumDb),
      m_MixChannels(config.mixChannels && config.channels != 1),
      m_ReadOffsets(config.mixChannels && config.channels != 1 ? NonNegative(config.channels) : 0),
      m_MixWeight(m_MixChannels && config.channels > 0 ? 1.0f / static_cast<float>(config.channels) : 0.0f)
{
    SetInputParamsInfo(InputDescriptors());

    const CParamInfo gain(ParamTypeReal, m_MinimumDb, 0, m_MinimumDb, "Gain", "dB", "");
    const CCurveInfo curves[2] = {
        CCurveInfo("Instant Spectrum", "",
                   CParamInfo(ParamTypeReal, m_MinimumFrequency, m_MaximumFrequency, m_MinimumFrequency, "Frequency",
                              "Hz", ""),
                   gain, nullptr),
        CCurveInfo("Max Spectrum", "", CParamInfo(ParamTypeReal, 10, 22000, 10, "Frequency", "Hz", ""), gain,
                   nullptr)};
    // The order of the two descriptors must match the entries that Finish fills: instant first,
    // then maximum.
    FillChannelDescriptors(m_OutputCurvesInfo, curves, 2, m_InstantFunctions.GetCount());
    Finish();
}

// The curve entries are sized but not copied, because the source's entries point into the source's
// own tables. Finish points them at this object's tables and draws a new phase.
CSpectrumAnalyzer::CSpectrumAnalyzer(const CSpectrumAnalyzer& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_ProcessInfo(other.m_ProcessInfo), m_Analyzers(other.m_Analyzers),
      m_CurveValues(other.m_CurveValues.GetCount()), m_CurveDirty(other.m_CurveDirty),
      m_InstantFunctions(other.m_InstantFunctions), m_MaxFunctions(other.m_MaxFunctions),
      m_ChannelChanged(other.m_ChannelChanged), m_MinimumFrequency(other.m_MinimumFrequency),
      m_MaximumFrequency(other.m_MaximumFrequency), m_MinimumDb(other.m_MinimumDb),
      m_MixChannels(other.m_MixChannels), m_ReadOffsets(other.m_ReadOffsets), m_MixWeight(other.m_MixWeight)
{
    Finish();
}

CSpectrumAnalyzer::~CSpectrumAnalyzer()
{
}

// Last step of both constructors, run once the arrays have their final sizes, since it stores the
// addresses of their elements.
void CSpectrumAnalyzer::Finish()
{
    const int channels = m_InstantFunctions.GetCount();
    for (int c = 0; c < channels; ++c)
    {
        // Without mixing, each channel has its own analyser; with mixing, channels 1 and up fall
        // back to the tables of channel 0, the only ones that get filled.
        const int source = c < m_Analyzers.GetCount() ? c : 0;
        m_CurveValues.GetPointers()[2 * c] = &m_InstantFunctions[source];
        m_CurveValues.GetPointers()[2 * c + 1] = &m_MaxFunctions[source];
    }
    Zolva::Math::CRandomGenerator generator;
    // Drawn once, so that all analysers of this object share the same phase.
    const double phase = generator.NextFloat(0.0f, 1.0f);
    for (int i = 0; i < m_Analyzers.GetCount(); ++i)
    {
        m_Analyzers[i].SetShrinkMemory(false);
        m_Analyzers[i].SetFloorDb(kFloorDb);
        m_Analyzers[i].SetCeilingDb(kCeilingDb);
        m_Analyzers[i].SetPhase(phase);
    }
    ReservePublishedCurves();
}

// Makes room in the published tables for the analysers' current point counts. It has to run again
// after each Setup, which may change those counts; otherwise the copy in UpdateOutputCurves could
// allocate.
void CSpectrumAnalyzer::ReservePublishedCurves()
{
    for (int i = 0; i < m_Analyzers.GetCount(); ++i)
    {
        m_InstantFunctions[i].GetTable().Reserve(m_Analyzers[i].GetInstantCurve().GetTable().GetCount());
        m_MaxFunctions[i].GetTable().Reserve(m_Analyzers[i].GetMaxCurve().GetTable().GetCount());
    }
}

IFilter* CSpectrumAnalyzer::Clone() const
{
    return new CSpectrumAnalyzer(*this);
}

const IConstFilterProductInfo& CSpectrumAnalyzer::GetFilterInfo() const
{
    static const CFilterProductInfo info(kMakerName, "Spectrum Analyzer", "1.0", kMakerCopyright, "Spectrum Analyzer",
                                         kCategoryUnclassified);
    return info;
}

const IProcessInfo& CSpectrumAnalyzer::GetProcessInfo() const
{
    return m_ProcessInfo;
}

int CSpectrumAnalyzer::GetTailLength() const
{
    if (m_Analyzers.GetCount() == 0)
        return 0;
    // The first analyser stands for all of them, as they receive the same settings.
    const CAnalyzer& analyzer = m_Analyzers[0];
    const double range = std::fabs(analyzer.GetFloorDb());
    // The release time counts once per 20 dB of range: a 200 dB range takes ten of them, so 300 ms
    // at 48000 Hz, or 14400 samples, gives 144000.
    const int smoothing = TruncateToInt(0.05 * range * analyzer.GetReleaseSamples());
    const double decay = analyzer.GetPeakDecay();
    // The decay is in dB per sample: 60 dB/s at 48000 Hz is 0.00125, so 200 dB take 160000
    // samples. The limit keeps a decay of 0 out of the division; such a decay adds nothing to the
    // tail.
    const int peak = decay > 1e-5 ? TruncateToInt(range / decay) : 0;
    // The two falls run side by side, so the longer one counts, plus two transform lengths. The
    // sum is a double so that the addition cannot overflow an int.
    const double tail = static_cast<double>(smoothing > peak ? smoothing : peak) + 2.0 * analyzer.GetSize();
    return TruncateToInt(tail);
}

// Copies only the curves marked since the last call, so several refreshes in between cost one
// copy.
void CSpectrumAnalyzer::UpdateOutputCurves()
{
    for (int i = 0; i < m_Analyzers.GetCount(); ++i)
    {
        if (!m_ChannelChanged[i])
            continue;
        m_ChannelChanged[i] = false;
        // The set-up reserved room for the analyser's point count: the copy allocates nothing.
        m_InstantFunctions[i].GetTable() = m_Analyzers[i].GetInstantCurve().GetTable();
        m_MaxFunctions[i].GetTable() = m_Analyzers[i].GetMaxCurve().GetTable();
        m_CurveDirty.GetItem(2 * i).SetDirty();
        m_CurveDirty.GetItem(2 * i + 1).SetDirty();
    }
    // The copying loop flags only channel 0 when mixing, yet the other channels show the same
    // tables, so each kind's flag is spread to them. The count test covers a mixing analyser
    // without channels.
    if (m_MixChannels && m_CurveDirty.GetCount() >= 2)
    {
        const int channels = m_InstantFunctions.GetCount();
        for (int kind = 0; kind < 2; ++kind)
            if (m_CurveDirty.GetItem(kind).IsDirty())
                for (int c = 1; c < channels; ++c)
                    m_CurveDirty.GetItem(2 * c + kind).SetDirty();
    }
}

const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>&
CSpectrumAnalyzer::GetOutputCurvesValues() const
{
    return m_CurveValues;
}

Zolva::Containers::IVector<Zolva::Core::IDirty>& CSpectrumAnalyzer::GetOutputCurvesDirty()
{
    return m_CurveDirty;
}

void CSpectrumAnalyzer::OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values)
{
    using Zolva::Math::FunctionsLibrary::FromdB;
    const double sr = m_SampleRate;
    // No sample rate yet, or one from the host that is not a positive finite number: the parameters wait for a
    // usable one.
    if (!(sr > 0.0) || std::isinf(sr))
        return;
    // Clamping keeps the exponent below between 5 and 14, which means 32 to 16384 samples at 44100
    // Hz.
    int precision = TruncateToInt(values.GetValue(kPrecision));
    if (precision < kMinPrecision)
        precision = kMinPrecision;
    else if (precision > kMaxPrecision)
        precision = kMaxPrecision;
    // Scaling with the sample rate keeps the transform's duration, and so its frequency
    // resolution, about the same at every rate. The default precision 7 gives 2048 at 44100 Hz and
    // 4458 at 96000 Hz, before the step to a power of two.
    const int b = TruncateToInt(std::ldexp(1.0, precision + 4) * sr / 44100.0 + 0.5);
    int n = NearestPowerOfTwo(b);
    // The transform needs two samples at least (sample rates below about 1400 Hz).
    if (n < 2)
        n = 2;
    // Speed stretches the transform's duration in seconds by 1 at 0 %, 10.5 at 100 % and 20 at 200
    // %. At 44100 Hz and 100 %, 16384 samples give 3.9, rounded to 4 frames, while 2048 give 0.49,
    // raised to the minimum of 1.
    const double r = n * (values.GetValue(kSpeed) * 0.095 + 1.0) / sr;
    const int frames = r >= 1.0 ? TruncateToInt(r + 0.5) : 1;
    const double peakDecay = values.GetValue(kPeakReset) / sr;
    const double attack = 0.001 * values.GetValue(kAttack) * sr;
    const double release = values.GetValue(kRelease) * 0.001 * sr;
    for (int i = 0; i < m_Analyzers.GetCount(); ++i)
    {
        CAnalyzer& analyzer = m_Analyzers[i];
        analyzer.Setup(sr, n, attack, release, frames, kMaxAnalysedFrequency);
        // Doubling the decibels squares the linear value, which turns the amplitude threshold into
        // a power: -60 dB becomes 1e-6 instead of 1e-3.
        analyzer.SetAbsoluteThreshold(FromdB(2.0 * values.GetValue(kAbsThreshold)));
        analyzer.SetAbsoluteThresholdOn(true);
        analyzer.SetRelativeThreshold(values.GetValue(kRelThreshold) * 0.01);
        analyzer.SetRelativeThresholdOn(true);
        analyzer.SetPeakDecay(peakDecay);
    }
    ReservePublishedCurves();
}

// Marks are only set here, never cleared, so a change stays pending until UpdateOutputCurves has
// copied it.
void CSpectrumAnalyzer::OnRefreshOutputData()
{
    for (int i = 0; i < m_Analyzers.GetCount(); ++i)
        if (m_Analyzers[i].UpdateCurves())
            m_ChannelChanged[i] = true;
}

void CSpectrumAnalyzer::OnInitialize(const CFilterInitParams&)
{
}

// Published tables and pending marks stay as they are; the cleared state shows only after the next
// refresh and copy.
void CSpectrumAnalyzer::OnReset()
{
    for (int i = 0; i < m_Analyzers.GetCount(); ++i)
        m_Analyzers[i].Reset();
}

void CSpectrumAnalyzer::DoProcess(const Zolva::Containers::IConstVector<IAudioStream>& inputs,
                                  Zolva::Containers::IVector<IAudioStream>&, int samplesCount,
                                  const IConstFilterPropertiesVariations* variations)
{
    // Without mixing, a block with too few inputs is dropped whole, its property changes included.
    if (!m_MixChannels && inputs.GetCount() < m_Analyzers.GetCount())
        return;
    // The start values must be in place before the first sample is analysed, and the end values
    // wait until after the last one.
    if (variations)
        SetProperties(variations->GetStartProperties());

    if (m_MixChannels)
    {
        // Mixing accepts missing inputs and treats them as silence, as the weight still divides by
        // the configured count: two of four streams at 0.8 give 0.4.
        int present = m_ReadOffsets.GetCount();
        if (inputs.GetCount() < present)
            present = inputs.GetCount();
        for (int c = 0; c < m_ReadOffsets.GetCount(); ++c)
            m_ReadOffsets[c] = 0;
        if (m_Analyzers.GetCount() > 0)
            for (int k = 0; k < samplesCount; ++k)
            {
                float sum = 0.0f;
                for (int c = 0; c < present; ++c)
                {
                    int stride = 0;
                    const float* data = ReadableSamples(inputs.GetItem(c), stride);
                    sum += data[m_ReadOffsets[c]];
                    // Each stream advances by its own stride, so that streams with different
                    // layouts stay aligned in the sum.
                    m_ReadOffsets[c] += stride;
                }
                m_Analyzers[0].ProcessSample(sum * m_MixWeight);
            }
    }
    else
    {
        for (int i = 0; i < m_Analyzers.GetCount(); ++i)
        {
            int stride = 0;
            const float* data = ReadableSamples(inputs.GetItem(i), stride);
            m_Analyzers[i].ProcessSamples(data, stride, samplesCount);
        }
    }

    if (variations)
        SetProperties(variations->GetEndProperties());
}

} // namespace Filters
} // namespace DSP
} // namespace Audio
} // namespace Zolva
