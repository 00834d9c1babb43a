#include "RTASHost/CBundle.h"
#include "RTASHost/CInstance.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Names(const SEffectTypeInfo& info)
{
    return info.fNames;
}

TEST(RTASBundle, Load_ListsTheGroupAndItsEffectTypes)
{
    RTASHost::CBundle bundle;
    ASSERT_TRUE(bundle.Load(RTAS_TEST_GAIN_BUNDLE));
    OSType maker = 0;
    EXPECT_EQ("Test Maker", bundle.GetManufacturer(&maker));
    EXPECT_EQ(RTASFourCC("tstm"), maker);
    int32_t version = 0;
    EXPECT_EQ("Stand-in Gain\nGain\nGn", bundle.GetPlugInNames(&version));
    EXPECT_EQ(3, version);
    ASSERT_EQ(3, bundle.GetEffectTypeCount());

    struct SExpected
    {
        const char* m_Code;
        int32_t m_Stem;
        int32_t m_Channels;
        int32_t m_Gestalts;
    };
    const SExpected expected[] = {{"0000", 0, 1, 1}, {"0010", 1, 2, 1}, {"0020", 1, 2, 2}};
    for (int32_t i = 0; i < 3; ++i)
    {
        SCOPED_TRACE(i);
        SEffectTypeInfo info;
        ASSERT_TRUE(bundle.GetEffectTypeInfo(i, &info));
        EXPECT_EQ(RTASFourCC({expected[i].m_Code[0], expected[i].m_Code[1], expected[i].m_Code[2],
                              expected[i].m_Code[3], 0}),
                  info.fTypeCode);
        EXPECT_EQ(RTASFourCC("tGai"), info.fPlugInID);
        EXPECT_EQ(1, info.fCategory);
        EXPECT_EQ("Stand-in Gain\nGain\nGn", Names(info));
        EXPECT_EQ(expected[i].m_Stem, info.fInputStemFormat);
        EXPECT_EQ(expected[i].m_Stem, info.fOutputStemFormat);
        EXPECT_EQ(expected[i].m_Channels, info.fInputChannels);
        EXPECT_EQ(expected[i].m_Channels, info.fOutputChannels);
        ASSERT_EQ(expected[i].m_Gestalts, info.fGestaltCount);
        EXPECT_EQ(8, info.fGestalts[0]);
        int32_t answer = 0;
        EXPECT_EQ(kRTASNoError, bundle.GetGroup()->HostQueryEffectType(i, 32, &answer));
        EXPECT_EQ(6, answer);
        EXPECT_EQ(kRTASErrUnimplemented, bundle.GetGroup()->HostQueryEffectType(i, 33, &answer));
    }
    EXPECT_EQ(1, bundle.FindEffectType(2, 2));
    EXPECT_EQ(-1, bundle.FindEffectType(6, 6));
}

} // namespace
