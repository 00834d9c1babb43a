/*
 * Checks how channel configurations and process descriptions are built, copied, compared and
 * recomputed from a list of alternatives. The helpers turn the library's containers into plain
 * vectors of names and busses, so an expected layout can be written as a literal. A CProcessInfo
 * is itself a configuration that also carries a list of alternatives and a default index. Its two
 * update methods derive channels and busses from that list, and each leaves the other's result
 * alone, so code that edits the list has to call them itself.
 */
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Zolva::Audio::DSP;

namespace {

// A value copy of one bus: its name, first channel and channel count. It stays valid after the
// configuration it was read from is changed or destroyed.
struct Bus
{
    std::string name;
    int first, count;
    bool operator==(const Bus& other) const
    {
        return name == other.name && first == other.first && count == other.count;
    }
};

// Goes through the interface getters, so the result shows what a user of the configuration sees,
// including first channels assigned by the constructor.
std::vector<Bus> Busses(const Zolva::Containers::IConstVector<IBusInfo>& busses)
{
    std::vector<Bus> result;
    for (int i = 0; i < busses.GetCount(); ++i)
    {
        const IBusInfo& bus = busses.GetItem(i);
        result.push_back({bus.GetName(), bus.GetFirstChannel(), bus.GetChannelCount()});
    }
    return result;
}

// Works for any item type with a GetName; here it serves both input and output channels.
template <class Item>
std::vector<std::string> Names(const Zolva::Containers::IConstVector<Item>& items)
{
    std::vector<std::string> result;
    for (int i = 0; i < items.GetCount(); ++i)
        result.push_back(items.GetItem(i).GetName());
    return result;
}

// A configuration with `busCount` input busses of one channel each and `channels` inputs, as hosts list them.
CIOConfiguration InputConfiguration(int busCount, int channels)
{
    std::vector<CBusInfo> busses;
    // First channels are all given as 0, because the constructor lays the busses out one after
    // another: two busses end up starting at channels 0 and 1.
    for (int i = 0; i < busCount; ++i)
        busses.emplace_back(("Bus " + std::to_string(i)).c_str(), 0, 1);
    // The constructor copies the busses, so the local vector may go away when this function
    // returns.
    CIOConfiguration configuration(channels, 0, "C", nullptr, nullptr, busCount, 0, busses.data(), nullptr);
    configuration.GetInputBusses().GetVector().Resize(busCount, true); // no "Input" bus added for 0 busses
    return configuration;
}

} // namespace

TEST(CIOConfigurationTest, ChannelConstructorNamesChannelsAndAddsOneBusPerSide)
{
    // A side without channels gets no bus, so an empty configuration has no busses at all.
    const CIOConfiguration none(0, 0, "X");
    EXPECT_STREQ("X", none.GetName());
    EXPECT_EQ(0, none.GetInputs().GetCount());
    EXPECT_EQ(0, none.GetInputBusses().GetCount());
    EXPECT_EQ(0, none.GetOutputBusses().GetCount());

    const CInputInfo inputs[] = {CInputInfo("Left", "L"), CInputInfo("Right")};
    // A null name becomes an empty string, and a null channel array gives default names, here
    // "Out" for the single output.
    const CIOConfiguration named(2, 1, nullptr, inputs, nullptr);
    EXPECT_STREQ("", named.GetName());
    EXPECT_EQ((std::vector<std::string>{"Left", "Right"}), Names(named.GetInputs()));
    EXPECT_STREQ("L", named.GetInputs().GetItem(0).GetComment());
    EXPECT_EQ((std::vector<std::string>{"Out"}), Names(named.GetOutputs()));
    EXPECT_EQ((std::vector<Bus>{{"Input", 0, 2}}), Busses(named.GetInputBusses()));
    EXPECT_EQ((std::vector<Bus>{{"Output", 0, 1}}), Busses(named.GetOutputBusses()));
}

TEST(CIOConfigurationTest, BusConstructorsRunTheFirstChannels)
{
    // The first channels 7 and 9 are deliberately wrong. The constructor ignores them and sums the
    // counts, so "Main" starts at 0 and "Side" at 2.
    const CBusInfo busses[] = {CBusInfo("Main", 7, 2), CBusInfo("Side", 9, 3)};
    const CIOConfiguration fromBusses(2, 0, busses, nullptr, "B");
    EXPECT_EQ((std::vector<Bus>{{"Main", 0, 2}, {"Side", 2, 3}}), Busses(fromBusses.GetInputBusses()));
    // The bus constructor derives the channels from the busses: 2 + 3 gives five inputs, which
    // take the default name.
    EXPECT_EQ(std::vector<std::string>(5, "In"), Names(fromBusses.GetInputs()));
    EXPECT_EQ(0, fromBusses.GetOutputs().GetCount());
    EXPECT_EQ(0, fromBusses.GetOutputBusses().GetCount());

    // Counts without arrays still create that many busses, but they are unnamed and have no
    // channels, so no inputs result.
    const CIOConfiguration noArrays(2, 1, nullptr, nullptr, "B");
    EXPECT_EQ(0, noArrays.GetInputs().GetCount());
    EXPECT_EQ((std::vector<Bus>{{"", 0, 0}, {"", 0, 0}}), Busses(noArrays.GetInputBusses()));

    // This constructor takes channel and bus counts separately and does not reconcile them: one
    // input stays one input although the two busses cover five channels. The output side was given
    // no busses, so it gets one covering both outputs.
    const CIOConfiguration nine(1, 2, "N", nullptr, nullptr, 2, 0, busses, nullptr);
    EXPECT_EQ((std::vector<Bus>{{"Main", 0, 2}, {"Side", 2, 3}}), Busses(nine.GetInputBusses()));
    EXPECT_EQ(1, nine.GetInputs().GetCount());
    EXPECT_EQ((std::vector<Bus>{{"Output", 0, 2}}), Busses(nine.GetOutputBusses())); // only the empty side
}

