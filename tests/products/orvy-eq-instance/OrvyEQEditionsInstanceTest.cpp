// The Dual and the Mono edition's equalisers inside the plug-in core as the generic plug-in drives them: blocks
// longer than the core prepared for, states of the other edition, and states with values out of every range.

#include "CDualOrvyEQ.h"
#include "COrvyEQ.h"
#include "OrvyEQInstance.h"
#include "OrvyEQPlugin.h"

#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Audio;
using namespace Zolva::Audio::Plugin;
using Zolva::Serialization::CXmlDataObject;
using ZolvaTest::COrvyEQPlugin;
using ZolvaTest::FirstDifference;
using ZolvaTest::ProcessInBlocks;
using ZolvaTest::SRun;
using ZolvaTest::Wave;

namespace {

Wave Sines(int channels, int total)
{
    Wave wave(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(total)));
    for (int c = 0; c < channels; ++c)
        for (int k = 0; k < total; ++k)
            wave[size_t(c)][size_t(k)] = static_cast<float>(0.25 * std::sin(0.013 * k * (c + 1)));
    return wave;
}

// A stereo wave of `total` samples through a fresh Dual edition (one band raised) initialised with
// `maxBlockSize`, in blocks of `block` samples. The allocations are counted over all blocks.
SRun RunDual(int maxBlockSize, int total, int block)
{
    COrvyEQPlugin plugin(new PluginsFilters::CDualOrvyEQ());
    IAudioProcessor& processor = plugin.Processor();
    // Constant settings: the band is raised before the initialisation hands the settings to the filter.
    processor.SetParameter(3, 9.0);
    DSP::CFilterInitParams config;
    config.maxBlockSize = maxBlockSize;
    processor.Init(44100.0, config);
    processor.Start();
    SRun run = ProcessInBlocks(processor, Sines(2, total), block);
    processor.Stop();
    return run;
}

std::string WriteState(CAudioPluginFromCore& plugin)
{
    CXmlDataObject document("Preset", CXmlDataObject::ModeAttributes);
    EXPECT_TRUE(plugin.Serialize(document));
    char* text = nullptr;
    EXPECT_TRUE(document.SaveToString(&text));
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

bool ReadState(CAudioPluginFromCore& plugin, const std::string& xml)
{
    CXmlDataObject document("Preset", CXmlDataObject::ModeAttributes);
    EXPECT_TRUE(document.Parse(xml.c_str(), xml.size()));
    return plugin.DeSerialize(document);
}

} // namespace

// A block 4 times the declared maximum, and one 4 times the 8,192 samples prepared when none is declared, run
// through the Dual edition without allocating and give the same output, bit for bit, as blocks of 128 samples.
TEST(OrvyEQEditionsInstance, Dual_LongBlocksAllocateNothingAndMatchShortBlocks)
{
    for (const int maxBlockSize : {512, -1})
    {
        SCOPED_TRACE(maxBlockSize);
        const int total = 4 * (maxBlockSize > 0 ? maxBlockSize : DSP::kDefaultMaxBlockSize);
        const SRun whole = RunDual(maxBlockSize, total, total);
        EXPECT_EQ(0, whole.allocations);
        const SRun shortBlocks = RunDual(maxBlockSize, total, 128);
        ASSERT_EQ(shortBlocks.output.size(), whole.output.size());
        const size_t first = FirstDifference(whole.output, shortBlocks.output);
        EXPECT_EQ(whole.output.size(), first) << "first difference at " << first;
        double energy = 0.0;
        for (float sample : whole.output)
            energy += double(sample) * sample;
        EXPECT_GT(energy, 1.0);
    }
}

// A state of the Mono-Stereo editions (14 input parameters) is refused by the Dual edition (28) and the other way
// round: the instance keeps its whole state.
TEST(OrvyEQEditionsInstance, AnotherEditionsStateIsRefusedAndTheStateKept)
{
    COrvyEQPlugin dual(new PluginsFilters::CDualOrvyEQ());
    COrvyEQPlugin mono(new PluginsFilters::COrvyEQ(PluginsFilters::COrvyEQ::Config{1, 1}));
    ASSERT_EQ(28, dual->GetInternals().GetInputParamsInfo().GetCount());
    ASSERT_EQ(14, mono->GetInternals().GetInputParamsInfo().GetCount());
    mono.Processor().SetParameter(11, 1.0);
    dual.Processor().SetParameter(11, 50.0);
    mono.Processor().SetParameter(3, -12.0);
    const std::string monoState = WriteState(*mono);
    const std::string dualState = WriteState(*dual);

    EXPECT_FALSE(ReadState(*dual, monoState));
    EXPECT_EQ(dualState, WriteState(*dual));
    EXPECT_FALSE(ReadState(*mono, dualState));
    EXPECT_EQ(monoState, WriteState(*mono));
    // An edition's own state still reads.
    EXPECT_TRUE(ReadState(*dual, dualState));
}

