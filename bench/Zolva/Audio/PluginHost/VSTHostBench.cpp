// The per-block cost of a hosted VST 2 plug-in: Process of a stereo 512-sample block through CVSTAudioProcessor to
// the test plug-in's gain, against calling the same plug-in's processReplacing directly on the same buffers in the
// same run (group "VSTProcess"). Left out when the test plug-in is not built.

#ifdef ZOLVA_BENCH_VST2_PLUGIN

#include "BenchSupport/SBenchNoiseBlock.h"
#include "TestPlugin/VST2TestPluginSetup.h"
#include "VST2/EffectOpcodes.h"
#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/PluginHost/VSTHost/Processor/CVSTAudioProcessor.h"
#include "Zolva/Core/System/BundleLoading.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

const int kVSTBenchFrames = 512;

VstIntPtr VSTBenchHost(AEffect*, VstInt32, VstInt32, VstIntPtr, void*, float) { return 0; }

// The test plug-in loaded once for the run, opened with a gain of 0.5, its processor initialised for stereo
// blocks of 512 samples and resumed, and a stereo block over owned buffers of noise-like samples.
class CVSTBenchPlugin
{
public:
    CVSTBenchPlugin() : m_Noise(2, kVSTBenchFrames, 12345u)
    {
        m_Bundle = Zolva::System::LoadBundle(ZOLVA_BENCH_VST2_PLUGIN);
        auto control = reinterpret_cast<void* (*)(const char*)>(
            Zolva::System::GetBundleFunction(m_Bundle, "VST2StandInControl"));
        auto entry = reinterpret_cast<VSTPluginMainProc>(Zolva::System::GetBundleFunction(m_Bundle, "VSTPluginMain"));
        if (!control || !entry)
        {
            std::fprintf(stderr, "VSTProcess: the test plug-in %s cannot be loaded\n", ZOLVA_BENCH_VST2_PLUGIN);
            return;
        }
        static_cast<VST2TestPluginSetup*>(control("reset"))->gain = 0.5f;
        m_pEffect = entry(&VSTBenchHost);
        m_pEffect->dispatcher(m_pEffect, effOpen, 0, 0, nullptr, 0.0f);
        m_pProcessor.reset(new Zolva::Audio::VSTHost::CVSTAudioProcessor(m_pEffect, &VSTBenchHost));
        Zolva::Audio::DSP::CFilterInitParams params;
        params.maxBlockSize = kVSTBenchFrames;
        params.inputsCount = 2;
        params.outputsCount = 2;
        m_pProcessor->Init(44100.0, params);
    }
    ~CVSTBenchPlugin()
    {
        m_pProcessor.reset();
        if (m_pEffect)
            m_pEffect->dispatcher(m_pEffect, effClose, 0, 0, nullptr, 0.0f);
        Zolva::System::ReleaseBundle(m_Bundle);
    }

    Zolva::System::BundleHandle m_Bundle = nullptr;
    AEffect* m_pEffect = nullptr;
    std::unique_ptr<Zolva::Audio::VSTHost::CVSTAudioProcessor> m_pProcessor;
    SBenchNoiseBlock m_Noise;
};

CVSTBenchPlugin& GetVSTBenchPlugin()
{
    static CVSTBenchPlugin plugin;
    return plugin;
}

void VSTBenchProcessReplacing(benchmark::State& state)
{
    CVSTBenchPlugin& plugin = GetVSTBenchPlugin();
    if (!plugin.m_pEffect)
    {
        state.SkipWithError("the test plug-in is not loaded");
        return;
    }
    float* inputs[2] = {plugin.m_Noise.m_Inputs.GetStream(0).m_Buffer, plugin.m_Noise.m_Inputs.GetStream(1).m_Buffer};
    float* outputs[2] = {plugin.m_Noise.m_Outputs.GetStream(0).m_Buffer, plugin.m_Noise.m_Outputs.GetStream(1).m_Buffer};
    for (auto _ : state)
    {
        plugin.m_pEffect->processReplacing(plugin.m_pEffect, inputs, outputs, kVSTBenchFrames);
        benchmark::ClobberMemory();
    }
}

void VSTBenchProcessor(benchmark::State& state)
{
    CVSTBenchPlugin& plugin = GetVSTBenchPlugin();
    if (!plugin.m_pEffect)
    {
        state.SkipWithError("the test plug-in is not loaded");
        return;
    }
    for (auto _ : state)
    {
        plugin.m_pProcessor->Process(plugin.m_Noise.m_Block);
        benchmark::ClobberMemory();
    }
}

} // namespace

BENCHMARK(VSTBenchProcessReplacing)->Name("VSTProcess/Reference");
BENCHMARK(VSTBenchProcessor)->Name("VSTProcess/Processor");

#endif
