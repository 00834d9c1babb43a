/*
 * Checks how an array treats what it holds: with the standard callbacks it retains its values
 * until it is released, and without callbacks it keeps bare pointers.
 */
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

TEST(CFArray, HoldsRetainedValuesInOrderUntilReleased)
{
    CFStringRef first = CFStringCreateWithCString(nullptr, "Off", kCFStringEncodingUTF8);
    CFStringRef second = CFStringCreateWithCString(nullptr, "Low", kCFStringEncodingUTF8);
    const void* values[] = {first, second};
    CFArrayRef array = CFArrayCreate(nullptr, values, 2, &kCFTypeArrayCallBacks);
    ASSERT_NE(nullptr, array);
    EXPECT_EQ(2, CFArrayGetCount(array));
    EXPECT_EQ(second, CFArrayGetValueAtIndex(array, 1));
    // Two values have the indexes 0 and 1, so 2 and -1 lie just past each end and must answer
    // null.
    EXPECT_EQ(nullptr, CFArrayGetValueAtIndex(array, 2));
    EXPECT_EQ(nullptr, CFArrayGetValueAtIndex(array, -1));
    // One count comes from the create call and one from the array.
    EXPECT_EQ(2, CFGetRetainCount(first));
    CFRelease(array);
    EXPECT_EQ(1, CFGetRetainCount(first));
    CFRelease(first);
    CFRelease(second);
    EXPECT_EQ(0, CFArrayGetCount(nullptr));
    const void* withNull[] = {nullptr};
    EXPECT_EQ(nullptr, CFArrayCreate(nullptr, withNull, 1, &kCFTypeArrayCallBacks));
}

TEST(CFArray, WithoutCallbacksHoldsPlainPointers)
{
    // These integers are no CF objects, so retaining or releasing their addresses would touch
    // memory that has no reference count.
    int values[2] = {1, 2};
    const void* pointers[] = {&values[0], &values[1]};
    CFArrayRef array = CFArrayCreate(nullptr, pointers, 2, nullptr);
    ASSERT_NE(nullptr, array);
    EXPECT_EQ(2, CFArrayGetCount(array));
    EXPECT_EQ(&values[1], CFArrayGetValueAtIndex(array, 1));
    CFRelease(array); // releases nothing it holds
    CFArrayRef empty = CFArrayCreate(nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(0, CFArrayGetCount(empty));
    CFRelease(empty);
}
