#pragma once

#include "Zolva/Audio/DSP/Streams/CAudioStreamToStreams.h"
#include "Zolva/Audio/DSP/Params/CConstParamsValuesMux.h"
#include "Zolva/Audio/DSP/OutputSync/COutputDataSyncMux.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Audio/DSP/Adapters/TMonoToStereoInfo.h"
#include "Zolva/Core/Containers/TConstValueVectorMux.h"
#include "Zolva/Core/Containers/TVectorMux.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"

namespace Zolva {
namespace Audio {
namespace DSP {

// A two-channel filter made of two one-channel filters of type T, left (channel 0) and right (channel 1), owned
// by value. Both share one set of inputs: every input value reaches both. Every output list is the left filter's
// list followed by the right filter's; output descriptors carry " (L)" and " (R)". Block stream 0 goes to the left
// filter, stream 1 to the right one; a stream the block lacks gives that filter an empty list.
//
// T is a filter class with a constructor from its two-integer record T::Config (built as {1, 1}) and a copy
// constructor; its operations are called directly, the left filter first. No lock, no state of its own on the
// block path: Process and ProcessSilence allocate nothing and run on the caller's thread.
template <class T>
class TStereoFromMonoFilter : public virtual IFilter
{
public:
    typedef Zolva::DataModel::Objects::CParamInfo CParamInfo;
    typedef TMonoToStereoInfo<CParamInfo, Zolva::DataModel::Objects::IConstParamInfo> CStereoParamsInfo;
    typedef TMonoToStereoInfo<Zolva::DataModel::Objects::CStringInfo, Zolva::DataModel::Objects::IConstStringInfo>
        CStereoStringsInfo;
    typedef TMonoToStereoInfo<Zolva::DataModel::Objects::CCurveInfo, Zolva::DataModel::Objects::IConstCurveInfo>
        CStereoCurvesInfo;
    typedef TMonoToStereoInfo<Zolva::DataModel::Objects::CSurfaceInfo, Zolva::DataModel::Objects::IConstSurfaceInfo>
        CStereoSurfacesInfo;
    typedef TMonoToStereoInfo<Zolva::DataModel::Objects::CCustomPropertyInfo,
                              Zolva::DataModel::Objects::IConstCustomPropertyInfo>
        CStereoCustomPropertiesInfo;

    TStereoFromMonoFilter() : TStereoFromMonoFilter(kBuild, typename T::Config{1, 1}, typename T::Config{1, 1}) {}
    // Copies both channel filters and builds every list and view again over the copies.
    TStereoFromMonoFilter(const TStereoFromMonoFilter& other) : TStereoFromMonoFilter(kBuild, other.m_Left, other.m_Right)
    {
    }
    TStereoFromMonoFilter& operator=(const TStereoFromMonoFilter&) = delete;

    IFilter* Clone() const override { return new TStereoFromMonoFilter(*this); }
    const IConstFilterProductInfo& GetFilterInfo() const override { return m_Left.GetFilterInfo(); }
    void Initialize(double sampleRate, const CFilterInitParams& params) override
    {
        m_Left.Initialize(sampleRate, params);
        m_Right.Initialize(sampleRate, params);
    }
    void Terminate() override
    {
        m_Left.Terminate();
        m_Right.Terminate();
    }

    const ParamsInfoList& GetInputParamsInfo() const override { return m_Left.GetInputParamsInfo(); }
    const StringsInfoList& GetInputStringsInfo() const override { return m_Left.GetInputStringsInfo(); }
    const CurvesInfoList& GetInputCurvesInfo() const override { return m_Left.GetInputCurvesInfo(); }
    const SurfacesInfoList& GetInputSurfacesInfo() const override { return m_Left.GetInputSurfacesInfo(); }
    const CustomPropertiesInfoList& GetInputCustomPropertiesInfo() const override
    {
        return m_Left.GetInputCustomPropertiesInfo();
    }
    void SetProperties(const IConstFilterProperties& properties) override
    {
        m_Left.SetProperties(properties);
        m_Right.SetProperties(properties);
    }

