/*
 * Scales audio by a gain and keeps what a test needs to check how the host adapter drove it.
 * Process and ProcessSilence count the call and record the block before passing it to the base
 * class; DoProcess does the scaling. The gain outlives a block and has two writers,
 * OnInputParamsChanged and the end properties of a block's variations. Counters and m_Inits
 * accumulate over the filter's life, whereas the other records describe the latest block. The
 * setup is copied in the constructor, so changing it later affects only filters built afterwards.
 */
#pragma once

// The filter behind the adapter's test product: its configurations and parameters come from the product's
// setup (TestProductSetup), it multiplies every input by its first parameter, publishes settable output values
// and records what the host adapter handed it (initialisations, blocks, silence calls, MIDI, transport answers).
// Nothing on its block path allocates.

#include "Zolva/Audio/DSP/CBaseCoreDSPFilter.h"
#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"
#include "Zolva/Audio/DSP/Properties/CFilterProductInfo.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/DSP/Streams/IAudioStream.h"
#include "Zolva/Audio/DSP/Properties/IConstFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/ITransportInfo.h"

#include <vector>

namespace ZolvaTest {

struct SRTASTestFilterSetup
{
    Zolva::Audio::DSP::CProcessInfo processInfo{2, 2};
    std::vector<Zolva::DataModel::Objects::CParamInfo> inputs{
        Zolva::DataModel::Objects::CParamInfo(2, 0.0, 2.0, 1.0, "Gain", "dB")};
    std::vector<Zolva::DataModel::Objects::CParamInfo> outputs{
        Zolva::DataModel::Objects::CParamInfo(2, 0.0, 1.0, 0.0, "Level")};
    // While false, m_Transport keeps its initial values even if blocks carry a transport;
    // m_LastHadTransport is recorded either way.
    bool queryTransport = false;
};

// What the filter saw of the host's transport in its last block (each question asked twice).
struct STransportAnswers
{
    double tempo = 0.0;
    int numerator = 0;
    int denominator = 0;
    bool playing = false;
    bool looping = false;
    long long samples = 0;
    double seconds = 0.0;
    double quarterNotes = 0.0;
    double barStart = 0.0;
    double loopStart = 0.0;
    double loopEnd = 0.0;
};

class CRTASTestFilter : public Zolva::Audio::DSP::CBaseCoreDSPFilter
{
public:
    explicit CRTASTestFilter(const SRTASTestFilterSetup& setup) : m_ProcessInfo(setup.processInfo)
    {
        m_QueryTransport = setup.queryTransport;
        // Both info lists are sized first, since the loops assign to existing items by index.
        m_InputParamsInfo.GetVector().Resize(static_cast<int>(setup.inputs.size()));
        for (size_t i = 0; i < setup.inputs.size(); ++i)
            m_InputParamsInfo.GetVector()[static_cast<int>(i)] = setup.inputs[i];
        m_OutputParamsInfo.GetVector().Resize(static_cast<int>(setup.outputs.size()));
        for (size_t i = 0; i < setup.outputs.size(); ++i)
            m_OutputParamsInfo.GetVector()[static_cast<int>(i)] = setup.outputs[i];
        // One value for each output info, so index i means the same parameter in both.
        m_OutputValues.SetCount(static_cast<int>(setup.outputs.size()));
        // Room for 16 records; the vector itself has to grow only from the 17th initialisation on.
        m_Inits.reserve(16);
    }
    // Copies are not supported: a caller gets null.
    IFilter* Clone() const override { return nullptr; }
    const Zolva::Audio::DSP::IConstFilterProductInfo& GetFilterInfo() const override
    {
        // Static because a reference is returned; all instances share it.
        static const Zolva::Audio::DSP::CFilterProductInfo info("Maker", "RTAS Test Filter", "1.0", "(c)", "");
        return info;
    }
    const Zolva::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_ProcessInfo; }
    const Zolva::Containers::IConstValueVector<double>& GetOutputParamsValues() const override
    {
        return m_OutputValues;
    }
    void Initialize(double sampleRate, const Zolva::Audio::DSP::CFilterInitParams& params) override
    {
        m_Inits.push_back(SInit{sampleRate, params});
        CBaseCoreDSPFilter::Initialize(sampleRate, params);
    }
    void Process(const Zolva::Audio::DSP::CProcessBlock& block) override
    {
        ++m_ProcessCalls;
        Record(block);
        CBaseCoreDSPFilter::Process(block);
    }
    bool ProcessSilence(const Zolva::Audio::DSP::CProcessBlock& block) override
    {
        ++m_SilenceCalls;
        Record(block);
        return CBaseCoreDSPFilter::ProcessSilence(block);
    }

