/*
 * Equalizes audio with an FIR kernel designed from band gains. Parameter values in dB become
 * linear factors, from which the band curve and then the kernel are built; each block is convolved
 * through a delay line, scaled by the output gain, and then passed to the spectrum analyser and
 * the peak meter. A parameter change within a block makes kernel and gain glide in steps of four
 * samples, and a glide may last over several blocks. OnInitialize must size the arrays for the
 * sample rate first: until then, or after it fails, blocks come out as zeros.
 */
#include "COrvyEQ.h"

#include "DecibelsToGain.h"

#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/Filters/FilterHelpers.h"
#include "Zolva/Audio/DSP/Properties/MakerInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"
#include "Zolva/DataModel/Objects/Mappers/CLogPositionMapper.h"
#include "Zolva/DataModel/Objects/ValueTexts/CEnumToText.h"
#include "Zolva/DataModel/Objects/ValueTexts/CParamValueToText.h"

#include <cmath>
#include <cstring>

namespace PluginsFilters {

using namespace Zolva::Audio::DSP;
using namespace Zolva::DataModel::Objects;
using Zolva::Audio::DSP::Filters::CPeakMeter;
using Zolva::Audio::DSP::Filters::CSpectrumAnalyzer;
using Zolva::Audio::DSP::Algorithm::CCircularAudioBuffer;
using Zolva::Audio::DSP::Filters::NearestPowerOfTwo;
using Zolva::Audio::DSP::Filters::ReadableSamples;
using Zolva::Audio::DSP::Filters::TruncateToInt;

namespace {

const int kBands = COrvyEQKernelDesign::kBands;
// The most streams one block filters (the two-channel edition's).
const int kMaxChannels = 2;
// The longest stretch of a block that the vector paths filter at once.
const int kFIRStretch = 512;
// The shortest glide in samples: a change that arrives in a shorter block glides on over the next blocks.
const int kMinGlideSamples = 64;
// The -60 dB floor of the response curve.
const double kResponseFloorDb = -60.0;

// Whether the two runs of floats hold the same bits (so any computation gives the same results from them).
bool SameBits(const float* a, const float* b, int count)
{
    // Unlike ==, a comparison of bytes tells 0.0f from -0.0f and lets a NaN match an identical
    // NaN, so an unchanged NaN does not force a new design each time.
    return std::memcmp(a, b, sizeof(float) * count) == 0;
}

// Lets the constructor turn a negative channel count into zero before it sizes vectors and
// configures the analyser and meter.
int NonNegative(int count)
{
    return count > 0 ? count : 0;
}

// The x axis of every output curve: 20 Hz ... 22 kHz on a logarithmic scale.
CParamInfo FrequencyAxis()
{
    return CParamInfo(ParamTypeReal, 20.0, 22000.0, 20.0, "Frequency", "Hz", "",
                      new CParamValueToText("%.0f", false, "{value}"), new CLogPositionMapper(ParamTypeReal, 20.0, 22000.0));
}

} // namespace

// One channel's view of the current block. Both filter loops leave position at the ring index of
// the block's first sample and add the sample index to it; ProcessChannels moves the delay line on
// once filtering is done.
struct COrvyEQ::CFIRChannel
{
    const float* in;
    int inStride;
    // Null for an output without samples: the delay line still advances.
    float* out;
    int outStride;
    float* ring;
    // Ring length minus one. The length has to be a power of two, so that & wraps an index at
    // either end: with a mask of 7, index 9 becomes 1 and index -2 becomes 6.
    int mask;
    int position;
};

// Members are initialised in the order of their declaration, so m_FIRPath must be declared before
// m_FIR and m_FIRGlide, which are looked up from it. The curve vectors have one entry more than
// there are channels, because entry 0 is the response. No kernel exists yet.
COrvyEQ::COrvyEQ(const Config& config)
    : m_GainStep(0.0f), m_EndDesignPending(false), m_GlideSteps(0), m_GlidePosition(0), m_GlideGain(0.0f),
      m_Resolution(config.resolution > 1 ? config.resolution : 1),
      m_Analyzer(CSpectrumAnalyzer::Config{NonNegative(config.channels), 20.0, 22000.0, -120.0, false}),
      m_Meter(CPeakMeter::Config{NonNegative(config.channels), -60.0, 0.0, 10.0, false}),
      m_OutputValues(NonNegative(config.channels)), m_CurveValues(NonNegative(config.channels) + 1),
      m_CurveDirty(NonNegative(config.channels) + 1), m_ResponseChanged(false), m_FIRPath(GetFastestFIRPath()),
      m_FIR(GetFIRFunction(m_FIRPath)), m_FIRGlide(GetFIRGlideFunction(m_FIRPath)), m_KernelCurrent(false),
      m_BandCurveCached(false)
{
    SetupDescriptors();
}

// Copies a running glide along with the kernels and the delay line, so the copy goes on from the
// same point. Of m_CurveValues only the size is taken: SetupDescriptors then enters this object's
// own response function and spectra instead of the other object's.
COrvyEQ::COrvyEQ(const COrvyEQ& other)
    : IFilter(), CBaseCoreDSPFilter(other), m_Kernel(other.m_Kernel), m_KernelStep(other.m_KernelStep),
      m_StartValues(other.m_StartValues), m_EndValues(other.m_EndValues), m_EndKernel(other.m_EndKernel),
      m_GainStep(other.m_GainStep), m_EndDesignPending(other.m_EndDesignPending),
      m_GlideSteps(other.m_GlideSteps), m_GlidePosition(other.m_GlidePosition), m_GlideGain(other.m_GlideGain),
      m_DelayLine(other.m_DelayLine),
      m_Design(other.m_Design), m_BandCurve(other.m_BandCurve), m_Resolution(other.m_Resolution),
      m_Analyzer(other.m_Analyzer), m_Meter(other.m_Meter), m_OutputValues(other.m_OutputValues),
      m_ResponseFunction(other.m_ResponseFunction), m_CurveValues(other.m_CurveValues.GetCount()),
      m_CurveDirty(other.m_CurveDirty), m_ResponseChanged(other.m_ResponseChanged), m_FIRPath(other.m_FIRPath),
      m_FIR(other.m_FIR), m_FIRInput(other.m_FIRInput), m_FIRWork(other.m_FIRWork), m_FIRGlide(other.m_FIRGlide),
      m_GlideWork(other.m_GlideWork), m_ConvertedValues(other.m_ConvertedValues),
      m_BandCurveSource(other.m_BandCurveSource), m_KernelCurrent(other.m_KernelCurrent),
      m_BandCurveCached(other.m_BandCurveCached)
{
    SetupDescriptors();
}

COrvyEQ::~COrvyEQ()
{
}

// Both constructors call this last, since it reads the channel count from the meter and takes the
// spectra from the analyser, which must exist by then.
void COrvyEQ::SetupDescriptors()
{
    // Inputs: eight bands after the output gain, then the switches.
    static const char* const names[kShape] = {"Gain",    "120 Hz", "330 Hz", "640 Hz", "1.2 kHz",
                                              "2.5 kHz", "5 kHz",  "10 kHz", "16 kHz"};
    m_InputParamsInfo.GetVector().Resize(kInputCount, true);
    // The index is both the parameter number and the place in names, so a change in the order of
    // the parameters before kShape needs the same change in the table.
    for (int i = 0; i < kShape; ++i)
        m_InputParamsInfo.GetVector()[i] = CParamInfo(ParamTypeReal, -40.0, 40.0, 0.0, names[i], "dB", "");
    m_InputParamsInfo.GetVector()[kShape] =
        CParamInfo(ParamTypeBoolean, 0.0, 1.0, 0.0, "Shape", "", "", new CEnumToText("Normal;Notch", 0));
    m_InputParamsInfo.GetVector()[kMode] =
        CParamInfo(ParamTypeBoolean, 0.0, 1.0, 0.0, "Mode", "", "", new CEnumToText("Smooth;Sharp", 0));
    m_InputParamsInfo.GetVector()[kMix] = CParamInfo(ParamTypeReal, 0.0, 100.0, 100.0, "Mix", "%", "",
                                                     new CParamValueToText("%.0f", false, "{value}"));
    m_InputParamsInfo.GetVector()[kAnalysis] =
        CParamInfo(ParamTypeBoolean, 0.0, 1.0, 1.0, "Analysis", "", "", new CEnumToText("Off;On", 0));

    // Private outputs: each meter channel's "Peak" and "Peak Hold".
    const int channels = m_Meter.GetProcessInfo().GetInputs().GetCount();
    const ParamsInfoList& meterOutputs = m_Meter.GetOutputParamsInfo();
    m_PrivateOutputParamsInfo.GetVector().Resize(2 * channels, true);
    m_OutputValues.SetCount(2 * channels);
    // The meter lists four outputs for each channel, of which the first two are passed on. Channel
    // 1 thus takes meter entries 4 and 5 into entries 2 and 3 here; UpdateOutputParams copies the
    // values with the same strides.
    for (int c = 0; c < channels; ++c)
    {
        m_PrivateOutputParamsInfo.GetVector()[2 * c] = meterOutputs.GetItem(4 * c);
        m_PrivateOutputParamsInfo.GetVector()[2 * c + 1] = meterOutputs.GetItem(4 * c + 1);
    }

    // Curves: the frequency response, then each channel's spectrum.
    const int curves = m_CurveValues.GetCount();
    m_OutputCurvesInfo.GetVector().Resize(curves, true);
    const CParamInfo frequency = FrequencyAxis();
    m_OutputCurvesInfo.GetVector()[0] = CCurveInfo("Frequency Response (Gain)", "", frequency,
                                                   CParamInfo(ParamTypeReal, -40.0, 40.0, 0.0, "Gain", "dB", ""),
                                                   nullptr);
    const CCurveInfo spectrum("Spectrum", "", frequency,
                              CParamInfo(ParamTypeReal, -120.0, 0.0, -120.0, "Gain", "dB", ""), nullptr);
    for (int c = 1; c <= channels && c < curves; ++c)
        m_OutputCurvesInfo.GetVector()[c] = spectrum;

    m_CurveValues.SetValue(0, m_ResponseFunction);
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& spectra =
        m_Analyzer.GetOutputCurvesValues();
    // The analyser's curves are read two apart: curve 1 here is its curve 0, and curve 2 is its
    // curve 2.
    for (int c = 1; c <= channels && c < curves; ++c)
        m_CurveValues.SetValue(c, spectra.GetValue(2 * (c - 1)));
}

IFilter* COrvyEQ::Clone() const
{
    return new COrvyEQ(*this);
}

const IConstFilterProductInfo& COrvyEQ::GetFilterInfo() const
{
    static const CFilterProductInfo info(kMakerName, "Orvy EQ", "5.0", kMakerCopyright, "Linear phase equalizer",
                                         kCategoryUnclassified);
    return info;
}

const IProcessInfo& COrvyEQ::GetProcessInfo() const
{
    static const CProcessInfo info(1, 1);
    return info;
}

// Takes the longer of the two tails, so that the analyser and the meter can both run out.
int COrvyEQ::GetTailLength() const
{
    const int analyzer = m_Analyzer.GetTailLength();
    const int meter = m_Meter.GetTailLength();
    return analyzer > meter ? analyzer : meter;
}

const Zolva::Containers::IConstValueVector<double>& COrvyEQ::GetPrivateOutputParamsValues() const
{
    return m_OutputValues;
}

const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& COrvyEQ::GetOutputCurvesValues() const
{
    return m_CurveValues;
}

Zolva::Containers::IVector<Zolva::Core::IDirty>& COrvyEQ::GetOutputCurvesDirty()
{
    return m_CurveDirty;
}

// The mix scales the band gains in dB before the conversion: at 50 % a band of +12 dB acts as +6
// dB, and at 0 % the bands are all at 0 dB. The output gain ignores the mix. If either array is
// too short, target stays untouched, and callers rely on that.
void COrvyEQ::ConvertValues(const Zolva::Containers::IConstValueVector<double>& values,
                            Zolva::Core::Array<float>& target) const
{
    if (target.GetCount() < kInputCount || values.GetCount() < kInputCount)
        return;
    const float mix = static_cast<float>(values.GetValue(kMix) * 0.01);
    target[kGain] = static_cast<float>(DecibelsToGain(values.GetValue(kGain)));
    for (int i = kFirstBand; i <= kLastBand; ++i)
        target[i] = static_cast<float>(DecibelsToGain(values.GetValue(i) * mix));
    target[kShape] = static_cast<float>(values.GetValue(kShape));
    target[kMode] = static_cast<float>(values.GetValue(kMode));
    target[kMix] = mix;
    target[kAnalysis] = static_cast<float>(values.GetValue(kAnalysis));
}

void COrvyEQ::ComputeBandCurve(const Zolva::Core::Array<float>& converted, Zolva::Core::Array<float>& curve) const
{
    FillBandCurve(converted, curve, nullptr);
}

void COrvyEQ::FillBandCurve(const Zolva::Core::Array<float>& converted, Zolva::Core::Array<float>& curve,
                            const bool* keepSegment) const
{
    if (converted.GetCount() < kInputCount)
        return;
    // The switches arrive as floats and are split at 0.5: "Mode" below it is "Smooth", "Shape"
    // above it is "Notch". The band gains must lie next to each other from kFirstBand on, as only
    // a pointer to the first is passed.
    m_Design.FillBandCurve(converted.GetData() + kFirstBand, converted[kMode] < 0.5f, converted[kShape] > 0.5f,
                           curve, keepSegment);
}

void COrvyEQ::DesignKernel(const Zolva::Core::Array<float>& curve, Zolva::Core::Array<float>& kernel)
{
    m_Design.DesignKernel(curve, kernel);
}

// Rebuilds m_BandCurve but keeps the segments whose inputs did not change. Segment s lies between
// bands s and s + 1, so a new gain for band 3 alone gives up segments 2 and 3 and keeps the
// others.
void COrvyEQ::UpdateBandCurve(const Zolva::Core::Array<float>& converted)
{
    if (converted.GetCount() < kInputCount || m_BandCurveSource.GetCount() < kInputCount)
        return;
    float* source = m_BandCurveSource.GetData();
    const float* values = converted.GetData();
    // A segment between two centres keeps its bins while its two gains, "Shape" and "Mode" are the same bits.
    bool keep[kBands - 1];
    // Two floats are compared from kShape on, so kMode must directly follow kShape. On the
    // reference path nothing is kept, and the whole curve is computed each time.
    const bool cached =
        m_BandCurveCached && m_FIRPath != kFIRReference && SameBits(source + kShape, values + kShape, 2);
    for (int s = 0; s < kBands - 1; ++s)
        keep[s] = cached && SameBits(source + kFirstBand + s, values + kFirstBand + s, 2);
    FillBandCurve(converted, m_BandCurve, keep);
    // Only now may the source be overwritten, as the comparisons above needed the old values. From
    // here on it records what m_BandCurve was built from.
    std::memcpy(source, values, sizeof(float) * kInputCount);
    m_BandCurveCached = m_FIRPath != kFIRReference;
}

// New values meet one of three states: a running glide, a glide that has just taken its last step,
// or none. Only values that are neither a glide's target nor its finished end can lead to a new
// design here.
void COrvyEQ::OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values)
{
    // The negated comparison also rejects a NaN rate. LeaveUninitialized sets the rate to 0, so
    // this test also keeps the emptied arrays from being used.
    if (!(m_SampleRate > 0.0) || std::isinf(m_SampleRate))
        return;
    // While a glide runs, its end values change nothing: their kernel is designed already. Other values end the
    // glide where it stands and take effect at once.
    if (m_GlideSteps > 0)
    {
        if (IsGlideTarget(values))
            return;
        m_GlideSteps = 0;
        m_EndDesignPending = false;
    }
    // The end values of a glide that has taken its last step, applied after its block: their kernel is designed
    // already.
    if (m_EndDesignPending)
    {
        // The values need no comparison: ProcessChannels settles a finished glide before it
        // returns, so this state does not outlast the block in which the last step fell.
        FinishRamp();
        return;
    }
    m_ResponseChanged = true;
    // The response is marked as changed even if the values turn out to be the same bits; only the
    // costly design is skipped then.
    if (!ConvertToStartValues(values))
        return;
    UpdateBandCurve(m_StartValues);
    DesignKernel(m_BandCurve, m_Kernel);
    m_KernelCurrent = true;
}

