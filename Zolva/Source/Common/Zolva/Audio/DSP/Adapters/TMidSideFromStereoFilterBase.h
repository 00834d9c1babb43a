#pragma once

#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CDynamicAudioStream.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesAdapter.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariationsAdapter.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Audio/DSP/Adapters/CModeTermDelay.h"
#include "Zolva/Audio/DSP/Adapters/TStereoToMidSideInfo.h"
#include "Zolva/Core/Containers/TConstVectorMux.h"
#include "Zolva/Core/CoreUtilities/TCollection.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"

#include <cfloat>
#include <cmath>

namespace Zolva {
namespace Audio {
namespace DSP {

// Runs a two-channel filter of type T (owned by value, default-constructed) either on the left/right channels or
// on a mixed pair: before the inner filter, input streams 0 and 1 (a, b) are encoded into work streams as
//   ((1 - f) / 2) a + ((1 + f) / 2) b   and   ((1 - f) / 2) b - ((1 + f) / 2) a,
// and after it output streams 0 and 1 are decoded in place by the exact inverse. f = -1 passes the channels
// unchanged, f = 0 gives mid and side (right minus left). The mode term f is set by the derived class from the
// input values (SetModeTerm) and glides sample by sample when the block's variations change it: over the block
// it changes in, or over 64 samples when that block is shorter, the glide then going on over the next blocks
// (a later change glides from where the term stands). Each output
// sample is decoded with the term its input sample was encoded with: the term of the inner filter's latency
// earlier (CModeTermDelay), so that a switch with a transparent inner filter gives the delayed input. The adapter
// adds its own input parameters before the inner filter's (or after them, when the mode parameter is placed last)
// and re-labels the inner descriptors' channel marks "(L)" and "(R)".
//
// The matrices weigh each sample before adding (no coefficient is above 1 where the mode is steady), leave out a
// term whose coefficient is 0 and fall back to double precision when single precision overflows on finite
// samples: at f = -1 each channel depends only on its own samples (a NaN, an infinity or a huge value in one
// leaves the other as the inner filter makes it), and finite samples give a non-finite result only where that
// result is itself out of range.
//
// The work streams are sized by Initialize (kDefaultMaxBlockSize when the maximum block size is not given), so
// Process allocates only for a longer block; the term delay is sized by Initialize from the inner filter's
// latency and serves blocks of any length. No lock; one block at a time, on the caller's thread.
template <class T>
class TMidSideFromStereoFilterBase : public virtual IFilter
{
public:
    typedef Zolva::DataModel::Objects::CParamInfo CParamInfo;
    typedef Zolva::DataModel::Objects::IConstParamInfo IConstParamInfo;
    typedef TStereoToMidSideInfo<CParamInfo, IConstParamInfo> CRelabelledParamsInfo;
    typedef TStereoToMidSideInfo<Zolva::DataModel::Objects::CStringInfo, Zolva::DataModel::Objects::IConstStringInfo>
        CRelabelledStringsInfo;
    typedef TStereoToMidSideInfo<Zolva::DataModel::Objects::CCurveInfo, Zolva::DataModel::Objects::IConstCurveInfo>
        CRelabelledCurvesInfo;
    typedef TStereoToMidSideInfo<Zolva::DataModel::Objects::CSurfaceInfo,
                                 Zolva::DataModel::Objects::IConstSurfaceInfo>
        CRelabelledSurfacesInfo;
    typedef TStereoToMidSideInfo<Zolva::DataModel::Objects::CCustomPropertyInfo,
                                 Zolva::DataModel::Objects::IConstCustomPropertyInfo>
        CRelabelledCustomPropertiesInfo;
    typedef Zolva::CoreUtilities::TCollection<CParamInfo, IConstParamInfo,
                                              Zolva::Containers::IConstVector<IConstParamInfo>>
        COwnParams;
    typedef Zolva::CoreUtilities::TDynamicCollection<CDynamicAudioStream, IAudioStream> CWorkStreams;

