/*
 * Checks the name and comment texts of CObjectInfo through construction, setters, copying and
 * comparison. A null text handed to the constructor, a setter or CopyFrom reads back as an empty
 * string. Setters and CopyFrom notify through the object's event provider, which the tests count
 * with a listener that lives beside the object. CParamInfo serves as the second kind of
 * descriptor, because its texts can stay null where those of CObjectInfo read as empty.
 */
#include "Zolva/DataModel/CObjectInfo.h"
#include "Zolva/DataModel/Objects/Descriptors/CParamInfo.h"

#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

using Zolva::DataModel::CObjectInfo;
using Zolva::DataModel::Objects::CParamInfo;
using ZolvaTest::CCountingListener;

TEST(CObjectInfoTest, NullTextsReadAsEmpty)
{
    CObjectInfo info(nullptr, nullptr);
    EXPECT_STREQ("", info.GetName());
    EXPECT_STREQ("", info.GetComment());

    info.SetName("Gain");
    info.SetComment(nullptr);
    EXPECT_STREQ("Gain", info.GetName());
    EXPECT_STREQ("", info.GetComment());
}

TEST(CObjectInfoTest, TextSettersNotifyEvenWithoutChange)
{
    // The first SetName and the SetComment repeat the text already held, so a setter that skipped
    // equal values would leave the count at 1 instead of 3.
    CObjectInfo info("Gain", "Output gain");
    std::string seenName;
    CCountingListener listener(info.GetEventProvider(), [&] { seenName = info.GetName(); });

    info.SetName("Gain");
    EXPECT_EQ(1, listener.Count());
    info.SetName("Level");
    EXPECT_EQ(2, listener.Count());
    EXPECT_EQ("Level", seenName); // listeners read the new state
    info.SetComment("Output gain");
    EXPECT_EQ(3, listener.Count());
}

TEST(CObjectInfoTest, CopyFromCopiesAndNotifiesOnce)
{
    CObjectInfo source("Gain", "Output gain");
    CObjectInfo target("Old", "Old comment");
    CCountingListener listener(target.GetEventProvider());

    target.CopyFrom(source);
    EXPECT_STREQ("Gain", target.GetName());
    EXPECT_STREQ("Output gain", target.GetComment());
    // Two texts were replaced but the count is 1: a copy built from the two notifying setters
    // would give 2.
    EXPECT_EQ(1, listener.Count());

    target.CopyFrom(target); // from itself: texts survive, one more notification
    EXPECT_STREQ("Gain", target.GetName());
    EXPECT_EQ(2, listener.Count());

    // Binding to the const reference keeps the temporary alive until the test ends. Its static
    // type is the interface, so the assignment has to accept an IObjectInfo, not just another
    // CObjectInfo.
    const Zolva::DataModel::IObjectInfo& other = CObjectInfo("Mix", "");
    CObjectInfo& result = (target = other);
    EXPECT_EQ(&target, &result);
    EXPECT_STREQ("Mix", target.GetName());
    EXPECT_EQ(3, listener.Count());
}

TEST(CObjectInfoTest, CopyFromNullTextsGivesEmptyTexts)
{
    CParamInfo nullTexts(2, 0, 1, 0, nullptr, nullptr, nullptr);
    CObjectInfo target("Old", "Old comment");
    target.CopyFrom(nullTexts);
    EXPECT_STREQ("", target.GetName());
    EXPECT_STREQ("", target.GetComment());
}

TEST(CObjectInfoTest, CopyConstructionCopiesTextsButNotListeners)
{
    CObjectInfo source("Gain", "Output gain");
    CCountingListener listener(source.GetEventProvider());
    CObjectInfo copy(source);
    EXPECT_STREQ("Gain", copy.GetName());
    EXPECT_STREQ("Output gain", copy.GetComment());
    // Changing the copy is what would expose a shared listener: had the copy taken it over, the
    // count would become 1.
    copy.SetName("Other");
    EXPECT_EQ(0, listener.Count());
    EXPECT_STREQ("Gain", source.GetName());
}

TEST(CObjectInfoTest, EqualsComparesNullSafely)
{
    CObjectInfo info("Gain", "Output gain");
    EXPECT_TRUE(info.Equals(CObjectInfo("Gain", "Output gain")));
    EXPECT_FALSE(info.Equals(CObjectInfo("Gain", "Other")));
    EXPECT_FALSE(info.Equals(CObjectInfo("Level", "Output gain")));

    // An empty text never equals a null one.
    CObjectInfo empty("", "");
    EXPECT_FALSE(empty.Equals(CParamInfo(2, 0, 1, 0, nullptr, nullptr, nullptr)));
    EXPECT_FALSE(empty.Equals(CParamInfo(2, 0, 1, 0, "", nullptr, nullptr)));
    // Only the last text differs from the line before, so the first and last texts are the ones
    // compared, and the middle one may be null without effect.
    EXPECT_TRUE(empty.Equals(CParamInfo(2, 0, 1, 0, "", nullptr, "")));
}