// Returns whether the caller has to design a kernel for m_StartValues. The answer is false only if
// m_Kernel is a finished design, the path is not the reference one and the converted values match
// bit for bit.
bool COrvyEQ::ConvertToStartValues(const Zolva::Containers::IConstValueVector<double>& values)
{
    // Before OnInitialize has sized the arrays there is nothing to compare with, so the values are
    // converted directly and a design is asked for.
    if (m_StartValues.GetCount() != kInputCount || m_ConvertedValues.GetCount() != kInputCount)
    {
        ConvertValues(values, m_StartValues);
        return true;
    }
    // Values too short for ConvertValues leave the start values as they are, as converting in place would.
    std::memcpy(m_ConvertedValues.GetData(), m_StartValues.GetData(), sizeof(float) * kInputCount);
    ConvertValues(values, m_ConvertedValues);
    if (m_KernelCurrent && m_FIRPath != kFIRReference &&
        SameBits(m_ConvertedValues.GetData(), m_StartValues.GetData(), kInputCount))
        return false;
    std::memcpy(m_StartValues.GetData(), m_ConvertedValues.GetData(), sizeof(float) * kInputCount);
    return true;
}

// Sizes everything that depends on the sample rate. At 48000 Hz and resolution 1 the divisor is
// 160, and NearestPowerOfTwo gets 48000 / 320 = 150; a result of 128 then means 256 taps, 128
// curve bins and a latency of 128 samples. A higher resolution lengthens the kernel.
void COrvyEQ::OnInitialize(const CFilterInitParams& params)
{
    const double sr = m_SampleRate;
    if (!(sr > 0.0) || std::isinf(sr))
        return;

    // The kernel spans about 1 / 160 s (over the resolution).
    const float divisor = 160.0f / static_cast<float>(m_Resolution);
    m_StartValues.Resize(kInputCount);
    m_EndValues.Resize(kInputCount);
    m_ConvertedValues.Resize(kInputCount);
    m_BandCurveSource.Resize(kInputCount);
    // The arrays below change size: nothing designed so far is kept.
    m_KernelCurrent = false;
    m_BandCurveCached = false;
    m_GlideSteps = 0;
    m_EndDesignPending = false;
    const int half = NearestPowerOfTwo(TruncateToInt(sr / static_cast<double>(2.0f * divisor)));
    const int n = 2 * half;
    m_BandCurve.Resize(half);
    m_Kernel.Resize(n);
    m_KernelStep.Resize(n);
    m_EndKernel.Resize(n);
    m_Design.Resize(n);
    // A true result is the failure case here. The arrays resized above are emptied again, so that
    // none of them suggests a usable kernel.
    if (m_DelayLine.SetSize(n))
    {
        LeaveUninitialized();
        return;
    }

    m_Design.BuildTables(n, sr);

    m_Latency = half;
    // For each channel there is room for the N - 1 samples before a stretch and the stretch
    // itself, in the layout FilterStretches fills. ProcessChannels checks this size before it
    // takes that path.
    m_FIRInput.Resize(kMaxChannels * (n - 1 + kFIRStretch));
    m_FIRWork.Resize(GetFIRWorkSize(n, kFIRStretch));
    // A stretch holds at most kFIRStretch / 4 = 128 whole pieces of four samples, the most
    // FilterStretches hands to the glide function in one call.
    m_GlideWork.Resize(GetFIRGlideWorkSize(n, kFIRStretch / 4, kMaxChannels));

    // Entry j of the response shows bin j at its own frequency j * sr / N, where the kernel applies it.
    CResponseTable& response = m_ResponseFunction.GetTable();
    response.SetCount(half);
    if (half > 0)
    {
        response.SetMin(0.0);
        // With 256 taps at 48000 Hz the last of the 128 entries stands for 127 * 187.5 = 23812.5
        // Hz, one bin below half the sample rate.
        response.SetMax((half - 1) * sr / n);
    }

    // The analyser and the meter get their own copy of the settings with the reset flag set,
    // whatever the caller asked for.
    CFilterInitParams defaults = params;
    defaults.resetToDefaults = true;
    m_Analyzer.Initialize(sr, defaults);
    m_Meter.Initialize(sr, defaults);
}