    // `leftReplacement` and `rightReplacement` replace the marks "(L)" and "(R)" in the inner descriptors' names.
    TMidSideFromStereoFilterBase(const char* leftReplacement, const char* rightReplacement, bool modeParamLast)
        : TMidSideFromStereoFilterBase(kBuild, leftReplacement, rightReplacement, modeParamLast)
    {
    }
    // Copies the inner filter and builds every list again over the copy; the mode terms are not copied.
    TMidSideFromStereoFilterBase(const TMidSideFromStereoFilterBase& other)
        : TMidSideFromStereoFilterBase(kBuild, other.m_InputParamsInfo.GetLeftReplacement(),
                                       other.m_InputParamsInfo.GetRightReplacement(), other.m_ModeParamLast,
                                       other.m_Inner)
    {
    }
    TMidSideFromStereoFilterBase& operator=(const TMidSideFromStereoFilterBase&) = delete;

    // Sets mode term `term` from input values: term 0 from the current values, term k > 0 from the k-th change
    // vector of a block.
    virtual void SetModeTerm(const Zolva::Containers::IConstValueVector<double>& values, int term) = 0;

    const IConstFilterProductInfo& GetFilterInfo() const override { return m_Inner.GetFilterInfo(); }
    // The inner filter's, then the mode from the defaults when asked to reset to them; sizes the work streams and
    // the term delay (for the inner filter's latency at this rate). The inner filter's history is empty: the
    // first block's first term stands for every earlier one. A running glide of the mode jumps to its end.
    void Initialize(double sampleRate, const CFilterInitParams& params) override
    {
        EndModeGlide();
        m_Inner.Initialize(sampleRate, params);
        if (params.resetToDefaults)
        {
            CFilterProperties defaults;
            defaults.InitializeWithDefaults(TFilterInputsInfo<TMidSideFromStereoFilterBase>(*this));
            SetModeTerm(defaults.GetParamsValues(), 0);
        }
        const int samples = params.maxBlockSize > 0 ? params.maxBlockSize : kDefaultMaxBlockSize;
        for (int i = 0; i < m_WorkStreams.GetCount(); ++i)
            m_WorkStreams.GetVector()[i].m_Samples.Resize(samples, true);
        m_Variations.SetChangePointsCount(params.maxChangePoints);
        m_ModeDelay.Initialize(m_Inner.GetLatency(), CurrentMode());
        m_HistoryEmpty = true;
    }
    void Terminate() override
    {
        for (int i = 0; i < m_WorkStreams.GetCount(); ++i)
            m_WorkStreams.GetVector()[i].m_Samples.Resize(0, true);
        m_ModeDelay.Release();
        m_Inner.Terminate();
    }

    const ParamsInfoList& GetInputParamsInfo() const override { return m_InputParams; }
    const StringsInfoList& GetInputStringsInfo() const override { return m_InputStringsInfo; }
    const CurvesInfoList& GetInputCurvesInfo() const override { return m_InputCurvesInfo; }
    const SurfacesInfoList& GetInputSurfacesInfo() const override { return m_InputSurfacesInfo; }
    const CustomPropertiesInfoList& GetInputCustomPropertiesInfo() const override
    {
        return m_InputCustomPropertiesInfo;
    }
    // The inner filter gets the values without the adapter's own parameters; the mode follows the values (a
    // running glide of the mode towards them goes on, one towards another mode ends at once).
    void SetProperties(const IConstFilterProperties& properties) override
    {
        CFilterPropertiesAdapter window(properties);
        window.SetRange(kParamsKind, InnerParamsOffset(), m_Inner.GetInputParamsInfo().GetCount());
        m_Inner.SetProperties(window);
        const double running = m_ModeTerms[0];
        SetModeTerm(properties.GetParamsValues(), 0);
        if (m_Glide.left > 0 && m_ModeTerms[0] == m_Glide.target)
            m_ModeTerms[0] = running;
        else
            m_Glide.left = 0;
    }

