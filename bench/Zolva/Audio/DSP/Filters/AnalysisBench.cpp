#include "BenchSupport/SBenchNoiseBlock.h"

#include "Zolva/Audio/DSP/Streams/CAudioStreams.h"
#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/DSP/Properties/CFilterProperties.h"
#include "Zolva/Audio/DSP/CProcessBlock.h"
#include "Zolva/Audio/DSP/Filters/CPeakMeter.h"
#include "Zolva/Audio/DSP/Filters/CSpectrumAnalyzer.h"
#include "Zolva/Audio/DSP/Configuration/IFilterInputsInfo.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace Zolva::Audio::DSP;
using Zolva::Audio::DSP::Filters::CPeakMeter;
using Zolva::Audio::DSP::Filters::CSpectrumAnalyzer;

// The analysis filters the equaliser embeds, one 512-sample block of noise per iteration at 44.1 kHz with their
// default settings. Group "PeakMeter<channels>": the reference meters every sample in order, the member in groups
// of eight samples. Group "SpectrumAnalyzer<channels>": the reference feeds the analyser sample by sample (the
// in-order form), the member the whole block.

namespace {

const int kBlock = 512;
const double kRate = 44100.0;

// A block of noise at half scale.
struct NoiseBlock : SBenchNoiseBlock
{
    explicit NoiseBlock(int channels) : SBenchNoiseBlock(channels, kBlock, 77u, 0.5f) {}
};

void Initialize(IFilter& filter)
{
    CFilterInitParams params;
    params.resetToDefaults = true;
    filter.Initialize(kRate, params);
    filter.Reset();
}

void PeakMeter(benchmark::State& state, int channels, bool inOrder)
{
    CPeakMeter meter(CPeakMeter::Config{channels, -60.0, 0.0, 10.0, false});
    meter.SetInOrder(inOrder);
    Initialize(meter);
    NoiseBlock block(channels);
    for (auto _ : state)
    {
        meter.Process(block.m_Block);
        benchmark::ClobberMemory();
    }
}

void SpectrumAnalyzer(benchmark::State& state, int channels, bool bySample)
{
    CSpectrumAnalyzer analyzer(CSpectrumAnalyzer::Config{channels, 20.0, 22000.0, -120.0, false});
    Initialize(analyzer);
    NoiseBlock block(channels);
    // The in-order feed goes to copies of the filter's analysers (they continue where those stand).
    std::vector<CSpectrumAnalyzer::CAnalyzer> copies;
    for (int c = 0; c < channels; ++c)
        copies.push_back(analyzer.GetAnalyzer(c));
    for (auto _ : state)
    {
        if (bySample)
            for (int c = 0; c < channels; ++c)
            {
                const float* data = block.m_Inputs.GetStream(c).m_Buffer;
                for (int k = 0; k < kBlock; ++k)
                    copies[c].ProcessSample(data[k]);
            }
        else
            analyzer.Process(block.m_Block);
        benchmark::ClobberMemory();
    }
}

const bool registered = [] {
    for (int channels : {1, 2})
    {
        const std::string meter = "PeakMeter" + std::to_string(channels);
        benchmark::RegisterBenchmark((meter + "/Reference").c_str(), PeakMeter, channels, true);
        benchmark::RegisterBenchmark((meter + "/Grouped").c_str(), PeakMeter, channels, false);
        const std::string spectrum = "SpectrumAnalyzer" + std::to_string(channels);
        benchmark::RegisterBenchmark((spectrum + "/Reference").c_str(), SpectrumAnalyzer, channels, true);
        benchmark::RegisterBenchmark((spectrum + "/Block").c_str(), SpectrumAnalyzer, channels, false);
    }
    return true;
}();

} // namespace