void COrvyEQ::OnReset()
{
    EndGlide();
    m_DelayLine.Clear();
    m_Analyzer.Reset();
    m_Meter.Reset();
}

// Skipped samples enter the delay line as zeros, so later output sees them as silence of the right
// length. A glide does not wait for them but jumps to its end.
void COrvyEQ::SkipSamples(int samplesCount)
{
    EndGlide();
    m_DelayLine.WriteZeros(samplesCount);
}

// Jumps to the target of a running glide, unlike OnInputParamsChanged, which drops the glide where
// it stands when other values arrive.
void COrvyEQ::EndGlide()
{
    if (m_GlideSteps <= 0)
        return;
    m_GlideSteps = 0;
    if (m_EndDesignPending)
        FinishRamp();
}

// The scratch array starts out as a copy of the end values. Values too short for ConvertValues
// leave it so, and therefore count as the target and do not disturb the glide.
bool COrvyEQ::IsGlideTarget(const Zolva::Containers::IConstValueVector<double>& values)
{
    if (m_ConvertedValues.GetCount() != kInputCount || m_EndValues.GetCount() != kInputCount)
        return false;
    std::memcpy(m_ConvertedValues.GetData(), m_EndValues.GetData(), sizeof(float) * kInputCount);
    ConvertValues(values, m_ConvertedValues);
    return SameBits(m_ConvertedValues.GetData(), m_EndValues.GetData(), kInputCount);
}

