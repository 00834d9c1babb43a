/*
 * Checks who owns what when an NSArray is made from a C array of objects, and what happens on a
 * bad index or a nil element. Tracked objects serve as elements, so that their retain counts and
 * the shared count of deallocations show when the array takes and gives up its references.
 */
#include "TrackedObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

id NewArray(const id* objects, NSUInteger count)
{
    return ObjCSend<id, const id*, NSUInteger>(ObjCSend(objc_getClass("NSArray"), "alloc"), "initWithObjects:count:",
                                               objects, count);
}

TEST(NSArray, HoldsRetainedObjectsInOrderAndReleasesThemWhenFreed)
{
    TrackedObject::Reset();
    const id objects[] = {TrackedObject::New(), TrackedObject::New(), TrackedObject::New()};
    const id array = NewArray(objects, 3);
    ASSERT_NE(nil, array);
    EXPECT_EQ(3u, ObjCSend<NSUInteger>(array, "count"));
    for (NSUInteger i = 0; i < 3; ++i)
    {
        // The count is 2, one from New and one from the array. After the release the array is the
        // only owner, so nothing may be freed until it goes.
        EXPECT_EQ(objects[i], ObjCSend(array, "objectAtIndex:", i));
        EXPECT_EQ(2u, ObjCSend<NSUInteger>(objects[i], "retainCount"));
        ObjCSend<void>(objects[i], "release");
    }
    EXPECT_EQ(0, TrackedObject::DeallocCount());
    ObjCSend<void>(array, "release");
    EXPECT_EQ(3, TrackedObject::DeallocCount());
}

TEST(NSArray, IndexPastTheEnd_ReportsAndGivesNil)
{
    const id array = NewArray(nullptr, 0);
    ASSERT_NE(nil, array);
    EXPECT_EQ(0u, ObjCSend<NSUInteger>(array, "count"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(nil, ObjCSend(array, "objectAtIndex:", NSUInteger(0)));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("objectAtIndex:"));
    ObjCSend<void>(array, "release");
}

TEST(NSArray, NilElement_ReportsAndGivesNil)
{
    const id objects[] = {TrackedObject::New(), nil};
    testing::internal::CaptureStderr();
    EXPECT_EQ(nil, NewArray(objects, 2));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("nil object at index 1"));
    // The refused array must leave no reference behind on the elements before the nil.
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(objects[0], "retainCount"));
    ObjCSend<void>(objects[0], "release");
}

} // namespace
