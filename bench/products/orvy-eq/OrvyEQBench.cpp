#include "CDualOrvyEQ.h"
#include "COrvyEQ.h"
#include "COrvyEQStereo.h"
#include "FIRPath.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/Bypass/CFilterBypassManager.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/Properties/CFilterPropertiesVariations.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"
#include "Zolva/Audio/Plugin/GenericPlugin/CAudioPluginFromCore.h"
#include "Zolva/Audio/Plugin/Internals/CAudioPluginInternalsBase.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDummyFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Settings/TAudioPluginConfig.h"

#include <CocoaStandIn/Settings.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Audio::DSP;
using namespace PluginsFilters;

// The equaliser's signal path, one 512-sample block per iteration. Groups "EQ<rate>": the reference is the
// theoretical cost of the FIR, N multiply-adds per sample summed in order for one channel; the members are the
// editions' filters on each FIR path, with and without a parameter change in every block (kernel redesign and
// glide), with the spectrum analysis on and off, the Dual edition's filter through the bypass manager, and every
// edition with its default settings. Groups "Analysis<edition>" and "Glide<edition>" give the cost of the
// analysis and of a change at every block as ratios to the same edition without them. The counter "xRealTime" is
// the seconds of audio (all channels at once) processed per second.

namespace {

const int kBlock = 512;

std::vector<float> Noise(int count, unsigned seed)
{
    std::vector<float> samples(count);
    for (float& v : samples)
    {
        seed = seed * 1664525u + 1013904223u;
        v = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
    }
    return samples;
}

void CountRealTime(benchmark::State& state, double sampleRate)
{
    state.counters["xRealTime"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kBlock / sampleRate, benchmark::Counter::kIsRate);
}

// The kernel length the equaliser uses at the sample rate.
int Taps(double sampleRate)
{
    COrvyEQ eq(COrvyEQ::Config{1, 1});
    CFilterInitParams params;
    params.resetToDefaults = true;
    eq.Initialize(sampleRate, params);
    return eq.GetKernel().GetCount();
}

// N multiply-adds per output sample in the plain order over a contiguous history: the FIR's theoretical cost.
void Reference(benchmark::State& state, double sampleRate)
{
    const int taps = Taps(sampleRate);
    const std::vector<float> kernel = Noise(taps, 1), input = Noise(kBlock + taps - 1, 2);
    std::vector<float> output(kBlock);
    for (auto _ : state)
    {
        for (int k = 0; k < kBlock; ++k)
        {
            float acc = 0.0f;
            for (int j = taps - 1; j >= 0; --j)
                acc += kernel[j] * input[k + taps - 1 - j];
            output[k] = acc;
        }
        benchmark::DoNotOptimize(output.data());
        benchmark::ClobberMemory();
    }
    CountRealTime(state, sampleRate);
}

// A block of `channels` noise inputs and as many outputs, and block variations that move a band and the gain
// back and forth at every block, as the plug-in core would drive them.
struct Blocks
{
    Blocks(IFilter& filter, int channels) : m_Inputs(channels, kBlock), m_Outputs(channels, kBlock), m_Toggle(false)
    {
        for (int c = 0; c < channels; ++c)
        {
            const std::vector<float> noise = Noise(kBlock, 10u + c);
            for (int k = 0; k < kBlock; ++k)
            {
                m_Inputs.GetStream(c).m_Buffer[k] = noise[k];
                m_Outputs.GetStream(c).m_Buffer[k] = 0.0f;
            }
            m_Inputs.GetStream(c).m_Silent = false;
        }
        m_Block.inputs = &m_Inputs;
        m_Block.outputs = &m_Outputs;
        m_Block.samplesCount = kBlock;
        m_Variations.InitializeWithDefaults(TFilterInputsInfo<IFilter>(filter), 1);
        m_Variations.CommitChanges();
    }

    // Both ends of the variations hold `value` at `index` (a setting that does not glide).
    void Hold(int index, double value)
    {
        m_Variations.GetWritableStartProperties().GetParamsValues().SetValue(index, value);
        m_Variations.GetWritableEndProperties().GetParamsValues().SetValue(index, value);
    }

    // The variations of the next block: the listed parameters move between two settings.
    const CFilterPropertiesVariations* Change(const std::vector<int>& gains, const std::vector<int>& bands)
    {
        m_Toggle = !m_Toggle;
        CFilterProperties& end = m_Variations.GetWritableEndProperties();
        for (int index : gains)
        {
            end.GetParamsValues().SetValue(index, m_Toggle ? 3.0 : -2.0);
            end.GetDirtyFlags(kParamsKind).GetItem(index).SetDirty();
        }
        for (int index : bands)
        {
            end.GetParamsValues().SetValue(index, m_Toggle ? 9.0 : -12.0);
            end.GetDirtyFlags(kParamsKind).GetItem(index).SetDirty();
        }
        m_Variations.ComputeChanges(kBlock);
        return &m_Variations;
    }

