#pragma once

// An edition's filter in the generic plug-in (the processor that hosts drive block by block), and whole waves
// through it in blocks of a given size.

#include "Support/BlockedProcessing.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CAudioPluginFromCore.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDummyFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"
#include "Zolva/Audio/Plugin/TemporaryHome.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace ZolvaTest {

// An edition's filter in the generic plug-in, over development-tree paths in a temporary home.
class COrvyEQPlugin
{
public:
    explicit COrvyEQPlugin(Zolva::Audio::DSP::IFilter* filter)
        : m_Package("Vantrel Audio", "Vantrel's Orvy EQ 5", "Test")
    {
        m_Config.GetPaths().Init("OrvyEQPluginTest", &m_Package);
        Zolva::Audio::Plugin::CAudioPluginInternalsInitParams params;
        params.filter = filter;
        params.packageInfo = &m_Package;
        m_pPlugin.reset(new Zolva::Audio::Plugin::CAudioPluginFromCore(
            "OrvyEQ", params, new Zolva::Audio::Plugin::CAudioPluginInternalsBase(params, &m_Config)));
    }
    Zolva::Audio::Plugin::CAudioPluginFromCore& operator*() { return *m_pPlugin; }
    Zolva::Audio::Plugin::CAudioPluginFromCore* operator->() { return m_pPlugin.get(); }
    Zolva::Audio::Plugin::IAudioProcessor& Processor() { return m_pPlugin->GetAudioProcessor(); }

private:
    CTemporaryHome m_Home;
    Zolva::Audio::Plugin::CPackageInfo m_Package;
    Zolva::Audio::Plugin::TAudioPluginConfig<Zolva::Audio::Plugin::CAudioPluginDummyFilePaths> m_Config;
    std::unique_ptr<Zolva::Audio::Plugin::CAudioPluginFromCore> m_pPlugin;
};

struct SRun
{
    std::vector<float> output;
    int allocations = 0;
};

// The input wave of `channels` planar channels of `total` samples.
typedef std::vector<std::vector<float>> Wave;

// The wave through a started processor in blocks of `block` samples, with the allocations of all blocks counted;
// the output channels one after the other.
inline SRun ProcessInBlocks(Zolva::Audio::Plugin::IAudioProcessor& processor, const Wave& wave, int block)
{
    const int channels = static_cast<int>(wave.size());
    const int total = static_cast<int>(wave[0].size());
    Zolva::Audio::DSP::CAudioStreams inputs(channels, total);
    Zolva::Audio::DSP::CAudioStreams outputs(channels, total);
    for (int c = 0; c < channels; ++c)
        std::copy(wave[size_t(c)].begin(), wave[size_t(c)].end(), inputs.GetStream(c).GetWritableData());
    SRun run;
    run.allocations = ProcessBuffersInBlocks(processor, inputs, outputs, channels, total, block);
    for (int c = 0; c < channels; ++c)
        run.output.insert(run.output.end(), outputs.GetStream(c).GetData(), outputs.GetStream(c).GetData() + total);
    return run;
}

// The index of the first sample where two outputs differ in their bits, or their size when none does.
inline size_t FirstDifference(const std::vector<float>& a, const std::vector<float>& b)
{
    size_t first = 0;
    while (first < a.size() && first < b.size() && std::memcmp(&a[first], &b[first], sizeof(float)) == 0)
        ++first;
    return first;
}

} // namespace ZolvaTest