void COrvyEQ::DoProcess(const Zolva::Containers::IConstVector<IAudioStream>& inputs,
                        Zolva::Containers::IVector<IAudioStream>& outputs, int samplesCount,
                        const IConstFilterPropertiesVariations* variations)
{
    if (inputs.GetCount() < 1 || outputs.GetCount() < 1)
        return;
    CCircularAudioBuffer* const delayLines[1] = {&m_DelayLine};
    ProcessChannels(inputs, outputs, samplesCount, variations, delayLines, 1);
}

// Decides what kernel and gain the block starts with, and returns whether they step during it.
// Without variations a running glide just goes on; without parameter changes the start values are
// applied; otherwise a new glide is set up, unless one already runs towards the same end.
bool COrvyEQ::PrepareRamp(const IConstFilterPropertiesVariations* variations, int samplesCount)
{
    if (samplesCount < 1)
        return false;
    const bool running = m_GlideSteps > 0;
    if (!variations)
        return running;
    if (variations->GetChanges(kParamsKind).GetCount() == 0)
    {
        SetProperties(variations->GetStartProperties());
        // Read again, because applying the start properties may have ended the glide that was
        // running.
        return m_GlideSteps > 0;
    }
    const Zolva::Containers::IConstValueVector<double>& end = variations->GetEndProperties().GetParamsValues();
    // A glide that runs towards these end values already goes on as it is.
    if (running && IsGlideTarget(end))
        return true;

    // This branch leaves m_StartValues alone: the new glide needs only the kernel and gain reached
    // so far, which avoids a jump at the change of direction.
    if (running)
    {
        // A new glide starts where the running one stands: its kernel and gain as they are.
        m_GlideSteps = 0;
    }
    else
    {
        // Most glides start where the last one ended: the kernel is that design already.
        if (ConvertToStartValues(variations->GetStartProperties().GetParamsValues()))
        {
            UpdateBandCurve(m_StartValues);
            DesignKernel(m_BandCurve, m_Kernel);
        }
        m_GlideGain = m_StartValues[kGain];
    }
    ConvertValues(end, m_EndValues);
    m_ResponseChanged = true;
    // The band curve stays the end values' one, which the response display shows.
    UpdateBandCurve(m_EndValues);
    DesignKernel(m_BandCurve, m_EndKernel);
    // From the first step on m_Kernel lies between two designs. With the flag cleared, a glide
    // that is dropped midway leads to a new design even if the new values equal m_StartValues.
    m_KernelCurrent = false;

    // A block of 512 samples gives 128 steps of 1/128 of the way each. A block of 10 is stretched
    // to 64 samples, so 16 steps of 1/16, the last one at glide position 60, in the seventh such
    // block.
    const int samples = samplesCount > kMinGlideSamples ? samplesCount : kMinGlideSamples;
    const float steps = 4.0f / static_cast<float>(samples);
    m_GainStep = (m_EndValues[kGain] - m_GlideGain) * steps;
    const float* kernel = m_Kernel.GetData();
    const float* target = m_EndKernel.GetData();
    float* increment = m_KernelStep.GetData();
    const int taps = m_Kernel.GetCount();
    for (int j = 0; j < taps; ++j)
        increment[j] = (target[j] - kernel[j]) * steps;
    // Rounded up, so that a last group of fewer than four samples has its step too: 66 samples
    // give 17 steps.
    m_GlideSteps = (samples + 3) / 4;
    m_GlidePosition = 0;
    m_EndDesignPending = true;
    return true;
}