    const IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    const IIOConfiguration& GetCurrentIOConfiguration() const override { return m_ProcessInfo; }
    // -1 (endless) when either filter's is; the right filter is not asked when the left one's is endless.
    int GetTailLength() const override
    {
        const int left = m_Left.GetTailLength();
        if (left == -1)
            return -1;
        const int right = m_Right.GetTailLength();
        if (right == -1)
            return -1;
        return left > right ? left : right;
    }
    int GetLatency() const override
    {
        const int left = m_Left.GetLatency();
        const int right = m_Right.GetLatency();
        return left > right ? left : right;
    }
    void Process(const CProcessBlock& block) override
    {
        ProcessChannel(block, 0, block.variations);
        ProcessChannel(block, 1, block.variations);
    }
    // True when either filter answers true; both are always asked.
    bool ProcessSilence(const CProcessBlock& block) override
    {
        const bool left = ProcessChannelSilence(block, 0, block.variations);
        const bool right = ProcessChannelSilence(block, 1, block.variations);
        return left || right;
    }
    void Reset() override
    {
        m_Left.Reset();
        m_Right.Reset();
    }
    // True only when both do; the right filter is not asked when the left one does not.
    bool HandlesBypass() const override { return m_Left.HandlesBypass() && m_Right.HandlesBypass(); }
    void SetBypass(bool bypassed) override
    {
        m_Left.SetBypass(bypassed);
        m_Right.SetBypass(bypassed);
    }
    // None, whatever the channel filters hold.
    Zolva::Serialization::ISerializable* GetInternalState() override { return nullptr; }
    IOutputDataSync* GetOutputDataSync() override { return m_OutputDataSync.GetActiveSync(); }
    void UpdateOutputParams() override
    {
        m_Left.UpdateOutputParams();
        m_Right.UpdateOutputParams();
    }
    // Both, then the value views are bound again to the lists the filters return now (strings and dirty flags
    // stay bound to those taken at construction).
    void UpdateOutputCurves() override
    {
        m_Left.UpdateOutputCurves();
        m_Right.UpdateOutputCurves();
        m_OutputParamsValues.SetSources(m_Left.GetOutputParamsValues(), m_Right.GetOutputParamsValues());
        m_PrivateOutputParamsValues.SetSources(m_Left.GetPrivateOutputParamsValues(),
                                               m_Right.GetPrivateOutputParamsValues());
        m_OutputCurvesValues.SetSources(&m_Left.GetOutputCurvesValues(), &m_Right.GetOutputCurvesValues());
        m_OutputSurfacesValues.SetSources(&m_Left.GetOutputSurfacesValues(), &m_Right.GetOutputSurfacesValues());
        m_OutputCustomPropertiesValues.SetSources(&m_Left.GetOutputCustomPropertiesValues(),
                                                  &m_Right.GetOutputCustomPropertiesValues());
    }

