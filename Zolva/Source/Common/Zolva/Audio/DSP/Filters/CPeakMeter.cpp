#include "Zolva/Audio/DSP/Filters/CPeakMeter.h"

#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Filters/FilterHelpers.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

#include <cfloat>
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

// One step of the attack, hold and release ballistics of `value` towards the magnitude `m`: a rise restarts the
// hold count and moves with `rising`; otherwise the value stays for `holdSamples` steps, then falls with `falling`.
inline void Follow(int& holdCounter, double& value, double m, int holdSamples, double rising, double falling)
{
    if (m > value)
    {
        holdCounter = 0;
        value = (value - m) * rising + m;
    }
    else if (holdCounter < holdSamples)
        ++holdCounter;
    else
        value = (value - m) * falling + m;
}

// Flush for values that are not negative, in a form that compilers vectorise: below 2^-1021 (biased exponent
// below 2) reads as 0.
inline double FlushNonNegative(double value)
{
    return value < 4.450147717014403e-308 ? 0.0 : value;
}

// The magnitude of a level in dB, held to the float range.
float LinearCeiling(double db)
{
    const double level = std::pow(10.0, db / 20.0);
    return level < FLT_MAX ? static_cast<float>(level) : FLT_MAX;
}

// The blocked meter's groups: kGroup samples each, kGroups of them side by side.
const int kGroup = 16;
const int kGroups = 32;


// The weights of a group's steps: the release coefficient's powers r^(k + 1), and the held value's fall over a
// group, f^G h plus the envelope values weighted by (1 - f) f^(G - 1 - k).
struct SGroupWeights
{
    SGroupWeights(double r, double f)
    {
        powers[0] = r;
        for (int k = 1; k < kGroup; ++k)
            powers[k] = powers[k - 1] * r;
        fallWeights[kGroup - 1] = 1.0 - f;
        for (int k = kGroup - 2; k >= 0; --k)
            fallWeights[k] = fallWeights[k + 1] * f;
        fallGroup = 1.0;
        for (int k = 0; k < kGroup; ++k)
            fallGroup *= f;
    }

    double powers[kGroup];
    double fallWeights[kGroup];
    double fallGroup;
};

// Rows P and Q of the envelope steps composed over each group (row k, column g: after sample k of group g; the
// release coefficient rf and its complement cf), and each group's loudest magnitude. The rows run side by side
// across the groups, so that compilers vectorise them.
void ComposeGroupRows(const float* x, int stride, int groups, float rf, float cf, float (&p)[kGroup][kGroups],
                      float (&q)[kGroup][kGroups], float (&loudest)[kGroups])
{
    float pk[kGroups];
    float qk[kGroups];
    for (int g = 0; g < groups; ++g)
    {
        pk[g] = 0.0f;
        qk[g] = 0.0f;
        loudest[g] = 0.0f;
    }
    for (int k = 0; k < kGroup; ++k)
        for (int g = 0; g < groups; ++g)
        {
            const float m = std::fabs(x[static_cast<long>(g * kGroup + k) * stride]);
            loudest[g] = m > loudest[g] ? m : loudest[g];
            const float released = cf * m;
            const float fromP = pk[g] * rf + released;
            pk[g] = fromP > m ? fromP : m;
            qk[g] = qk[g] * rf + released;
            p[k][g] = pk[g];
            q[k][g] = qk[g];
        }
}

} // namespace

CPeakMeter::CPeakMeter(const Config& config)
    : m_ProcessInfo(config.channels > 0 ? config.channels : 0, 0), m_ReleaseCoefficient(0), m_AttackCoefficient(0),
      m_HoldSamples(0), m_ReleaseSamples(0), m_ChannelStates(config.channels > 0 ? config.channels : 0),
      m_HoldFallCoefficient(0), m_HoldRiseCoefficient(0), m_MeterHoldSamples(0), m_HoldFallPeriod(0),
      m_HoldStates(config.channels > 0 ? config.channels : 0), m_LastClipReset(false), m_LastMaxPeakReset(false),
      m_MinimumDb(config.minimumDb), m_MaximumDb(config.maximumDb), m_PeakMaxCeilingDb(config.peakMaxCeilingDb),
      m_OutputValues(kOutputsPerChannel * (config.channels > 0 ? config.channels : 0)), m_InOrder(false),
      m_Ceiling(LinearCeiling(config.peakMaxCeilingDb))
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
      m_OutputValues(other.m_OutputValues), m_InOrder(other.m_InOrder), m_Ceiling(other.m_Ceiling)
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
        MeterChannel(state, hold, data, stride, block.samplesCount, m_Ceiling);
    }

    if (block.variations)
        SetProperties(block.variations->GetEndProperties());
}

void CPeakMeter::MeterChannel(ChannelState& state, HoldState& hold, const float* data, int stride, int count,
                              float ceiling) const
{
    const bool blocked = !m_InOrder && m_AttackCoefficient == 0.0 && m_HoldSamples <= 0;
    // Metered as they are; a block that lifts a level above the ceiling or makes one NaN runs again from the state
    // before it, with its samples held as the class comment says.
    const ChannelState stateBefore = state;
    const HoldState holdBefore = hold;
    if (blocked)
        MeterBlocked(state, hold, data, stride, count);
    else
        MeterInOrder(state, hold, data, stride, count);
    const double top = ceiling;
    if (state.envelope <= top && hold.heldValue <= top && state.maxPeak <= top)
        return;
    state = stateBefore;
    hold = holdBefore;
    // Pieces of whole chunks of the blocked meter, so that it composes its groups as over the whole block.
    float piece[kGroup * kGroups];
    for (int first = 0; first < count; first += kGroup * kGroups)
    {
        const int length = count - first < kGroup * kGroups ? count - first : kGroup * kGroups;
        for (int k = 0; k < length; ++k)
        {
            const float x = data[static_cast<long>(first + k) * stride];
            if (std::isnan(x))
                piece[k] = 0.0f;
            else if (std::fabs(x) <= ceiling)
                piece[k] = x;
            else
            {
                piece[k] = ceiling;
                if (std::fabs(x) > 1.0f)
                    state.clipped = true;
            }
        }
        if (blocked)
            MeterBlocked(state, hold, piece, 1, length);
        else
            MeterInOrder(state, hold, piece, 1, length);
    }
}

