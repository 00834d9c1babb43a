/*
 * A stereo gain filter whose counters, recorded arguments and fixed outputs let a test compare
 * what the internals did with exact numbers. The public overrides note a call and hand it to the
 * base class, while the sample work sits in the protected DoProcess. Gain comes from parameter 0
 * in SetProperties, or from a block's variations. Output values are written by the test directly,
 * and output text waits until UpdateOutputCurves takes it. The counters are plain integers, so
 * read them only when no other thread is running the filter.
 */
#pragma once

// The small filter that drives the instance-internals tests: two input parameters ("gain" 0..10 default 1, "mix"
// 0..1 default 0.5), one output parameter ("level" 0..1), one private output parameter, stereo in and out, a gain
// applied to every sample; optionally one input curve and one input custom property, one output string, built-in
// presets and an internal state. It counts its calls and its destruction, and allocates nothing on the block path.

#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Presets/CLegacyPresets.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Core/Core/Flags/CDirty.h"
#include "Zolva/Core/CoreUtilities/TDynamicCollection.h"
#include "Zolva/Core/Serialization/IReadDataStream.h"
#include "Zolva/Core/Serialization/IWriteDataStream.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <atomic>
#include <string>
#include <vector>

namespace ZolvaTest {

struct SInstanceFilterOptions
{
    bool inputObjects = false;
    bool outputString = false;
    bool internalState = false;
    // Built-in presets: "Default" (type 0: gain 3, mix 0.25), "Random" (type 1: gain random, mix kept).
    bool legacyPresets = false;
};

class CInstanceTestFilter : public Zolva::Audio::DSP::CBaseCoreDSPFilter
{
public:
    // One integer under the name "counter", the same for writing and reading. The stream's result
    // is returned, so a value that cannot be written or read makes the call fail.
    class CState : public virtual Zolva::Serialization::ISerializable
    {
    public:
        bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override
        {
            return stream.WriteInt("counter", m_Counter);
        }
        bool DeSerialize(const Zolva::Serialization::IReadDataStream& stream) override
        {
            return stream.ReadInt("counter", m_Counter);
        }
        int m_Counter = 0;
    };

    // The value vectors are sized to match the descriptor lists, one value for each output
    // descriptor. The dirty flags are built from the argument because m_Options is only assigned
    // in the body. A given counter must outlive the filter.
    explicit CInstanceTestFilter(const SInstanceFilterOptions& options = SInstanceFilterOptions(),
                                 std::atomic<int>* destroyed = nullptr)
        : m_OutputStringsDirty(options.outputString ? 1 : 0)
    {
        using Zolva::DataModel::Objects::CParamInfo;
        m_Options = options;
        m_pDestroyed = destroyed;
        m_OutputValues.SetCount(1);
        m_PrivateValues.SetCount(1);
        m_InputParamsInfo.GetVector().Resize(2);
        m_InputParamsInfo.GetVector()[0] = CParamInfo(2, 0.0, 10.0, 1.0, "gain");
        m_InputParamsInfo.GetVector()[1] = CParamInfo(2, 0.0, 1.0, 0.5, "mix");
        m_OutputParamsInfo.GetVector().Resize(1);
        m_OutputParamsInfo.GetVector()[0] = CParamInfo(2, 0.0, 1.0, 0.0, "level");
        m_PrivateOutputParamsInfo.GetVector().Resize(1);
        m_PrivateOutputParamsInfo.GetVector()[0] = CParamInfo(2, 0.0, 100.0, 0.0, "blocks");
        if (options.inputObjects)
        {
            m_InputCurvesInfo.GetVector().Resize(1);
            m_InputCurvesInfo.GetVector()[0].SetDefaultCurve(CLinearFunction(7));
            m_InputCustomPropertiesInfo.GetVector().Resize(1);
            m_InputCustomPropertiesInfo.GetVector()[0].SetDefaultValue(CNumberProperty(5));
        }
        if (options.outputString)
        {
            m_OutputStringsInfo.GetVector().Resize(1);
            // Must not be empty: SStringValues reports no strings for an empty text, which would
            // disagree with the one descriptor above.
            m_OutputText = "0";
        }
        // Points into this object: a memberwise copy would read the text of the filter it came
        // from.
        m_OutputStringValues.m_pText = &m_OutputText;
        if (options.legacyPresets)
        {
            const double defaultValues[] = {3.0, 0.25};
            const double randomValues[] = {1.0, 0.0};
            Zolva::Audio::DSP::CDynamicParamsValues first(2, defaultValues);
            Zolva::Audio::DSP::CDynamicParamsValues second(2, randomValues);
            const Zolva::Audio::DSP::CLegacyPreset presets[] = {
                Zolva::Audio::DSP::CLegacyPreset(0, first, "Default", ""),
                Zolva::Audio::DSP::CLegacyPreset(1, second, "Random", "")};
            m_pLegacyPresets = new Zolva::Audio::DSP::CLegacyPresets(2, presets);
        }
        m_Calls.reserve(64);
    }
    CInstanceTestFilter(const CInstanceTestFilter&) = delete;
    // The counter may be null. It is atomic, so a test may read it while another thread destroys
    // the filter.
    ~CInstanceTestFilter() override
    {
        delete m_pLegacyPresets;
        if (m_pDestroyed)
            ++*m_pDestroyed;
    }

