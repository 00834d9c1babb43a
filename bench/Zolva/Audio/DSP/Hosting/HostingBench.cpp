// The per-block cost of the hosting pieces that run on every block of a hosted plug-in, each against copying the
// same streams with the stream helpers in the same run: routing a stereo block through a crossed processor I/O
// map into a pass-through processor (group "ProcessMapped"), and the bypass delay line (group "MultiChannelDelay").

#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"
#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Core/Containers/TVectorMapper.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Zolva::Audio::DSP;

const int kHostingBenchSamples = 512;

// A hosted processor that copies input i into output i with the stream helpers.
class CPassThroughBenchProcessor : public Zolva::Audio::Plugin::IAudioProcessor
{
public:
    CPassThroughBenchProcessor() : m_Info(2, 2) {}

    const IProcessInfo& GetProcessInfo() const override { return m_Info; }
    const IIOConfiguration& GetCurrentIOConfiguration() const override { return m_Info; }
    int GetTailLength() const override { return -1; }
    int GetLatency() const override { return 0; }
    void Init(double, const CFilterInitParams&) override {}
    void Start() override {}
    void Reset() override {}
    void Stop() override {}
    void SetBypass(bool) override {}
    bool IsBypassed() const override { return false; }
    const Parameters& GetParameters() const override { return m_Parameters; }
    Parameters& GetParameters() override { return m_Parameters; }
    void SetParameter(int, double) override {}
    void Process(const CProcessBlock& block) override
    {
        CopyAudioStreams(*block.inputs, *block.outputs, block.samplesCount);
    }

private:
    CProcessInfo m_Info;
    Zolva::Containers::TVectorMapper<
        Zolva::DataModel::TICaptureObject<double, Zolva::DataModel::Objects::IConstParamInfo>>
        m_Parameters;
};

// A stereo block over owned buffers of noise-like samples.
struct SHostingBenchBlock
{
    SHostingBenchBlock() : m_Inputs(2, kHostingBenchSamples), m_Outputs(2, kHostingBenchSamples)
    {
        unsigned state = 12345u;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < kHostingBenchSamples; ++k)
            {
                state = state * 1664525u + 1013904223u;
                m_Inputs.GetStream(c).m_Buffer[k] = float(state >> 8) / 8388608.0f - 1.0f;
                m_Outputs.GetStream(c).m_Buffer[k] = 0.0f;
            }
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = kHostingBenchSamples;
    }

    CAudioStreams m_Inputs;
    CAudioStreams m_Outputs;
    CProcessBlock m_Block;
};

// The yardstick: the crossed copy of the two channels with the stream helpers.
void HostingBenchCrossedCopy(benchmark::State& state)
{
    SHostingBenchBlock block;
    for (auto _ : state)
    {
        CopyAudioStream(block.m_Inputs.GetItem(1), block.m_Outputs.GetItem(0), kHostingBenchSamples);
        CopyAudioStream(block.m_Inputs.GetItem(0), block.m_Outputs.GetItem(1), kHostingBenchSamples);
        benchmark::DoNotOptimize(block.m_Outputs.GetStream(0).m_Buffer);
        benchmark::ClobberMemory();
    }
}

void HostingBenchProcessMapped(benchmark::State& state)
{
    SHostingBenchBlock block;
    CPassThroughBenchProcessor processor;
    CProcessorIOMap map;
    map.SetInputsCount(2);
    map.SetInputChannel(0, 1);
    map.SetInputChannel(1, 0);
    for (auto _ : state)
    {
        map.ProcessMapped(processor, block.m_Block, nullptr, -1, -1);
        benchmark::DoNotOptimize(block.m_Outputs.GetStream(0).m_Buffer);
        benchmark::ClobberMemory();
    }
}

// The delay of a hosted plug-in's latency (64 samples) on both channels.
void HostingBenchMultiChannelDelay(benchmark::State& state)
{
    SHostingBenchBlock block;
    CMultiChannelDelay delay(2);
    delay.Configure(64, 2);
    delay.SetDelay(64);
    for (auto _ : state)
    {
        delay.Process(block.m_Block);
        benchmark::DoNotOptimize(block.m_Outputs.GetStream(0).m_Buffer);
        benchmark::ClobberMemory();
    }
}

BENCHMARK(HostingBenchCrossedCopy)->Name("ProcessMapped/Reference");
BENCHMARK(HostingBenchProcessMapped)->Name("ProcessMapped/CrossedInputsPassThrough");
BENCHMARK(HostingBenchCrossedCopy)->Name("MultiChannelDelay/Reference");
BENCHMARK(HostingBenchMultiChannelDelay)->Name("MultiChannelDelay/Process");

} // namespace
