/*
 * Tests how an Audio Unit processor derives its channel configurations, prepares the unit for
 * rendering and passes on latency, tail, bypass and parameters. The set-up says which channel
 * counts and busses the unit offers; the processor reads them on construction and lists the
 * resulting configurations, which the tests compare as short strings. Init then selects one by its
 * index and writes rate, slice size and formats before it starts the unit. The call log shows the
 * order of these steps, and closing the unit is left to the processor's destructor.
 */
#include "Zolva/Audio/PluginHost/AUHost/Processor/CAUAudioProcessor.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"

using Zolva::Audio::AUHost::CAUAudioProcessor;
using Zolva::Audio::DSP::IIOConfiguration;

namespace {

// "<inputs>/<input busses>-><outputs>/<output busses>" of every configuration, with each bus as
// "[first+count]".
std::string Describe(const IIOConfiguration& configuration)
{
    // For example, "4/[0+2][2+2]->2/[0+2]" has four inputs on two stereo busses, the second
    // starting at channel 2, and one stereo output bus.
    std::string text = std::to_string(configuration.GetInputs().GetCount()) + "/";
    for (int b = 0; b < configuration.GetInputBusses().GetCount(); ++b)
        text += "[" + std::to_string(configuration.GetInputBusses().GetItem(b).GetFirstChannel()) + "+" +
                std::to_string(configuration.GetInputBusses().GetItem(b).GetChannelCount()) + "]";
    text += "->" + std::to_string(configuration.GetOutputs().GetCount()) + "/";
    for (int b = 0; b < configuration.GetOutputBusses().GetCount(); ++b)
        text += "[" + std::to_string(configuration.GetOutputBusses().GetItem(b).GetFirstChannel()) + "+" +
                std::to_string(configuration.GetOutputBusses().GetItem(b).GetChannelCount()) + "]";
    return text;
}

// The order is kept because Init selects a configuration by its position in this list.
std::vector<std::string> Configurations(const CAUAudioProcessor& processor)
{
    std::vector<std::string> list;
    const auto& configurations = processor.GetProcessInfo().GetIOConfigurations();
    for (int i = 0; i < configurations.GetCount(); ++i)
        list.push_back(Describe(configurations.GetItem(i)));
    return list;
}

class AUProcessorConfigurationFixture : public ZolvaTest::CAUHostTestUnits
{
protected:
    // Each pair holds inputs, then outputs, and negative numbers stand for variable counts. The
    // number of pairs is not checked against the size of the record's array.
    void SetChannels(int kind, std::vector<std::pair<int, int>> pairs)
    {
        AUTestUnitSetup& setup = UnitSetup(kind);
        setup.channelInfoCount = int(pairs.size());
        for (size_t i = 0; i < pairs.size(); ++i)
        {
            setup.channelInfos[i][0] = int16_t(pairs[i].first);
            setup.channelInfos[i][1] = int16_t(pairs[i].second);
        }
    }
};

} // namespace

TEST_F(AUProcessorConfigurationFixture, CapabilitiesGiveTheirConfigurations)
{
    // {-1, -1} gives equal counts from 1 to 8, so {2, 2} is already there and is not repeated,
    // while {2, 6} is added at the end. In the second row {-1, 2} adds nothing of its own. With
    // two busses a side, one or two inputs combine with one or two outputs, four in all, the
    // outputs changing fastest. A bus count of -1 is treated as one bus.
    const struct
    {
        std::vector<std::pair<int, int>> pairs;
        int inputBusses, outputBusses;
        std::vector<std::string> expected;
    } cases[] = {
        {{{-1, -1}, {2, 2}, {2, 6}},
         1,
         1,
         {"1/[0+1]->1/[0+1]", "2/[0+2]->2/[0+2]", "3/[0+3]->3/[0+3]", "4/[0+4]->4/[0+4]", "5/[0+5]->5/[0+5]",
          "6/[0+6]->6/[0+6]", "7/[0+7]->7/[0+7]", "8/[0+8]->8/[0+8]", "2/[0+2]->6/[0+6]"}},
        {{{1, 2}, {-1, 2}, {2, 0}}, 1, 1, {"1/[0+1]->2/[0+2]", "2/[0+2]->0/"}},
        {{{0, 2}}, 0, 1, {"0/->2/[0+2]"}},
        {{{2, 2}}, 2, 2,
         {"2/[0+2]->2/[0+2]", "2/[0+2]->4/[0+2][2+2]", "4/[0+2][2+2]->2/[0+2]", "4/[0+2][2+2]->4/[0+2][2+2]"}},
        {{{2, 2}}, -1, -1, {"2/[0+2]->2/[0+2]"}},
    };
    for (const auto& row : cases)
    {
        // Puts the set-up back to its defaults, so nothing from the previous row is left. That
        // row's processor has already closed its unit at the end of the loop body.
        ResetAUTestBundle();
        SetChannels(kAUTestConverter, row.pairs);
        UnitSetup(kAUTestConverter).inputBusCount = row.inputBusses;
        UnitSetup(kAUTestConverter).outputBusCount = row.outputBusses;
        CAUAudioProcessor processor(Open(kAUTestConverter));
        EXPECT_EQ(row.expected, Configurations(processor)) << row.expected.size();
    }
}