    const IProcessInfo& GetProcessInfo() const override { return m_Inner.GetProcessInfo(); }
    const IIOConfiguration& GetCurrentIOConfiguration() const override { return m_Inner.GetCurrentIOConfiguration(); }
    int GetTailLength() const override { return m_Inner.GetTailLength(); }
    int GetLatency() const override { return m_Inner.GetLatency(); }

    // Nothing at all when the block has fewer streams than the inner configuration uses.
    void Process(const CProcessBlock& block) override
    {
        const int inputs = block.inputs ? block.inputs->GetCount() : 0;
        const int outputs = block.outputs ? block.outputs->GetCount() : 0;
        const IIOConfiguration& configuration = m_Inner.GetCurrentIOConfiguration();
        if (inputs < configuration.GetInputs().GetCount() || outputs < configuration.GetOutputs().GetCount())
            return;
        const int samples = block.samplesCount > 0 ? block.samplesCount : 0;
        for (int i = 0; i < m_WorkStreams.GetCount(); ++i)
            m_WorkStreams.GetVector()[i].m_Samples.Resize(samples, false);
        BeginModeRamp(block, samples);
        if (m_Inner.GetProcessInfo().GetInputs().GetCount() > 0 && inputs >= 2 && m_WorkStreams.GetCount() >= 2)
        {
            Encode(block, samples);
            const int copied = inputs < m_WorkStreams.GetCount() ? inputs : m_WorkStreams.GetCount();
            for (int i = 2; i < copied; ++i)
                CopyAudioStream(block.inputs->GetItem(i), m_WorkStreams.GetItem(i), samples);
        }
        CProcessBlock copy = block;
        copy.inputs = &m_WorkStreams;
        copy.variations = InnerVariations(block);
        m_Inner.Process(copy);
        Decode(block, samples, m_Inner.GetProcessInfo().GetOutputs().GetCount() > 0 && outputs >= 2);
    }
    // The inputs are silent, so only the outputs are decoded; the block's terms enter the term delay all the same.
    bool ProcessSilence(const CProcessBlock& block) override
    {
        const int outputs = block.outputs ? block.outputs->GetCount() : 0;
        if (outputs < m_Inner.GetProcessInfo().GetOutputs().GetCount())
            return false;
        BeginModeRamp(block, block.samplesCount > 0 ? block.samplesCount : 0);
        CProcessBlock copy = block;
        copy.variations = InnerVariations(block);
        const bool processed = m_Inner.ProcessSilence(copy);
        Decode(block, block.samplesCount > 0 ? block.samplesCount : 0,
               m_Inner.GetProcessInfo().GetOutputs().GetCount() > 0 && outputs >= 2);
        return processed;
    }
    // The inner filter's; its history is gone, so the next block's first term stands for every earlier one. A
    // running glide of the mode jumps to its end.
    void Reset() override
    {
        EndModeGlide();
        m_Inner.Reset();
        m_HistoryEmpty = true;
    }
    bool HandlesBypass() const override { return m_Inner.HandlesBypass(); }
    void SetBypass(bool bypassed) override { m_Inner.SetBypass(bypassed); }
    Zolva::Serialization::ISerializable* GetInternalState() override { return m_Inner.GetInternalState(); }
    IOutputDataSync* GetOutputDataSync() override { return m_Inner.GetOutputDataSync(); }
    void UpdateOutputParams() override { m_Inner.UpdateOutputParams(); }
    void UpdateOutputCurves() override { m_Inner.UpdateOutputCurves(); }

