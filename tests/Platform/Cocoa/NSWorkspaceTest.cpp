/*
 * Sends the shared workspace its open, launch and select requests and compares each answer with
 * the exit status of the program set as document opener. Programs with a known outcome take the
 * opener's place, so nothing is really opened. The opener is a setting of the whole process; the
 * fixture puts the default back after each test.
 */
#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/ApplicationSettings.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

id Workspace()
{
    return ObjCSend(objc_getClass("NSWorkspace"), "sharedWorkspace");
}

// Every request runs the opener; its exit status is the answer. The arguments themselves are checked through
// the framework's OpenWithApplication tests.
class NSWorkspaceTest : public testing::Test
{
protected:
    // A null opener restores the default, so a test's choice does not leak into the next one.
    void TearDown() override { CocoaStandInSetDocumentOpener(nullptr); }

    // As a member, the pool covers the whole test and is emptied when the fixture is destroyed,
    // after TearDown.
    CocoaTestPool m_Pool;
};

TEST_F(NSWorkspaceTest, SharedWorkspace_IsOneObject)
{
    ASSERT_NE(nil, Workspace());
    EXPECT_EQ(Workspace(), Workspace());
}

TEST_F(NSWorkspaceTest, Requests_AnswerTheOpenersExitStatus)
{
    // The three outcomes of running a program: it succeeds, it fails, or it cannot be started. The
    // last two both have to answer NO.
    for (const char* opener : {"/bin/true", "/bin/false", "/no/such/opener"})
    {
        CocoaStandInSetDocumentOpener(opener);
        const BOOL expected = std::string(opener) == "/bin/true" ? YES : NO;
        EXPECT_EQ(expected, (ObjCSend<BOOL, id>(Workspace(), "openFile:", TestString("/x")))) << opener;
        EXPECT_EQ(expected, (ObjCSend<BOOL, id, id>(Workspace(), "openFile:withApplication:", TestString("/x"),
                                                     TestString("TextEdit"))))
            << opener;
        EXPECT_EQ(expected, (ObjCSend<BOOL, id>(Workspace(), "launchApplication:", TestString("TextEdit")))) << opener;
        EXPECT_EQ(expected, (ObjCSend<BOOL, id, id>(Workspace(), "selectFile:inFileViewerRootedAtPath:",
                                                     TestString("/x"), TestString(""))))
            << opener;
    }
}

TEST_F(NSWorkspaceTest, NilOrEmptyArguments_AnswerNoWithoutRunningTheOpener)
{
    // /bin/true would answer YES: a NO shows the opener was not run.
    CocoaStandInSetDocumentOpener("/bin/true");
    EXPECT_EQ(NO, (ObjCSend<BOOL, id>(Workspace(), "openFile:", nil)));
    EXPECT_EQ(NO, (ObjCSend<BOOL, id>(Workspace(), "openFile:", TestString(""))));
    // A valid file is not enough here: the missing application name alone refuses the request.
    EXPECT_EQ(NO, (ObjCSend<BOOL, id, id>(Workspace(), "openFile:withApplication:", TestString("/x"), nil)));
    EXPECT_EQ(NO, (ObjCSend<BOOL, id>(Workspace(), "launchApplication:", TestString(""))));
    EXPECT_EQ(NO, (ObjCSend<BOOL, id, id>(Workspace(), "selectFile:inFileViewerRootedAtPath:", nil, nil)));
}

} // namespace
