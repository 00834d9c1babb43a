#pragma once

#include "Zolva/Audio/DSP/IFilter.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/DataModel/Objects/Descriptors/CCurveInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CCustomPropertyInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CSurfaceInfo.h"

#include <cstdint>

namespace Zolva {
namespace Audio {
namespace DSP {

// The base of every concrete filter: implements the whole filter contract with defaults, owns the filter's
// descriptors and common state, runs initialisation and the silent-input rule, and leaves protected hooks for the
// subclass. A subclass fills the descriptor collections in its constructor, returns a function-local static
// product record from GetFilterInfo and its configurations from GetProcessInfo, prepares sample-rate dependent
// state in OnInitialize (setting m_Latency) and produces its outputs in DoProcess.
//
// Silence: after a Process the filter counts the samples of silent blocks. While the count is below the tail
// (GetTailLength; -1 = endless) or NeedsProcessingWithoutInput answers true, silent blocks are processed with
// zero inputs; past the tail they are skipped (SkipSamples) and their outputs cleared.
//
// Nothing on the block path allocates or locks: the zero inputs of ProcessSilence live on the stack and the
// default output values are shared, never-modified empty containers. Threads as IFilter says.
class CBaseCoreDSPFilter : public virtual IFilter
{
public:
    template <class Impl, class Item>
    using TDescriptors =
        Zolva::CoreUtilities::TDynamicCollection<Impl, Item, Zolva::Containers::IConstVector<Item>>;
    typedef TDescriptors<Zolva::DataModel::Objects::CParamInfo, Zolva::DataModel::Objects::IConstParamInfo>
        CParamsInfo;
    typedef TDescriptors<Zolva::DataModel::Objects::CStringInfo, Zolva::DataModel::Objects::IConstStringInfo>
        CStringsInfo;
    typedef TDescriptors<Zolva::DataModel::Objects::CCurveInfo, Zolva::DataModel::Objects::IConstCurveInfo>
        CCurvesInfo;
    typedef TDescriptors<Zolva::DataModel::Objects::CSurfaceInfo, Zolva::DataModel::Objects::IConstSurfaceInfo>
        CSurfacesInfo;
    typedef TDescriptors<Zolva::DataModel::Objects::CCustomPropertyInfo,
                         Zolva::DataModel::Objects::IConstCustomPropertyInfo>
        CCustomPropertiesInfo;

    CBaseCoreDSPFilter();
    // Copies every member, the descriptors one by one.
    CBaseCoreDSPFilter(const CBaseCoreDSPFilter& other);
    CBaseCoreDSPFilter& operator=(const CBaseCoreDSPFilter&) = delete;
    ~CBaseCoreDSPFilter() override;

    // Stores the configuration index and the connected counts (-1: all of the configuration's; cut to it), the
    // sample rate, runs OnInitialize, applies every default through SetProperties when asked to, restarts the
    // silence count and runs OnReset. Bypass, latency and tail stay.
    void Initialize(double sampleRate, const CFilterInitParams& params) override;
    void Terminate() override;

    const ParamsInfoList& GetInputParamsInfo() const override;
    const StringsInfoList& GetInputStringsInfo() const override;
    const CurvesInfoList& GetInputCurvesInfo() const override;
    const SurfacesInfoList& GetInputSurfacesInfo() const override;
    const CustomPropertiesInfoList& GetInputCustomPropertiesInfo() const override;
    // Hands the parameter values to OnInputParamsChanged when any parameter is flagged changed; changes of the
    // other kinds are left to the subclass.
    void SetProperties(const IConstFilterProperties& properties) override;

    // Configuration m_IOConfigurationIndex of the description's list, or the maximum configuration when the index
    // lies outside the list.
    const IIOConfiguration& GetCurrentIOConfiguration() const override;
    int GetTailLength() const override;
    int GetLatency() const override;
    // Restarts the silence count, runs DoProcess when the block has inputs and outputs, then OnAfterProcess.
    void Process(const CProcessBlock& block) override;
    // See the class comment; false without doing anything when the block has no outputs.
    bool ProcessSilence(const CProcessBlock& block) override;
    void Reset() override;
    bool HandlesBypass() const override;
    void SetBypass(bool bypassed) override;
    Zolva::Serialization::ISerializable* GetInternalState() override;
    IOutputDataSync* GetOutputDataSync() override;
    // OnUpdateOutputParams, then OnRefreshOutputData.
    void UpdateOutputParams() override;
    void UpdateOutputCurves() override;

