/*
 * Checks that the document opener falls back to its default when it is set to null, that texts
 * handed out earlier survive later changes, and that loading the application is remembered.
 */
#include <AppKit/AppKit.h>
#include <CocoaStandIn/ApplicationSettings.h>

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(CocoaStandInSettings, DocumentOpener_DefaultsToXdgOpenAndKeepsOldTextsValid)
{
    CocoaStandInSetDocumentOpener(nullptr);
    EXPECT_STREQ("xdg-open", CocoaStandInGetDocumentOpener());
    CocoaStandInSetDocumentOpener("/bin/echo");
    // The pointer is kept across the next change on purpose, to be read again afterwards.
    const char* first = CocoaStandInGetDocumentOpener();
    EXPECT_STREQ("/bin/echo", first);
    CocoaStandInSetDocumentOpener("/bin/true");
    EXPECT_STREQ("/bin/true", CocoaStandInGetDocumentOpener());
    EXPECT_STREQ("/bin/echo", first);
    CocoaStandInSetDocumentOpener("");
    EXPECT_STREQ("xdg-open", CocoaStandInGetDocumentOpener());
}

TEST(NSApplicationLoad, AnswersYesAndIsRecorded)
{
    EXPECT_EQ(YES, NSApplicationLoad());
    EXPECT_EQ(YES, CocoaStandInIsApplicationLoaded());
}

} // namespace