    IFilter* Clone() const override { return nullptr; }
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override
    {
        static const Zolva::Audio::DSP::CFilterProductInfo info("Maker", "Instance Filter", "1.0", "(c)", "Test");
        return info;
    }
    const Zolva::Audio::DSP::IProcessInfo& GetProcessInfo() const override
    {
        static const Zolva::Audio::DSP::CProcessInfo info(2, 2);
        return info;
    }
    // Null without the option. Otherwise the filter keeps ownership of the returned member, which
    // lives as long as the filter.
    Zolva::Serialization::ISerializable* GetInternalState() override
    {
        if (!m_Options.internalState)
            return nullptr;
        Zolva::Serialization::ISerializable& state = m_State;
        return &state;
    }
    const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputValues;
    }
    const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override
    {
        return m_PrivateValues;
    }
    const Zolva::Containers::IConstValueVector<const char*>& GetOutputStringsValues() const override
    {
        return m_OutputStringValues;
    }
    Zolva::Containers::IVector<Zolva::Core::IDirty>& GetOutputStringsDirty() override { return m_OutputStringsDirty; }
    const Zolva::Audio::DSP::ILegacyPresets& GetLegacyPresets() const override
    {
        if (m_pLegacyPresets)
            return *m_pLegacyPresets;
        return CBaseCoreDSPFilter::GetLegacyPresets();
    }
    void SetProperties(const Zolva::Audio::DSP::IConstFilterProperties& properties) override
    {
        ++m_SetPropertiesCount;
        m_Gain = properties.GetParamsValues().GetValue(0);
        CBaseCoreDSPFilter::SetProperties(properties);
    }
    // Counts calls made on the filter, not host blocks: a host block of 1024 samples with a
    // maximum of 256 arrives as 4 calls.
    void Process(const Zolva::Audio::DSP::CProcessBlock& block) override
    {
        ++m_ProcessCalls;
        CBaseCoreDSPFilter::Process(block);
    }
    bool ProcessSilence(const Zolva::Audio::DSP::CProcessBlock& block) override
    {
        ++m_SilenceCalls;
        return CBaseCoreDSPFilter::ProcessSilence(block);
    }
    void Initialize(double sampleRate, const Zolva::Audio::DSP::CFilterInitParams& params) override
    {
        ++m_InitializeCount;
        m_LastResetToDefaults = params.resetToDefaults;
        m_LastMaxBlockSize = params.maxBlockSize;
        CBaseCoreDSPFilter::Initialize(sampleRate, params);
    }

