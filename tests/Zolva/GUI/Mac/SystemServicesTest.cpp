/*
 * Checks the small system queries of the GUI layer: colours, cursors, the OS version index, the
 * host's process flavour, folders, temporary files and the mouse position. Most tests set the
 * state behind a query first, such as a version number, a folder or a posted event, and then
 * compare the answer. That state belongs to the process, so what a test changes is generally put
 * back at its end.
 */
#include "Zolva/GUI/Mac/SystemServices.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"

#include <AppKit/AppKit.h>
#include <CarbonStandIn/Settings.h>
#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Settings.h>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using namespace Zolva::GUI;

TEST(SystemServicesTest, GetSystemColor_TextColoursAndBlackOtherwise)
{
    const Zolva::Core::CRGBColor black(0, 0, 0), white(255, 255, 255);
    struct Case
    {
        int m_Index;
        Zolva::Core::CRGBColor m_Colour;
    };
    // Only 1 and 2 are white. The unknown indices 7 and -1 get black, like the known dark ones.
    for (const Case& c : {Case{0, black}, Case{1, white}, Case{2, white}, Case{3, black}, Case{7, black},
                          Case{-1, black}})
        EXPECT_TRUE(GetSystemColor(c.m_Index) == c.m_Colour) << c.m_Index;
    EXPECT_TRUE(GetSystemColor(1) == GetSystemColor(2));
}

TEST(SystemServicesTest, GetStandardCursor_MapsTypesAndRetainsForTheCaller)
{
    struct Case
    {
        int m_Type;
        const char* m_Name;
    };
    // Types without a cursor of their own, negative ones included, fall back to the arrow.
    for (const Case& c : {Case{0, "arrowCursor"}, Case{1, "pointingHandCursor"}, Case{2, "crosshairCursor"},
                          Case{3, "arrowCursor"}, Case{4, "resizeUpCursor"}, Case{5, "resizeLeftRightCursor"},
                          Case{6, "resizeLeftRightCursor"}, Case{7, "resizeUpDownCursor"}, Case{8, "arrowCursor"},
                          Case{9, "arrowCursor"}, Case{10, "operationNotAllowedCursor"}, Case{11, "arrowCursor"},
                          Case{12, "IBeamCursor"}, Case{13, "openHandCursor"}, Case{14, "arrowCursor"},
                          Case{-5, "arrowCursor"}})
    {
        const id cursor = reinterpret_cast<id>(GetStandardCursor(c.m_Type));
        EXPECT_STREQ(c.m_Name, CocoaStandInCursorName(cursor)) << c.m_Type;
        // The caller owns one reference. Giving it back has to lower the count by exactly one, and
        // the count can still be read afterwards because the cursor has another owner.
        const NSUInteger count = ObjCSend<NSUInteger>(cursor, "retainCount");
        ObjCSend<void>(cursor, "release");
        EXPECT_EQ(count - 1, ObjCSend<NSUInteger>(cursor, "retainCount"));
    }
    EXPECT_EQ(nullptr, LoadCursor("hand"));
}

TEST(SystemServicesTest, SetCursor_SetsNativeCursorsOnly)
{
    const id hand = reinterpret_cast<id>(GetStandardCursor(1));
    SetCursor(hand);
    EXPECT_EQ(hand, reinterpret_cast<id>(GetCurrentCursor()));
    const id notCursor = ObjCSend(ObjCSend(objc_getClass("NSObject"), "alloc"), "init");
    // Neither an object of another class nor nil may replace the current cursor, so the hand
    // stays.
    SetCursor(notCursor);
    SetCursor(nil);
    EXPECT_EQ(hand, reinterpret_cast<id>(GetCurrentCursor()));
    ObjCSend<void>(notCursor, "release");
    // Makes the arrow current before the test gives up its reference to the hand.
    SetCursor(ObjCSend(objc_getClass("NSCursor"), "arrowCursor"));
    ObjCSend<void>(hand, "release");
}

TEST(SystemServicesTest, GetOSVersionIndex_FollowsTheFrameworkVersion)
{
    // The version is a global variable that the function reads on each call, so it's saved here
    // and put back after the cases.
    const double saved = NSAppKitVersionNumber;
    struct Case
    {
        double m_Version;
        int m_Index;
    };
    // A step begins exactly at its own number: 823.9 still gives 0 and 824 gives 1; 1388.9 gives 7
    // and 1389 gives 8. Versions beyond the last step stay at 8.
    for (const Case& c : {Case{823, 0}, Case{823.9, 0}, Case{824, 1}, Case{948.5, 1}, Case{949, 2}, Case{1037.9, 2},
                          Case{1038.36, 3}, Case{1137, 3}, Case{1138, 4}, Case{1187, 5}, Case{1265, 6},
                          Case{1343, 7}, Case{1388.9, 7}, Case{1389, 8}, Case{2000, 8}})
    {
        NSAppKitVersionNumber = c.m_Version;
        EXPECT_EQ(c.m_Index, GetOSVersionIndex()) << c.m_Version;
    }
    NSAppKitVersionNumber = saved;
}

