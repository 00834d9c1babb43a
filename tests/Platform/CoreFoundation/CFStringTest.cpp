/*
 * Checks string creation, reading back, UTF-16 access and reference counts. Bytes go in through
 * CFStringCreateWithCString and come out either as UTF-8 or as single units. Calls outside the
 * supported range must return null or zero, and some must also write a message to stderr, which
 * the tests capture and search.
 */
#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Only the address is used: cast to an allocator reference, it is neither null nor the default
// allocator.
const int s_NotAnAllocator = 0;

TEST(CFString, CreateWithCString_ChecksTheEncoding)
{
    struct Case
    {
        const char* text;
        CFStringEncoding encoding;
        bool valid;
    };
    // C3 A9 is one two-byte UTF-8 character, but neither byte is ASCII, so the same text passes in
    // one encoding and fails in the other. C0 AF spells 2F in two bytes where one is enough, ED B0
    // 80 would give DC00, and F0 announces four bytes where only three follow.
    const Case cases[] = {
        {"", kCFStringEncodingUTF8, true},
        {"plain", kCFStringEncodingASCII, true},
        {"caf\xC3\xA9", kCFStringEncodingUTF8, true},
        {"caf\xC3\xA9", kCFStringEncodingASCII, false},
        {"\xC0\xAF", kCFStringEncodingUTF8, false}, // overlong
        {"\xED\xB0\x80", kCFStringEncodingUTF8, false}, // surrogate
        {"\xF0\x9F\x98", kCFStringEncodingUTF8, false}, // cut short
    };
    for (const Case& c : cases)
    {
        const CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, c.text, c.encoding);
        EXPECT_EQ(c.valid, string != nullptr) << c.text;
        // A refused text gives no object, so there is nothing to read back or release.
        if (!string)
            continue;
        char buffer[32];
        EXPECT_TRUE(CFStringGetCString(string, buffer, sizeof(buffer), kCFStringEncodingUTF8));
        EXPECT_STREQ(c.text, buffer);
        CFRelease(string);
    }
}

TEST(CFString, GetCString_FailsWhenTheBufferIsTooSmall)
{
    const CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, "four", kCFStringEncodingUTF8);
    // The text takes four bytes and its terminator one, so 5 is the smallest size that works and 4
    // must fail.
    char buffer[5];
    EXPECT_FALSE(CFStringGetCString(string, buffer, 4, kCFStringEncodingUTF8));
    EXPECT_TRUE(CFStringGetCString(string, buffer, 5, kCFStringEncodingUTF8));
    EXPECT_STREQ("four", buffer);
    CFRelease(string);
}

TEST(CFString, LengthAndCharacters_AreUTF16Units)
{
    struct Case
    {
        const char* text;
        std::vector<UniChar> units;
    };
    // For the pair, F0 9F 98 80 is code point 1F600. Less 10000 that leaves F600, whose upper ten
    // bits are 3D and lower ten 200, giving D83D and DE00. The last text is therefore six bytes
    // but four units.
    const Case cases[] = {
        {"", {}},
        {"ab", {0x61, 0x62}},
        {"caf\xC3\xA9", {0x63, 0x61, 0x66, 0xE9}},
        {"\xE2\x82\xAC!", {0x20AC, 0x21}},
        {"a\xF0\x9F\x98\x80z", {0x61, 0xD83D, 0xDE00, 0x7A}}, // past the basic plane: a surrogate pair
    };
    for (const Case& c : cases)
    {
        const CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, c.text, kCFStringEncodingUTF8);
        ASSERT_NE(nullptr, string) << c.text;
        ASSERT_EQ(static_cast<CFIndex>(c.units.size()), CFStringGetLength(string)) << c.text;
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(c.units[i], CFStringGetCharacterAtIndex(string, static_cast<CFIndex>(i))) << c.text << " " << i;
        // An index equal to the length, a negative one and a null string all give 0.
        EXPECT_EQ(0, CFStringGetCharacterAtIndex(string, static_cast<CFIndex>(c.units.size()))) << c.text;
        EXPECT_EQ(0, CFStringGetCharacterAtIndex(string, -1)) << c.text;
        CFRelease(string);
    }
    EXPECT_EQ(0, CFStringGetCharacterAtIndex(nullptr, 0));
}

TEST(CFString, NotImplementedCalls_ReportAndGiveNull)
{
    // Each of the three calls breaks a different rule, and the capture must be ended before the
    // messages can be searched.
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, CFStringCreateWithCString(kCFAllocatorDefault, nullptr, kCFStringEncodingUTF8));
    EXPECT_EQ(nullptr, CFStringCreateWithCString(kCFAllocatorDefault, "x", 99));
    EXPECT_EQ(nullptr, CFStringCreateWithCString(reinterpret_cast<CFAllocatorRef>(&s_NotAnAllocator), "x",
                                                 kCFStringEncodingUTF8));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, output.find("null text")) << output;
    EXPECT_NE(std::string::npos, output.find("encoding 99 is not implemented")) << output;
    EXPECT_NE(std::string::npos, output.find("allocators other than the default are not implemented")) << output;
}

TEST(CFRetainRelease, CountReferencesAndReportNull)
{
    const CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, "x", kCFStringEncodingUTF8);
    EXPECT_EQ(1, CFGetRetainCount(string));
    // Retaining returns the same reference, not a copy, so each retain needs its own release.
    EXPECT_EQ(string, CFRetain(string));
    EXPECT_EQ(2, CFGetRetainCount(string));
    CFRelease(string);
    EXPECT_EQ(1, CFGetRetainCount(string));
    CFRelease(string);

    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, CFRetain(nullptr));
    CFRelease(nullptr);
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, output.find("CFRetain of a null reference")) << output;
    EXPECT_NE(std::string::npos, output.find("CFRelease of a null reference")) << output;
}

} // namespace
