/*
 * Checks what the stereo equaliser reports about itself: its parameters, curves, audio inputs and
 * outputs, and its product record. The expected input parameter names are built from a mono
 * equaliser created beside it, so the two classes are compared directly instead of against a
 * copied list. Private outputs and curves are compared with fixed names, in a fixed order: the
 * left pair, then the right pair.
 */
#include "CStereoOrvyEQ.h"

#include "Zolva/Audio/DSP/Properties/MakerInfo.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Audio::DSP;
using PluginsFilters::COrvyEQ;
using PluginsFilters::CStereoOrvyEQ;

TEST(CStereoOrvyEQTest, ListsEachEqualisersDescriptorsWithChannelSuffixes)
{
    CStereoOrvyEQ stereo;
    const ParamsInfoList& inputs = stereo.GetInputParamsInfo();
    // Stops the test on a wrong count, because the loop below reads indices up to 25 (13 + 12).
    ASSERT_EQ(26, inputs.GetCount());
    const COrvyEQ mono(COrvyEQ::Config{1, 1});
    for (int i = 0; i < 13; ++i)
    {
        const std::string name = mono.GetInputParamsInfo().GetItem(i).GetName();
        EXPECT_EQ(name + " (L)", inputs.GetItem(i).GetName());
        // The right channel's parameters follow the whole left set, so mono parameter 12 is
        // expected at 12 and again at 25.
        EXPECT_EQ(name + " (R)", inputs.GetItem(13 + i).GetName());
        EXPECT_EQ(mono.GetInputParamsInfo().GetItem(i).GetMax(), inputs.GetItem(13 + i).GetMax());
    }
    const char* privateOutputs[] = {"Peak (L)", "Peak Hold (L)", "Peak (R)", "Peak Hold (R)"};
    ASSERT_EQ(4, stereo.GetPrivateOutputParamsInfo().GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(privateOutputs[i], stereo.GetPrivateOutputParamsInfo().GetItem(i).GetName());
    const char* curves[] = {"Frequency Response (Gain) (L)", "Spectrum (L)", "Frequency Response (Gain) (R)",
                            "Spectrum (R)"};
    ASSERT_EQ(4, stereo.GetOutputCurvesInfo().GetCount());
    for (int i = 0; i < 4; ++i)
        EXPECT_STREQ(curves[i], stereo.GetOutputCurvesInfo().GetItem(i).GetName());
    EXPECT_EQ(4, stereo.GetOutputCurvesValues().GetCount());
    EXPECT_EQ(0, stereo.GetOutputParamsInfo().GetCount());
    EXPECT_EQ(0, stereo.GetOutputStringsInfo().GetCount());
    EXPECT_EQ(0, stereo.GetOutputSurfacesInfo().GetCount());
    EXPECT_EQ(0, stereo.GetOutputCustomPropertiesInfo().GetCount());
    EXPECT_EQ(2, stereo.GetProcessInfo().GetInputs().GetCount());
    EXPECT_EQ(2, stereo.GetProcessInfo().GetOutputs().GetCount());
}

TEST(CStereoOrvyEQTest, HasItsOwnFilterInformation)
{
    CStereoOrvyEQ stereo;
    const IConstFilterProductInfo& info = stereo.GetFilterInfo();
    EXPECT_STREQ(kMakerName, info.GetManufacturer());
    EXPECT_STREQ("Stereo Orvy EQ", info.GetName());
    EXPECT_STREQ("5.0", info.GetVersion());
    EXPECT_STREQ(kMakerCopyright, info.GetCopyright());
    EXPECT_STREQ("Stereo Linear phase EQ", info.GetComment());
    EXPECT_EQ(10, info.GetCategory());
    // Both objects are alive during the comparison, so a record stored inside each instance would
    // show two different addresses and fail.
    EXPECT_EQ(&info, &CStereoOrvyEQ().GetFilterInfo()) << "one record per class";
}
