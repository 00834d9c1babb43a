// Glided changes of every edition inside the generic plug-in, block by block as a host drives them: at blocks of
// 64 samples and longer each change glides over its block, with outputs fixed bit for bit; at shorter blocks a
// change glides over 64 samples all the same, carried over the blocks that follow, so that switching the stereo
// mode or moving a band adds no more high-frequency content than at blocks of 64.

#include "CDualOrvyEQ.h"
#include "COrvyEQ.h"
#include "COrvyEQStereo.h"
#include "OrvyEQPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

using namespace Zolva::Audio;
using ZolvaTest::COrvyEQPlugin;
using ZolvaTest::ProcessInBlocks;
using ZolvaTest::SRun;
using ZolvaTest::Wave;

namespace {

const double kRate = 44100.0;

DSP::IFilter* MakeEdition(const std::string& edition)
{
    if (edition == "Dual")
        return new PluginsFilters::CDualOrvyEQ();
    if (edition == "Stereo")
        return new PluginsFilters::COrvyEQStereo();
    return new PluginsFilters::COrvyEQ(PluginsFilters::COrvyEQ::Config{1, 1});
}

// The settings made before a stretch of samples (control name and value), and its length.
struct SStretch
{
    std::vector<std::pair<std::string, double>> settings;
    int samples;
};

// The processor's index of a control (0 is the bypass, then the filter's inputs), or -1.
int ControlIndex(const DSP::IFilter& filter, const std::string& name)
{
    const DSP::ParamsInfoList& infos = filter.GetInputParamsInfo();
    for (int i = 0; i < infos.GetCount(); ++i)
        if (name == infos.GetItem(i).GetName())
            return i + 1;
    return -1;
}

// The wave through a new instance of the edition in blocks of `block` samples, the stretches one after the other
// with their settings made before each; planar output channels, the allocations of all blocks counted.
SRun RunStretches(const std::string& edition, const Wave& wave, const std::vector<SStretch>& stretches, int block)
{
    DSP::IFilter* filter = MakeEdition(edition);
    COrvyEQPlugin plugin(filter);
    Plugin::IAudioProcessor& processor = plugin.Processor();
    DSP::CFilterInitParams config;
    config.maxBlockSize = 4096;
    processor.Init(kRate, config);
    processor.Start();
    const size_t channels = wave.size();
    SRun run;
    std::vector<std::vector<float>> outputs(channels);
    int at = 0;
    for (const SStretch& stretch : stretches)
    {
        for (const auto& setting : stretch.settings)
        {
            const int index = ControlIndex(*filter, setting.first);
            EXPECT_NE(-1, index) << setting.first;
            processor.SetParameter(index, setting.second);
        }
        Wave part(channels);
        for (size_t c = 0; c < channels; ++c)
            part[c].assign(wave[c].begin() + at, wave[c].begin() + at + stretch.samples);
        const SRun piece = ProcessInBlocks(processor, part, block);
        run.allocations += piece.allocations;
        for (size_t c = 0; c < channels; ++c)
            outputs[c].insert(outputs[c].end(), piece.output.begin() + c * size_t(stretch.samples),
                              piece.output.begin() + (c + 1) * size_t(stretch.samples));
        at += stretch.samples;
    }
    processor.Stop();
    for (const std::vector<float>& channel : outputs)
        run.output.insert(run.output.end(), channel.begin(), channel.end());
    return run;
}

// FNV-1a over the bits of the samples.
uint64_t HashOf(const std::vector<float>& samples)
{
    uint64_t hash = 14695981039346656037ull;
    for (const float sample : samples)
    {
        uint32_t bits;
        std::memcpy(&bits, &sample, sizeof bits);
        for (int b = 0; b < 4; ++b)
        {
            hash ^= (bits >> (8 * b)) & 0xFFu;
            hash *= 1099511628211ull;
        }
    }
    return hash;
}

// The loudest content above 8 kHz in `count` samples of a channel from `first` on, in dBFS: the largest bin of a
// Hann-windowed transform, scaled so that a sine centred on a bin reads its amplitude.
double ContentAbove8kHz(const std::vector<float>& channel, size_t first, int count)
{
    const double pi = 3.14159265358979323846;
    std::vector<double> windowed(static_cast<size_t>(count));
    std::vector<double> cosines(static_cast<size_t>(count));
    std::vector<double> sines(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
    {
        windowed[size_t(k)] = channel[first + size_t(k)] * (0.5 - 0.5 * std::cos(2.0 * pi * k / count));
        cosines[size_t(k)] = std::cos(2.0 * pi * k / count);
        sines[size_t(k)] = std::sin(2.0 * pi * k / count);
    }
    double loudest = 0.0;
    for (int bin = static_cast<int>(8000.0 * count / kRate) + 1; bin <= count / 2; ++bin)
    {
        double re = 0.0;
        double im = 0.0;
        for (int k = 0, phase = 0; k < count; ++k, phase = (phase + bin) % count)
        {
            re += windowed[size_t(k)] * cosines[size_t(phase)];
            im -= windowed[size_t(k)] * sines[size_t(phase)];
        }
        const double magnitude = std::sqrt(re * re + im * im) * 4.0 / count;
        if (magnitude > loudest)
            loudest = magnitude;
    }
    return 20.0 * std::log10(loudest > 1e-12 ? loudest : 1e-12);
}

Wave Sines(int total, double left, double right)
{
    Wave wave(2, std::vector<float>(static_cast<size_t>(total)));
    for (int k = 0; k < total; ++k)
    {
        const double phase = 2.0 * 3.14159265358979323846 * 1000.0 * k / kRate;
        wave[0][size_t(k)] = static_cast<float>(left * std::sin(phase));
        wave[1][size_t(k)] = static_cast<float>(right * std::sin(phase));
    }
    return wave;
}

} // namespace

// Changes of every kind (bands, Gain, Mix, Shape, Mode and the stereo mode) glide over their blocks of 64, 512 and
// 4096 samples exactly as they always have: the outputs keep their bits.
TEST(OrvyEQGlideInstance, GlidesAtBlocksOf64AndLongerKeepTheirOutputs)
{
    struct SCase
    {
        const char* edition;
        int block;
        uint64_t hash;
    };
    const SCase cases[] = {
        {"Mono", 64, 0xe2f7b2156b0d6d09ull},   {"Mono", 512, 0xa61a823edfb95e1dull},
        {"Mono", 4096, 0xbae3b03e59fdefccull}, {"Stereo", 64, 0xfe5ead213dd3fc24ull},
        {"Stereo", 512, 0xaf357200d20790f6ull}, {"Stereo", 4096, 0x1dd6a41226e744cbull},
        {"Dual", 64, 0xd2abf0646c658fdcull},   {"Dual", 512, 0x8cc6c2a65fece873ull},
        {"Dual", 4096, 0x9e870f5ce8ff6ea8ull},
    };
    const int stretch = 4096;
    Wave noise(2, std::vector<float>(4 * stretch));
    unsigned seed = 7;
    for (std::vector<float>& channel : noise)
        for (float& sample : channel)
        {
            seed = seed * 1664525u + 1013904223u;
            sample = 0.5f * (static_cast<float>(seed >> 8) / 8388608.0f - 1.0f);
        }
    for (const SCase& row : cases)
    {
        SCOPED_TRACE(std::string(row.edition) + " at blocks of " + std::to_string(row.block));
        const bool dual = std::string(row.edition) == "Dual";
        const std::string one = dual ? " (1)" : "";
        const std::string two = dual ? " (2)" : "";
        std::vector<SStretch> stretches = {
            {{}, stretch},
            {{{"1.2 kHz" + one, 12.0}, {"Gain" + two, 3.0}, {"Mix" + one, 50.0}}, stretch},
            {{{"Shape" + two, 1.0}, {"Mode" + one, 1.0}, {"2.5 kHz" + two, -10.0}}, stretch},
            {{{"16 kHz" + one, -20.0}, {"Gain" + one, -6.0}}, stretch}};
        if (dual)
        {
            stretches[2].settings.push_back({"Stereo Mode", 1.0});
            stretches[3].settings.push_back({"Stereo Mode", 0.0});
        }
        Wave wave(noise.begin(), noise.begin() + (std::string(row.edition) == "Mono" ? 1 : 2));
        const SRun run = RunStretches(row.edition, wave, stretches, row.block);
        EXPECT_EQ(0, run.allocations);
        const uint64_t hash = HashOf(run.output);
        EXPECT_EQ(row.hash, hash) << std::hex << "0x" << hash << "ull";
    }
}

// With bands set differently on the two channels, switching the stereo mode or moving a band in a block of 1, 7,
// 16 or 32 samples glides over 64 samples, as in a block of 64: above 8 kHz, where the steady output holds
// nothing, the change leaves no more than at blocks of 64, whichever block it arrives in.
TEST(OrvyEQGlideInstance, ChangesInShortBlocksGlideAsInBlocksOf64)
{
    const int before = 3072;
    const int after = 1536;
    const Wave wave = Sines(before + after, 0.5, 0.4);
    const std::vector<std::pair<std::string, double>> settings = {
        {"1.2 kHz (1)", 12.0}, {"2.5 kHz (2)", -10.0}, {"640 Hz (2)", 6.0}, {"Gain (2)", 3.0}};
    struct SChange
    {
        const char* name;
        std::vector<std::pair<std::string, double>> change;
    };
    const SChange changes[] = {{"the stereo mode", {{"Stereo Mode", 1.0}}},
                               {"a band", {{"1.2 kHz (1)", -12.0}, {"2.5 kHz (2)", 10.0}}}};
    const int window = 2048;
    for (const SChange& change : changes)
    {
        SCOPED_TRACE(change.name);
        double steady = 0.0;
        double at64 = 0.0;
        for (const int block : {64, 1, 7, 16, 32})
        {
            SCOPED_TRACE(block);
            const SRun run = RunStretches("Dual", wave, {{settings, before}, {change.change, after}}, block);
            EXPECT_EQ(0, run.allocations);
            double content = -400.0;
            double quiet = -400.0;
            for (size_t c = 0; c < 2; ++c)
            {
                const std::vector<float> channel(run.output.begin() + c * size_t(before + after),
                                                 run.output.begin() + (c + 1) * size_t(before + after));
                // The change and its glide reach the output within the latency (128 samples) and 64 more.
                content = std::max(content, ContentAbove8kHz(channel, size_t(before - window / 4), window));
                if (block == 64)
                    quiet = std::max(quiet, ContentAbove8kHz(channel, size_t(before - 5 * window / 4), window));
            }
            std::printf("%s, blocks of %d: %.1f dBFS above 8 kHz\n", change.name, block, content);
            if (block == 64)
            {
                steady = quiet;
                at64 = content;
                EXPECT_LT(steady, -100.0);
                EXPECT_GT(at64, steady + 20.0) << "the change shows above 8 kHz";
                continue;
            }
            EXPECT_LT(content, at64 + 3.0);
        }
    }
}
