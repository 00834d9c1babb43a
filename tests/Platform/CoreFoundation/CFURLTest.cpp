/*
 * Checks that file system paths become URLs and come back as absolute paths. The helpers hide the
 * string and buffer handling; the tests cover joining with the current folder, refused input and
 * buffers that are too small.
 */
#include <CoreFoundation/CoreFoundation.h>

#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

namespace {

// Passing true resolves a relative path against its base. The failure text does not start with a
// slash, so it cannot be mistaken for an absolute path.
std::string PathOf(CFURLRef url)
{
    UInt8 buffer[4096];
    if (!CFURLGetFileSystemRepresentation(url, true, buffer, sizeof(buffer)))
        return "<none>";
    return reinterpret_cast<const char*>(buffer);
}

// Returns null when the path is refused, otherwise a reference the caller must release. The text
// is released at once, so the URL may not depend on our reference to it.
CFURLRef NewURL(const char* path)
{
    const CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path, kCFStringEncodingUTF8);
    const CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, false);
    CFRelease(text);
    return url;
}

TEST(CFURL, FileSystemPath_IsAbsoluteAgainstTheCurrentFolder)
{
    char folder[4096];
    ASSERT_NE(nullptr, getcwd(folder, sizeof(folder)));
    struct Case
    {
        const char* path;
        std::string expected;
    };
    // The folder is joined as plain text: the ".." stays in the result and is not collapsed.
    const Case cases[] = {
        {"/a/b.dpm", "/a/b.dpm"},
        {"b.dpm", std::string(folder) + "/b.dpm"},
        {"../x", std::string(folder) + "/../x"},
    };
    for (const Case& c : cases)
    {
        const CFURLRef url = NewURL(c.path);
        ASSERT_NE(nullptr, url) << c.path;
        EXPECT_EQ(c.expected, PathOf(url));
        CFRelease(url);
    }
}

TEST(CFURL, EmptyPathOrSmallBuffer_Fail)
{
    EXPECT_EQ(nullptr, NewURL(""));
    const CFURLRef url = NewURL("/abc");
    // "/abc" needs five bytes with its terminator, one more than there is.
    UInt8 buffer[4];
    EXPECT_FALSE(CFURLGetFileSystemRepresentation(url, true, buffer, sizeof(buffer)));
    CFRelease(url);
}

TEST(CFURL, OtherPathStyles_ReportAndGiveNull)
{
    const CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, "C:\\x", kCFStringEncodingUTF8);
    testing::internal::CaptureStderr();
    EXPECT_EQ(nullptr, CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, 2, false));
    EXPECT_NE(std::string::npos, testing::internal::GetCapturedStderr().find("path style 2 is not implemented"));
    CFRelease(text);
}

} // namespace