TEST_F(AUProcessorConfigurationFixture, RangesOfBothSidesGiveEveryPair)
{
    // Up to four channels on each side, zero included, makes 5 times 5 configurations. Inputs vary
    // slowest, so the index is inputs * 5 + outputs: 0 to 4 is item 4 and 4 to 4 is item 24.
    SetChannels(kAUTestConverter, {{-4, -4}});
    CAUAudioProcessor processor(Open(kAUTestConverter));
    const std::vector<std::string> list = Configurations(processor);
    ASSERT_EQ(25u, list.size());
    EXPECT_EQ("0/->0/", list[0]);
    EXPECT_EQ("0/->4/[0+4]", list[4]);
    EXPECT_EQ("4/[0+4]->4/[0+4]", list[24]);
    // The process info itself reports the largest count of each side, not that of the first
    // configuration.
    EXPECT_EQ(4, processor.GetProcessInfo().GetInputs().GetCount());
    EXPECT_EQ(4, processor.GetProcessInfo().GetOutputs().GetCount());
    EXPECT_EQ(-1, processor.GetProcessInfo().GetDefaultIOConfigurationIndex());
}

TEST_F(AUProcessorConfigurationFixture, InstrumentGetsConfigurationsWithoutInputBusses)
{
    CAUAudioProcessor processor(Open(kAUTestInstrument));
    EXPECT_EQ(std::vector<std::string>{"0/->2/[0+2]"}, Configurations(processor));
    // A current configuration exists before Init has been called.
    EXPECT_EQ(0, processor.GetCurrentIOConfiguration().GetInputBusses().GetCount());
}

TEST_F(AUProcessorConfigurationFixture, WithoutCapabilitiesTheStreamFormatsGiveOneConfigurationPerBusCombination)
{
    // With no capabilities listed, the counts come from the stream format of each bus. The second
    // input bus adds one channel, 2 + 1 = 3. The second output bus has none but still appears, as
    // [2+0], with the total left at 2.
    AUTestUnitSetup& setup = UnitSetup(kAUTestConverter);
    setup.channelInfoCount = 0;
    setup.inputBusCount = 2;
    setup.inputChannels[0] = 2;
    setup.inputChannels[1] = 1;
    setup.outputBusCount = 2;
    setup.outputChannels[0] = 2;
    setup.outputChannels[1] = 0;
    {
        // The inner scope closes this unit before the set-up changes for the next one.
        CAUAudioProcessor processor(Open(kAUTestConverter));
        const std::vector<std::string> expected = {"2/[0+2]->2/[0+2]", "2/[0+2]->2/[0+2][2+0]",
                                                   "3/[0+2][2+1]->2/[0+2]", "3/[0+2][2+1]->2/[0+2][2+0]"};
        EXPECT_EQ(expected, Configurations(processor));
    }
    // With neither capabilities nor readable formats there is nothing to derive a configuration
    // from, so the list stays empty.
    setup.channelInfoCount = -1;
    setup.streamFormatReadFails = true;
    CAUAudioProcessor processor(Open(kAUTestConverter));
    EXPECT_TRUE(Configurations(processor).empty());
}

TEST_F(AUProcessorConfigurationFixture, ConstructionInstallsTheCallbacksAndDestructionClosesTheUnit)
{
    UnitSetup(kAUTestEffect).inputBusCount = 2;
    const long instances = AudioUnitStandInOpenInstanceCount();
    {
        CAUAudioProcessor processor(Open(kAUTestEffect));
        EXPECT_EQ(instances + 1, AudioUnitStandInOpenInstanceCount());
        EXPECT_FALSE(processor.IsReady());
    }
    EXPECT_EQ(instances, AudioUnitStandInOpenInstanceCount());
    // One render callback is installed for each of the two input busses, followed by those for
    // MIDI output and the host. Init was not called, so nothing has to be uninitialized before the
    // close.
    const std::vector<std::string> expected = {"open effect", "rendercallback 0", "rendercallback 1",
                                               "midioutputcallback", "hostcallbacks", "close effect"};
    EXPECT_EQ(expected, AUTestBundleRecord().Calls());

    // A null unit must be bearable throughout: the lists are empty, and Init returns without
    // making the processor ready.
    CAUAudioProcessor empty(nullptr);
    EXPECT_EQ(0, empty.GetProcessInfo().GetIOConfigurations().GetCount());
    EXPECT_EQ(0, empty.GetParameters().GetCount());
    empty.Init(48000.0, Zolva::Audio::DSP::CFilterInitParams());
    EXPECT_FALSE(empty.IsReady());
}

