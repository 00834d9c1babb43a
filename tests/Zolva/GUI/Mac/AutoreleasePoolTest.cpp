/*
 * Checks a pool kept in the caller's pointer slot by reading the retain count of one string. A
 * retain followed by an autorelease leaves one extra count that the innermost pool owes back, and
 * releasing that pool's slot has to settle it. The reference from alloc is held until the end, so
 * the string outlives the pools and can still be asked for its count.
 */
#include "Zolva/GUI/Mac/AutoreleasePool.h"

#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/ApplicationSettings.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

namespace {

using namespace Zolva::GUI::Private;

NSUInteger RetainCount(id object)
{
    return ObjCSend<NSUInteger>(object, "retainCount");
}

TEST(AutoreleasePool, CreateAndRelease_FreeWhatWasAutoreleasedBetween)
{
    const id string = ObjCSend<id>(ObjCSend(objc_getClass("NSString"), "alloc"), "initWithUTF8String:", "kept");
    NSAutoreleasePool* pool = nullptr;
    CreateAutoreleasePool(&pool);
    ASSERT_NE(nullptr, pool);
    EXPECT_EQ(YES, CocoaStandInIsApplicationLoaded());
    EXPECT_EQ(YES, ObjCSend<BOOL>(pool, "isKindOfClass:", objc_getClass("NSAutoreleasePool")));

    // The retain pays for the release the pool will send: 1 from alloc plus 1 pending makes 2, and
    // draining returns it to 1.
    ObjCSend(ObjCSend(string, "retain"), "autorelease");
    EXPECT_EQ(2u, RetainCount(string));
    ReleaseAutoreleasePool(&pool);
    EXPECT_EQ(nullptr, pool);
    EXPECT_EQ(1u, RetainCount(string));
    ObjCSend<void>(string, "release");
}

TEST(AutoreleasePool, NestedSlots_ReleaseInnerFirst)
{
    const id string = ObjCSend<id>(ObjCSend(objc_getClass("NSString"), "alloc"), "initWithUTF8String:", "kept");
    NSAutoreleasePool* outer = nullptr;
    NSAutoreleasePool* inner = nullptr;
    CreateAutoreleasePool(&outer);
    ObjCSend(ObjCSend(string, "retain"), "autorelease");
    CreateAutoreleasePool(&inner);
    ObjCSend(ObjCSend(string, "retain"), "autorelease");
    EXPECT_EQ(3u, RetainCount(string));
    // Drains just the second autorelease, so 3 falls to 2; the first was made while outer was
    // innermost and waits for outer.
    ReleaseAutoreleasePool(&inner);
    EXPECT_EQ(2u, RetainCount(string));
    ReleaseAutoreleasePool(&outer);
    EXPECT_EQ(1u, RetainCount(string));
    ObjCSend<void>(string, "release");

    // A null slot address has to be accepted by both calls.
    ReleaseAutoreleasePool(nullptr);
    CreateAutoreleasePool(nullptr);
}

} // namespace
