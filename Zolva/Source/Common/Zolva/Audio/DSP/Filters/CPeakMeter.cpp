#include "Zolva/Audio/DSP/Filters/CPeakMeter.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Filters/FilterHelpers.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Zolva {
namespace Audio {
namespace DSP {
namespace Filters {

namespace {

using namespace Zolva::DataModel::Objects;

enum EInput
{
    kAttack,
    kHold,
    kRelease,
    kMeterHold,
    kHoldResetSpeed,
    kClipReset,
    kMaxPeakReset,
    kInputCount
};

enum EOutput
{
    kPeak,
    kPeakHold,
    kPeakMax,
    kClipped,
    kOutputsPerChannel
};

const double kLn01 = -2.302585092994046;

// The input descriptors, built once per process on first use and shared by every meter.
const CBaseCoreDSPFilter::CParamsInfo& InputDescriptors()
{
    static const CBaseCoreDSPFilter::CParamsInfo descriptors = [] {
        CBaseCoreDSPFilter::CParamsInfo list(kInputCount);
        struct Real
        {
            const char* name;
            double max;
            double defaultValue;
            const char* unit;
        };
        const Real reals[] = {{"Attack", 1000, 0, "ms"},
                              {"Hold", 500, 0, "ms"},
                              {"Release", 3000, 400, "ms"},
                              {"Meter Hold", 3000, 1500, "ms"},
                              {"Hold Reset Speed", 60, 15, "dB/s"}};
        for (int i = 0; i < kClipReset; ++i)
            list.GetVector()[i] = CParamInfo(ParamTypeReal, 0, reals[i].max, reals[i].defaultValue, reals[i].name,
                                             reals[i].unit, "", new CParamValueToText("%.0f", false, "{value}"));
        list.GetVector()[kClipReset] =
            CParamInfo(ParamTypeTrigger, 0, 1, 0, "Clip Reset", "", "Resets the Clip Memory when value changes");
        list.GetVector()[kMaxPeakReset] = CParamInfo(ParamTypeTrigger, 0, 1, 0, "Max Peak Reset", "",
                                                     "Resets the Max Value Memory when value changes");
        return list;
    }();
    return descriptors;
}

// Zero and denormal-range values (biased exponent below 2) read as 0.
inline double Flush(double value)
{
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return (static_cast<std::uint32_t>(bits >> 32) & 0x7FE00000u) == 0 ? 0.0 : value;
}

// Flush for values that are not negative, in a form that compilers vectorise: below 2^-1021 (biased exponent
// below 2) reads as 0.
inline double FlushNonNegative(double value)
{
    return value < 4.450147717014403e-308 ? 0.0 : value;
}

} // namespace

CPeakMeter::CPeakMeter(const Config& config)
    : m_ProcessInfo(config.channels > 0 ? config.channels : 0, 0), m_ReleaseCoefficient(0), m_AttackCoefficient(0),
      m_HoldSamples(0), m_ReleaseSamples(0), m_ChannelStates(config.channels > 0 ? config.channels : 0),
      m_HoldFallCoefficient(0), m_HoldRiseCoefficient(0), m_MeterHoldSamples(0), m_HoldFallPeriod(0),
      m_HoldStates(config.channels > 0 ? config.channels : 0), m_LastClipReset(false), m_LastMaxPeakReset(false),
      m_MinimumDb(config.minimumDb), m_MaximumDb(config.maximumDb), m_PeakMaxCeilingDb(config.peakMaxCeilingDb),
      m_OutputValues(kOutputsPerChannel * (config.channels > 0 ? config.channels : 0)), m_InOrder(false)
{
    SetInputParamsInfo(InputDescriptors());

    const CParamValueToText levelText("%+.1f", false, "{value}");
    const CParamInfo outputs[kOutputsPerChannel] = {
        CParamInfo(ParamTypeReal, m_MinimumDb, m_MaximumDb, m_MinimumDb, "Peak", "dB", "",
                   new CParamValueToText(levelText)),
        CParamInfo(ParamTypeReal, m_MinimumDb, m_MaximumDb, m_MinimumDb, "Peak Hold", "dB", "",
                   new CParamValueToText(levelText)),
        CParamInfo(ParamTypeReal, m_MinimumDb, m_PeakMaxCeilingDb, m_MinimumDb, "Peak Max", "dB", "",
                   new CParamValueToText(levelText)),
        CParamInfo(ParamTypeBoolean, 0, 1, 0, "Clipped", "", "", new CEnumToText("No Clip;Clip", 0))};
    FillChannelDescriptors(config.privateOutputs ? m_PrivateOutputParamsInfo : m_OutputParamsInfo, outputs,
                           kOutputsPerChannel, m_ChannelStates.GetCount());
}

CPeakMeter::CPeakMeter(const CPeakMeter& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_ProcessInfo(other.m_ProcessInfo),
      m_ReleaseCoefficient(other.m_ReleaseCoefficient), m_AttackCoefficient(other.m_AttackCoefficient),
      m_HoldSamples(other.m_HoldSamples), m_ReleaseSamples(other.m_ReleaseSamples),
      m_ChannelStates(other.m_ChannelStates), m_HoldFallCoefficient(other.m_HoldFallCoefficient),
      m_HoldRiseCoefficient(other.m_HoldRiseCoefficient), m_MeterHoldSamples(other.m_MeterHoldSamples),
      m_HoldFallPeriod(other.m_HoldFallPeriod), m_HoldStates(other.m_HoldStates),
      m_LastClipReset(other.m_LastClipReset), m_LastMaxPeakReset(other.m_LastMaxPeakReset),
      m_MinimumDb(other.m_MinimumDb), m_MaximumDb(other.m_MaximumDb), m_PeakMaxCeilingDb(other.m_PeakMaxCeilingDb),
      m_OutputValues(other.m_OutputValues), m_InOrder(other.m_InOrder)
{
}

CPeakMeter::~CPeakMeter()
{
}

IFilter* CPeakMeter::Clone() const
{
    return new CPeakMeter(*this);
}

const IConstFilterProductInfo& CPeakMeter::GetFilterInfo() const
{
    static const CFilterProductInfo info(kMakerName, "Peak Meter", "1.0", kMakerCopyright, "Peak Level Meter",
                                         kCategoryUnclassified);
    return info;
}

const IProcessInfo& CPeakMeter::GetProcessInfo() const
{
    return m_ProcessInfo;
}

int CPeakMeter::GetTailLength() const
{
    // Summed in 64 bits: at extreme sample rates each term can reach the int range on its own.
    long long envelope = m_ReleaseSamples != 0
                             ? TruncateToInt(m_ReleaseSamples * (std::fabs(m_MaximumDb - m_MinimumDb + 10.0) * 0.05))
                             : 0;
    envelope += m_HoldSamples;
    long long held = m_HoldFallPeriod != 0
                         ? TruncateToInt(m_HoldFallPeriod * (std::fabs(m_MaximumDb - m_MinimumDb) * 0.05))
                         : 0;
    held += m_MeterHoldSamples;
    const long long longest = envelope > held ? envelope : held;
    const int cap = TruncateToInt(m_SampleRate * 10.0);
    return longest < cap ? static_cast<int>(longest) : cap;
}

void CPeakMeter::UpdateOutputParams()
{
    const int channels = m_ProcessInfo.GetInputs().GetCount();
    for (int c = 0; c < channels; ++c)
    {
        const ChannelState& state = m_ChannelStates[c];
        const int first = kOutputsPerChannel * c;
        m_OutputValues.SetValue(first + kPeak, Level(state.envelope, m_MaximumDb));
        m_OutputValues.SetValue(first + kPeakHold, Level(m_HoldStates[c].heldValue, m_MaximumDb));
        m_OutputValues.SetValue(first + kPeakMax, Level(state.maxPeak, m_PeakMaxCeilingDb));
        m_OutputValues.SetValue(first + kClipped, state.clipped ? 1.0 : 0.0);
    }
}

const Zolva::Containers::IConstValueVector<double>& CPeakMeter::GetOutputParamsValues() const
{
    if (m_OutputParamsInfo.GetCount() != 0)
        return m_OutputValues;
    return CBaseCoreDSPFilter::GetOutputParamsValues();
}

const Zolva::Containers::IConstValueVector<double>& CPeakMeter::GetPrivateOutputParamsValues() const
{
    if (m_PrivateOutputParamsInfo.GetCount() != 0)
        return m_OutputValues;
    return CBaseCoreDSPFilter::GetPrivateOutputParamsValues();
}

void CPeakMeter::OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values)
{
    const double sr = m_SampleRate;
    if (sr == 0.0)
        return;
    const double attack = values.GetValue(kAttack) * sr * 0.001;
    m_HoldSamples = TruncateToInt(values.GetValue(kHold) * sr * 0.001 + 0.5);
    const double release = values.GetValue(kRelease) * sr * 0.001;
    m_ReleaseSamples = TruncateToInt(release);
    m_ReleaseCoefficient = release != 0.0 ? std::exp(kLn01 / release) : 0.0;
    m_AttackCoefficient = attack != 0.0 ? std::exp(kLn01 / attack) : 0.0;
    m_MeterHoldSamples = TruncateToInt(values.GetValue(kMeterHold) * sr * 0.001);

    const double q = values.GetValue(kHoldResetSpeed) / (sr * 20.0);
    if (q != 0.0)
    {
        m_HoldFallPeriod = TruncateToInt(1.0 / q);
        m_HoldFallCoefficient = std::exp(q * kLn01);
    }
    else
    {
        m_HoldFallPeriod = 0;
        m_HoldFallCoefficient = 1.0;
    }
    m_HoldRiseCoefficient = 0.0;

    const bool clipReset = values.GetValue(kClipReset) > 0.5;
    if (clipReset != m_LastClipReset)
    {
        m_LastClipReset = clipReset;
        for (int c = 0; c < m_ChannelStates.GetCount(); ++c)
            m_ChannelStates[c].clipped = false;
    }
    const bool maxPeakReset = values.GetValue(kMaxPeakReset) > 0.5;
    if (maxPeakReset != m_LastMaxPeakReset)
    {
        m_LastMaxPeakReset = maxPeakReset;
        for (int c = 0; c < m_ChannelStates.GetCount(); ++c)
            m_ChannelStates[c].maxPeak = 0.0;
    }
}

void CPeakMeter::OnReset()
{
    for (int c = 0; c < m_ChannelStates.GetCount(); ++c)
    {
        m_ChannelStates[c].holdCounter = 0;
        m_ChannelStates[c].envelope = 0.0;
    }
    for (int c = 0; c < m_HoldStates.GetCount(); ++c)
    {
        m_HoldStates[c].holdCounter = 0;
        m_HoldStates[c].heldValue = 0.0;
    }
}

void CPeakMeter::OnAfterProcess(const CProcessBlock& block)
{
    const int channels = m_ProcessInfo.GetInputs().GetCount();
    if (!block.inputs || !block.outputs || block.inputs->GetCount() < channels)
        return;
    if (block.variations)
        SetProperties(block.variations->GetStartProperties());

    const double threshold = SilenceThreshold();
    for (int c = 0; c < channels; ++c)
    {
        const IAudioStream& stream = block.inputs->GetItem(c);
        ChannelState& state = m_ChannelStates[c];
        HoldState& hold = m_HoldStates[c];
        if (stream.IsSilent() && threshold >= state.envelope && threshold >= hold.heldValue)
            continue;
        int stride = 0;
        const float* data = ReadableSamples(stream, stride);
        if (!m_InOrder && m_AttackCoefficient == 0.0 && m_HoldSamples <= 0)
            MeterBlocked(state, hold, data, stride, block.samplesCount);
        else
            MeterInOrder(state, hold, data, stride, block.samplesCount);
    }

    if (block.variations)
        SetProperties(block.variations->GetEndProperties());
}

void CPeakMeter::MeterInOrder(ChannelState& state, HoldState& hold, const float* data, int stride, int count) const
{
    for (int k = 0; k < count; ++k, data += stride)
    {
        const double m = std::fabs(static_cast<double>(*data));
        if (m > state.envelope)
        {
            state.holdCounter = 0;
            state.envelope = (state.envelope - m) * m_AttackCoefficient + m;
        }
        else if (state.holdCounter < m_HoldSamples)
            ++state.holdCounter;
        else
            state.envelope = (state.envelope - m) * m_ReleaseCoefficient + m;
        if (m > 1.0)
            state.clipped = true;
        state.envelope = Flush(state.envelope);
        if (state.envelope > state.maxPeak)
            state.maxPeak = state.envelope;

        Hold(hold, std::fabs(state.envelope));
    }
}

void CPeakMeter::MeterBlocked(ChannelState& state, HoldState& hold, const float* data, int stride, int count) const
{
    // Without attack and hold time the envelope step is e' = max(m, r e + (1 - r) m) for a magnitude m: above
    // the envelope it jumps to m, below it releases towards m. Such steps compose into the same form, so over a
    // group of eight samples e_k = max(P_k, r^k e_0 + Q_k), where P_k and Q_k depend on the samples only. They are
    // computed for all groups of a chunk at once (row k of every group side by side, so that compilers vectorise
    // across groups); the chain from group to group takes one multiply, add and maximum per eight samples; then
    // every envelope value follows from its group's start, again side by side.
    const int kGroup = 8;
    const int kGroups = 32;
    const double r = m_ReleaseCoefficient;
    const double c = 1.0 - r;
    double powers[kGroup];
    powers[0] = r;
    for (int k = 1; k < kGroup; ++k)
        powers[k] = powers[k - 1] * r;
    // Row k, column g: sample k of group g.
    double env[kGroup][kGroups];
    double p[kGroup][kGroups];
    double q[kGroup][kGroups];
    double starts[kGroups];
    double loudest[kGroups];
    int k0 = 0;
    const int whole = count / kGroup * kGroup;
    while (k0 < whole)
    {
        const int groups = (whole - k0) / kGroup < kGroups ? (whole - k0) / kGroup : kGroups;
        const float* x = data + static_cast<long>(k0) * stride;
        for (int g = 0; g < groups; ++g)
            for (int k = 0; k < kGroup; ++k)
                env[k][g] = std::fabs(static_cast<double>(x[static_cast<long>(g * kGroup + k) * stride]));

        double largest[kGroups];
        double pk[kGroups];
        double qk[kGroups];
        for (int g = 0; g < groups; ++g)
        {
            pk[g] = 0.0;
            qk[g] = 0.0;
            largest[g] = 0.0;
        }
        for (int k = 0; k < kGroup; ++k)
            for (int g = 0; g < groups; ++g)
            {
                const double m = env[k][g];
                largest[g] = m > largest[g] ? m : largest[g];
                const double released = c * m;
                const double fromP = pk[g] * r + released;
                pk[g] = fromP > m ? fromP : m;
                qk[g] = qk[g] * r + released;
                p[k][g] = pk[g];
                q[k][g] = qk[g];
            }
        for (int g = 0; g < groups; ++g)
            if (largest[g] > 1.0)
                state.clipped = true;

        double e = state.envelope;
        for (int g = 0; g < groups; ++g)
        {
            starts[g] = e;
            const double released = powers[kGroup - 1] * e + q[kGroup - 1][g];
            e = FlushNonNegative(released > p[kGroup - 1][g] ? released : p[kGroup - 1][g]);
        }
        for (int g = 0; g < groups; ++g)
            loudest[g] = 0.0;
        for (int k = 0; k < kGroup; ++k)
            for (int g = 0; g < groups; ++g)
            {
                const double released = powers[k] * starts[g] + q[k][g];
                const double value = FlushNonNegative(released > p[k][g] ? released : p[k][g]);
                env[k][g] = value;
                loudest[g] = value > loudest[g] ? value : loudest[g];
            }
        // The last value of each group is the next group's start, as computed in the chain.
        for (int g = 0; g < groups; ++g)
        {
            if (loudest[g] > state.maxPeak)
                state.maxPeak = loudest[g];
            // The held value: a group that stays below it while the hold time runs only counts.
            if (loudest[g] <= hold.heldValue && hold.holdCounter <= m_MeterHoldSamples - kGroup)
            {
                hold.holdCounter += kGroup;
                continue;
            }
            for (int k = 0; k < kGroup; ++k)
                Hold(hold, env[k][g]);
        }
        state.envelope = e;
        k0 += groups * kGroup;
    }
    if (whole < count)
        MeterInOrder(state, hold, data + static_cast<long>(whole) * stride, stride, count - whole);
}

void CPeakMeter::Hold(HoldState& hold, double g) const
{
    if (g > hold.heldValue)
    {
        hold.holdCounter = 0;
        hold.heldValue = (hold.heldValue - g) * m_HoldRiseCoefficient + g;
    }
    else if (hold.holdCounter < m_MeterHoldSamples)
        ++hold.holdCounter;
    else
        hold.heldValue = (hold.heldValue - g) * m_HoldFallCoefficient + g;
    hold.heldValue = Flush(hold.heldValue);
}

double CPeakMeter::SilenceThreshold() const
{
    // Schraudolph's fast exponential of 10^(minimumDb / 20): 174164.70370123055 is 2^20 log2(10) / 20 and
    // 1072632447 is 1023 * 2^20 - 60801. Held within the positive 32-bit range so that an extreme floor gives 0 or
    // a huge threshold instead of an undefined conversion.
    double upper = m_MinimumDb * 174164.70370123055 + 1072632447.0;
    if (!(upper > 0.0))
        upper = 0.0;
    else if (upper > 2146435071.0)
        upper = 2146435071.0;
    const std::uint64_t bits = static_cast<std::uint64_t>(static_cast<std::uint32_t>(upper)) << 32;
    double threshold;
    std::memcpy(&threshold, &bits, sizeof threshold);
    return threshold;
}

double CPeakMeter::Level(double v, double ceiling) const
{
    double level = m_MinimumDb;
    if (v > 0.0)
    {
        level = 20.0 * std::log10(v);
        if (level < m_MinimumDb)
            level = m_MinimumDb;
    }
    if (level > ceiling)
        level = ceiling;
    if (level < m_MinimumDb)
        level = m_MinimumDb;
    return level;
}

} // namespace Filters
} // namespace DSP
} // namespace Audio
} // namespace Zolva