void CPeakMeter::MeterInOrder(ChannelState& state, HoldState& hold, const float* data, int stride, int count) const
{
    for (int k = 0; k < count; ++k, data += stride)
    {
        const double m = std::fabs(static_cast<double>(*data));
        Follow(state.holdCounter, state.envelope, m, m_HoldSamples, m_AttackCoefficient, m_ReleaseCoefficient);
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
    // group of G samples e_k = max(P_k, r^k e_0 + Q_k), where P_k and Q_k depend on the samples only. They are
    // computed for all groups of a chunk at once (row k of every group side by side, so that compilers vectorise
    // across groups), in single precision: their rounding stays far below a thousandth of a decibel, and the chain
    // from group to group, in double precision, takes one multiply, add and maximum per group.
    //
    // The envelope only rises by jumping to a magnitude, so the loudest envelope value of a group is its first
    // value or the group's loudest magnitude; that is all the maximum memory and, while the hold time runs, the
    // held value need. Once the hold time has passed the held value falls towards the envelope, h' = f h + (1 - f) g,
    // which composes over a group in the same way from the group's envelope values, as long as none of them rises
    // above it; a group where one may, or where the hold time ends, runs in order.
    const float rf = static_cast<float>(m_ReleaseCoefficient);
    const float cf = static_cast<float>(1.0 - m_ReleaseCoefficient);
    const double r = m_ReleaseCoefficient;
    const SGroupWeights weights(r, m_HoldFallCoefficient);
    const double (&powers)[kGroup] = weights.powers;
    const double (&fallWeights)[kGroup] = weights.fallWeights;
    const double fallGroup = weights.fallGroup;
    // Row k, column g: sample k of group g.
    float p[kGroup][kGroups];
    float q[kGroup][kGroups];
    float loudest[kGroups];
    int k0 = 0;
    const int whole = count / kGroup * kGroup;
    while (k0 < whole)
    {
        const int groups = (whole - k0) / kGroup < kGroups ? (whole - k0) / kGroup : kGroups;
        const float* x = data + static_cast<long>(k0) * stride;
        ComposeGroupRows(x, stride, groups, rf, cf, p, q, loudest);

        double e = state.envelope;
        for (int g = 0; g < groups; ++g)
        {
            const double largest = loudest[g];
            if (largest > 1.0)
                state.clipped = true;
            const double m0 = std::fabs(static_cast<double>(x[static_cast<long>(g * kGroup) * stride]));
            // The first sample exactly as in order.
            const double first = FlushNonNegative(m0 > e ? m0 : (e - m0) * r + m0);
            const double peak = first > largest ? first : largest;
            const double released = powers[kGroup - 1] * e + static_cast<double>(q[kGroup - 1][g]);
            const double last = static_cast<double>(p[kGroup - 1][g]);
            // Never above the group's start and magnitudes, as in exact arithmetic: the single-precision rows must
            // not lift a steady envelope over a held value it only reaches.
            const double reached = released > last ? released : last;
            const double bound = e > largest ? e : largest;
            const double end = FlushNonNegative(reached < bound ? reached : bound);
            if (peak > state.maxPeak)
                state.maxPeak = peak;

            if (hold.holdCounter <= m_MeterHoldSamples - kGroup)
            {
                // The hold time runs through the whole group: the held value only rises, the counter restarts
                // after the last rise, which is the first sample at the group's loudest.
                if (peak > hold.heldValue)
                {
                    int at = 0;
                    if (largest > first)
                        while (std::fabs(x[static_cast<long>(g * kGroup + at) * stride]) != loudest[g])
                            ++at;
                    hold.heldValue = Flush(peak);
                    hold.holdCounter = kGroup - 1 - at;
                }
                else
                    hold.holdCounter += kGroup;
                e = end;
                continue;
            }
            if (hold.holdCounter >= m_MeterHoldSamples && peak <= fallGroup * hold.heldValue * (1.0 - 1e-9))
            {
                // Falling through the whole group without meeting the envelope.
                double fallen = fallGroup * hold.heldValue;
                for (int k = 0; k < kGroup; ++k)
                {
                    const double releasedK = powers[k] * e + static_cast<double>(q[k][g]);
                    const double pK = static_cast<double>(p[k][g]);
                    fallen += fallWeights[k] * FlushNonNegative(releasedK > pK ? releasedK : pK);
                }
                hold.heldValue = Flush(fallen);
                e = end;
                continue;
            }
            // The hold time ends in this group, or the envelope may rise above the held value: in order.
            state.envelope = e;
            MeterInOrder(state, hold, x + static_cast<long>(g * kGroup) * stride, stride, kGroup);
            e = state.envelope;
        }
        state.envelope = e;
        k0 += groups * kGroup;
    }
    if (whole < count)
        MeterInOrder(state, hold, data + static_cast<long>(whole) * stride, stride, count - whole);
}

void CPeakMeter::Hold(HoldState& hold, double g) const
{
    Follow(hold.holdCounter, hold.heldValue, g, m_MeterHoldSamples, m_HoldRiseCoefficient, m_HoldFallCoefficient);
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
