/*
 * Opens folders as bundles, loads their executables, looks up functions by name and finds the
 * bundle of the running program. The helpers turn a path into a URL and then into a bundle, and
 * turn a URL back into a path that can be compared. Tests of working code use the bundle at
 * ZOLVA_TEST_BUNDLE_PATH, while those of absent or broken content make their own folders through
 * the fixture. Live bundles of the same folder are one shared object, so a reference left behind
 * by one test could change what another sees.
 */
#include <CoreFoundation/CoreFoundation.h>

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>

namespace {

CFURLRef NewURL(const std::string& path)
{
    const CFStringRef text = CFStringCreateWithCString(kCFAllocatorDefault, path.c_str(), kCFStringEncodingUTF8);
    const CFURLRef url = CFURLCreateWithFileSystemPath(kCFAllocatorDefault, text, kCFURLPOSIXPathStyle, true);
    CFRelease(text);
    return url;
}

// Gives null when the path names no folder; otherwise the caller must release the bundle. The URL
// is needed only for the create call.
CFBundleRef NewBundle(const std::string& path)
{
    const CFURLRef url = NewURL(path);
    const CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    return bundle;
}

std::string PathOf(CFURLRef url)
{
    UInt8 buffer[4096];
    if (!url || !CFURLGetFileSystemRepresentation(url, true, buffer, sizeof(buffer)))
        return "<none>";
    return reinterpret_cast<const char*>(buffer);
}

// Bundles made by a test lie in a temporary folder.
class CFBundleTest : public testing::Test
{
protected:
    // A failed ASSERT here skips the test body, so no bundle is ever made directly under the root
    // folder.
    void SetUp() override { ASSERT_FALSE(m_Folder.empty()); }

    // "<name>.dpm/Contents/MacOS", with an executable holding `content` when not null.
    std::string MakeBundle(const char* name, const char* content)
    {
        const std::string bundle = m_Folder + "/" + name + ".dpm";
        const std::string macos = bundle + "/Contents/MacOS";
        // mkdir makes one level at a time, so the parents must come first.
        EXPECT_EQ(0, mkdir(bundle.c_str(), 0700));
        EXPECT_EQ(0, mkdir((bundle + "/Contents").c_str(), 0700));
        EXPECT_EQ(0, mkdir(macos.c_str(), 0700));
        if (content)
        {
            FILE* file = std::fopen((macos + "/" + name).c_str(), "w");
            std::fputs(content, file);
            std::fclose(file);
        }
        return bundle;
    }

    // Must stay declared before m_Folder, whose initializer calls Path() on it.
    TemporaryFolder m_Temporary;
    const std::string& m_Folder = m_Temporary.Path();
};

TEST_F(CFBundleTest, TestBundle_LoadsAndExportsItsEntryByName)
{
    const CFBundleRef bundle = NewBundle(ZOLVA_TEST_BUNDLE_PATH);
    ASSERT_NE(nullptr, bundle);
    EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
    EXPECT_EQ(std::string(ZOLVA_TEST_BUNDLE_PATH) + "/Contents/MacOS/TestBundle",
              [&] {
                  // The URL is a copy that has to be released, so a lambda reads its path first
                  // and lets the comparison remain one expression.
                  const CFURLRef url = CFBundleCopyExecutableURL(bundle);
                  const std::string path = PathOf(url);
                  CFRelease(url);
                  return path;
              }());
    ASSERT_TRUE(CFBundleLoadExecutable(bundle));
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));

    const CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, "TestBundleEntry", kCFStringEncodingUTF8);
    const CFStringRef missing = CFStringCreateWithCString(kCFAllocatorDefault, "NoSuchEntry", kCFStringEncodingUTF8);
    typedef int (*Entry)(int);
    const Entry entry = reinterpret_cast<Entry>(CFBundleGetFunctionPointerForName(bundle, name));
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(8, entry(7));
    EXPECT_EQ(nullptr, CFBundleGetFunctionPointerForName(bundle, missing));
    CFRelease(name);
    CFRelease(missing);
    CFRelease(bundle);
}

TEST_F(CFBundleTest, SameFolder_GivesTheSameBundleWhileItLives)
{
    const CFBundleRef first = NewBundle(ZOLVA_TEST_BUNDLE_PATH);
    // Leaves the folder through ".." and enters it again with a trailing slash: another spelling
    // of the same folder. Each create call adds a count, so both handles need a release although
    // they are equal.
    const CFBundleRef second = NewBundle(std::string(ZOLVA_TEST_BUNDLE_PATH) + "/../TestBundle.dpm/");
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, CFGetRetainCount(first));
    CFRelease(second);
    CFRelease(first);
}

TEST_F(CFBundleTest, FunctionLookup_LoadsTheExecutableFirst)
{
    const CFBundleRef bundle = NewBundle(ZOLVA_TEST_BUNDLE_PATH);
    const CFStringRef name = CFStringCreateWithCString(kCFAllocatorDefault, "TestBundleEntry", kCFStringEncodingUTF8);
    // No load call comes before this one, so the lookup itself has to bring the executable in.
    EXPECT_NE(nullptr, CFBundleGetFunctionPointerForName(bundle, name));
    EXPECT_TRUE(CFBundleIsExecutableLoaded(bundle));
    CFRelease(name);
    CFRelease(bundle);
}

TEST_F(CFBundleTest, NoFolder_GivesNoBundle)
{
    EXPECT_EQ(nullptr, NewBundle(m_Folder + "/missing.dpm"));
    const std::string file = m_Folder + "/file.dpm";
    std::fclose(std::fopen(file.c_str(), "w"));
    EXPECT_EQ(nullptr, NewBundle(file));
}

TEST_F(CFBundleTest, MissingOrBrokenExecutable_FailsToLoadWithAMessage)
{
    struct Case
    {
        const char* name;
        const char* content;
        const char* message;
    };
    const Case cases[] = {
        {"Empty", nullptr, "has no executable"},
        {"Broken", "not a shared object\n", "cannot be loaded"},
    };
    for (const Case& c : cases)
    {
        // The folder is enough to make a bundle, so creation succeeds in both cases and the fault
        // shows only on loading.
        const CFBundleRef bundle = NewBundle(MakeBundle(c.name, c.content));
        ASSERT_NE(nullptr, bundle) << c.name;
        // GetCapturedStderr also ends the capture, which must happen before the next round starts
        // another.
        testing::internal::CaptureStderr();
        EXPECT_FALSE(CFBundleLoadExecutable(bundle)) << c.name;
        const std::string output = testing::internal::GetCapturedStderr();
        EXPECT_NE(std::string::npos, output.find(c.message)) << output;
        EXPECT_FALSE(CFBundleIsExecutableLoaded(bundle));
        CFRelease(bundle);
    }
}

TEST(CFBundle, MainBundle_NamesTheRunningExecutable)
{
    char executable[PATH_MAX];
    // Resolves the link to the absolute path of the test program, the form in which the bundle is
    // expected to report it.
    ASSERT_NE(nullptr, realpath("/proc/self/exe", executable));
    const CFBundleRef main = CFBundleGetMainBundle();
    ASSERT_NE(nullptr, main);
    EXPECT_EQ(main, CFBundleGetMainBundle());
    EXPECT_TRUE(CFBundleIsExecutableLoaded(main));
    const CFURLRef url = CFBundleCopyExecutableURL(main);
    EXPECT_EQ(std::string(executable), PathOf(url));
    CFRelease(url);
}

} // namespace
