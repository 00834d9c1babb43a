/*
 * Checks that an NSData object copies its bytes, accepts an empty block and turns down a length
 * without bytes.
 */
#include <AppKit/NSPasteboard.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The caller owns the result and has to release it.
id NewData(const void* bytes, NSUInteger length)
{
    return ObjCSend<id, const void*, NSUInteger>(ObjCSend(objc_getClass("NSData"), "alloc"), "initWithBytes:length:",
                                                 bytes, length);
}

TEST(NSData, HoldsACopyOfTheBytes)
{
    char bytes[] = "abc";
    // The length of 4 includes the terminating zero, so the stored block can be compared as a C
    // string below.
    const id data = NewData(bytes, 4);
    ASSERT_NE(nil, data);
    bytes[0] = 'x';
    EXPECT_EQ(4u, ObjCSend<NSUInteger>(data, "length"));
    const void* stored = ObjCSend<const void*>(data, "bytes");
    ASSERT_NE(nullptr, stored);
    EXPECT_STREQ("abc", static_cast<const char*>(stored));
    EXPECT_TRUE((ObjCSend<BOOL, Class>(data, "isKindOfClass:", objc_getClass("NSObject"))));
    ObjCSend<void>(data, "release");
}

TEST(NSData, EmptyAndAutoreleasedBlocks)
{
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    // This object belongs to the pool, so the test releases only the pool. A null pointer is
    // accepted here because the length is 0.
    const id empty = ObjCSend<id, const void*, NSUInteger>(objc_getClass("NSData"), "dataWithBytes:length:",
                                                           nullptr, 0);
    ASSERT_NE(nil, empty);
    EXPECT_EQ(0u, ObjCSend<NSUInteger>(empty, "length"));
    EXPECT_EQ(nullptr, ObjCSend<const void*>(empty, "bytes"));
    ObjCSend<void>(pool, "release");
}

TEST(NSData, LengthWithoutBytes_ReportsAndGivesNil)
{
    // The failure is also reported on stderr, so the output is captured to check that it names the
    // method.
    testing::internal::CaptureStderr();
    EXPECT_EQ(nil, NewData(nullptr, 3));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("initWithBytes:length:"));
}

} // namespace