    CAudioStreams m_Inputs;
    CAudioStreams m_Outputs;
    CProcessBlock m_Block;
    CFilterPropertiesVariations m_Variations;
    bool m_Toggle;
};

// Initialises with the defaults, then sets the listed parameters, as the plug-in core would.
void Prepare(IFilter& filter, double sampleRate, const std::vector<std::pair<int, double>>& values)
{
    CFilterInitParams params;
    params.resetToDefaults = true;
    filter.Initialize(sampleRate, params);
    CFilterProperties properties;
    properties.InitializeWithDefaults(TFilterInputsInfo<IFilter>(filter));
    for (const auto& value : values)
        properties.GetParamsValues().SetValue(value.first, value.second);
    filter.SetProperties(properties);
    filter.Reset();
}

struct Setup
{
    bool stereo;
    EFIRPath path;
    bool glide;
    bool analysis;
};

void Equaliser(benchmark::State& state, double sampleRate, Setup setup)
{
    std::unique_ptr<COrvyEQ> eq(setup.stereo ? new COrvyEQStereo() : new COrvyEQ(COrvyEQ::Config{1, 1}));
    if (!eq->SelectFIRPath(setup.path))
    {
        state.SkipWithError("this processor does not run the path");
        return;
    }
    Prepare(*eq, sampleRate, {{COrvyEQ::kAnalysis, setup.analysis ? 1.0 : 0.0}, {COrvyEQ::kFirstBand + 2, 4.0}});
    Blocks blocks(*eq, setup.stereo ? 2 : 1);
    // The glide keeps "Analysis" as set (the variations start from the defaults, where it is on).
    blocks.Hold(COrvyEQ::kAnalysis, setup.analysis ? 1.0 : 0.0);
    for (auto _ : state)
    {
        blocks.m_Block.variations = nullptr;
        if (setup.glide)
            blocks.m_Block.variations = blocks.Change({COrvyEQ::kGain}, {COrvyEQ::kFirstBand + 2});
        eq->Process(blocks.m_Block);
        if (setup.glide)
            blocks.m_Variations.CommitChanges();
        benchmark::ClobberMemory();
    }
    CountRealTime(state, sampleRate);
}

// The Dual edition's top filter through the bypass manager, stereo, not bypassed.
void Dual(benchmark::State& state, double sampleRate, bool analysis)
{
    CDualOrvyEQ dual;
    // "Analysis (1)" and "Analysis (2)" follow "Stereo Mode" and each side's twelve other parameters.
    const int left = 1 + COrvyEQ::kAnalysis, right = 1 + COrvyEQ::kInputCount + COrvyEQ::kAnalysis;
    Prepare(dual, sampleRate, {{left, analysis ? 1.0 : 0.0}, {right, analysis ? 1.0 : 0.0}});
    CFilterBypassManager bypass;
    bypass.Initialize(&dual, sampleRate, kBlock);
    bypass.SetRampTime(10.0);
    bypass.SetBypass(false);
    Blocks blocks(dual, 2);
    for (auto _ : state)
    {
        bypass.Process(blocks.m_Block);
        benchmark::ClobberMemory();
    }
    CountRealTime(state, sampleRate);
}

// The editions as shipped: Mono (COrvyEQ, one channel), Stereo (COrvyEQStereo) and Dual (CDualOrvyEQ through the
// bypass manager, as the plug-in core runs it), each with its default settings except "Analysis" as given, the
// analysis settings held, optionally with the output gain and a band of every side changing at every block.
enum EEdition
{
    kMono,
    kStereo,
    kDual
};

const char* const kEditionNames[] = {"Mono", "Stereo", "Dual"};

struct Shipped
{
    EEdition edition;
    bool analysis;
    bool glide;
};

void Edition(benchmark::State& state, double sampleRate, Shipped setup)
{
    std::unique_ptr<IFilter> filter;
    if (setup.edition == kMono)
        filter.reset(new COrvyEQ(COrvyEQ::Config{1, 1}));
    else if (setup.edition == kStereo)
        filter.reset(new COrvyEQStereo());
    else
        filter.reset(new CDualOrvyEQ());
    // Each equaliser's parameters start at 1 + side * 13 in the Dual edition (after "Stereo Mode"), at 0 elsewhere.
    const std::vector<int> sides = setup.edition == kDual ? std::vector<int>{1, 1 + COrvyEQ::kInputCount}
                                                          : std::vector<int>{0};
    std::vector<std::pair<int, double>> values;
    std::vector<int> gains, bands;
    for (int first : sides)
    {
        values.push_back({first + COrvyEQ::kAnalysis, setup.analysis ? 1.0 : 0.0});
        gains.push_back(first + COrvyEQ::kGain);
        bands.push_back(first + COrvyEQ::kFirstBand + 2);
    }
    Prepare(*filter, sampleRate, values);
    CFilterBypassManager bypass;
    if (setup.edition == kDual)
    {
        bypass.Initialize(filter.get(), sampleRate, kBlock);
        bypass.SetRampTime(10.0);
        bypass.SetBypass(false);
    }
    Blocks blocks(*filter, setup.edition == kMono ? 1 : 2);
    for (const auto& value : values)
        blocks.Hold(value.first, value.second);
    for (auto _ : state)
    {
        blocks.m_Block.variations = setup.glide ? blocks.Change(gains, bands) : nullptr;
        if (setup.edition == kDual)
            bypass.Process(blocks.m_Block);
        else
            filter->Process(blocks.m_Block);
        if (setup.glide)
            blocks.m_Variations.CommitChanges();
        benchmark::ClobberMemory();
    }
    CountRealTime(state, sampleRate);
}

// The plug-in core around an edition's filter, as the generic plug-in drives it: one call into the core's block
// entry per host block (bypass, variations, the filter through the bypass manager, output clock and publication).
// The core's folders lie in a temporary home folder that goes with it.
class CoreInstance
{
public:
    explicit CoreInstance(IFilter* filter) : m_Package("Vantrel Audio", "Vantrel's Orvy EQ 5", "Bench")
    {
        char pattern[] = "/tmp/orvy-eq-bench-XXXXXX";
        if (mkdtemp(pattern))
            m_Home = pattern;
        for (const char* folder : {"/Documents", "/Library", "/Library/Preferences"})
            std::filesystem::create_directories(m_Home + folder);
        CocoaStandInSetHomeFolder(m_Home.c_str());
        m_Config.GetPaths().Init("OrvyEQBench", &m_Package);
        Zolva::Audio::Plugin::CAudioPluginInternalsInitParams params;
        params.filter = filter;
        params.packageInfo = &m_Package;
        m_Plugin.reset(new Zolva::Audio::Plugin::CAudioPluginFromCore(
            "OrvyEQ", params, new Zolva::Audio::Plugin::CAudioPluginInternalsBase(params, &m_Config)));
    }

