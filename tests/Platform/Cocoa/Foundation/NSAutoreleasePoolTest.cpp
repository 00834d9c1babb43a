/*
 * Checks that a pool releases what was autoreleased into it, that pools nest, and that wrong use
 * is reported on stderr without effect. Tracked objects supply the evidence: their deallocations
 * since the last Reset are counted in one place, so the tests that count call Reset first.
 */
#include "TrackedObject.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace {

id NewPool()
{
    return ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
}

TEST(NSAutoreleasePool, Release_ReleasesAutoreleasedObjects)
{
    TrackedObject::Reset();
    const id pool = NewPool();
    const id kept = TrackedObject::New();
    ObjCSend(TrackedObject::New(), "autorelease");
    // The retain raises the count to 2 and the pool's release takes it back to 1, so this object
    // survives while the one above, held by the pool alone, is freed.
    ObjCSend(ObjCSend(kept, "retain"), "autorelease");
    EXPECT_EQ(0, TrackedObject::DeallocCount());
    ObjCSend<void>(pool, "release");
    EXPECT_EQ(1, TrackedObject::DeallocCount());
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(kept, "retainCount"));
    ObjCSend<void>(kept, "release");
}

TEST(NSAutoreleasePool, NestedPools_InnerTakesNewObjectsAndOuterReleaseDrainsBoth)
{
    TrackedObject::Reset();
    const id outer = NewPool();
    ObjCSend(TrackedObject::New(), "autorelease");
    const id inner = NewPool();
    ObjCSend(TrackedObject::New(), "autorelease");
    ObjCSend<void>(inner, "drain");
    EXPECT_EQ(1, TrackedObject::DeallocCount());

    NewPool(); // left in place on purpose: releasing the outer pool drains it first
    ObjCSend(TrackedObject::New(), "autorelease");
    // One object was freed with the inner pool; the one in the pool left in place and the first
    // one in the outer pool make 3.
    ObjCSend<void>(outer, "release");
    EXPECT_EQ(3, TrackedObject::DeallocCount());
}

TEST(NSAutoreleasePool, ObjectsAutoreleasedWhileDraining_AreReleasedToo)
{
    TrackedObject::Reset();
    const id pool = NewPool();
    // The dealloc of a chained object autoreleases a second one while the pool is already
    // draining, hence 2 deallocations.
    ObjCSend(TrackedObject::New(true), "autorelease");
    ObjCSend<void>(pool, "release");
    EXPECT_EQ(2, TrackedObject::DeallocCount());
}

TEST(NSAutoreleasePool, MisuseIsReportedAndIgnored)
{
    const id object = TrackedObject::New();
    testing::internal::CaptureStderr();
    // With no pool nothing will release the object later, so the count stays 1 and the test
    // releases it at the end.
    ObjCSend(object, "autorelease");
    std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, output.find("with no pool in place - just leaking")) << output;
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(object, "retainCount"));

    const id pool = NewPool();
    testing::internal::CaptureStderr();
    ObjCSend(pool, "retain");
    ObjCSend(pool, "autorelease");
    output = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, output.find("cannot be retained")) << output;
    EXPECT_NE(std::string::npos, output.find("cannot be autoreleased")) << output;

    // Pools belong to the thread that made them.
    std::thread([pool] {
        testing::internal::CaptureStderr();
        ObjCSend<void>(pool, "release");
        const std::string text = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, text.find("not in place on this thread")) << text;
    }).join();
    // The retain, the autorelease and the other thread's release were all ignored, so this one
    // release is what ends the pool.
    ObjCSend<void>(pool, "release");
    ObjCSend<void>(object, "release");
}

} // namespace