    struct SInit
    {
        double sampleRate;
        Zolva::Audio::DSP::CFilterInitParams params;
    };
    std::vector<SInit> m_Inits;
    int m_ProcessCalls = 0;
    int m_SilenceCalls = 0;
    // -1 means the last block had no MIDI input, or that no block has come yet; 0 means an input
    // without events.
    int m_LastMIDICount = -1;
    bool m_LastHadTransport = false;
    bool m_LastHadMIDIOutput = false;
    STransportAnswers m_Transport;
    // Public so that a test can set values, which GetOutputParamsValues then shows directly, as it
    // returns this very object.
    Zolva::Audio::DSP::CDynamicParamsValues m_OutputValues;

protected:
    void OnInputParamsChanged(const Zolva::Containers::IConstValueVector<double>& values) override
    {
        // An empty value list leaves the gain as it was.
        if (values.GetCount() > 0)
            m_Gain = values.GetValue(0);
    }
    void DoProcess(const Zolva::Containers::IConstVector<Zolva::Audio::DSP::IAudioStream>& inputs,
                   Zolva::Containers::IVector<Zolva::Audio::DSP::IAudioStream>& outputs, int samplesCount,
                   const Zolva::Audio::DSP::IConstFilterPropertiesVariations* variations) override
    {
        // The end value applies to the whole block without a ramp: going from 1.0 to 0.5, the
        // first sample is already halved. It also stays in force for later blocks.
        if (variations && variations->GetEndProperties().GetParamsValues().GetCount() > 0)
            m_Gain = variations->GetEndProperties().GetParamsValues().GetValue(0);
        for (int c = 0; c < outputs.GetCount(); ++c)
        {
            Zolva::Audio::DSP::IAudioStream& out = outputs.GetItem(c);
            float* o = out.GetWritableData();
            const int outStride = out.GetStride();
            // An output without a matching input is filled with zeros: with one input and two
            // outputs, output 1 becomes silent.
            const Zolva::Audio::DSP::IAudioStream* in = c < inputs.GetCount() ? &inputs.GetItem(c) : nullptr;
            // An output without writable data is skipped by the loop condition.
            for (int k = 0; o && k < samplesCount; ++k)
            {
                // Strides count floats between samples, so with a stride of 2 sample 3 is at index
                // 6. The input is read before the output is written, which lets one channel be
                // processed in place.
                const float x = in && in->GetData() ? in->GetData()[k * in->GetStride()] : 0.0f;
                o[k * outStride] = static_cast<float>(x * m_Gain);
            }
        }
    }

private:
    void Record(const Zolva::Audio::DSP::CProcessBlock& block)
    {
        m_LastMIDICount = block.midiInput ? block.midiInput->GetCount() : -1;
        m_LastHadTransport = block.transport != nullptr;
        m_LastHadMIDIOutput = block.midiOutput != nullptr;
        // A block without transport leaves earlier answers standing, so check m_LastHadTransport
        // before trusting m_Transport. The second round overwrites the first, and nothing here
        // compares the two.
        if (m_QueryTransport && block.transport)
            for (int twice = 0; twice < 2; ++twice)
            {
                const Zolva::Audio::DSP::ITransportInfo& t = *block.transport;
                m_Transport.tempo = t.GetTempo();
                m_Transport.numerator = t.GetTimeSignatureNumerator();
                m_Transport.denominator = t.GetTimeSignatureDenominator();
                m_Transport.playing = t.IsPlaying();
                m_Transport.looping = t.IsLooping();
                m_Transport.samples = t.GetPositionInSamples();
                m_Transport.seconds = t.GetPositionInSeconds();
                m_Transport.quarterNotes = t.GetPositionInQuarterNotes();
                m_Transport.barStart = t.GetBarStartInQuarterNotes();
                m_Transport.loopStart = t.GetLoopStartInQuarterNotes();
                m_Transport.loopEnd = t.GetLoopEndInQuarterNotes();
            }
    }

    Zolva::Audio::DSP::CProcessInfo m_ProcessInfo;
    bool m_QueryTransport = false;
    double m_Gain = 1.0;
};

} // namespace ZolvaTest