// Puts the designed end kernel in place of the one reached by repeated additions, whose rounding
// errors would otherwise carry over into the next glide. As m_Kernel is a finished design again, a
// glide that starts from the same values needs no new one.
void COrvyEQ::FinishRamp()
{
    m_EndDesignPending = false;
    m_GlideSteps = 0;
    std::memcpy(m_StartValues.GetData(), m_EndValues.GetData(), sizeof(float) * kInputCount);
    std::memcpy(m_Kernel.GetData(), m_EndKernel.GetData(), sizeof(float) * m_Kernel.GetCount());
    m_KernelCurrent = true;
    m_ResponseChanged = true;
}

// Runs a whole block for one or more channels that share one kernel, gain and glide. The caller
// must supply at least the given number of inputs, outputs and delay lines. Ring positions and the
// glide position move on only after the filter loop, which takes them as those of the block's
// first sample.
void COrvyEQ::ProcessChannels(const Zolva::Containers::IConstVector<IAudioStream>& inputs,
                              Zolva::Containers::IVector<IAudioStream>& outputs, int samplesCount,
                              const IConstFilterPropertiesVariations* variations,
                              CCircularAudioBuffer* const* delayLines, int channels)
{
    // The lanes and m_FIRInput have room for no more channels than this.
    if (channels > kMaxChannels)
        channels = kMaxChannels;
    const int taps = m_Kernel.GetCount();
    bool ready = taps > 0 && m_StartValues.GetCount() == kInputCount;
    // A ring shorter than the kernel would already have overwritten samples that the oldest taps
    // still need.
    for (int c = 0; c < channels; ++c)
        ready = ready && delayLines[c]->m_Size >= taps;
    // Without a usable kernel the outputs are filled with zeros, and parameters, glide, analyser
    // and meter stay as they were.
    if (!ready)
    {
        for (int c = 0; c < channels; ++c)
        {
            IAudioStream& output = outputs.GetItem(c);
            float* out = output.GetWritableData();
            const int stride = output.GetStride();
            if (out)
                for (int i = 0; i < samplesCount; ++i)
                    out[i * stride] = 0.0f;
        }
        return;
    }

    const bool ramp = PrepareRamp(variations, samplesCount);

    CFIRChannel lanes[kMaxChannels];
    for (int c = 0; c < channels; ++c)
    {
        CFIRChannel& lane = lanes[c];
        lane.in = ReadableSamples(inputs.GetItem(c), lane.inStride);
        IAudioStream& output = outputs.GetItem(c);
        lane.out = output.GetWritableData();
        lane.outStride = output.GetStride();
        lane.ring = delayLines[c]->m_Samples;
        lane.mask = delayLines[c]->m_Mask;
        lane.position = delayLines[c]->m_Position;
    }
    // The plain loop takes over when the chosen path has no FIR function or the work arrays are
    // smaller than this kernel needs.
    if (m_FIR && m_FIRInput.GetCount() >= channels * (taps - 1 + kFIRStretch) &&
        m_FIRWork.GetCount() >= GetFIRWorkSize(taps, kFIRStretch))
        FilterStretches(lanes, channels, samplesCount, ramp);
    else
        FilterInOrder(lanes, channels, samplesCount, ramp);
    for (int c = 0; c < channels; ++c)
        delayLines[c]->m_Position = (lanes[c].position + samplesCount) & lanes[c].mask;
    // Counts on across blocks to keep the steps four samples apart: after a block of 10 the next
    // step belongs to glide position 12, which is index 2 of the next block.
    if (ramp)
        m_GlidePosition += samplesCount;

    // A glide that has taken its last step ends on its end values, also when they are not flagged as changed; one
    // that goes on has its end values in force already.
    if (variations)
        SetProperties(variations->GetEndProperties());
    // While the glide goes on, the filter takes its gain from m_GlideGain, so m_StartValues may
    // already hold the end values. The "Analysis" switch read below therefore follows them at
    // once.
    if (m_GlideSteps > 0)
        std::memcpy(m_StartValues.GetData(), m_EndValues.GetData(), sizeof(float) * kInputCount);
    else if (m_EndDesignPending)
        FinishRamp();

    // The analyser and the meter read what this block wrote.
    CProcessBlock analysis;
    analysis.inputs = &outputs;
    analysis.outputs = &outputs;
    analysis.samplesCount = samplesCount;
    // Written as a negation, so that a NaN counts as switched on.
    if (!(m_StartValues[kAnalysis] <= 0.5f))
        m_Analyzer.Process(analysis);
    m_Meter.Process(analysis);
}

