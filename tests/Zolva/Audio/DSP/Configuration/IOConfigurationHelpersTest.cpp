/*
 * Tests the free functions that count, look up and choose among the configurations of a process
 * description. A description without alternatives is treated as offering just its own
 * configuration, and -1 stands for that configuration wherever an index is returned. The search
 * compares channel counts first and bus counts second, and the clamp test checks requested counts
 * against the nearest configuration. The builders below create configurations with or without bus
 * info, because a side that has channels but no bus info still counts as one bus in the simple
 * queries.
 */
#include "Zolva/Audio/DSP/Configuration/IOConfigurationHelpers.h"

#include "Zolva/Audio/DSP/Configuration/CBusInfo.h"
#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace Zolva::Audio::DSP;

// A configuration with the given channels and no bus info at all.
CIOConfiguration ChannelsOnly(int inputs, int outputs)
{
    // The constructor adds one bus to a side with channels, so both lists have to be emptied
    // afterwards.
    CIOConfiguration configuration(inputs, outputs, "Channels");
    configuration.GetInputBusses().GetVector().Resize(0, true);
    configuration.GetOutputBusses().GetVector().Resize(0, true);
    return configuration;
}

// A configuration made of busses of the given channel counts on each side.
CIOConfiguration Busses(const std::vector<int>& inputBusses, const std::vector<int>& outputBusses)
{
    // Only the channel counts matter: the constructor works out the first channels and the totals.
    // {2, 1} gives three inputs, with the second bus starting at channel 2.
    std::vector<CBusInfo> inputs;
    std::vector<CBusInfo> outputs;
    for (int channels : inputBusses)
        inputs.push_back(CBusInfo("In", 0, channels));
    for (int channels : outputBusses)
        outputs.push_back(CBusInfo("Out", 0, channels));
    // An empty side is passed as null with a count of 0, which leaves it without channels and
    // busses.
    return CIOConfiguration(int(inputs.size()), int(outputs.size()), inputs.empty() ? nullptr : inputs.data(),
                            outputs.empty() ? nullptr : outputs.data(), "Busses");
}

// The description copies the list, so callers can pass a temporary one.
CProcessInfo Listed(const IIOConfiguration& own, const std::vector<CIOConfiguration>& list, int defaultIndex = -1)
{
    return CProcessInfo(own, int(list.size()), list.empty() ? nullptr : list.data(), defaultIndex);
}

TEST(IOConfigurationHelpers, ADescriptionWithoutAlternativesStandsForItsOwnConfiguration)
{
    const CProcessInfo info(2, 2);
    // Bound to the interface type so that the addresses compared below refer to the same base
    // object.
    const IIOConfiguration& own = info;
    EXPECT_EQ(-1, FindIOConfiguration(info, 1, 1, 0, 0));
    EXPECT_EQ(-1, FindIOConfiguration(info, 2, 2, 1, 1));
    EXPECT_EQ(1, GetIOConfigurationsCount(info));
    EXPECT_EQ(&own, &GetIOConfiguration(info, 0));
    // Index 0 is valid for GetIOConfiguration here but has no list entry behind it, so it is
    // translated to -1. Other indexes, such as 1, come back unchanged.
    EXPECT_EQ(-1, CheckIOConfigurationIndex(info, 0));
    EXPECT_EQ(1, CheckIOConfigurationIndex(info, 1));
    EXPECT_EQ(&own, &GetDefaultIOConfiguration(info));
}

TEST(IOConfigurationHelpers, AlternativesAreCountedAndIndexed)
{
    const CIOConfiguration list[] = {CIOConfiguration(1, 1, "Mono"), CIOConfiguration(2, 2, "Stereo"),
                                     CIOConfiguration(6, 6, "Surround")};
    const CProcessInfo info(3, list, 1);
    const IIOConfiguration& own = info;
    EXPECT_EQ(3, GetIOConfigurationsCount(info));
    EXPECT_STREQ("Mono", GetIOConfiguration(info, 0).GetName());
    EXPECT_STREQ("Surround", GetIOConfiguration(info, 2).GetName());
    EXPECT_EQ(0, CheckIOConfigurationIndex(info, 0));
    EXPECT_EQ(2, CheckIOConfigurationIndex(info, 2));
    EXPECT_STREQ("Stereo", GetDefaultIOConfiguration(info).GetName());
    // Indexes outside the list are not to be passed; the own configuration is the safe answer.
    for (int outside : {-1, 3, 1000})
        EXPECT_EQ(&own, &GetIOConfiguration(info, outside)) << outside;

    // With a default index of -1 the default is the description itself, even though alternatives
    // exist.
    const CProcessInfo noDefault(3, list, -1);
    EXPECT_EQ(&static_cast<const IIOConfiguration&>(noDefault), &GetDefaultIOConfiguration(noDefault));
}