    const ParamsInfoList& GetOutputParamsInfo() const override;
    const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const override;
    const ParamsInfoList& GetPrivateOutputParamsInfo() const override;
    const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override;
    const StringsInfoList& GetOutputStringsInfo() const override;
    const Zolva::Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override;
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputStringsDirty() override;
    const CurvesInfoList& GetOutputCurvesInfo() const override;
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IFunction&>& GetOutputCurvesValues() const override;
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCurvesDirty() override;
    const SurfacesInfoList& GetOutputSurfacesInfo() const override;
    const Zolva::Containers::IConstValueVector<const Zolva::Math::IBinaryFunction&>&
    GetOutputSurfacesValues() const override;
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputSurfacesDirty() override;
    const CustomPropertiesInfoList& GetOutputCustomPropertiesInfo() const override;
    const Zolva::Containers::IConstValueVector<const Zolva::DataModel::Objects::IDynamicPropertyValue&>&
    GetOutputCustomPropertiesValues() const override;
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputCustomPropertiesDirty() override;

    const ILegacyPresets& GetLegacyPresets() const override;
    int ReservedLookup(int key) override;
    int ReservedIndexLookup(int key, int index) override;

protected:
    // Hooks, empty unless stated.
    // False; no caller in the system.
    virtual bool ReservedQuery();
    // All input parameter values, from SetProperties when a parameter changed.
    virtual void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values);
    // Advances time-dependent state over skipped silent samples without producing output.
    virtual void SkipSamples(int samplesCount);
    virtual void OnUpdateOutputParams();
    virtual void OnRefreshOutputData();
    // After the sample rate and the connected counts are stored: prepare sample-rate dependent state, set
    // m_Latency.
    virtual void OnInitialize(const CFilterInitParams& params);
    // Clears delay lines, peaks, envelopes (from Initialize and Reset).
    virtual void OnReset();
    // After DoProcess, with the block as processed (on the silence path its inputs are the zero streams).
    virtual void OnAfterProcess(const CProcessBlock& block);
    // True keeps silent blocks processed whatever the tail. False.
    virtual bool NeedsProcessingWithoutInput();
    // Writes `samplesCount` samples to the outputs. With variations the filter ramps from the start values to the
    // end values itself and ends the block with the end values applied.
    virtual void DoProcess(const Zolva::Containers::IConstVector<IAudioStream>& inputs,
                           Zolva::Containers::IVector<IAudioStream>& outputs, int samplesCount,
                           const IConstFilterPropertiesVariations* variations);

    // Make the member collection a copy of the descriptor list.
    void SetInputParamsInfo(const ParamsInfoList& infos);
    void SetOutputParamsInfo(const ParamsInfoList& infos);
    void SetOutputStringsInfo(
        const StringsInfoList& infos);
    void SetOutputCurvesInfo(const CurvesInfoList& infos);
    void SetOutputSurfacesInfo(
        const SurfacesInfoList& infos);
    void ResetSilenceCounter();

    double m_SampleRate;
    int m_TailLength;
    int m_Latency;
    bool m_Bypass;
    int m_InputsCount;
    int m_OutputsCount;
    CParamsInfo m_InputParamsInfo;
    CStringsInfo m_InputStringsInfo;
    CCurvesInfo m_InputCurvesInfo;
    CSurfacesInfo m_InputSurfacesInfo;
    CCustomPropertiesInfo m_InputCustomPropertiesInfo;
    CParamsInfo m_OutputParamsInfo;
    CParamsInfo m_PrivateOutputParamsInfo;
    CStringsInfo m_OutputStringsInfo;
    CCurvesInfo m_OutputCurvesInfo;
    CSurfacesInfo m_OutputSurfacesInfo;
    CCustomPropertiesInfo m_OutputCustomPropertiesInfo;
    std::int64_t m_SilentSamplesCount;
    int m_IOConfigurationIndex;

private:
    // Adds samples to the silence count unless the sum would pass the largest 64-bit value.
    void AddSilentSamples(int samplesCount);
};

} // namespace DSP
} // namespace Audio
} // namespace Zolva