// Computes each output directly as the sum of kernel[j] times the input j samples earlier, scaled
// by the gain. The sum runs from the oldest sample to the newest; floating-point addition depends
// on order, so turning the loop round can change the last bits.
void COrvyEQ::FilterInOrder(CFIRChannel* channels, int channelsCount, int samplesCount, bool ramp)
{
    const int taps = m_Kernel.GetCount();
    float* kernel = m_Kernel.GetData();
    const float* increment = m_KernelStep.GetData();
    float gain = ramp ? m_GlideGain : m_StartValues[kGain];
    const float gainIncrement = m_GainStep;
    // The glide steps after each of its samples whose position in the glide is a multiple of 4, while it has steps.
    int steps = ramp ? m_GlideSteps : 0;
    const int position = m_GlidePosition;
    for (int i = 0; i < samplesCount; ++i)
    {
        for (int c = 0; c < channelsCount; ++c)
        {
            CFIRChannel& lane = channels[c];
            const int p = lane.position + i;
            // The new sample must be in the ring before the sum, because tap 0 reads it.
            lane.ring[p & lane.mask] = lane.in[i * lane.inStride];
            float acc = 0.0f;
            for (int j = taps - 1; j >= 0; --j)
                acc += kernel[j] * lane.ring[(p - j) & lane.mask];
            if (lane.out)
                lane.out[i * lane.outStride] = acc * gain;
        }
        // The step comes after all channels have used the sample, so they share the same kernel
        // and gain. The first sample of a glide is still filtered with the start kernel.
        if (steps > 0 && ((position + i) & 3) == 0)
        {
            gain += gainIncrement;
            for (int j = 0; j < taps; ++j)
                kernel[j] += increment[j];
            --steps;
        }
    }
    if (ramp)
    {
        // The kernel was stepped in place; the remaining steps and the gain go back to the
        // members, so that the next block can resume.
        m_GlideSteps = steps;
        m_GlideGain = gain;
    }
}