TEST(CIOConfigurationTest, CopiesAreDeepAndEqualityComparesEveryName)
{
    const CBusInfo busses[] = {CBusInfo("Main", 0, 2)};
    CIOConfiguration original(2, 2, "O", nullptr, nullptr, 1, 0, busses, nullptr);
    const CIOConfiguration copy(original);
    // The cast selects the constructor that takes the interface, which has to copy as deeply as
    // the ordinary copy constructor.
    const CIOConfiguration fromInterface(static_cast<const IIOConfiguration&>(original));
    CIOConfiguration assigned;
    assigned = original;
    for (const CIOConfiguration* other : std::vector<const CIOConfiguration*>{&copy, &fromInterface, &assigned})
    {
        EXPECT_TRUE(*other == original);
        EXPECT_EQ(Busses(original.GetInputBusses()), Busses(other->GetInputBusses()));
        EXPECT_STREQ("O", other->GetName());
    }

    // Changing the original must not reach the copy. The name is put back before the next change,
    // so each comparison tests one difference at a time.
    original.GetInputBusses().GetVector()[0].SetName("Renamed");
    EXPECT_FALSE(copy == original);
    EXPECT_STREQ("Main", copy.GetInputBusses().GetItem(0).GetName());
    original.GetInputBusses().GetVector()[0].SetName("Main");
    EXPECT_TRUE(copy == original);
    original.GetInputs().GetVector()[1].SetName("Side");
    EXPECT_FALSE(copy == original);
    // "In" is the default channel name the original started with, so this undoes the last change.
    original.GetInputs().GetVector()[1].SetName("In");
    original.GetOutputBusses().GetVector()[0].SetChannelCount(1);
    EXPECT_TRUE(copy != original);
    // A differing output count or a differing name is enough to make two configurations unequal.
    EXPECT_FALSE(CIOConfiguration(1, 1, "A") == CIOConfiguration(1, 2, "A"));
    EXPECT_FALSE(CIOConfiguration(1, 1, "A") == CIOConfiguration(1, 1, "B"));
}

TEST(CProcessInfoTest, OneInOneOutDescription)
{
    const CProcessInfo info(1, 1, nullptr, nullptr);
    EXPECT_STREQ("Main", info.GetName());
    EXPECT_EQ((std::vector<std::string>{"In"}), Names(info.GetInputs()));
    EXPECT_EQ((std::vector<std::string>{"Out"}), Names(info.GetOutputs()));
    EXPECT_EQ((std::vector<Bus>{{"Input", 0, 1}}), Busses(info.GetInputBusses()));
    EXPECT_EQ((std::vector<Bus>{{"Output", 0, 1}}), Busses(info.GetOutputBusses()));
    EXPECT_EQ(0, info.GetIOConfigurations().GetCount());
    // -1 means that no alternative is the default, the only possible answer while the list is
    // empty.
    EXPECT_EQ(-1, info.GetDefaultIOConfigurationIndex());

    const CProcessInfo analyser(2, 0);
    EXPECT_EQ((std::vector<Bus>{{"Input", 0, 2}}), Busses(analyser.GetInputBusses()));
    EXPECT_EQ(0, analyser.GetOutputBusses().GetCount());

    const CProcessInfo empty;
    EXPECT_STREQ("", empty.GetName());
    EXPECT_EQ(0, empty.GetInputs().GetCount());
    EXPECT_EQ(0, empty.GetInputBusses().GetCount());
}

