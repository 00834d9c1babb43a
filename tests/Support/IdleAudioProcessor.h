#pragma once

#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/Plugin/IAudioProcessor.h"
#include "Zolva/Core/Containers/TVectorMapper.h"

namespace ZolvaTest {

// A hosted processor that does nothing: it reports the process info it was given (as its current configuration
// too), no tail, no latency, no parameters and never bypasses; every step and every block are no-ops. Test doubles
// and benchmarks derive from it and override only what they watch or do.
class CIdleAudioProcessor : public Zolva::Audio::Plugin::IAudioProcessor
{
public:
    explicit CIdleAudioProcessor(const Zolva::Audio::DSP::CProcessInfo& info) : m_Info(info) {}

    const Zolva::Audio::DSP::IProcessInfo& GetProcessInfo() const override { return m_Info; }
    const Zolva::Audio::DSP::IIOConfiguration& GetCurrentIOConfiguration() const override { return m_Info; }
    int GetTailLength() const override { return -1; }
    int GetLatency() const override { return 0; }
    void Init(double, const Zolva::Audio::DSP::CFilterInitParams&) override {}
    void Start() override {}
    void Process(const Zolva::Audio::DSP::CProcessBlock&) override {}
    void Reset() override {}
    void Stop() override {}
    void SetBypass(bool) override {}
    bool IsBypassed() const override { return false; }
    const Parameters& GetParameters() const override { return m_Parameters; }
    Parameters& GetParameters() override { return m_Parameters; }
    void SetParameter(int, double) override {}

private:
    Zolva::Audio::DSP::CProcessInfo m_Info;
    Zolva::Containers::TVectorMapper<
        Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>>
        m_Parameters;
};

} // namespace ZolvaTest