// Does the work of FilterInOrder on straight runs of input instead of a ring, so that the FIR
// functions need no index wrapping. The pointer they get for sample i is that of the oldest input
// its sum needs, N - 1 samples earlier.
void COrvyEQ::FilterStretches(CFIRChannel* channels, int channelsCount, int samplesCount, bool ramp)
{
    const int taps = m_Kernel.GetCount();
    const int history = taps - 1;
    const int span = history + kFIRStretch;
    float* kernel = m_Kernel.GetData();
    const float* increment = m_KernelStep.GetData();
    float gain = ramp ? m_GlideGain : m_StartValues[kGain];
    const float gainIncrement = m_GainStep;
    int steps = ramp ? m_GlideSteps : 0;
    const int position = m_GlidePosition;
    // All inputs of a stretch are copied before its first output is written, so an output that
    // uses the same memory as its input does not disturb the samples still to be filtered.
    for (int start = 0; start < samplesCount; start += kFIRStretch)
    {
        const int count = samplesCount - start < kFIRStretch ? samplesCount - start : kFIRStretch;
        // Each channel's N - 1 samples before the stretch, oldest first, then the stretch, which also enters the
        // delay line.
        for (int c = 0; c < channelsCount; ++c)
        {
            CFIRChannel& lane = channels[c];
            float* input = m_FIRInput.GetData() + c * span;
            const int p = lane.position + start;
            // In at most two pieces: up to the end of the ring, then from its start.
            const int oldest = (p - history) & lane.mask;
            // With a ring of 8, a history of 5 and p = 3, the oldest sample is at index 6: two
            // samples come from indices 6 and 7, then three from 0 to 2.
            const int tail = lane.mask + 1 - oldest < history ? lane.mask + 1 - oldest : history;
            std::memcpy(input, lane.ring + oldest, sizeof(float) * tail);
            std::memcpy(input + tail, lane.ring, sizeof(float) * (history - tail));
            if (lane.inStride == 1)
            {
                std::memcpy(input + history, lane.in + start, sizeof(float) * count);
                // Only the last ring's worth of the stretch stays in the ring, in at most two pieces.
                const int size = lane.mask + 1;
                // This overwrites ring samples, so the history had to be copied out first. For 512
                // new samples and a ring of 256, the last 256 are kept and the first 256 skipped,
                // as they would be overwritten anyway.
                const int kept = count < size ? count : size;
                const float* source = input + history + count - kept;
                const int first = (p + count - kept) & lane.mask;
                const int head = size - first < kept ? size - first : kept;
                std::memcpy(lane.ring + first, source, sizeof(float) * head);
                std::memcpy(lane.ring, source + head, sizeof(float) * (kept - head));
            }
            else
                for (int i = 0; i < count; ++i)
                {
                    const float sample = lane.in[(start + i) * lane.inStride];
                    input[history + i] = sample;
                    lane.ring[(p + i) & lane.mask] = sample;
                }
        }
        // Without a glide the stretch is one piece; with one, each piece ends on a sample after which kernel and
        // gain step (glide positions 0, 4, 8, ...), and the whole pieces of four samples go to the glide function
        // side by side.
        for (int i = 0; i < count;)
        {
            // Whole groups of four left in the stretch, but no more than the glide has steps. In a
            // new glide over 512 samples, sample 0 is a piece of its own, 127 groups cover samples
            // 1 to 508, and the last three samples use the final kernel.
            const int pieces = (count - i) / 4 < steps ? (count - i) / 4 : steps;
            // A remainder of 1 means that the sample before was a step sample, so the next four
            // share one kernel and the fourth is a step sample again.
            if (m_FIRGlide && ((position + start + i) & 3) == 1 && pieces > 0 &&
                m_GlideWork.GetCount() >= GetFIRGlideWorkSize(taps, pieces, channelsCount))
            {
                FIRGlideChannel glide[kMaxChannels];
                int streams = 0;
                for (int c = 0; c < channelsCount; ++c)
                    if (channels[c].out)
                        glide[streams++] = FIRGlideChannel{m_FIRInput.GetData() + c * span + i,
                                                           channels[c].out + (start + i) * channels[c].outStride,
                                                           channels[c].outStride};
                // The increments for these pieces are left to this call, which is why it is made
                // even if no channel has an output: the glide must move on all the same.
                m_FIRGlide(kernel, increment, taps, gain, gainIncrement, glide, streams, pieces,
                           m_GlideWork.GetData());
                i += 4 * pieces;
                steps -= pieces;
                continue;
            }
            int end = count;
            // The block index of the next step.
            const int stepAt = steps > 0 ? ((position + start + i + 3) & ~3) - position : -1;
            // At glide position 10 and block index 0, the next step is due at position 12, so
            // stepAt is 2 and end becomes 3. The step sample belongs to the piece because it still
            // uses the kernel from before the step.
            if (steps > 0 && stepAt - start + 1 < end)
                end = stepAt - start + 1;
            for (int c = 0; c < channelsCount; ++c)
            {
                CFIRChannel& lane = channels[c];
                if (lane.out)
                    m_FIR(kernel, taps, m_FIRInput.GetData() + c * span + i, end - i, gain,
                          lane.out + (start + i) * lane.outStride, lane.outStride, m_FIRWork.GetData());
            }
            // If the step falls beyond this stretch, the piece ends at the stretch's end without
            // stepping, and the first piece of the next stretch runs up to it.
            if (steps > 0 && start + end - 1 == stepAt)
            {
                gain += gainIncrement;
                for (int j = 0; j < taps; ++j)
                    kernel[j] += increment[j];
                --steps;
            }
            i = end;
        }
    }
    if (ramp)
    {
        m_GlideSteps = steps;
        m_GlideGain = gain;
    }
}

