/*
 * Checks that a string descriptor reads as empty text and not null, that it notifies on each
 * SetDefaultValue, and which of its texts the different copies take. Copying from a string
 * descriptor brings the default string along, while the operations on the object info level touch
 * only name and comment. CEventLog appends a word per event, and Take returns the words gathered
 * since the last Take.
 */
#include "Zolva/DataModel/Objects/Descriptors/CStringInfo.h"

#include "Zolva/DataModel/CaptureTestSupport.h"

#include <gtest/gtest.h>

using namespace Zolva::DataModel;
using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;

namespace {

CStringInfo MakeInfo(const char* name, const char* comment, const char* defaultValue)
{
    CStringInfo info;
    info.SetName(name);
    info.SetComment(comment);
    info.SetDefaultValue(defaultValue);
    return info;
}

} // namespace

TEST(CStringInfo, NewDescriptor_IsEmptyNeverNull)
{
    CStringInfo info;
    EXPECT_STREQ("", info.GetName());
    EXPECT_STREQ("", info.GetComment());
    EXPECT_STREQ("", info.GetDefaultValue());
}

TEST(CStringInfo, SetDefaultValue_StoresAndNotifiesEveryTime)
{
    CStringInfo info;
    CEventLog log;
    log.Watch(info.GetEventProvider(), "changed");
    info.SetDefaultValue("abc");
    EXPECT_STREQ("abc", info.GetDefaultValue());
    // Passes the held text back in; it must survive being replaced by itself, and the call still
    // notifies.
    info.SetDefaultValue(info.GetDefaultValue()); // the held text itself
    EXPECT_STREQ("abc", info.GetDefaultValue());
    info.SetDefaultValue(nullptr);
    EXPECT_STREQ("", info.GetDefaultValue());
    EXPECT_EQ("changed changed changed ", log.Take());
}

TEST(CStringInfo, Copies_TakeTheDefaultStringAndNotifyOnce)
{
    const CStringInfo source = MakeInfo("Title", "shown on top", "Untitled");

    CStringInfo copy(source);
    const CStringInfo viaInterface(static_cast<const IConstStringInfo&>(source));
    // The cast gives both list elements the type const CStringInfo*; with one pointer to
    // non-const, the type of the braced list could not be deduced.
    for (const CStringInfo* made : {static_cast<const CStringInfo*>(&copy), &viaInterface})
    {
        EXPECT_STREQ("Title", made->GetName());
        EXPECT_STREQ("shown on top", made->GetComment());
        EXPECT_STREQ("Untitled", made->GetDefaultValue());
    }

    CStringInfo target;
    CEventLog log;
    log.Watch(target.GetEventProvider(), "changed");
    target.CopyFrom(source);
    EXPECT_STREQ("Untitled", target.GetDefaultValue());
    // Three texts are taken over, yet listeners hear of it once.
    EXPECT_EQ("changed ", log.Take());

    target = MakeInfo("B", "", "second");
    EXPECT_STREQ("B", target.GetName());
    EXPECT_STREQ("second", target.GetDefaultValue());
    target = static_cast<const IConstStringInfo&>(source);
    EXPECT_STREQ("Untitled", target.GetDefaultValue());
    target.CopyFrom(target); // from itself
    EXPECT_STREQ("Title", target.GetName());
    EXPECT_STREQ("Untitled", target.GetDefaultValue());
    // Two assignments and the copy from itself give one notification each.
    EXPECT_EQ("changed changed changed ", log.Take());
}

TEST(CStringInfo, ObjectInfoOperations_SeeOnlyNameAndComment)
{
    const CStringInfo source = MakeInfo("Title", "c", "Untitled");
    CStringInfo target = MakeInfo("x", "y", "kept");
    // The cast selects the overload for object infos, which knows no default string, so "kept"
    // stays.
    target.CopyFrom(static_cast<const IConstObjectInfo&>(source));
    EXPECT_STREQ("Title", target.GetName());
    EXPECT_STREQ("c", target.GetComment());
    EXPECT_STREQ("kept", target.GetDefaultValue());
    EXPECT_TRUE(target.Equals(source)); // name and comment only
}