// Every parameter of a state set to ±inf, ±1e308, 2, 5, 0.5 or NaN: each lands inside its range (a choice on one
// of its values) and the Dual edition's output stays finite.
TEST(OrvyEQEditionsInstance, Dual_StateValuesAreHeldAndTheOutputStaysFinite)
{
    for (const char* value : {"inf", "-inf", "1e308", "-1e308", "2", "5", "0.5", "nan"})
    {
        SCOPED_TRACE(value);
        COrvyEQPlugin dual(new PluginsFilters::CDualOrvyEQ());
        IAudioProcessor& processor = dual.Processor();
        processor.Init(44100.0, DSP::CFilterInitParams());
        processor.Start();
        const int count = dual->GetInternals().GetInputParamsInfo().GetCount();
        std::string xml = "<Preset version=\"4\"><inputParams count=\"" + std::to_string(count) + "\"";
        for (int i = 0; i < count; ++i)
            xml += " p" + std::to_string(i) + "=\"" + value + "\"";
        xml += "/></Preset>";
        ASSERT_TRUE(ReadState(*dual, xml));
        for (int i = 0; i < count; ++i)
        {
            const Zolva::DataModel::Objects::IConstParamInfo& info =
                dual->GetInternals().GetInputParamsInfo().GetItem(i);
            const double v = processor.GetParameters().GetItem(i).GetValue();
            EXPECT_GE(v, std::min(info.GetMin(), info.GetMax())) << info.GetName();
            EXPECT_LE(v, std::max(info.GetMin(), info.GetMax())) << info.GetName();
            // A boolean on one of its ends, an integer (a choice) whole.
            if (info.GetType() == 0)
            {
                EXPECT_TRUE(v == info.GetMin() || v == info.GetMax()) << info.GetName() << " " << v;
            }
            if (info.GetType() == 1)
            {
                EXPECT_EQ(std::round(v), v) << info.GetName();
            }
        }
        const int samples = 8192;
        DSP::CAudioStreams inputs(2, samples);
        DSP::CAudioStreams outputs(2, samples);
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < samples; ++k)
                inputs.GetStream(c).GetWritableData()[k] = static_cast<float>(0.5 * std::sin(0.02 * k));
        DSP::CProcessBlock block;
        block.inputs = &inputs;
        block.outputs = &outputs;
        block.samplesCount = samples;
        processor.Process(block);
        int finite = 0;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < samples; ++k)
                finite += std::isfinite(outputs.GetStream(c).GetData()[k]) ? 1 : 0;
        EXPECT_EQ(2 * samples, finite);
    }
}

// Settings made between the initialisation (or a reset) and the first block hold from that block's first sample:
// the same settings and signal in blocks of 1, 37, 512, 8,192 and 100,000 samples (each the declared maximum) give
// the same output, bit for bit, as settings made before the initialisation, and the first blocks allocate nothing.
// The signal has impulses at samples 300 and 60,000 (1.36 s), then noise.
TEST(OrvyEQEditionsInstance, SettingsMadeBeforeTheFirstBlockHoldFromItsFirstSampleInBlocksOfAnySize)
{
    struct SEdition
    {
        const char* name;
        int channels;
        // Processor parameter indices (0 is the bypass) and values: a band at +12 dB, and for the Dual edition
        // mid/side and a band of the side channel.
        std::vector<std::pair<int, double>> settings;
    };
    const SEdition editions[] = {{"Mono", 1, {{5, 12.0}}}, {"Dual", 2, {{1, 1.0}, {5, 12.0}, {17, -9.0}}}};
    const auto make = [](const SEdition& edition) -> DSP::IFilter* {
        if (edition.channels == 2)
            return new PluginsFilters::CDualOrvyEQ();
        return new PluginsFilters::COrvyEQ(PluginsFilters::COrvyEQ::Config{1, 1});
    };
    const int total = 120000;
    for (const SEdition& edition : editions)
    {
        SCOPED_TRACE(edition.name);
        Wave wave(static_cast<size_t>(edition.channels), std::vector<float>(static_cast<size_t>(total), 0.0f));
        for (std::vector<float>& channel : wave)
        {
            channel[300] = 1.0f;
            channel[60000] = 1.0f;
            for (int k = 80000; k < total; ++k)
                channel[size_t(k)] = static_cast<float>(0.2 * std::sin(0.37 * k) * std::sin(0.0011 * k));
        }
        // The reference: settings made before the initialisation.
        COrvyEQPlugin reference(make(edition));
        for (const auto& setting : edition.settings)
            reference.Processor().SetParameter(setting.first, setting.second);
        DSP::CFilterInitParams referenceConfig;
        referenceConfig.maxBlockSize = 512;
        reference.Processor().Init(44100.0, referenceConfig);
        reference.Processor().Start();
        const SRun expected = ProcessInBlocks(reference.Processor(), wave, 512);

        for (const int block : {1, 37, 512, 8192, 100000})
        {
            SCOPED_TRACE(block);
            COrvyEQPlugin plugin(make(edition));
            IAudioProcessor& processor = plugin.Processor();
            DSP::CFilterInitParams config;
            config.maxBlockSize = block;
            processor.Init(44100.0, config);
            processor.Start();
            for (const auto& setting : edition.settings)
                processor.SetParameter(setting.first, setting.second);
            const SRun run = ProcessInBlocks(processor, wave, block);
            EXPECT_EQ(0, run.allocations);
            ASSERT_EQ(expected.output.size(), run.output.size());
            const size_t first = FirstDifference(expected.output, run.output);
            EXPECT_EQ(expected.output.size(), first) << "first difference at " << first;

            // After a reset, new settings hold from the next block's first sample as well.
            if (block != 512)
                continue;
            processor.Reset();
            processor.SetParameter(edition.settings.back().first, 3.0);
            const SRun again = ProcessInBlocks(processor, wave, block);
            COrvyEQPlugin fresh(make(edition));
            for (const auto& setting : edition.settings)
                fresh.Processor().SetParameter(setting.first, setting.second);
            fresh.Processor().SetParameter(edition.settings.back().first, 3.0);
            fresh.Processor().Init(44100.0, config);
            fresh.Processor().Start();
            const SRun freshRun = ProcessInBlocks(fresh.Processor(), wave, block);
            EXPECT_EQ(freshRun.output.size(), FirstDifference(freshRun.output, again.output));
        }
    }
}