TEST(IOConfigurationHelpers, BusCountsAndBusChannels)
{
    const CIOConfiguration twoInputs = ChannelsOnly(2, 0);
    // Two channels without bus info count as one implied bus holding both. There is no bus object
    // to return for it, so GetInputBus gives null although GetInputBusChannels answers 2; callers
    // have to check the pointer.
    EXPECT_EQ(1, GetInputBussesCount(twoInputs));
    EXPECT_EQ(0, GetOutputBussesCount(twoInputs));
    EXPECT_EQ(2, GetInputBusChannels(twoInputs, 0));
    EXPECT_EQ(0, GetInputBusChannels(twoInputs, 1));
    EXPECT_EQ(0, GetOutputBusChannels(twoInputs, 0));
    EXPECT_EQ(nullptr, GetInputBus(twoInputs, 0));

    const CIOConfiguration busses = Busses({2, 1}, {4});
    EXPECT_EQ(2, GetInputBussesCount(busses));
    EXPECT_EQ(1, GetOutputBussesCount(busses));
    EXPECT_EQ(2, GetInputBusChannels(busses, 0));
    EXPECT_EQ(1, GetInputBusChannels(busses, 1));
    EXPECT_EQ(0, GetInputBusChannels(busses, 2));
    // A bus index outside the list, negative or too large, gives 0 channels instead of an error.
    EXPECT_EQ(0, GetInputBusChannels(busses, -1));
    EXPECT_EQ(4, GetOutputBusChannels(busses, 0));
    ASSERT_NE(nullptr, GetInputBus(busses, 1));
    EXPECT_EQ(2, GetInputBus(busses, 1)->GetFirstChannel());
    EXPECT_EQ(nullptr, GetInputBus(busses, 2));
    EXPECT_EQ(nullptr, GetOutputBus(busses, -1));
    ASSERT_NE(nullptr, GetOutputBus(busses, 0));
    EXPECT_EQ(4, GetOutputBus(busses, 0)->GetChannelCount());
}

TEST(IOConfigurationHelpers, MaximaRunOverTheOwnConfigurationAndEveryAlternative)
{
    const CProcessInfo info = Listed(ChannelsOnly(8, 1), {Busses({2, 1}, {2}), Busses({1, 1, 1}, {6}),
                                                           ChannelsOnly(3, 0)});
    // Raw bus-info counts: the own configuration has none and does not count as one.
    EXPECT_EQ(3, GetMaxInputBussesCount(info));
    // The output side has at most one real bus in any entry: the implied ones of the own
    // configuration do not count.
    EXPECT_EQ(1, GetMaxOutputBussesCount(info));
    // Bus 0 of the own configuration counts its 8 channels.
    EXPECT_EQ(8, GetMaxInputBusChannels(info, 0));
    // Bus 1 exists only in the two alternatives with bus info, where it has one channel. An entry
    // without that bus adds 0.
    EXPECT_EQ(1, GetMaxInputBusChannels(info, 1));
    EXPECT_EQ(1, GetMaxInputBusChannels(info, 2));
    EXPECT_EQ(0, GetMaxInputBusChannels(info, 3));
    // The maximum over 1, 2, 6 and 0 channels, where the 1 is the implied output bus of the own
    // configuration.
    EXPECT_EQ(6, GetMaxOutputBusChannels(info, 0));
    EXPECT_EQ(0, GetMaxOutputBusChannels(info, 1));

    // With neither channels nor alternatives the maxima are 0.
    const CProcessInfo plain;
    EXPECT_EQ(0, GetMaxInputBussesCount(plain));
    EXPECT_EQ(0, GetMaxOutputBusChannels(plain, 0));
}

