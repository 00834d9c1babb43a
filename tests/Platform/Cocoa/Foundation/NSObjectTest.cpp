/*
 * Checks what the root class gives its subclasses: retain counting that ends in dealloc, class
 * tests along the superclass chain, and the treatment of messages nobody answers. An unanswered
 * message gives zero and a report on stderr, while a message to nil gives zero with no report.
 */
#include "TrackedObject.h"

#include <gtest/gtest.h>

#include <string>

namespace {

NSUInteger RetainCount(id object)
{
    return ObjCSend<NSUInteger>(object, "retainCount");
}

TEST(NSObject, RetainRelease_CountsAndLastReleaseDeallocates)
{
    TrackedObject::Reset();
    const id object = TrackedObject::New();
    EXPECT_EQ(1u, RetainCount(object));
    // retain answers the receiver itself, which is what lets calls be nested around it.
    EXPECT_EQ(object, ObjCSend(object, "retain"));
    EXPECT_EQ(2u, RetainCount(object));
    ObjCSend<void>(object, "release");
    EXPECT_EQ(1u, RetainCount(object));
    EXPECT_EQ(0, TrackedObject::DeallocCount());
    ObjCSend<void>(object, "release");
    EXPECT_EQ(1, TrackedObject::DeallocCount());
}

TEST(NSObject, IsKindOfClass_FollowsTheSuperclassChain)
{
    const id string = ObjCSend<id, const char*>(ObjCSend(objc_getClass("NSString"), "alloc"), "initWithUTF8String:",
                                                "x");
    struct Case
    {
        const char* className;
        bool expected;
    };
    // NSString and its ancestor NSObject match; NSArray and NSAutoreleasePool share that ancestor
    // but are not on the string's own chain.
    const Case cases[] = {{"NSString", true}, {"NSObject", true}, {"NSArray", false}, {"NSAutoreleasePool", false}};
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, ObjCSend<BOOL>(string, "isKindOfClass:", objc_getClass(c.className)) == YES)
            << c.className;
    EXPECT_EQ(objc_getClass("NSString"), ObjCSend<Class>(string, "class"));
    // A class object answers "class" with itself, not with its metaclass.
    EXPECT_EQ(reinterpret_cast<id>(objc_getClass("NSArray")), ObjCSend(objc_getClass("NSArray"), "class"));
    ObjCSend<void>(string, "release");
}

TEST(NSObject, UnansweredMessage_ReportsAndAnswersZero)
{
    const id object = TrackedObject::New();
    testing::internal::CaptureStderr();
    const NSUInteger answer = ObjCSend<NSUInteger>(object, "frobnicate:", 3);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_EQ(0u, answer);
    // The report names the receiver's actual class, with "-" for a message to an instance and "+",
    // as below, for one to a class.
    EXPECT_NE(std::string::npos, output.find("-[TestTrackedObject frobnicate:] is not implemented")) << output;

    testing::internal::CaptureStderr();
    ObjCSend(objc_getClass("NSString"), "stringWithContentsOfURL:");
    EXPECT_NE(std::string::npos,
              testing::internal::GetCapturedStderr().find("+[NSString stringWithContentsOfURL:] is not implemented"));
    ObjCSend<void>(object, "release");
}

TEST(NSObject, MessageToNil_AnswersZeroSilently)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(0u, ObjCSend<NSUInteger>(nil, "retainCount"));
    EXPECT_EQ(nil, ObjCSend(nil, "autorelease"));
    // Comparing with the empty text, and not searching it, is what proves that nothing at all was
    // written.
    EXPECT_EQ("", testing::internal::GetCapturedStderr());
}

} // namespace