    const ParamsInfoList& GetOutputParamsInfo() const override { return m_OutputParamsInfo; }
    const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputParamsValues;
    }
    const ParamsInfoList& GetPrivateOutputParamsInfo() const override { return m_PrivateOutputParamsInfo; }
    const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override
    {
        return m_PrivateOutputParamsValues;
    }
    const StringsInfoList& GetOutputStringsInfo() const override { return m_OutputStringsInfo; }
    const Zolva::Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_OutputStringsValues;
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputStringsDirty() override { return m_OutputStringsDirty; }
    const CurvesInfoList& GetOutputCurvesInfo() const override { return m_OutputCurvesInfo; }
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& GetOutputCurvesValues() const override
    {
        return m_OutputCurvesValues;
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCurvesDirty() override { return m_OutputCurvesDirty; }
    const SurfacesInfoList& GetOutputSurfacesInfo() const override { return m_OutputSurfacesInfo; }
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const override
    {
        return m_OutputSurfacesValues;
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputSurfacesDirty() override { return m_OutputSurfacesDirty; }
    const CustomPropertiesInfoList& GetOutputCustomPropertiesInfo() const override
    {
        return m_OutputCustomPropertiesInfo;
    }
    const Zolva::Containers::IConstValueVector<const Zolva::DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const override
    {
        return m_OutputCustomPropertiesValues;
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCustomPropertiesDirty() override
    {
        return m_OutputCustomPropertiesDirty;
    }

    const ILegacyPresets& GetLegacyPresets() const override { return m_Left.GetLegacyPresets(); }
    int ReservedLookup(int) override { return 0; }
    int ReservedIndexLookup(int, int) override { return -1; }

    T& GetLeftFilter() { return m_Left; }
    T& GetRightFilter() { return m_Right; }
    const T& GetLeftFilter() const { return m_Left; }
    const T& GetRightFilter() const { return m_Right; }

protected:
    // Runs channel filter `channel` on its own streams of the block, with the given variations.
    void ProcessChannel(const CProcessBlock& block, int channel, const IConstFilterPropertiesVariations* variations)
    {
        CAudioStreamToStreams input(InputStream(block, channel));
        CAudioStreamToStreams output(OutputStream(block, channel));
        CProcessBlock copy = block;
        copy.inputs = &input;
        copy.outputs = &output;
        copy.variations = variations;
        Channel(channel).Process(copy);
    }
    // The silence path of one channel filter: only its output is its own; the block's inputs are kept.
    bool ProcessChannelSilence(const CProcessBlock& block, int channel,
                               const IConstFilterPropertiesVariations* variations)
    {
        CAudioStreamToStreams output(OutputStream(block, channel));
        CProcessBlock copy = block;
        copy.outputs = &output;
        copy.variations = variations;
        return Channel(channel).ProcessSilence(copy);
    }
    T& Channel(int channel) { return channel == 0 ? m_Left : m_Right; }
    const T& Channel(int channel) const { return channel == 0 ? m_Left : m_Right; }

    T m_Left;
    T m_Right;
    CStereoParamsInfo m_OutputParamsInfo;
    CStereoParamsInfo m_PrivateOutputParamsInfo;
    CStereoStringsInfo m_OutputStringsInfo;
    CStereoCurvesInfo m_OutputCurvesInfo;
    CStereoSurfacesInfo m_OutputSurfacesInfo;
    CStereoCustomPropertiesInfo m_OutputCustomPropertiesInfo;
    CConstParamsValuesMux m_OutputParamsValues;
    CConstParamsValuesMux m_PrivateOutputParamsValues;
    Zolva::Containers::TConstValueVectorMux<const char*> m_OutputStringsValues;
    Zolva::Containers::TConstValueVectorMux<const Zolva::Math::IFunction&> m_OutputCurvesValues;
    Zolva::Containers::TConstValueVectorMux<const Zolva::Math::IBinaryFunction&> m_OutputSurfacesValues;
    Zolva::Containers::TConstValueVectorMux<const Zolva::DataModel::Objects::IDynamicPropertyValue&>
        m_OutputCustomPropertiesValues;
    Zolva::Containers::TVectorMux<Zolva::Core::IDirty> m_OutputStringsDirty;
    Zolva::Containers::TVectorMux<Zolva::Core::IDirty> m_OutputCurvesDirty;
    Zolva::Containers::TVectorMux<Zolva::Core::IDirty> m_OutputSurfacesDirty;
    Zolva::Containers::TVectorMux<Zolva::Core::IDirty> m_OutputCustomPropertiesDirty;
    int m_InputsCount;
    int m_OutputsCount;
    CProcessInfo m_ProcessInfo;
    COutputDataSyncMux m_OutputDataSync;

private:
    enum EBuild
    {
        kBuild
    };

    // Constructs the channel filters from the two arguments, then every list and view over them.
    template <class LeftSource, class RightSource>
    TStereoFromMonoFilter(EBuild, const LeftSource& left, const RightSource& right)
        : m_Left(left), m_Right(right), m_OutputParamsInfo(m_Left.GetOutputParamsInfo()),
          m_PrivateOutputParamsInfo(m_Left.GetPrivateOutputParamsInfo()),
          m_OutputStringsInfo(m_Left.GetOutputStringsInfo()), m_OutputCurvesInfo(m_Left.GetOutputCurvesInfo()),
          m_OutputSurfacesInfo(m_Left.GetOutputSurfacesInfo()),
          m_OutputCustomPropertiesInfo(m_Left.GetOutputCustomPropertiesInfo()),
          m_OutputParamsValues(m_Left.GetOutputParamsValues(), m_Right.GetOutputParamsValues()),
          m_PrivateOutputParamsValues(m_Left.GetPrivateOutputParamsValues(), m_Right.GetPrivateOutputParamsValues()),
          m_OutputStringsValues(&m_Left.GetOutputStringsValues(), &m_Right.GetOutputStringsValues()),
          m_OutputCurvesValues(&m_Left.GetOutputCurvesValues(), &m_Right.GetOutputCurvesValues()),
          m_OutputSurfacesValues(&m_Left.GetOutputSurfacesValues(), &m_Right.GetOutputSurfacesValues()),
          m_OutputCustomPropertiesValues(&m_Left.GetOutputCustomPropertiesValues(),
                                         &m_Right.GetOutputCustomPropertiesValues()),
          m_OutputStringsDirty(&m_Left.GetOutputStringsDirty(), &m_Right.GetOutputStringsDirty()),
          m_OutputCurvesDirty(&m_Left.GetOutputCurvesDirty(), &m_Right.GetOutputCurvesDirty()),
          m_OutputSurfacesDirty(&m_Left.GetOutputSurfacesDirty(), &m_Right.GetOutputSurfacesDirty()),
          m_OutputCustomPropertiesDirty(&m_Left.GetOutputCustomPropertiesDirty(),
                                        &m_Right.GetOutputCustomPropertiesDirty()),
          m_InputsCount(2 * m_Left.GetProcessInfo().GetInputs().GetCount()),
          m_OutputsCount(2 * m_Left.GetProcessInfo().GetOutputs().GetCount()),
          m_ProcessInfo(m_InputsCount, m_OutputsCount), m_OutputDataSync(&m_Left, &m_Right)
    {
        // Both channels carry the description of the channel filter's first input and output.
        const IIOConfiguration& channel = m_Left.GetProcessInfo();
        if (channel.GetInputs().GetCount() > 0)
            for (int i = 0; i < m_InputsCount; ++i)
                m_ProcessInfo.GetInputs().GetVector()[i].CopyFrom(channel.GetInputs().GetItem(0));
        if (channel.GetOutputs().GetCount() > 0)
            for (int i = 0; i < m_OutputsCount; ++i)
                m_ProcessInfo.GetOutputs().GetVector()[i].CopyFrom(channel.GetOutputs().GetItem(0));
    }

    // Stream `channel` of the block when the pair has streams of that side and the block holds it.
    IAudioStream* InputStream(const CProcessBlock& block, int channel) const
    {
        if (m_InputsCount == 0 || !block.inputs || channel >= block.inputs->GetCount())
            return nullptr;
        // The wrapper is handed on as a read-only list only.
        return const_cast<IAudioStream*>(&block.inputs->GetItem(channel));
    }
    IAudioStream* OutputStream(const CProcessBlock& block, int channel) const
    {
        if (m_OutputsCount == 0 || !block.outputs || channel >= block.outputs->GetCount())
            return nullptr;
        return &block.outputs->GetItem(channel);
    }
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