TEST(CProcessInfoTest, ListConstructorsCopyTheConfigurations)
{
    const CIOConfiguration configurations[] = {CIOConfiguration(1, 1, "Mono"), CIOConfiguration(2, 2, "Stereo"),
                                               CIOConfiguration(1, 3, "Wide")};
    // The description's own counts are the maxima over the list, taken separately per side: inputs
    // max(1, 2, 1) = 2 and outputs max(1, 2, 3) = 3. No single alternative has to offer that pair.
    // Busses are not derived here and stay empty.
    const CProcessInfo fromList(3, configurations, 1);
    EXPECT_STREQ("Main", fromList.GetName());
    EXPECT_EQ(2, fromList.GetInputs().GetCount());
    EXPECT_EQ(3, fromList.GetOutputs().GetCount());
    EXPECT_EQ(0, fromList.GetInputBusses().GetCount());
    EXPECT_EQ(3, fromList.GetIOConfigurations().GetCount());
    EXPECT_STREQ("Wide", fromList.GetIOConfigurations().GetItem(2).GetName());
    EXPECT_EQ(1, fromList.GetDefaultIOConfigurationIndex());

    // With an explicit own configuration its 4/4 channels are kept instead of the maxima. The
    // count of 2 limits the copy to the first two array entries.
    const CProcessInfo withMaximum(CIOConfiguration(4, 4, "Max"), 2, configurations, 0);
    EXPECT_STREQ("Max", withMaximum.GetName());
    EXPECT_EQ(2, withMaximum.GetIOConfigurations().GetCount());
    EXPECT_EQ(0, withMaximum.GetDefaultIOConfigurationIndex());

    const CProcessInfo copy(withMaximum);
    const CProcessInfo fromInterface(static_cast<const IProcessInfo&>(withMaximum));
    for (const CProcessInfo* other : std::vector<const CProcessInfo*>{&copy, &fromInterface})
    {
        EXPECT_TRUE(*other == withMaximum);
        // Stops the test if the list was not copied, since item 1 is read next.
        ASSERT_EQ(2, other->GetIOConfigurations().GetCount());
        EXPECT_TRUE(static_cast<const CIOConfiguration&>(configurations[1]) ==
                    other->GetIOConfigurations().GetItem(1));
        EXPECT_EQ(0, other->GetDefaultIOConfigurationIndex());
    }
}

TEST(CProcessInfoTest, UpdateChannelCountsFollowsTheList)
{
    CProcessInfo info(3, 3);
    info.GetInputs().GetVector()[0].SetName("First");
    info.UpdateChannelCounts(); // empty list: no channels
    EXPECT_EQ(0, info.GetInputs().GetCount());
    EXPECT_EQ(1, info.GetInputBusses().GetCount()); // busses untouched

    CProcessInfo grown(1, 0);
    grown.GetInputs().GetVector()[0].SetName("First");
    // The list has to be resized before its elements can be assigned; the new entries are then
    // overwritten.
    grown.GetIOConfigurations().GetVector().Resize(2, true);
    grown.GetIOConfigurations().GetVector()[0] = CIOConfiguration(3, 1);
    grown.GetIOConfigurations().GetVector()[1] = CIOConfiguration(2, 2);
    // Inputs become max(3, 2) = 3 and outputs max(1, 2) = 2. Growing keeps the existing channel
    // with its name and fills the rest with defaults.
    grown.UpdateChannelCounts();
    EXPECT_EQ((std::vector<std::string>{"First", "In", "In"}), Names(grown.GetInputs()));
    EXPECT_EQ(2, grown.GetOutputs().GetCount());
}

TEST(CProcessInfoTest, UpdateBussesTakesTheMostBussesThenTheMostChannels)
{
    struct Case
    {
        std::vector<std::pair<int, int>> configurations; // (input busses, inputs)
        std::vector<Bus> expected;
    };
    // The number of busses is compared first and channels only break a tie: in the first case two
    // busses with one channel beat one bus with four channels. A configuration with no busses can
    // still be chosen if it has channels.
    const Case cases[] = {
        {{{1, 2}, {1, 4}, {2, 1}, {2, 1}}, {{"Bus 0", 0, 1}, {"Bus 1", 1, 1}}}, // third wins, fourth ties
        {{{1, 2}, {1, 4}}, {{"Bus 0", 0, 1}}},
        {{{0, 2}}, {}}, // chosen, so the input busses become empty
    };
    for (const Case& c : cases)
    {
        // Starts with one bus of eight channels per side, so a replaced input side and an
        // untouched output side are both visible.
        CProcessInfo info(8, 8);
        info.GetIOConfigurations().GetVector().Resize(static_cast<int>(c.configurations.size()), true);
        for (size_t i = 0; i < c.configurations.size(); ++i)
            info.GetIOConfigurations().GetVector()[static_cast<int>(i)] =
                InputConfiguration(c.configurations[i].first, c.configurations[i].second);
        info.UpdateBusses();
        EXPECT_EQ(c.expected, Busses(info.GetInputBusses())) << c.configurations.size();
        EXPECT_EQ((std::vector<Bus>{{"Output", 0, 8}}), Busses(info.GetOutputBusses())); // no output side chosen
    }

    CProcessInfo unchanged(2, 2);
    // An empty list offers nothing to choose from, so the existing busses stay, unlike
    // UpdateChannelCounts, which removes the channels in that case.
    unchanged.UpdateBusses();
    EXPECT_EQ((std::vector<Bus>{{"Input", 0, 2}}), Busses(unchanged.GetInputBusses()));
}
