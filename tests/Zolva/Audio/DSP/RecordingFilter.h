#pragma once

#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

#include <vector>

namespace ZolvaTest {

// The small driver of the filter tests: a base filter with two parameters (defaults 1 and 2) and one input curve
// that records its hook calls. Its description: maximum configuration "Max" with 3 inputs and 3 outputs, and two
// listed configurations (1 in / 1 out, 2 in / 2 out). The call log is reserved up front so that recording
// allocates nothing on the block path.
class CRecordingFilter : public Zolva::Audio::DSP::CBaseCoreDSPFilter
{
public:
    enum ECall
    {
        kOnInputParamsChanged,
        kSkipSamples,
        kOnUpdateOutputParams,
        kOnRefreshOutputData,
        kOnInitialize,
        kOnReset,
        kOnAfterProcess,
        kDoProcess
    };
    struct Call
    {
        ECall call;
        double value; // samples, or the first parameter value
    };

    CRecordingFilter()
    {
        m_Calls.reserve(256);
        m_InputParamsInfo.GetVector().Resize(2);
        m_InputParamsInfo.GetVector()[0] = Zolva::DataModel::Objects::CParamInfo(2, 0.0, 10.0, 1.0, "a");
        m_InputParamsInfo.GetVector()[1] = Zolva::DataModel::Objects::CParamInfo(2, 0.0, 10.0, 2.0, "b");
        m_InputCurvesInfo.GetVector().Resize(1);
    }
    CRecordingFilter(const CRecordingFilter& other) : IFilter(), CBaseCoreDSPFilter(other) { m_Calls.reserve(256); }

    IFilter* Clone() const override { return new CRecordingFilter(*this); }

    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override
    {
        static const Zolva::Audio::DSP::CFilterProductInfo info("Maker", "Recorder", "1.0", "(c) Maker", "Test");
        return info;
    }

    const Zolva::Audio::DSP::IProcessInfo& GetProcessInfo() const override
    {
        using Zolva::Audio::DSP::CIOConfiguration;
        static const CIOConfiguration configurations[] = {CIOConfiguration(1, 1, "Mono"),
                                                          CIOConfiguration(2, 2, "Stereo")};
        static const Zolva::Audio::DSP::CProcessInfo info(CIOConfiguration(3, 3, "Max"), 2, configurations, 0);
        return info;
    }

    // Public views of protected state for the tests.
    std::int64_t SilentSamples() const { return m_SilentSamplesCount; }
    int InputsCount() const { return m_InputsCount; }
    int OutputsCount() const { return m_OutputsCount; }
    double SampleRate() const { return m_SampleRate; }
    void SetTail(int tail) { m_TailLength = tail; }
    void SetSilentSamples(std::int64_t samples) { m_SilentSamplesCount = samples; }
    using CBaseCoreDSPFilter::ResetSilenceCounter;
    using CBaseCoreDSPFilter::SetInputParamsInfo;
    using CBaseCoreDSPFilter::SetOutputParamsInfo;

    std::vector<Call> m_Calls;
    bool m_NeedsProcessing = false;
    int m_LastDoProcessInputs = -1;
    const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>* m_LastAfterProcessInputs = nullptr;

protected:
    void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values) override
    {
        m_Calls.push_back({kOnInputParamsChanged, values.GetCount() > 0 ? values.GetValue(0) : -1.0});
    }
    void SkipSamples(int samplesCount) override { m_Calls.push_back({kSkipSamples, double(samplesCount)}); }
    void OnUpdateOutputParams() override { m_Calls.push_back({kOnUpdateOutputParams, 0.0}); }
    void OnRefreshOutputData() override { m_Calls.push_back({kOnRefreshOutputData, 0.0}); }
    void OnInitialize(const Zolva::Audio::DSP::CFilterInitParams&) override
    {
        m_Calls.push_back({kOnInitialize, m_SampleRate});
    }
    void OnReset() override { m_Calls.push_back({kOnReset, 0.0}); }
    void OnAfterProcess(const Zolva::Audio::DSP::CProcessBlock& block) override
    {
        m_LastAfterProcessInputs = block.inputs;
        m_Calls.push_back({kOnAfterProcess, double(block.samplesCount)});
    }
    bool NeedsProcessingWithoutInput() override { return m_NeedsProcessing; }
    void DoProcess(const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>& inputs,
                   Zolva::Containers::IVector<Zolva::Audio::DSP::IAudioStream>& outputs, int samplesCount,
                   const Zolva::Audio::DSP::IConstFilterPropertiesVariations*) override
    {
        m_LastDoProcessInputs = inputs.GetCount();
        // Writes the constant 0.5 so that a test can tell processed outputs from cleared ones.
        for (int i = 0; i < outputs.GetCount(); ++i)
        {
            Zolva::Audio::DSP::IAudioStream& output = outputs.GetItem(i);
            float* data = output.GetWritableData();
            for (int k = 0; data && k < samplesCount; ++k)
                data[k * output.GetStride()] = 0.5f;
        }
        m_Calls.push_back({kDoProcess, double(samplesCount)});
    }
};

} // namespace ZolvaTest
