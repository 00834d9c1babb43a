/*
 * Checks the largest input and output bus counts a process description can take on. Both maxima
 * run over the default and the listed configurations separately, so they may come from different
 * entries, and a description without a list answers its own bus counts.
 */
#include "Zolva/Audio/PluginHost/ProcessInfo/ProcessInfoBusCounts.h"

#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Audio::DSP::CBusInfo;
using Zolva::Audio::DSP::CIOConfiguration;
using Zolva::Audio::DSP::CProcessInfo;
using Zolva::Audio::PluginHost::GetMaxInputBusCount;
using Zolva::Audio::PluginHost::GetMaxOutputBusCount;

TEST(ProcessInfoBusCounts, TheLargestCountOverTheDefaultAndEveryListedConfiguration)
{
    const CBusInfo busses[] = {CBusInfo("main", 0, 2), CBusInfo("side", 2, 2), CBusInfo("aux", 4, 2)};
    // The maxima lie in different entries: 3 inputs in the second and 2 outputs in the first. The
    // third has no outputs and passes a null bus array with its count of 0.
    const CIOConfiguration configurations[] = {CIOConfiguration(1, 2, busses, busses, "Default"),
                                               CIOConfiguration(3, 1, busses, busses, "Sidechain"),
                                               CIOConfiguration(2, 0, busses, nullptr, "Analyser")};
    const struct
    {
        int defaultIndex;
        int inputs;
        // Moving the default must not change the result, and neither must index 7, which lies
        // outside the three entries.
        int outputs;
    } cases[] = {{0, 3, 2}, {1, 3, 2}, {2, 3, 2}, {7, 3, 2}};
    for (const auto& c : cases)
    {
        const CProcessInfo info(3, configurations, c.defaultIndex);
        EXPECT_EQ(c.inputs, GetMaxInputBusCount(info)) << c.defaultIndex;
        EXPECT_EQ(c.outputs, GetMaxOutputBusCount(info)) << c.defaultIndex;
    }
}

TEST(ProcessInfoBusCounts, ADescriptionWithoutListCountsItsOwnBusses)
{
    const CProcessInfo info(2, 2);
    EXPECT_EQ(info.GetInputBusses().GetCount(), GetMaxInputBusCount(info));
    EXPECT_EQ(info.GetOutputBusses().GetCount(), GetMaxOutputBusCount(info));
}

} // namespace