TEST(IOConfigurationHelpers, FindIOConfigurationPicksTheNearestAlternative)
{
    // Bus counts follow GetInputBussesCount: CIOConfiguration(n, m) and ChannelsOnly(n, m) both have one bus per
    // side with channels.
    const struct
    {
        const char* what;
        // Channel count of the own configuration on both sides. It competes as the starting best,
        // so an alternative has to beat it. In the last case 2/2 is nearer to the wanted 3/3 than
        // 6/6 or 0/1, and the answer is -1.
        int own;
        std::vector<CIOConfiguration> list;
        // The wanted values. Asking for 2 channels and 2 busses per side, the first candidate has
        // 2/4 busses and the second 1/2. The second is nearer in total but short of an input bus
        // where the first is not, so it is passed over. The third has 2/3, enough on both sides
        // and nearer, and wins.
        int inputs, outputs, inputBusses, outputBusses;
        // The index into the list, or -1 when the own configuration stays the best. On a tie the
        // lower index is expected, so the order of a list matters.
        int expected;
    } cases[] = {
        {"nearest channels", 2, {CIOConfiguration(2, 2), CIOConfiguration(1, 1), CIOConfiguration(1, 2)}, 1, 1, 0, 0,
         1},
        {"an exact match of all four counts wins at once",
         2, {CIOConfiguration(1, 2), ChannelsOnly(1, 1), CIOConfiguration(1, 1)}, 1, 1, 1, 1, 1},
        {"negative wanted channels stand for the own counts", 2, {CIOConfiguration(1, 1), CIOConfiguration(2, 2)}, -1,
         -1, 1, 1, 1},
        {"the own channels and no smaller bus distance", 2, {CIOConfiguration(2, 2), ChannelsOnly(2, 2)}, 2, 2, 0, 0,
         -1},
        {"a smaller bus distance with busses short where the best is short too", 2, {Busses({1, 1}, {2})}, 2, 2, 2, 2,
         0},
        {"fewer busses than wanted never displaces enough", 8,
         {Busses({1, 1}, {1, 1, 0, 0}), Busses({2}, {1, 1}), Busses({1, 1}, {1, 0, 1})}, 2, 2, 2, 2, 2},
        {"ties keep the earlier candidate", 2, {CIOConfiguration(3, 3, "A"), CIOConfiguration(3, 3, "B")}, 4, 4, 1, 1,
         0},
        {"an equal channel distance with an equal bus distance is passed over", 2,
         {CIOConfiguration(4, 4), CIOConfiguration(5, 5)}, 5, 4, 1, 1, 0},
        {"nothing nearer than the own configuration", 2, {CIOConfiguration(6, 6), CIOConfiguration(0, 1)}, 3, 3, 1, 1,
         -1},
    };
    for (const auto& c : cases)
    {
        const CProcessInfo info = Listed(CIOConfiguration(c.own, c.own), c.list);
        EXPECT_EQ(c.expected, FindIOConfiguration(info, c.inputs, c.outputs, c.inputBusses, c.outputBusses))
            << c.what;
    }
}

TEST(IOConfigurationHelpers, TheOwnChannelCountsWithoutBussesTakeOnlyASmallerBusDistance)
{
    // The own configuration 2/2 has two busses per side: bus distance 4 from a request for no busses.
    const CIOConfiguration own = Busses({1, 1}, {1, 1});
    // One implied bus per side is 2 away from none, less than the own 4, so the alternative wins.
    EXPECT_EQ(0, FindIOConfiguration(Listed(own, {ChannelsOnly(2, 2)}), 2, 2, 0, 0));
    // Two input busses and one output bus make a distance of 3, still less than 4.
    EXPECT_EQ(0, FindIOConfiguration(Listed(own, {Busses({1, 1}, {2})}), 2, 2, 0, 0));
    EXPECT_EQ(-1, FindIOConfiguration(Listed(own, {Busses({1, 1}, {1, 1})}), 2, 2, 0, 0));
    // Three input busses and one output bus add up to 4 again. An equal distance is not enough to
    // leave the own configuration, even with a different split; the bus of 0 channels still counts
    // as a bus.
    EXPECT_EQ(-1, FindIOConfiguration(Listed(own, {Busses({1, 1, 0}, {2})}), 2, 2, 0, 0));
}

TEST(IOConfigurationHelpers, ClampLowersTheCountsToTheNearestConfiguration)
{
    // The own 8/8 takes part in the choice, which is why a request for 9/9 comes down to 8/8.
    const CProcessInfo info = Listed(CIOConfiguration(8, 8), {CIOConfiguration(1, 1), CIOConfiguration(2, 2),
                                                             CIOConfiguration(6, 2)});
    const struct
    {
        // A request for 3/2 is 1 away from 2/2 and 3 away from 6/2, so it becomes 2/2. For 1/4
        // both 1/1 and 2/2 are 3 away and the earlier one wins, giving 1/1. A negative count is
        // left as it is, while the other side is still handled.
        int inputs, outputs;
        int expectedInputs, expectedOutputs;
    } cases[] = {{2, 2, 2, 2}, {3, 2, 2, 2}, {6, 3, 6, 2}, {1, 4, 1, 1}, {-1, 2, -1, 2}, {-1, -1, -1, -1},
                 {8, 8, 8, 8}, {9, 9, 8, 8}};
    for (const auto& c : cases)
    {
        Zolva::Audio::DSP::CFilterInitParams params;
        // An arbitrary index that must survive the call: only the channel counts are lowered, and
        // no configuration is selected.
        params.ioConfigurationIndex = 7;
        params.inputsCount = c.inputs;
        params.outputsCount = c.outputs;
        ClampToNearestIOConfiguration(info, params);
        EXPECT_EQ(c.expectedInputs, params.inputsCount) << c.inputs << "/" << c.outputs;
        EXPECT_EQ(c.expectedOutputs, params.outputsCount) << c.inputs << "/" << c.outputs;
        EXPECT_EQ(7, params.ioConfigurationIndex);
    }
}

} // namespace
