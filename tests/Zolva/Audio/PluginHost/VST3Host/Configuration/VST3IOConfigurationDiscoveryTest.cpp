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

const uint64_t kMono = 0x80000;
const uint64_t kStereo = 0x3;

struct VST3Shape
{
    int inputs;
    int outputs;
    int inputBusses;
    int outputBusses;
};

VST3Shape ShapeOf(const IIOConfiguration& configuration)
{
    return VST3Shape{configuration.GetInputs().GetCount(), configuration.GetOutputs().GetCount(),
                     configuration.GetInputBusses().GetCount(), configuration.GetOutputBusses().GetCount()};
}

// Runs the discovery and answers the configurations found as channel and bus counts.
std::vector<VST3Shape> Discover(CVST3TestComponent& component, CProcessInfo& info,
                                std::vector<VST3ArrangementRecord>& records)
{
    EXPECT_TRUE(DiscoverVST3IOConfigurations(component, component, info, records));
    std::vector<VST3Shape> shapes;
    for (int i = 0; i < info.GetIOConfigurations().GetCount(); ++i)
        shapes.push_back(ShapeOf(info.GetIOConfigurations().GetItem(i)));
    EXPECT_EQ(shapes.size(), records.size());
    EXPECT_EQ(0, info.GetDefaultIOConfigurationIndex());
    return shapes;
}

std::string Describe(const std::vector<VST3Shape>& shapes)
{
    std::string text;
    for (const VST3Shape& s : shapes)
        text += std::to_string(s.inputs) + "/" + std::to_string(s.outputs) + "(" + std::to_string(s.inputBusses) +
                "," + std::to_string(s.outputBusses) + ") ";
    return text;
}

} // namespace

TEST(VST3IOConfigurationDiscovery, StereoOnlyEffectHasTheDefaultOnly)
{
    CVST3TestComponent component;
    component.m_Inputs = {VST3TestBus{u"In", 2, true, true}};
    component.m_Outputs = {VST3TestBus{u"Out", 2, true, true}};
    component.m_Accepted = {kStereo};
    CProcessInfo info;
    std::vector<VST3ArrangementRecord> records;
    std::vector<VST3Shape> shapes = Discover(component, info, records);
    EXPECT_EQ("2/2(1,1) ", Describe(shapes));
    EXPECT_EQ(64, component.m_Offers);
    EXPECT_STREQ("In", info.GetIOConfigurations().GetItem(0).GetInputBusses().GetItem(0).GetName());
    ASSERT_EQ(2u, records[0].size());
    EXPECT_EQ(kStereo, records[0][0].arrangement);
    EXPECT_EQ(2, info.GetInputs().GetCount());
}

TEST(VST3IOConfigurationDiscovery, MonoAndStereoOnBothBussesGiveFourConfigurations)
{
    CVST3TestComponent component;
    component.m_Inputs = {VST3TestBus{u"In", 2, true, true}};
    component.m_Outputs = {VST3TestBus{u"Out", 2, true, true}};
    component.m_Accepted = {kMono, kStereo};
    CProcessInfo info;
    std::vector<VST3ArrangementRecord> records;
    std::vector<VST3Shape> shapes = Discover(component, info, records);
    // The default first, then the accepted combinations in search order; the default's own combination is not
    // listed twice.
    EXPECT_EQ("2/2(1,1) 1/1(1,1) 2/1(1,1) 1/2(1,1) ", Describe(shapes));
    EXPECT_EQ(kMono, records[1][0].arrangement);
    EXPECT_EQ(kMono, records[1][1].arrangement);
    EXPECT_EQ(kStereo, records[2][0].arrangement);
    EXPECT_EQ(kMono, records[2][1].arrangement);
    EXPECT_EQ(1, records[3][1].active);
}

TEST(VST3IOConfigurationDiscovery, SideChainThatIsNotDefaultActive)
{
    CVST3TestComponent component;
    component.m_Inputs = {VST3TestBus{u"In", 2, true, true}, VST3TestBus{u"Side", 2, false, true}};
    component.m_Outputs = {VST3TestBus{u"Out", 2, true, true}};
    component.m_Accepted = {kStereo};
    CProcessInfo info;
    std::vector<VST3ArrangementRecord> records;
    std::vector<VST3Shape> shapes = Discover(component, info, records);
    EXPECT_EQ("2/2(1,1) 4/2(2,1) ", Describe(shapes));
    EXPECT_EQ(512, component.m_Offers);
    EXPECT_EQ(0, records[0][1].active);
    EXPECT_EQ(1, records[1][1].active);
    const IIOConfiguration& withSide = info.GetIOConfigurations().GetItem(1);
    EXPECT_STREQ("Side", withSide.GetInputBusses().GetItem(1).GetName());
    EXPECT_EQ(2, withSide.GetInputBusses().GetItem(1).GetFirstChannel());
    // The maximum configuration follows the list.
    EXPECT_EQ(4, info.GetInputs().GetCount());
    EXPECT_EQ(2, info.GetInputBusses().GetCount());
}

TEST(VST3IOConfigurationDiscovery, NoBussesMakeOneEmptyOffer)
{
    CVST3TestComponent component;
    component.m_Accepted = {kStereo};
    CProcessInfo info;
    std::vector<VST3ArrangementRecord> records;
    std::vector<VST3Shape> shapes = Discover(component, info, records);
    EXPECT_EQ("0/0(0,0) ", Describe(shapes));
    EXPECT_EQ(1, component.m_Offers);
    EXPECT_TRUE(records[0].empty());
}

TEST(VST3IOConfigurationDiscovery, BusWithoutArrangementGetsTheDefaultForItsCount)
{
    CVST3TestComponent component;
    component.m_Inputs = {VST3TestBus{u"In", 5, true, false}};
    component.m_Outputs = {VST3TestBus{u"Out", 2, true, true}};
    CProcessInfo info;
    std::vector<VST3ArrangementRecord> records;
    Discover(component, info, records);
    EXPECT_EQ(0x37u, records[0][0].arrangement);
    EXPECT_EQ(kStereo, records[0][1].arrangement);
}

TEST(VST3IOConfigurationDiscovery, ManyBussesVaryOnlyTheFirstOfEachSide)
{
    CVST3TestComponent component;
    for (int i = 0; i < 3; ++i)
    {
        component.m_Inputs.push_back(VST3TestBus{u"In", 2, true, true});
        component.m_Outputs.push_back(VST3TestBus{u"Out", 2, true, true});
    }
    component.m_Accepted = {kMono, kStereo};
    CProcessInfo info;
    std::vector<VST3ArrangementRecord> records;
    Discover(component, info, records);
    EXPECT_EQ(64, component.m_Offers);
    for (const VST3ArrangementRecord& record : records)
    {
        EXPECT_EQ(kStereo, record[1].arrangement);
        EXPECT_EQ(kStereo, record[5].arrangement);
    }
}

TEST(VST3IOConfigurationDiscovery, ComponentsThatLieAboutTheirBussesAreRefused)
{
    const int counts[] = {-1, 65};
    for (int count : counts)
    {
        SCOPED_TRACE(count);
        CVST3TestComponent component;
        component.m_InputCountOverride = count;
        CProcessInfo info;
        std::vector<VST3ArrangementRecord> records;
        EXPECT_FALSE(DiscoverVST3IOConfigurations(component, component, info, records));
        EXPECT_EQ(0, component.m_Offers);
        EXPECT_EQ(0, info.GetIOConfigurations().GetCount());
    }
}
