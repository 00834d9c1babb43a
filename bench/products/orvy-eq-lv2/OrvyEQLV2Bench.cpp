// The LV2 bundles' run() per block of 512 samples against the RTAS bundles' block path, per edition: the group
// "LV2Block<Edition>" has the RTAS host's render call of the edition's RTAS bundle as its reference and the LV2
// host's run() of its LV2 bundle beside it, both at 48 kHz with a few bands set and a noise signal, so that the
// ratio is what the LV2 adapter costs over the RTAS adapter (the same core call beneath).

#include "products/orvy-eq/lv2/LV2TestHost.h"
#include "products/orvy-eq/lv2/RTASReference.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using OrvyEQLV2Tests::CLV2Instance;
using OrvyEQLV2Tests::CRTASReference;

const int kBlock = 512;
const int kRate = 48000;

// A band per channel set, as in a session.
const char* Band(const std::string& edition)
{
    return edition == "dual" ? "1.2 kHz (1)" : "1.2 kHz";
}

void RTASBlock(benchmark::State& state, std::string edition)
{
    CRTASReference rtas(edition, kRate, kBlock);
    if (!rtas.IsValid())
    {
        state.SkipWithError("the RTAS bundle did not load");
        return;
    }
    rtas.Set(Band(edition), "-9");
    const int channels = rtas.GetInstance().GetInputCount();
    std::vector<std::vector<float>> input = OrvyEQLV2Tests::MakeSignal(channels, kRate, 0.1);
    std::vector<std::vector<float>> output(size_t(channels), std::vector<float>(size_t(kBlock), 0.0f));
    std::vector<float*> in(size_t(channels) + 1, nullptr), out(size_t(channels) + 1, nullptr);
    for (int c = 0; c < channels; ++c)
    {
        in[size_t(c)] = input[size_t(c)].data() + kRate / 20;
        out[size_t(c)] = output[size_t(c)].data();
    }
    for (auto _ : state)
    {
        rtas.GetInstance().RenderBlock(in.data(), out.data(), kBlock);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

void LV2Run(benchmark::State& state, std::string edition)
{
    OrvyEQLV2Tests::SInstanceSetup setup;
    setup.sampleRate = kRate;
    setup.maxBlockLength = kBlock;
    CLV2Instance lv2(edition, setup);
    if (!lv2.IsValid())
    {
        state.SkipWithError("the LV2 bundle did not load");
        return;
    }
    lv2.SetControl(Band(edition), -9.0f);
    const int channels = lv2.GetChannels();
    std::vector<std::vector<float>> input = OrvyEQLV2Tests::MakeSignal(channels, kRate, 0.1);
    std::vector<std::vector<float>> output(size_t(channels), std::vector<float>(size_t(kBlock), 0.0f));
    std::vector<const float*> in;
    std::vector<float*> out;
    for (int c = 0; c < channels; ++c)
    {
        in.push_back(input[size_t(c)].data() + kRate / 20);
        out.push_back(output[size_t(c)].data());
    }
    // The ports stay connected: each iteration is the host's run() alone.
    lv2.Run(in, out, kBlock);
    for (auto _ : state)
    {
        lilv_instance_run(lv2.GetInstance(), kBlock);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kBlock);
}

const bool s_Registered = [] {
    for (const char* edition : {"dual", "stereo", "mono"})
    {
        std::string group = std::string("LV2Block") + edition;
        group[8] = char(group[8] - 'a' + 'A');
        benchmark::RegisterBenchmark((group + "/Reference").c_str(), RTASBlock, std::string(edition));
        benchmark::RegisterBenchmark((group + "/LV2Run").c_str(), LV2Run, std::string(edition));
    }
    return true;
}();

} // namespace