TEST_F(AUProcessorConfigurationFixture, InitWritesRateSliceAndFormatsOfTheSelectedConfigurationAndStarts)
{
    SetChannels(kAUTestConverter, {{1, 1}, {2, 2}});
    CAUAudioProcessor processor(Open(kAUTestConverter));
    // Drops the entries of opening and construction, so the log below starts with Init.
    AUTestBundleRecord().Clear();
    Zolva::Audio::DSP::CFilterInitParams setup;
    setup.maxBlockSize = 256;
    // Index 1 is the {2, 2} pair, which is why the formats below carry two channels.
    setup.ioConfigurationIndex = 1;
    processor.Init(48000.0, setup);
    EXPECT_TRUE(processor.IsReady());
    // Scope 1 is input, 2 is output and 0 is global. Rate, slice size and formats all come before
    // the initialize, since a unit generally takes them only while uninitialized. The resets of
    // the three scopes follow once it runs.
    const std::vector<std::string> expected = {"samplerate 1 0 48000", "samplerate 2 0 48000", "maxframes 256",
                                               "format 1 0 2 48000 41", "format 2 0 2 48000 41", "initialize",
                                               "reset 0 0", "reset 1 0", "reset 2 0"};
    EXPECT_EQ(expected, AUTestBundleRecord().Calls());
    EXPECT_EQ("2/[0+2]->2/[0+2]", Describe(processor.GetCurrentIOConfiguration()));

    AUTestBundleRecord().Clear();
    setup.maxBlockSize = 0;
    setup.ioConfigurationIndex = 7;
    processor.Init(48000.0, setup);
    // The running unit is uninitialized first. The rate is not written again as it is still 48000,
    // and a block size of 0 becomes 1024.
    const std::vector<std::string> again = {"uninitialize", "maxframes 1024", "format 1 0 2 48000 41",
                                            "format 2 0 2 48000 41", "initialize", "reset 0 0", "reset 1 0",
                                            "reset 2 0"};
    EXPECT_EQ(again, AUTestBundleRecord().Calls()) << "an index out of range selects the maximum configuration";

    // Init succeeded just before, so a failing one has to clear the ready state and not leave the
    // old one standing.
    UnitSetup(kAUTestConverter).refuseFormats = true;
    processor.Init(48000.0, setup);
    EXPECT_FALSE(processor.IsReady());
    UnitSetup(kAUTestConverter).refuseFormats = false;
    UnitSetup(kAUTestConverter).failInitialize = true;
    processor.Init(48000.0, setup);
    EXPECT_FALSE(processor.IsReady());
    UnitSetup(kAUTestConverter).failInitialize = false;
    // Failed attempts leave nothing behind that would keep a later Init from succeeding.
    processor.Init(48000.0, setup);
    EXPECT_TRUE(processor.IsReady());
}

TEST_F(AUProcessorConfigurationFixture, LatencyTailBypassAndParameters)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.latencySeconds = 0.01;
    setup.tailSeconds = -1.0;
    setup.parameterCount = 1;
    setup.parameters[0].id = 5;
    setup.parameters[0].maximum = 1.0f;
    CAUAudioProcessor processor(Open(kAUTestEffect));
    processor.Init(44100.0, Zolva::Audio::DSP::CFilterInitParams());
    // 0.01 s at 44100 Hz is 441 samples. The negative tail comes back as -1 and is not multiplied
    // by the rate.
    EXPECT_EQ(441, processor.GetLatency());
    EXPECT_EQ(-1, processor.GetTailLength());
    setup.tailSeconds = 0.5;
    // The tail is asked from the unit on each call: 0.5 s gives 22050 samples without another
    // Init.
    EXPECT_EQ(22050, processor.GetTailLength());

    processor.SetBypass(true);
    EXPECT_TRUE(processor.IsBypassed());
    EXPECT_EQ(0u, setup.bypass) << "a unit without the bypass property is not asked";

    // The first argument is the position in the list, not the id, which is 5 here.
    processor.SetParameter(0, 0.75);
    EXPECT_EQ(0.75f, setup.parameters[0].value);
    // With a single parameter, 1 and -1 are both out of range and must be ignored.
    processor.SetParameter(1, 0.25);
    processor.SetParameter(-1, 0.25);
    EXPECT_EQ(0.75f, setup.parameters[0].value);
    EXPECT_EQ(1, processor.GetParameters().GetCount());
}

TEST_F(AUProcessorConfigurationFixture, UnitsThatBypassThemselvesAreAskedAndAnswer)
{
    AUTestUnitSetup& setup = UnitSetup(kAUTestEffect);
    setup.hasBypass = true;
    CAUAudioProcessor processor(Open(kAUTestEffect));
    processor.SetBypass(true);
    EXPECT_EQ(1u, setup.bypass);
    EXPECT_TRUE(processor.IsBypassed());
    // Simulates a unit that leaves bypass on its own, for example from its editor, after the
    // processor has switched it on.
    setup.bypass = 0;
    EXPECT_FALSE(processor.IsBypassed()) << "the unit's answer wins over the own flag";
}
