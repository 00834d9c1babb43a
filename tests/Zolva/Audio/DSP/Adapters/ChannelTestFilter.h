/*
 * A configurable one-channel filter that multiplies its input by a gain and remembers what it was
 * given, so that tests can look inside a chain of channel adapters. Parameter values reach it in
 * two ways: OnInputParamsChanged copies them into m_Params and takes the gain from the first,
 * while DoProcess overrides the gain with the end value of a block that carries variations. Tests
 * set the public fields or call the setters, run the adapter, then read the records and counters.
 * The records describe the last processed block only, whereas the counters add up over the
 * object's life.
 */
#pragma once

#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/OutputSync/COutputDataSync.h"
#include "Zolva/Audio/DSP/Params/CParamsValues.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

#include <string>

namespace ZolvaTest {

// A one-channel filter for the channel adapters: 13 input parameters ("Gain", "Mix", "P2" ... "P12"; Gain
// defaults to 1) and one input string "Label"; one output parameter "Level" and one private output "Peak"; no
// output curves. Its output is input * Gain (Gain taken from the block's end values when the block has
// variations). Latency, tail, bypass handling, the silence answer and an own output clock are settable; it
// records what the adapters hand it, without allocating on the block path.
class CChannelTestFilter : public Zolva::Audio::DSP::CBaseCoreDSPFilter
{
public:
    struct Config
    {
        int channels;
        int resolution;
    };
    static const int kParams = 13;
    // Samples from index 16 on are still processed but not recorded, so the record stays a fixed
    // array and needs no allocation.
    static const int kRecorded = 16;

    explicit CChannelTestFilter(const Config& config = Config{0, 0}) : m_Config(config), m_Levels(1), m_OtherLevels(1), m_Peaks(1)
    {
        using Zolva::DataModel::Objects::CParamInfo;
        m_InputParamsInfo.GetVector().Resize(kParams);
        for (int i = 0; i < kParams; ++i)
        {
            const std::string name = i == 0 ? "Gain" : i == 1 ? "Mix" : "P" + std::to_string(i);
            m_InputParamsInfo.GetVector()[i] =
                CParamInfo(2, -10.0, 10.0, i == 0 ? 1.0 : 0.0, name.c_str(), "dB", ("about " + name).c_str());
        }
        m_InputStringsInfo.GetVector().Resize(1);
        m_InputStringsInfo.GetVector()[0].SetName("Label");
        m_OutputParamsInfo.GetVector().Resize(1);
        m_OutputParamsInfo.GetVector()[0] = CParamInfo(2, 0.0, 1.0, 0.0, "Level");
        m_PrivateOutputParamsInfo.GetVector().Resize(1);
        m_PrivateOutputParamsInfo.GetVector()[0] = CParamInfo(2, 0.0, 1.0, 0.0, "Peak");
        m_pLevels = &m_Levels;
    }
    // A clone starts with the same values and answers but with fresh counters and block records.
    // m_pLevels is set to this object's own m_Levels: the copied pointer would refer into the
    // other filter and dangle once that one is destroyed.
    CChannelTestFilter(const CChannelTestFilter& other)
        : IFilter(), CBaseCoreDSPFilter(other), m_Config(other.m_Config), m_Gain(other.m_Gain),
          m_Levels(other.m_Levels), m_OtherLevels(other.m_OtherLevels), m_Peaks(other.m_Peaks),
          m_HandlesBypass(other.m_HandlesBypass), m_SilenceAnswer(other.m_SilenceAnswer), m_HasSync(other.m_HasSync)
    {
        for (int i = 0; i < kParams; ++i)
            m_Params[i] = other.m_Params[i];
        m_pLevels = &m_Levels;
    }

    IFilter* Clone() const override { return new CChannelTestFilter(*this); }
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override
    {
        static const Zolva::Audio::DSP::CFilterProductInfo info("Maker", "Channel", "1.0", "", "");
        return info;
    }
    const Zolva::Audio::DSP::IProcessInfo& GetProcessInfo() const override
    {
        static const Zolva::Audio::DSP::CInputInfo input("Channel In", "the input");
        static const Zolva::Audio::DSP::COutputInfo output("Channel Out", "the output");
        static const Zolva::Audio::DSP::CProcessInfo info(1, 1, &input, &output);
        return info;
    }
    bool HandlesBypass() const override
    {
        ++m_HandlesBypassCalls;
        return m_HandlesBypass;
    }
    int GetTailLength() const override
    {
        ++m_TailCalls;
        return m_TailLength;
    }
    bool ProcessSilence(const Zolva::Audio::DSP::CProcessBlock& block) override
    {
        ++m_SilenceCalls;
        // -1 stands for a block without an output list; the initial -2 means that ProcessSilence
        // was not called at all.
        m_LastSilenceOutputs = block.outputs ? block.outputs->GetCount() : -1;
        return m_SilenceAnswer;
    }
    Zolva::Audio::DSP::IOutputDataSync* GetOutputDataSync() override
    {
        Zolva::Audio::DSP::IOutputDataSync* sync = &m_Sync;
        return m_HasSync ? sync : nullptr;
    }
    // Each call makes GetOutputParamsValues return the other of two objects, so a caller that kept
    // the earlier reference can be told from one that asks again.
    void UpdateOutputCurves() override { m_pLevels = m_pLevels == &m_Levels ? &m_OtherLevels : &m_Levels; }
    const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const override { return *m_pLevels; }
    const Zolva::Containers::IConstValueVector<double>& GetPrivateOutputParamsValues() const override
    {
        return m_Peaks;
    }

