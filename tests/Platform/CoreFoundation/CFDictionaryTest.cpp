/*
 * Checks that a dictionary finds entries by the content of the key and keeps its values alive, and
 * that string lengths count UTF-16 units.
 */
#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

TEST(CFDictionary, KeysCompareByValueAndEntriesAreRetained)
{
    CFStringRef key = CFStringCreateWithCString(kCFAllocatorDefault, "size", kCFStringEncodingUTF8);
    CFStringRef sameKey = CFStringCreateWithCString(kCFAllocatorDefault, "size", kCFStringEncodingUTF8);
    const int32_t twelve = 12;
    CFNumberRef number = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &twelve);
    const void* keys[] = {key};
    const void* values[] = {number};
    CFDictionaryRef dictionary = CFDictionaryCreate(kCFAllocatorDefault, keys, values, 1, &kCFTypeDictionaryKeyCallBacks,
                                                    &kCFTypeDictionaryValueCallBacks);
    EXPECT_EQ(2, CFGetRetainCount(number));
    // The lookup uses a second string made from the same text, so a match depends on the value.
    EXPECT_EQ(number, CFDictionaryGetValue(dictionary, sameKey));
    EXPECT_TRUE(CFEqual(key, sameKey));
    double value = 0;
    EXPECT_TRUE(CFNumberGetValue(number, kCFNumberDoubleType, &value));
    EXPECT_EQ(12.0, value);
    EXPECT_TRUE(CFBooleanGetValue(kCFBooleanTrue));
    EXPECT_FALSE(CFBooleanGetValue(kCFBooleanFalse));
    CFRelease(dictionary);
    EXPECT_EQ(1, CFGetRetainCount(number));
    CFRelease(number);
    CFRelease(sameKey);
    CFRelease(key);
}

TEST(CFString, LengthCountsUTF16UnitsAndPointerNeedsNoConversion)
{
    // Seven UTF-8 bytes hold three characters: "a" and "é" take one UTF-16 unit each and the last,
    // outside the basic plane, takes a surrogate pair, so 1 + 1 + 2 = 4. ASCII cannot hold the
    // last two, hence the null pointer.
    CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, "a\xc3\xa9\xf0\x9f\x8e\xb5", kCFStringEncodingUTF8);
    EXPECT_EQ(4, CFStringGetLength(text));
    EXPECT_EQ(nullptr, CFStringGetCStringPtr(text, kCFStringEncodingASCII));
    EXPECT_NE(nullptr, CFStringGetCStringPtr(text, kCFStringEncodingUTF8));
    CFRelease(text);
}