// A path without a FIR function is refused and the current one stays. The reference path is
// accepted even without one, as ProcessChannels then uses FilterInOrder; it also turns off the
// reuse of earlier curves and kernels.
bool COrvyEQ::SelectFIRPath(EFIRPath path)
{
    if (path != kFIRReference && !GetFIRFunction(path))
        return false;
    m_FIRPath = path;
    m_FIR = GetFIRFunction(path);
    m_FIRGlide = GetFIRGlideFunction(path);
    return true;
}

void COrvyEQ::UpdateOutputParams()
{
    m_Analyzer.UpdateOutputParams();
    m_Meter.UpdateOutputParams();
    const Zolva::Containers::IConstValueVector<double>& levels = m_Meter.GetOutputParamsValues();
    const int channels = m_Meter.GetProcessInfo().GetInputs().GetCount();
    for (int c = 0; c < channels; ++c)
    {
        m_OutputValues.SetValue(2 * c, levels.GetValue(4 * c));
        m_OutputValues.SetValue(2 * c + 1, levels.GetValue(4 * c + 1));
    }
}

// Passes on only what has changed: a spectrum when the analyser marked it, and the response when
// m_ResponseChanged was set.
void COrvyEQ::UpdateOutputCurves()
{
    m_Analyzer.UpdateOutputCurves();
    m_Meter.UpdateOutputCurves();

    Zolva::Containers::IVector<Zolva::Core::IDirty>& spectraDirty = m_Analyzer.GetOutputCurvesDirty();
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& spectra =
        m_Analyzer.GetOutputCurvesValues();
    int channels = GetProcessInfo().GetInputs().GetCount();
    // A subclass that reports more channels than the analyser has refreshes only the analysed ones.
    if (channels > m_CurveValues.GetCount() - 1)
        channels = m_CurveValues.GetCount() - 1;
    // The analyser has two curves for each channel, so half its count limits the loop.
    if (2 * channels > spectraDirty.GetCount())
        channels = spectraDirty.GetCount() / 2;
    for (int c = 0; c < channels; ++c)
    {
        Zolva::Core::IDirty& dirty = spectraDirty.GetItem(2 * c);
        if (!dirty.IsDirty())
            continue;
        m_CurveDirty.GetItem(c + 1).SetDirty();
        // Cleared at the source once the change is marked here, so that one new spectrum is
        // reported once.
        dirty.ClearDirty();
        m_CurveValues.SetValue(c + 1, spectra.GetValue(2 * c));
    }

    if (!m_ResponseChanged)
        return;
    m_ResponseChanged = false;
    m_CurveDirty.GetItem(0).SetDirty();
    CResponseTable& response = m_ResponseFunction.GetTable();
    // The display is drawn from m_BandCurve, which during a glide is already the curve of the end
    // values. The smaller count applies if the two sizes differ.
    const int bins = m_BandCurve.GetCount() < response.GetCount() ? m_BandCurve.GetCount() : response.GetCount();
    for (int j = 0; j < bins; ++j)
    {
        const float gain = m_BandCurve[j];
        double db = kResponseFloorDb;
        // Zero, negative and NaN gains skip the logarithm and stay at the floor. A gain of 0.5
        // shows as about -6 dB, while 0.0001, which is -80 dB, is raised to -60 dB.
        if (gain > 0.0f)
        {
            db = 20.0 * std::log10(static_cast<double>(gain));
            if (db < kResponseFloorDb)
                db = kResponseFloorDb;
        }
        response.SetValue(j, db);
    }
}

// Brings the filter into a state its other methods recognise: the empty kernel makes
// ProcessChannels write zeros, and the zero rate makes OnInputParamsChanged return at once. Flags
// and glide state are cleared too, so nothing refers to the emptied arrays.
void COrvyEQ::LeaveUninitialized()
{
    m_SampleRate = 0.0;
    m_Kernel.Resize(0);
    m_KernelStep.Resize(0);
    m_EndKernel.Resize(0);
    m_StartValues.Resize(0);
    m_EndValues.Resize(0);
    m_BandCurve.Resize(0);
    m_ConvertedValues.Resize(0);
    m_BandCurveSource.Resize(0);
    m_KernelCurrent = false;
    m_BandCurveCached = false;
    m_GlideSteps = 0;
    m_EndDesignPending = false;
    m_Latency = 0;
}

} // namespace PluginsFilters