    void SetLatency(int latency) { m_Latency = latency; }
    void SetTail(int tail) { m_TailLength = tail; }

    Config m_Config;
    double m_Gain = 1.0;
    double m_Params[kParams] = {};
    Zolva::Audio::DSP::CParamsValues m_Levels;
    Zolva::Audio::DSP::CParamsValues m_OtherLevels;
    Zolva::Audio::DSP::CParamsValues m_Peaks;
    const Zolva::Audio::DSP::CParamsValues* m_pLevels;
    bool m_HandlesBypass = false;
    bool m_SilenceAnswer = false;
    bool m_HasSync = false;
    Zolva::Audio::DSP::COutputDataSync m_Sync;
    // The two counters are mutable because the const queries HandlesBypass and GetTailLength count
    // their own calls.
    mutable int m_HandlesBypassCalls = 0;
    mutable int m_TailCalls = 0;
    int m_SilenceCalls = 0;
    int m_LastSilenceOutputs = -2;
    // What the last Process saw.
    int m_LastInputs = -1;
    int m_LastOutputs = -1;
    float m_Inputs[kRecorded] = {};
    // Borrowed from the last block and null if it had none; it may be followed only while the
    // caller's variations still exist.
    const Zolva::Audio::DSP::IConstFilterPropertiesVariations* m_LastVariations = nullptr;
    // -1 means that the last block had no variations, 0 that it had some but without a changed
    // parameter.
    int m_LastParamChanges = -1;
    double m_LastGainChange = 0.0;

protected:
    void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values) override
    {
        // Stops at the shorter of the two counts; parameters without a value in a short list keep
        // what they had.
        for (int i = 0; i < kParams && i < values.GetCount(); ++i)
            m_Params[i] = values.GetValue(i);
        m_Gain = m_Params[0];
    }
    void DoProcess(const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>& inputs,
                   Zolva::Containers::IVector<Zolva::Audio::DSP::IAudioStream>& outputs, int samplesCount,
                   const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations) override
    {
        m_LastInputs = inputs.GetCount();
        m_LastOutputs = outputs.GetCount();
        m_LastVariations = variations;
        // Cleared on every block so that a count from an earlier block with variations cannot be
        // mistaken for this one's.
        m_LastParamChanges = -1;
        if (variations)
        {
            const auto& changes = variations->GetChanges(Zolva::Audio::DSP::kParamsKind);
            m_LastParamChanges = changes.GetCount();
            // This is the first entry in the list of changes, which need not belong to Gain.
            m_LastGainChange = changes.GetCount() > 0 ? changes.GetItem(0).GetValue(0) : 0.0;
            // The whole block uses the end value, without a ramp, and the gain stays there for
            // later blocks; m_Params is not touched.
            m_Gain = variations->GetEndProperties().GetParamsValues().GetValue(0);
        }
        // Comes after the stream counts and variations are recorded, so a block without streams
        // still leaves a trace.
        if (inputs.GetCount() == 0 || outputs.GetCount() == 0)
            return;
        const Zolva::Audio::DSP::IAudioStream& input = inputs.GetItem(0);
        Zolva::Audio::DSP::IAudioStream& output = outputs.GetItem(0);
        const float* in = input.GetData();
        float* out = output.GetWritableData();
        for (int k = 0; k < samplesCount; ++k)
        {
            // Sample k lies at k times the stride, so interleaved buffers work too. The input is
            // read before the output is written, which lets both streams share one buffer.
            const float x = in[k * input.GetStride()];
            if (k < kRecorded)
                m_Inputs[k] = x;
            out[k * output.GetStride()] = x * static_cast<float>(m_Gain);
        }
    }
};

} // namespace ZolvaTest