    // Calls seen by the tests.
    // The output string (the filter's own text) takes the text at the next output update, which marks it dirty.
    void SetOutputText(const char* text) { m_PendingText = text; }
    // An empty pending text means nothing waits, so setting an empty text has no effect, and of
    // two texts set before one update only the second is seen. Without the output string option
    // there is no flag, and the text stays pending.
    void UpdateOutputCurves() override
    {
        if (m_PendingText.empty() || m_OutputStringsDirty.GetCount() == 0)
            return;
        m_OutputText = m_PendingText;
        m_PendingText.clear();
        // Marked last, so whoever reacts to the flag finds the new text already in place.
        m_OutputStringsDirty.GetItem(0).SetDirty();
    }

    std::vector<int> m_Calls;
    int m_InitializeCount = 0;
    int m_ProcessCalls = 0;
    int m_SilenceCalls = 0;
    int m_SetPropertiesCount = 0;
    int m_UpdateOutputsCount = 0;
    int m_ProcessedBlocks = 0;
    bool m_LastResetToDefaults = true;
    int m_LastMaxBlockSize = 0;
    double m_Gain = 1.0;
    // Set by tests: the processing code here never writes it, so the level published is the value
    // a test last stored.
    Zolva::Audio::DSP::CDynamicParamsValues m_OutputValues;
    Zolva::Audio::DSP::CDynamicParamsValues m_PrivateValues;
    CState m_State;

protected:
    // Puts the number of processed blocks in the private output: after three DoProcess calls it is
    // 3.
    void OnUpdateOutputParams() override
    {
        ++m_UpdateOutputsCount;
        m_PrivateValues.SetValue(0, m_ProcessedBlocks);
    }
    void OnRefreshOutputData() override {}
    void DoProcess(const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>& inputs,
                   Zolva::Containers::IVector<Zolva::Audio::DSP::IAudioStream>& outputs, int samplesCount,
                   const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations) override
    {
        // The end value of the variations applies to the whole block without a ramp, and stays in
        // m_Gain for later blocks that bring none.
        if (variations)
            m_Gain = variations->GetEndProperties().GetParamsValues().GetValue(0);
        // Runs over the channels both sides have; further outputs are left untouched, and a
        // channel with a null buffer is skipped. With gain 0.5 an input of -0.5 gives -0.25.
        for (int c = 0; c < outputs.GetCount() && c < inputs.GetCount(); ++c)
        {
            const float* in = inputs.GetItem(c).GetData();
            float* out = outputs.GetItem(c).GetWritableData();
            for (int k = 0; in && out && k < samplesCount; ++k)
                out[k] = static_cast<float>(in[k] * m_Gain);
        }
        ++m_ProcessedBlocks;
    }

private:
    SInstanceFilterOptions m_Options;
    std::atomic<int>* m_pDestroyed;
    std::string m_OutputText;
    std::string m_PendingText;
    // The one output string (when there is one), read through the filter's own text.
    struct SStringValues : Zolva::Containers::IConstValueVector<const char*>
    {
        // Zero while the text is empty, even with the option on. GetValue ignores its index and
        // must be called only when this returns 1.
        int GetCount() const override { return m_pText && !m_pText->empty() ? 1 : 0; }
        // The pointer may dangle once UpdateOutputCurves assigns a new text, so copy the
        // characters to keep them.
        const char* GetValue(int) const override { return m_pText->c_str(); }
        const std::string* m_pText = nullptr;
    };
    SStringValues m_OutputStringValues;
    Zolva::CoreUtilities::TDynamicCollection<Zolva::Core::CDirty, Zolva::Core::IDirty> m_OutputStringsDirty;
    // Owned, and null unless built-in presets were asked for; GetLegacyPresets then falls back to
    // the base class.
    Zolva::Audio::DSP::CLegacyPresets* m_pLegacyPresets = nullptr;
};

} // namespace ZolvaTest
