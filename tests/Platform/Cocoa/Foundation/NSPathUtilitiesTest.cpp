#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <string>
#include <vector>

namespace {

std::string Home()
{
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

std::vector<std::string> Search(NSSearchPathDirectory directory, NSSearchPathDomainMask domains, BOOL expandTilde)
{
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    std::vector<std::string> result;
    NSArray* paths = NSSearchPathForDirectoriesInDomains(directory, domains, expandTilde);
    const NSUInteger count = ObjCSend<NSUInteger>(paths, "count");
    for (NSUInteger i = 0; i < count; ++i)
        result.push_back(ObjCSend<const char*>(ObjCSend<id, NSUInteger>(paths, "objectAtIndex:", i), "UTF8String"));
    ObjCSend<void>(pool, "release");
    return result;
}

TEST(NSSearchPathForDirectoriesInDomains, KnownFolders_LieBelowTheHomeFolderOfThePasswordDatabase)
{
    const std::string home = Home();
    ASSERT_FALSE(home.empty());
    const std::string prefix = home == "/" ? "" : home;
    struct Case
    {
        NSSearchPathDirectory directory;
        NSSearchPathDomainMask domain;
        const char* relative;
    };
    const Case cases[] = {
        {NSDocumentDirectory, NSUserDomainMask, "/Documents"},
        {NSLibraryDirectory, NSUserDomainMask, "/Library"},
        {NSApplicationSupportDirectory, NSUserDomainMask, "/Library/Application Support"},
        {NSLibraryDirectory, NSLocalDomainMask, "/.local/Library"},
        {NSApplicationSupportDirectory, NSLocalDomainMask, "/.local/Library/Application Support"},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(std::vector<std::string>{prefix + c.relative}, Search(c.directory, c.domain, YES)) << c.relative;
        EXPECT_EQ(std::vector<std::string>{std::string("~") + c.relative}, Search(c.directory, c.domain, NO))
            << c.relative;
    }
}

TEST(NSSearchPathForDirectoriesInDomains, SeveralDomains_UserDomainFirst)
{
    const std::vector<std::string> paths =
        Search(NSApplicationSupportDirectory, NSUserDomainMask | NSLocalDomainMask, NO);
    const std::vector<std::string> expected = {"~/Library/Application Support",
                                               "~/.local/Library/Application Support"};
    EXPECT_EQ(expected, paths);
}

TEST(NSSearchPathForDirectoriesInDomains, NotImplementedFolder_ReportsAndAddsNothing)
{
    testing::internal::CaptureStderr();
    EXPECT_TRUE(Search(NSDocumentDirectory, NSLocalDomainMask, YES).empty());
    EXPECT_TRUE(Search(NSDocumentDirectory, 0x100, YES).empty());
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, output.find("is not implemented")) << output;
    EXPECT_NE(std::string::npos, output.find("domains 0x100 are not implemented")) << output;
}

} // namespace
