/*
 * Checks that NSString takes in UTF-8, refuses malformed or null text with nil, and shows its
 * content as UTF-16 units. The same text is thus seen in two forms: bytes go in and come back
 * through UTF8String, while length and characterAtIndex: count units. The last test covers the
 * ownership of a string from the class's convenience method.
 */
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The caller owns the string; null or malformed text gives nil, and then there is nothing to
// release.
id NewString(const char* text)
{
    return ObjCSend<id, const char*>(ObjCSend(objc_getClass("NSString"), "alloc"), "initWithUTF8String:", text);
}

TEST(NSString, InitWithUTF8String_KeepsValidTextAndRejectsMalformed)
{
    struct Case
    {
        const char* text;
        bool valid;
    };
    // Decoded without checks, the malformed rows would give values that are not allowed: C0 80
    // gives 0 in two bytes where one is enough, ED A0 80 gives U+D800, and F4 90 80 80 gives
    // U+110000, one past the last code point.
    const Case cases[] = {
        {"", true},
        {"plain", true},
        {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", true}, // two-, three- and four-byte forms
        {"\xC0\x80", false},                                 // overlong NUL
        {"\xE0\x80\xAF", false},                             // overlong '/'
        {"\xED\xA0\x80", false},                             // surrogate
        {"\xF4\x90\x80\x80", false},                         // past U+10FFFF
        {"\xE2\x82", false},                                 // cut short
        {"\x80", false},                                     // stray continuation byte
        {"\xFF", false},
    };
    for (const Case& c : cases)
    {
        const id string = NewString(c.text);
        EXPECT_EQ(c.valid, string != nil) << c.text;
        if (string)
        {
            EXPECT_EQ(std::string(c.text), ObjCSend<const char*>(string, "UTF8String"));
            ObjCSend<void>(string, "release");
        }
    }
}

TEST(NSString, LengthAndCharacters_AreUTF16Units)
{
    struct Case
    {
        const char* text;
        std::vector<unsigned short> units;
    };
    // The last text starts with U+1F600. Less 0x10000 that is 0xF600; its upper bits 0x3D added to
    // 0xD800 give 0xD83D, the lower ten bits 0x200 added to 0xDC00 give 0xDE00. With the full stop
    // the length is 3, although the text has five bytes.
    const Case cases[] = {
        {"", {}},
        {"caf\xC3\xA9", {0x63, 0x61, 0x66, 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xF0\x9F\x98\x80.", {0xD83D, 0xDE00, 0x2E}}, // past the basic plane: a surrogate pair
    };
    for (const Case& c : cases)
    {
        const id string = NewString(c.text);
        ASSERT_NE(nil, string) << c.text;
        ASSERT_EQ(c.units.size(), ObjCSend<NSUInteger>(string, "length")) << c.text;
        for (size_t i = 0; i < c.units.size(); ++i)
            EXPECT_EQ(c.units[i], (ObjCSend<unsigned short, NSUInteger>(string, "characterAtIndex:", i))) << c.text;
        testing::internal::CaptureStderr();
        // The index equal to the length is the first one out of range, even 0 for the empty text.
        // The extra parentheses keep the macro from splitting its argument at the comma between
        // the template arguments.
        EXPECT_EQ(0, (ObjCSend<unsigned short, NSUInteger>(string, "characterAtIndex:", c.units.size())));
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, output.find("beyond the length")) << output;
        ObjCSend<void>(string, "release");
    }
}

TEST(NSString, NullText_ReportsAndGivesNil)
{
    testing::internal::CaptureStderr();
    EXPECT_EQ(nil, NewString(nullptr));
    EXPECT_EQ(nil, (ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", nullptr)));
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, output.find("null text")) << output;
}

TEST(NSString, Init_IsTheEmptyString)
{
    const id string = ObjCSend(ObjCSend(objc_getClass("NSString"), "alloc"), "init");
    EXPECT_STREQ("", ObjCSend<const char*>(string, "UTF8String"));
    ObjCSend<void>(string, "release");
}

TEST(NSString, StringWithUTF8String_IsAutoreleased)
{
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    const id string = ObjCSend<id, const char*>(objc_getClass("NSString"), "stringWithUTF8String:", "text");
    // The count becomes 2, one of them due to be released by the pool. Without this retain the
    // string would be gone before the checks that follow the pool's release.
    ObjCSend(string, "retain");
    EXPECT_EQ(2u, ObjCSend<NSUInteger>(string, "retainCount"));
    ObjCSend<void>(pool, "release");
    EXPECT_EQ(1u, ObjCSend<NSUInteger>(string, "retainCount"));
    EXPECT_STREQ("text", ObjCSend<const char*>(string, "UTF8String"));
    ObjCSend<void>(string, "release");
}

} // namespace
