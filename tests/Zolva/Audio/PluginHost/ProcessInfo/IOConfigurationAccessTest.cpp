/*
 * Checks how a process description is read as an indexed list of input and output configurations.
 * A description built with a list answers that list's entries, while one built from plain channel
 * counts acts as a list of one, itself. An index outside the list falls back to the description,
 * which the tests prove by comparing addresses.
 */
#include "Zolva/Audio/PluginHost/ProcessInfo/IOConfigurationAccess.h"

#include "Zolva/Audio/DSP/Configuration/CIOConfiguration.h"
#include "Zolva/Audio/DSP/Configuration/CProcessInfo.h"

#include <gtest/gtest.h>

namespace {

using Zolva::Audio::DSP::CIOConfiguration;
using Zolva::Audio::DSP::CProcessInfo;
using Zolva::Audio::PluginHost::GetIOConfiguration;
using Zolva::Audio::PluginHost::GetIOConfigurationCount;

TEST(IOConfigurationAccess, ADescriptionWithoutListStandsForItsOwnConfiguration)
{
    const CProcessInfo info(2, 1);
    EXPECT_EQ(1, GetIOConfigurationCount(info));
    // The cast selects the interface part of the description, so both addresses refer to the same
    // base object.
    EXPECT_EQ(&static_cast<const Zolva::Audio::DSP::IIOConfiguration&>(info), &GetIOConfiguration(info, 0));
    EXPECT_EQ(2, GetIOConfiguration(info, 0).GetInputs().GetCount());
    EXPECT_EQ(1, GetIOConfiguration(info, 0).GetOutputs().GetCount());
}

TEST(IOConfigurationAccess, AListedDescriptionAnswersItsEntriesAndItsOwnOutsideTheList)
{
    const CIOConfiguration configurations[] = {CIOConfiguration(1, 1, "Mono"), CIOConfiguration(2, 2, "Stereo"),
                                               CIOConfiguration(6, 6, "Surround")};
    // The default index is 1, but -1 and 3, just outside the valid 0 to 2, must still give the
    // description itself.
    const CProcessInfo info(3, configurations, 1);
    EXPECT_EQ(3, GetIOConfigurationCount(info));
    EXPECT_STREQ("Mono", GetIOConfiguration(info, 0).GetName());
    EXPECT_STREQ("Surround", GetIOConfiguration(info, 2).GetName());
    for (int outside : {-1, 3, 1000})
        EXPECT_EQ(&static_cast<const Zolva::Audio::DSP::IIOConfiguration&>(info), &GetIOConfiguration(info, outside))
            << outside;
}

} // namespace