// The flavour is read again while it cannot be read, and kept once it could.
TEST(SystemServicesTest, HostFlavor_IsCachedOnceRead)
{
    // Has to run while no flavour has been read in this process. Once a value is cached, the first
    // check could no longer see -1.
    CarbonStandInSetProcessFlavor(-1);
    EXPECT_EQ(-1, GetHostProcessFlavor());
    EXPECT_EQ(0, GetHostKind());
    CarbonStandInSetProcessFlavor(3);
    EXPECT_EQ(3, GetHostProcessFlavor());
    EXPECT_EQ(2, GetHostKind());
    // A changed flavour goes unnoticed, because the 3 read before is kept.
    CarbonStandInSetProcessFlavor(2);
    EXPECT_EQ(3, GetHostProcessFlavor());
    CarbonStandInSetProcessFlavor(-1);
}

class FoldersTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // mkdtemp replaces the X characters in place, so the name has to be a writable array.
        char folder[] = "/tmp/zolva-folders-XXXXXX";
        ASSERT_NE(nullptr, mkdtemp(folder));
        m_Folder = folder;
        // Both folders lead into the new one, so the tests create nothing in the user's own
        // folders.
        CocoaStandInSetTemporaryFolder(m_Folder.c_str());
        CocoaStandInSetHomeFolder(m_Folder.c_str());
    }
    void TearDown() override
    {
        CocoaStandInSetTemporaryFolder(nullptr);
        CocoaStandInSetHomeFolder(nullptr);
        // rmdir removes only an empty folder, so the files recorded by the tests have to go first.
        for (const std::string& file : m_Files)
            unlink(file.c_str());
        rmdir(m_Folder.c_str());
    }

    std::string m_Folder;
    std::vector<std::string> m_Files;
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
};

TEST_F(FoldersTest, MakeTemporaryFileName_CreatesANewPrivateFileNamedPrefixAnd16Characters)
{
    // The function allocates the name with new[] and hands it over, hence the delete[] at the end
    // of the test.
    char* first = nullptr;
    char* second = nullptr;
    ASSERT_TRUE(MakeTemporaryFileName("abc", first));
    ASSERT_TRUE(MakeTemporaryFileName("abc", second));
    for (const char* path : {first, second})
    {
        m_Files.push_back(path);
        const std::string text = path;
        const std::string start = m_Folder + "/abc";
        ASSERT_EQ(start.size() + 16, text.size()) << text;
        EXPECT_EQ(start, text.substr(0, start.size()));
        // The search starts behind the prefix, since the folder's path contains slashes and
        // hyphens that the random part must not have.
        EXPECT_EQ(std::string::npos, text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
                                                            start.size()));
        struct stat info;
        ASSERT_EQ(0, stat(path, &info));
        EXPECT_EQ(0, info.st_size);
        // The mask drops the file type bits, leaving the permissions: read and write for the owner
        // only.
        EXPECT_EQ(0600u, info.st_mode & 0777u);
    }
    EXPECT_STRNE(first, second);
    delete[] first;
    delete[] second;
}

TEST_F(FoldersTest, MakeTemporaryFileName_FailsWhereNoFileCanBeMade)
{
    CocoaStandInSetTemporaryFolder((m_Folder + "/missing").c_str());
    // Starts as a non-null value, so the null below shows that the failing call itself cleared it.
    char* path = reinterpret_cast<char*>(1);
    EXPECT_FALSE(MakeTemporaryFileName("abc", path));
    EXPECT_EQ(nullptr, path);
}

TEST_F(FoldersTest, Folders_AreTheTemporaryAndTheLocalApplicationsFolder)
{
    char* folder = nullptr;
    GetTemporaryFolder(folder);
    ASSERT_NE(nullptr, folder);
    // The temporary folder ends with a slash, unlike the applications folder below.
    EXPECT_EQ(m_Folder + "/", folder);
    delete[] folder;
    // The three getters have to give the same folder, and each allocates a new string for the
    // caller to delete.
    for (void (*get)(char*&) : {&GetProgramFilesFolder, &GetProgramFilesFolderX86, &GetProgramFilesFolderX64})
    {
        get(folder);
        ASSERT_NE(nullptr, folder);
        EXPECT_EQ(m_Folder + "/.local/Applications", folder);
        delete[] folder;
    }
}

TEST(SystemServicesTest, MouseScreenPosition_IsTheLastEventsPointFromTheTopOfTheScreen)
{
    Zolva::GUI::Private::CAutoreleasePoolScope pool;
    // The application object has to exist before NSApp can be compared with the shared one.
    LoadApplication();
    EXPECT_EQ(NSApp, GetSharedApplication());
    const id window = ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        ObjCSend(objc_getClass("NSWindow"), "alloc"), "initWithContentRect:styleMask:backing:defer:",
        NSMakeRect(100, 200, 50, 50), NSBorderlessWindowMask, NSBackingStoreBuffered, YES);
    // The event's point is relative to the window, so the window's origin has to be added to get a
    // point on the screen.
    CocoaStandInPostEvent(CocoaStandInMouseEvent(NSMouseMoved, window, NSMakePoint(10.7, 20.2), 0, 0));
    const Zolva::Core::C2DPoint position = GetMouseScreenPosition();
    // 100 + 10.7 = 110.7, with the fraction cut off.
    EXPECT_EQ(110, position.GetX());
    // Screen height 900: y' = 899 - 220.2, truncated.
    EXPECT_EQ(678, position.GetY());
    ObjCSend<void>(window, "close");
}

} // namespace
