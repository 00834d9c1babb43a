// The per-block cost of the hosting pieces that run on every block of a hosted plug-in, each against copying the
// same streams with the stream helpers in the same run: routing a stereo block through a crossed processor I/O
// map into a pass-through processor (group "ProcessMapped"), and the bypass delay line (group "MultiChannelDelay").

#include "BenchSupport/SBenchNoiseBlock.h"
#include "Support/IdleAudioProcessor.h"

#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"
#include "Zolva/Audio/PluginHost/Processing/CMultiChannelDelay.h"
#include "Zolva/Audio/PluginHost/Processing/CProcessorIOMap.h"
#include "Zolva/Audio/DSP/Streams/AudioStreamHelpers.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Zolva::Audio::DSP;

const int kHostingBenchSamples = 512;

// A hosted processor that copies input i into output i with the stream helpers.
class CPassThroughBenchProcessor : public ZolvaTest::CIdleAudioProcessor
{
public:
    CPassThroughBenchProcessor() : CIdleAudioProcessor(CProcessInfo(2, 2)) {}

    void Process(const CProcessBlock& block) override
    {
        CopyAudioStreams(*block.inputs, *block.outputs, block.samplesCount);
    }
};

// A stereo block over owned buffers of noise-like samples.
struct SHostingBenchBlock : SBenchNoiseBlock
{
    SHostingBenchBlock() : SBenchNoiseBlock(2, kHostingBenchSamples, 12345u) {}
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