    ~CoreInstance()
    {
        m_Plugin.reset();
        CocoaStandInSetHomeFolder(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(m_Home, ignored);
    }

    Zolva::Audio::Plugin::IAudioProcessor& Processor() { return m_Plugin->GetAudioProcessor(); }

private:
    std::string m_Home;
    Zolva::Audio::Plugin::CPackageInfo m_Package;
    Zolva::Audio::Plugin::TAudioPluginConfig<Zolva::Audio::Plugin::CAudioPluginDummyFilePaths> m_Config;
    std::unique_ptr<Zolva::Audio::Plugin::CAudioPluginFromCore> m_Plugin;
};

// An edition with its defaults through the core's block entry, "Analysis" (of every side) as given.
void Core(benchmark::State& state, double sampleRate, EEdition edition, bool analysis)
{
    IFilter* filter = edition == kMono     ? static_cast<IFilter*>(new COrvyEQ(COrvyEQ::Config{1, 1}))
                      : edition == kStereo ? static_cast<IFilter*>(new COrvyEQStereo())
                                           : static_cast<IFilter*>(new CDualOrvyEQ());
    CoreInstance instance(filter);
    Zolva::Audio::Plugin::IAudioProcessor& processor = instance.Processor();
    CFilterInitParams config;
    config.maxBlockSize = kBlock;
    processor.Init(sampleRate, config);
    processor.Start();
    Zolva::Audio::Plugin::IAudioProcessor::Parameters& parameters = processor.GetParameters();
    for (int i = 0; i < parameters.GetCount(); ++i)
        if (std::strncmp(parameters.GetItem(i).GetInfo().GetName(), "Analysis", 8) == 0)
            processor.SetParameter(i, analysis ? 1.0 : 0.0);
    const int channels = edition == kMono ? 1 : 2;
    CAudioStreams inputs(channels, kBlock), outputs(channels, kBlock);
    for (int c = 0; c < channels; ++c)
    {
        const std::vector<float> noise = Noise(kBlock, 10u + c);
        for (int k = 0; k < kBlock; ++k)
            inputs.GetStream(c).m_Buffer[k] = noise[k];
        inputs.GetStream(c).m_Silent = false;
    }
    CProcessBlock block;
    block.inputs = &inputs;
    block.outputs = &outputs;
    block.samplesCount = kBlock;
    for (auto _ : state)
    {
        processor.Process(block);
        benchmark::ClobberMemory();
    }
    processor.Stop();
    CountRealTime(state, sampleRate);
}

const bool registered = [] {
    for (double rate : {44100.0, 96000.0})
    {
        const std::string group = "EQ" + std::to_string(static_cast<int>(rate));
        benchmark::RegisterBenchmark((group + "/Reference").c_str(), Reference, rate);
        const EFIRPath fastest = GetFastestFIRPath();
        for (int p = kFIRReference; p < kFIRPathCount; ++p)
        {
            const EFIRPath path = static_cast<EFIRPath>(p);
            if (p != kFIRReference && !GetFIRFunction(path))
                continue;
            const std::string name = GetFIRPathName(path);
            benchmark::RegisterBenchmark((group + "/Mono/" + name).c_str(), Equaliser, rate,
                                         Setup{false, path, false, false});
            benchmark::RegisterBenchmark((group + "/Stereo/" + name).c_str(), Equaliser, rate,
                                         Setup{true, path, false, false});
        }
        const std::string name = GetFIRPathName(fastest);
        benchmark::RegisterBenchmark((group + "/MonoGlide/" + name).c_str(), Equaliser, rate,
                                     Setup{false, fastest, true, false});
        benchmark::RegisterBenchmark((group + "/StereoGlide/" + name).c_str(), Equaliser, rate,
                                     Setup{true, fastest, true, false});
        benchmark::RegisterBenchmark((group + "/MonoAnalysis/" + name).c_str(), Equaliser, rate,
                                     Setup{false, fastest, false, true});
        if (rate == 44100.0)
        {
            benchmark::RegisterBenchmark((group + "/DualBypassManager/" + name).c_str(), Dual, rate, false);
            benchmark::RegisterBenchmark((group + "/DualBypassManagerAnalysis/" + name).c_str(), Dual, rate, true);
        }
        // Every edition with its defaults ("Analysis" on), against the same reference: the targets in times real
        // time.
        for (EEdition edition : {kMono, kStereo, kDual})
            benchmark::RegisterBenchmark((group + "/" + kEditionNames[edition] + "Defaults").c_str(), Edition, rate,
                                         Shipped{edition, true, false});
    }
    // Per edition at 44.1 kHz: "Analysis<edition>" has the edition with "Analysis" off as its reference and on as
    // its member (the cost of the analysis); "Glide<edition>" has the steady block with the defaults as its
    // reference and a change at every block as its member.
    for (EEdition edition : {kMono, kStereo, kDual})
    {
        const std::string analysis = std::string("Analysis") + kEditionNames[edition];
        benchmark::RegisterBenchmark((analysis + "/Reference").c_str(), Edition, 44100.0,
                                     Shipped{edition, false, false});
        benchmark::RegisterBenchmark((analysis + "/On").c_str(), Edition, 44100.0, Shipped{edition, true, false});
        const std::string glide = std::string("Glide") + kEditionNames[edition];
        benchmark::RegisterBenchmark((glide + "/Reference").c_str(), Edition, 44100.0, Shipped{edition, true, false});
        benchmark::RegisterBenchmark((glide + "/ChangeEveryBlock").c_str(), Edition, 44100.0,
                                     Shipped{edition, true, true});
        const std::string glideOff = std::string("GlideAnalysisOff") + kEditionNames[edition];
        benchmark::RegisterBenchmark((glideOff + "/Reference").c_str(), Edition, 44100.0,
                                     Shipped{edition, false, false});
        benchmark::RegisterBenchmark((glideOff + "/ChangeEveryBlock").c_str(), Edition, 44100.0,
                                     Shipped{edition, false, true});
    }
    // "Core<edition>": the edition's filter alone (the Dual edition's through the bypass manager) as the reference,
    // and through the plug-in core's block entry; the ratio is the core's share.
    for (EEdition edition : {kMono, kStereo, kDual})
    {
        const std::string core = std::string("Core") + kEditionNames[edition];
        benchmark::RegisterBenchmark((core + "/Reference").c_str(), Edition, 44100.0, Shipped{edition, true, false});
        benchmark::RegisterBenchmark((core + "/BlockEntry").c_str(), Core, 44100.0, edition, true);
    }
    // "CoreAnalysis<edition>": through the core's block entry, "Analysis" off as the reference and on (the
    // default) as the member, the outputs refreshed as a host sees them: the cost of the analysis as shipped.
    for (EEdition edition : {kMono, kStereo, kDual})
    {
        const std::string core = std::string("CoreAnalysis") + kEditionNames[edition];
        benchmark::RegisterBenchmark((core + "/Reference").c_str(), Core, 44100.0, edition, false);
        benchmark::RegisterBenchmark((core + "/On").c_str(), Core, 44100.0, edition, true);
    }
    return true;
}();

} // namespace