    const ParamsInfoList& GetOutputParamsInfo() const override { return m_OutputParamsInfo; }
    const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_Inner.GetOutputParamsValues();
    }
    const ParamsInfoList& GetPrivateOutputParamsInfo() const override { return m_PrivateOutputParamsInfo; }
    const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override
    {
        return m_Inner.GetPrivateOutputParamsValues();
    }
    const StringsInfoList& GetOutputStringsInfo() const override { return m_OutputStringsInfo; }
    const Zolva::Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_Inner.GetOutputStringsValues();
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputStringsDirty() override
    {
        return m_Inner.GetOutputStringsDirty();
    }
    const CurvesInfoList& GetOutputCurvesInfo() const override { return m_OutputCurvesInfo; }
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return m_Inner.GetOutputCurvesValues();
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCurvesDirty() override
    {
        return m_Inner.GetOutputCurvesDirty();
    }
    const SurfacesInfoList& GetOutputSurfacesInfo() const override { return m_OutputSurfacesInfo; }
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const override
    {
        return m_Inner.GetOutputSurfacesValues();
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputSurfacesDirty() override
    {
        return m_Inner.GetOutputSurfacesDirty();
    }
    const CustomPropertiesInfoList& GetOutputCustomPropertiesInfo() const override
    {
        return m_OutputCustomPropertiesInfo;
    }
    const Zolva::Containers::IConstValueVector<const Zolva::DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const override
    {
        return m_Inner.GetOutputCustomPropertiesValues();
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCustomPropertiesDirty() override
    {
        return m_Inner.GetOutputCustomPropertiesDirty();
    }

    const ILegacyPresets& GetLegacyPresets() const override { return m_Inner.GetLegacyPresets(); }
    int ReservedLookup(int key) override { return m_Inner.ReservedLookup(key); }
    int ReservedIndexLookup(int key, int index) override { return m_Inner.ReservedIndexLookup(key, index); }

    T& GetInnerFilter() { return m_Inner; }
    const T& GetInnerFilter() const { return m_Inner; }
    int GetModeParamIndex() const { return m_ModeParamIndex; }
    // The current mode term f (before conversion to single precision).
    double GetModeTerm() const { return m_ModeTerms[0]; }

protected:
    // Room for the current term and two ramp terms: at most two parameter change vectors per block are followed.
    static const int kModeTermsCount = 3;
    // The shortest glide of the mode in samples.
    static const int kMinModeGlideSamples = 64;

    // The mode terms of a block from its first sample on: the current term, the ramp terms that follow it (each
    // added to the one before after every sample) and, for a glide that outlasts its block, the samples it has
    // left and the term it ends on.
    struct SModeRamp
    {
        double terms[kModeTermsCount];
        int ramps;
        int left;
        double target;

        // The current term in single precision, zero and subnormal values read as 0.
        float Current() const
        {
            const float f = static_cast<float>(terms[0]);
            const int kind = std::fpclassify(f);
            return kind == FP_ZERO || kind == FP_SUBNORMAL ? 0.0f : f;
        }
        // To the next sample; a glide that has run its samples stands on its end term.
        void Advance()
        {
            for (int k = ramps; k >= 1; --k)
                terms[k - 1] += terms[k];
            if (left > 0 && --left == 0)
            {
                terms[0] = target;
                ramps = 0;
            }
        }
        // Whether the term stays as it stands: no ramp, or ramp terms that add nothing.
        bool IsConstant() const
        {
            if (left > 0)
                return false;
            for (int k = 1; k <= ramps; ++k)
                if (!(terms[k] == 0.0))
                    return false;
            return true;
        }
    };

    int m_ModeParamIndex;
    T m_Inner;
    CRelabelledParamsInfo m_InputParamsInfo;
    CRelabelledStringsInfo m_InputStringsInfo;
    CRelabelledCurvesInfo m_InputCurvesInfo;
    CRelabelledSurfacesInfo m_InputSurfacesInfo;
    CRelabelledCustomPropertiesInfo m_InputCustomPropertiesInfo;
    CRelabelledParamsInfo m_OutputParamsInfo;
    CRelabelledParamsInfo m_PrivateOutputParamsInfo;
    CRelabelledStringsInfo m_OutputStringsInfo;
    CRelabelledCurvesInfo m_OutputCurvesInfo;
    CRelabelledSurfacesInfo m_OutputSurfacesInfo;
    CRelabelledCustomPropertiesInfo m_OutputCustomPropertiesInfo;
    Zolva::Containers::TConstVectorMux<IConstParamInfo> m_InputParams;
    COwnParams m_OwnParams;
    CFilterPropertiesVariationsAdapter m_Variations;
    double m_ModeTerms[kModeTermsCount];
    // The block's mode terms from its first sample on (BeginModeRamp), which encoding and decoding both run
    // through; between blocks, a glide that goes on (left > 0) with its ramp term and end term.
    SModeRamp m_Glide;
    CModeTermDelay m_ModeDelay;
    // No block since Initialize or Reset: the inner filter holds no sample encoded with an earlier term.
    bool m_HistoryEmpty;
    CWorkStreams m_WorkStreams;
    bool m_ModeParamLast;

private:
    enum EBuild
    {
        kBuild
    };

    template <class... InnerSource>
    TMidSideFromStereoFilterBase(EBuild, const char* left, const char* right, bool modeParamLast,
                                 const InnerSource&... inner)
        : m_ModeParamIndex(0), m_Inner(inner...), m_InputParamsInfo(m_Inner.GetInputParamsInfo(), left, right),
          m_InputStringsInfo(m_Inner.GetInputStringsInfo(), left, right),
          m_InputCurvesInfo(m_Inner.GetInputCurvesInfo(), left, right),
          m_InputSurfacesInfo(m_Inner.GetInputSurfacesInfo(), left, right),
          m_InputCustomPropertiesInfo(m_Inner.GetInputCustomPropertiesInfo(), left, right),
          m_OutputParamsInfo(m_Inner.GetOutputParamsInfo(), left, right),
          m_PrivateOutputParamsInfo(m_Inner.GetPrivateOutputParamsInfo(), left, right),
          m_OutputStringsInfo(m_Inner.GetOutputStringsInfo(), left, right),
          m_OutputCurvesInfo(m_Inner.GetOutputCurvesInfo(), left, right),
          m_OutputSurfacesInfo(m_Inner.GetOutputSurfacesInfo(), left, right),
          m_OutputCustomPropertiesInfo(m_Inner.GetOutputCustomPropertiesInfo(), left, right),
          m_InputParams(&m_OwnParams, &m_InputParamsInfo), m_OwnParams(1),
          m_ModeTerms{-1.0, 0.0, 0.0}, m_Glide{{-1.0, 0.0, 0.0}, 0, 0, -1.0}, m_HistoryEmpty(true),
          m_ModeParamLast(modeParamLast)
    {
        if (modeParamLast)
        {
            m_InputParams.Swap();
            m_ModeParamIndex = m_InputParamsInfo.GetCount() + m_OwnParams.GetCount() - 1;
        }
        m_WorkStreams.GetVector().Resize(m_Inner.GetProcessInfo().GetInputs().GetCount(), true);
    }

    // Where the inner filter's parameters start in the adapter's list.
    int InnerParamsOffset() const { return m_ModeParamLast ? 0 : m_OwnParams.GetCount(); }

    // The view of the block's variations for the inner filter (its parameters only), or none without them.
    const IConstFilterPropertiesVariations* InnerVariations(const CProcessBlock& block)
    {
        if (!block.variations)
            return nullptr;
        m_Variations.SetVariations(*block.variations);
        const TFilterInputsInfo<T> inner(m_Inner);
        for (int kind = 0; kind < kInputKindsCount; ++kind)
            m_Variations.SetRange(kind, kind == kParamsKind ? InnerParamsOffset() : 0, inner.GetInputsCount(kind));
        return &m_Variations;
    }

    // The block's mode terms from its first sample on, into m_Glide. A block whose variations change the mode
    // glides over its length from their start term, with their ramp terms, when it is at least 64 samples long
    // and no glide runs; otherwise the mode glides in a straight line from where it stands to the end term over
    // the longer of the block and 64 samples. A block without such a change goes on with a running glide, or
    // stands on the start term of its variations (on the current term without them).
    void BeginModeRamp(const CProcessBlock& block, int samples)
    {
        const bool running = m_Glide.left > 0;
        if (running)
            m_ModeTerms[0] = m_Glide.terms[0];
        SModeRamp ramp{{m_ModeTerms[0], 0.0, 0.0}, 0, 0, 0.0};
        if (block.variations)
        {
            const double current = m_ModeTerms[0];
            SetModeTerm(block.variations->GetStartProperties().GetParamsValues(), 0);
            const Zolva::Containers::IConstVector<Zolva::Containers::IConstValueVector<double>>& changes =
                block.variations->GetChanges(kParamsKind);
            int ramps = changes.GetCount();
            if (ramps > kModeTermsCount - 1)
                ramps = kModeTermsCount - 1;
            for (int j = 0; j < ramps; ++j)
                SetModeTerm(changes.GetItem(j), j + 1);
            ramp.terms[0] = running ? current : m_ModeTerms[0];
            ramp.ramps = ramps;
            for (int j = 1; j <= ramps; ++j)
                ramp.terms[j] = m_ModeTerms[j];
            if (!ramp.IsConstant())
            {
                if (running || samples < kMinModeGlideSamples)
                {
                    SetModeTerm(block.variations->GetEndProperties().GetParamsValues(), 0);
                    const int span = samples > kMinModeGlideSamples ? samples : kMinModeGlideSamples;
                    ramp.target = m_ModeTerms[0];
                    ramp.terms[1] = (ramp.target - ramp.terms[0]) / span;
                    ramp.terms[2] = 0.0;
                    ramp.ramps = 1;
                    ramp.left = span;
                }
                m_Glide = ramp;
                m_ModeTerms[0] = ramp.terms[0];
                return;
            }
        }
        if (running)
        {
            m_ModeTerms[0] = m_Glide.terms[0];
            return;
        }
        ramp.terms[0] = m_ModeTerms[0];
        ramp.ramps = 0;
        m_Glide = ramp;
    }
    // The current mode term in single precision, zero and subnormal values read as 0.
    float CurrentMode() const
    {
        const float f = static_cast<float>(m_ModeTerms[0]);
        const int kind = std::fpclassify(f);
        return kind == FP_ZERO || kind == FP_SUBNORMAL ? 0.0f : f;
    }
    // A running glide of the mode stands on its end term at once.
    void EndModeGlide()
    {
        if (m_Glide.left > 0)
            m_ModeTerms[0] = m_Glide.target;
        m_Glide.left = 0;
    }

    // c x + d y with a term of coefficient 0 left out, so that a NaN or an infinity there does not reach the
    // result; computed again in double precision when single precision overflows on finite samples.
    static float Combine(float c, float x, float d, float y)
    {
        const bool withX = c != 0.0f;
        const bool withY = d != 0.0f;
        const float result = !withY ? c * x : !withX ? d * y : c * x + d * y;
        if (std::isfinite(result) || (withX && !std::isfinite(x)) || (withY && !std::isfinite(y)))
            return result;
        const double wide = (withX ? static_cast<double>(c) * x : 0.0) + (withY ? static_cast<double>(d) * y : 0.0);
        return wide > FLT_MAX ? HUGE_VALF : wide < -FLT_MAX ? -HUGE_VALF : static_cast<float>(wide);
    }
    // The encoding of one sample pair with term f.
    static void EncodeSample(float f, float a, float b, float& first, float& second)
    {
        const float c = (1.0f - f) * 0.5f;
        const float d = (1.0f + f) * 0.5f;
        first = Combine(c, a, d, b);
        second = Combine(c, b, -d, a);
    }
    // The decoding of one sample pair with term f.
    static void DecodeSample(float f, float y0, float y1, float& first, float& second)
    {
        const float g = 1.0f / (f * f + 1.0f);
        const float p = (1.0f + f) * g;
        const float q = (1.0f - f) * g;
        second = Combine(p, y0, q, y1);
        first = Combine(q, y0, -p, y1);
    }

    void Encode(const CProcessBlock& block, int samples)
    {
        SModeRamp ramp = m_Glide;
        const IAudioStream& left = block.inputs->GetItem(0);
        const IAudioStream& right = block.inputs->GetItem(1);
        const float* a = left.GetData();
        const float* b = right.GetData();
        const long long strideA = left.GetStride();
        const long long strideB = right.GetStride();
        float* first = m_WorkStreams.GetItem(0).GetWritableData();
        float* second = m_WorkStreams.GetItem(1).GetWritableData();
        const float steady = ramp.Current();
        if (a && b && strideA == 1 && strideB == 1 && ramp.IsConstant() && (steady == -1.0f || steady == 0.0f))
        {
            // The steady modes in loops that compilers vectorise, with the results of EncodeSample.
            if (steady == -1.0f)
                for (int k = 0; k < samples; ++k)
                {
                    first[k] = a[k];
                    second[k] = b[k];
                }
            else
                for (int k = 0; k < samples; ++k)
                {
                    first[k] = 0.5f * a[k] + 0.5f * b[k];
                    second[k] = 0.5f * b[k] - 0.5f * a[k];
                }
            return;
        }
        for (int k = 0; k < samples; ++k)
        {
            EncodeSample(ramp.Current(), a ? a[k * strideA] : 0.0f, b ? b[k * strideB] : 0.0f, first[k], second[k]);
            ramp.Advance();
        }
    }
    // Runs the block's terms through the term delay and, when `write` is set, decodes output streams 0 and 1 in
    // place with the delayed terms; then the mode follows the block's end values, or stands where a glide that
    // goes on has brought it.
    void Decode(const CProcessBlock& block, int samples, bool write)
    {
        SModeRamp ramp = m_Glide;
        IAudioStream* firstStream = write ? &block.outputs->GetItem(0) : nullptr;
        IAudioStream* secondStream = write ? &block.outputs->GetItem(1) : nullptr;
        const long long strideFirst = write ? firstStream->GetStride() : 0;
        const long long strideSecond = write ? secondStream->GetStride() : 0;
        const float* readFirst = write ? firstStream->GetData() : nullptr;
        const float* readSecond = write ? secondStream->GetData() : nullptr;
        float* first = write ? firstStream->GetWritableData() : nullptr;
        float* second = write ? secondStream->GetWritableData() : nullptr;
        const bool usable = readFirst && readSecond && first && second;
        const float steady = ramp.Current();
        if (m_HistoryEmpty)
            m_ModeDelay.Restart(steady);
        m_HistoryEmpty = false;
        if (ramp.IsConstant() && m_ModeDelay.IsSteadyAt(steady))
        {
            const bool inPlace = strideFirst == 1 && strideSecond == 1 && first == readFirst && second == readSecond;
            // The steady modes in place in loops that compilers vectorise, with the results of DecodeSample.
            if (!usable || (inPlace && steady == -1.0f))
                ;
            else if (inPlace && steady == 0.0f)
                for (int k = 0; k < samples; ++k)
                {
                    const float y0 = first[k];
                    const float y1 = second[k];
                    second[k] = y0 + y1;
                    first[k] = y0 - y1;
                }
            else
                for (int k = 0; k < samples; ++k)
                    DecodeSample(steady, readFirst[k * strideFirst], readSecond[k * strideSecond],
                                 first[k * strideFirst], second[k * strideSecond]);
            m_ModeDelay.PushSteady(steady, samples);
        }
        else
            for (int k = 0; k < samples; ++k)
            {
                const float delayed = m_ModeDelay.Push(ramp.Current());
                if (usable)
                    DecodeSample(delayed, readFirst[k * strideFirst], readSecond[k * strideSecond],
                                 first[k * strideFirst], second[k * strideSecond]);
                ramp.Advance();
            }
        if (ramp.left > 0)
        {
            m_Glide = ramp;
            m_ModeTerms[0] = ramp.terms[0];
            return;
        }
        m_Glide.left = 0;
        m_ModeTerms[0] = ramp.terms[0];
        if (block.variations)
            SetModeTerm(block.variations->GetEndProperties().GetParamsValues(), 0);
    }
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
