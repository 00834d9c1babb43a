/*
 * Runs the bus and channel discovery against a fake component and checks which configurations it
 * lists, in which order, and which speaker arrangements it records for them. A test sets up the
 * fake's busses and accepted arrangements, then runs the discovery through the fixture, which
 * turns the result into short count tuples that compare as one string. The list of configurations
 * and the list of records run in parallel, so one index addresses both. The fake also counts the
 * arrangement offers it receives, which pins down how far the search goes.
 */
#include <gtest/gtest.h>

#include "Zolva/Audio/PluginHost/VST3Host/Configuration/VST3IOConfigurationDiscovery.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/CVST3TestComponent.h"

using Zolva::Audio::DSP::CProcessInfo;
using Zolva::Audio::DSP::IIOConfiguration;
using Zolva::Audio::VST3Host::DiscoverVST3IOConfigurations;
using Zolva::Audio::VST3Host::VST3ArrangementRecord;
using ZolvaTest::CVST3TestComponent;
using ZolvaTest::VST3TestBus;

namespace {

// An arrangement is a bit mask with one bit per channel, so the mono value has one bit set and the
// stereo value 0x3 has two.
const uint64_t kMono = 0x80000;
const uint64_t kStereo = 0x3;

struct VST3Shape
{
    int inputs;
    int outputs;
    int inputBusses;
    int outputBusses;
};

// Counts only channels and busses of the configuration, so two configurations that differ just in
// names or speaker positions give the same shape.
VST3Shape ShapeOf(const IIOConfiguration& configuration)
{
    return VST3Shape{configuration.GetInputs().GetCount(), configuration.GetOutputs().GetCount(),
                     configuration.GetInputBusses().GetCount(), configuration.GetOutputBusses().GetCount()};
}

// Runs the discovery and answers the configurations found as channel and bus counts.
std::vector<VST3Shape> Discover(CVST3TestComponent& component, CProcessInfo& info,
                                std::vector<VST3ArrangementRecord>& records)
{
    // The same object is passed for both interface parameters. The checks here are EXPECT and not
    // ASSERT because a fatal assertion cannot be used in a function that returns a value.
    EXPECT_TRUE(DiscoverVST3IOConfigurations(component, component, info, records));
    std::vector<VST3Shape> shapes;
    for (int i = 0; i < info.GetIOConfigurations().GetCount(); ++i)
        shapes.push_back(ShapeOf(info.GetIOConfigurations().GetItem(i)));
    // Each configuration needs its own record at the same index; the tests rely on this when they
    // read m_Records[i] for the i-th shape.
    EXPECT_EQ(shapes.size(), records.size());
    EXPECT_EQ(0, info.GetDefaultIOConfigurationIndex());
    return shapes;
}

// One stereo input and output bus gives "2/2(1,1) ", with a space after each entry, the last
// included. Comparing the whole text checks number, order and content of the configurations at
// once.
std::string Describe(const std::vector<VST3Shape>& shapes)
{
    std::string text;
    for (const VST3Shape& s : shapes)
        text += std::to_string(s.inputs) + "/" + std::to_string(s.outputs) + "(" + std::to_string(s.inputBusses) +
                "," + std::to_string(s.outputBusses) + ") ";
    return text;
}

// A component to describe, the description the discovery fills and the arrangements it records.
class VST3IOConfigurationDiscovery : public ::testing::Test
{
protected:
    std::vector<VST3Shape> DiscoverShapes() { return Discover(m_Component, m_Info, m_Records); }

    // One input and one output bus of two channels, active by default.
    void StereoBusses()
    {
        // The fields after the name are the channel count, whether the bus is active by default,
        // and whether it reports an arrangement of its own.
        m_Component.m_Inputs = {VST3TestBus{u"In", 2, true, true}};
        m_Component.m_Outputs = {VST3TestBus{u"Out", 2, true, true}};
    }

    CVST3TestComponent m_Component;
    CProcessInfo m_Info;
    std::vector<VST3ArrangementRecord> m_Records;
};

} // namespace

TEST_F(VST3IOConfigurationDiscovery, StereoOnlyEffectHasTheDefaultOnly)
{
    StereoBusses();
    m_Component.m_Accepted = {kStereo};
    std::vector<VST3Shape> shapes = DiscoverShapes();
    EXPECT_EQ("2/2(1,1) ", Describe(shapes));
    // The offer counts in these tests fit eight choices for each bus that is varied: 8 * 8 = 64
    // for one input and one output, 8 * 8 * 8 = 512 with a side chain, and 1 without busses.
    EXPECT_EQ(64, m_Component.m_Offers);
    EXPECT_STREQ("In", m_Info.GetIOConfigurations().GetItem(0).GetInputBusses().GetItem(0).GetName());
    // A record holds one entry per bus, the inputs first and then the outputs: here [0] is the
    // input and [1] the output.
    ASSERT_EQ(2u, m_Records[0].size());
    EXPECT_EQ(kStereo, m_Records[0][0].arrangement);
    EXPECT_EQ(2, m_Info.GetInputs().GetCount());
}

TEST_F(VST3IOConfigurationDiscovery, MonoAndStereoOnBothBussesGiveFourConfigurations)
{
    StereoBusses();
    m_Component.m_Accepted = {kMono, kStereo};
    std::vector<VST3Shape> shapes = DiscoverShapes();
    // The default first, then the accepted combinations in search order; the default's own combination is not
    // listed twice.
    EXPECT_EQ("2/2(1,1) 1/1(1,1) 2/1(1,1) 1/2(1,1) ", Describe(shapes));
    // Records 1 to 3 belong to 1/1, 2/1 and 1/2: the input changes faster than the output in the
    // search. The last combination, 2/2, is the default already listed at index 0.
    EXPECT_EQ(kMono, m_Records[1][0].arrangement);
    EXPECT_EQ(kMono, m_Records[1][1].arrangement);
    EXPECT_EQ(kStereo, m_Records[2][0].arrangement);
    EXPECT_EQ(kMono, m_Records[2][1].arrangement);
    EXPECT_EQ(1, m_Records[3][1].active);
}

TEST_F(VST3IOConfigurationDiscovery, SideChainThatIsNotDefaultActive)
{
    m_Component.m_Inputs = {VST3TestBus{u"In", 2, true, true}, VST3TestBus{u"Side", 2, false, true}};
    m_Component.m_Outputs = {VST3TestBus{u"Out", 2, true, true}};
    m_Component.m_Accepted = {kStereo};
    std::vector<VST3Shape> shapes = DiscoverShapes();
    // The inactive side bus adds neither channels nor a bus to the default shape; switched on, it
    // raises the inputs from 2 to 4 and the input busses from 1 to 2.
    EXPECT_EQ("2/2(1,1) 4/2(2,1) ", Describe(shapes));
    EXPECT_EQ(512, m_Component.m_Offers);
    // An inactive bus still has its entry in the record, with active 0, so bus positions stay the
    // same in every record of the component.
    EXPECT_EQ(0, m_Records[0][1].active);
    EXPECT_EQ(1, m_Records[1][1].active);
    const IIOConfiguration& withSide = m_Info.GetIOConfigurations().GetItem(1);
    EXPECT_STREQ("Side", withSide.GetInputBusses().GetItem(1).GetName());
    // Channels are numbered through all busses of a side: the main input takes 0 and 1, so the
    // side chain starts at 2.
    EXPECT_EQ(2, withSide.GetInputBusses().GetItem(1).GetFirstChannel());
    // The maximum configuration follows the list.
    EXPECT_EQ(4, m_Info.GetInputs().GetCount());
    EXPECT_EQ(2, m_Info.GetInputBusses().GetCount());
}

TEST_F(VST3IOConfigurationDiscovery, NoBussesMakeOneEmptyOffer)
{
    m_Component.m_Accepted = {kStereo};
    std::vector<VST3Shape> shapes = DiscoverShapes();
    EXPECT_EQ("0/0(0,0) ", Describe(shapes));
    // Without busses there is exactly one combination, the empty one. It still yields a
    // configuration and a record, and that record has no entries.
    EXPECT_EQ(1, m_Component.m_Offers);
    EXPECT_TRUE(m_Records[0].empty());
}

TEST_F(VST3IOConfigurationDiscovery, BusWithoutArrangementGetsTheDefaultForItsCount)
{
    m_Component.m_Inputs = {VST3TestBus{u"In", 5, true, false}};
    m_Component.m_Outputs = {VST3TestBus{u"Out", 2, true, true}};
    DiscoverShapes();
    // 0x37 has five bits set, one for each channel of the bus, although the bus itself reported no
    // arrangement.
    EXPECT_EQ(0x37u, m_Records[0][0].arrangement);
    EXPECT_EQ(kStereo, m_Records[0][1].arrangement);
}

TEST_F(VST3IOConfigurationDiscovery, ManyBussesVaryOnlyTheFirstOfEachSide)
{
    for (int i = 0; i < 3; ++i)
    {
        m_Component.m_Inputs.push_back(VST3TestBus{u"In", 2, true, true});
        m_Component.m_Outputs.push_back(VST3TestBus{u"Out", 2, true, true});
    }
    m_Component.m_Accepted = {kMono, kStereo};
    DiscoverShapes();
    // Six busses still cost 64 offers, as many as two; varying all six at eight choices each would
    // take 8^6 = 262144.
    EXPECT_EQ(64, m_Component.m_Offers);
    for (const VST3ArrangementRecord& record : m_Records)
    {
        // With three busses a side, entries 0 to 2 are inputs and 3 to 5 outputs. Index 1 is the
        // second input and 5 the third output, neither of them the first of its side.
        EXPECT_EQ(kStereo, record[1].arrangement);
        EXPECT_EQ(kStereo, record[5].arrangement);
    }
}

TEST_F(VST3IOConfigurationDiscovery, ComponentsThatLieAboutTheirBussesAreRefused)
{
    // One negative count and one too large.
    const int counts[] = {-1, 65};
    for (int count : counts)
    {
        SCOPED_TRACE(count);
        CVST3TestComponent liar;
        liar.m_InputCountOverride = count;
        CProcessInfo liarInfo;
        std::vector<VST3ArrangementRecord> liarRecords;
        EXPECT_FALSE(DiscoverVST3IOConfigurations(liar, liar, liarInfo, liarRecords));
        // The refusal comes before any arrangement is offered and leaves the description without
        // even a default configuration.
        EXPECT_EQ(0, liar.m_Offers);
        EXPECT_EQ(0, liarInfo.GetIOConfigurations().GetCount());
    }
}
