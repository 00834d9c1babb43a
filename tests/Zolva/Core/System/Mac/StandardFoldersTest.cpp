/*
 * Checks the folder getters against a temporary home folder. The first pass runs while that home
 * is empty and expects the defaults; folders and an XDG configuration file are then added step by
 * step, so the order of the statements matters.
 */
#include "Zolva/Core/System/StandardFolders.h"

#include "Support/TemporaryFolder.h"

#include <CocoaStandIn/Settings.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <string>

namespace {

std::string Take(void (*getter)(char*&))
{
    // Starting from a non-null value means that "<null>" can only come from a getter that really
    // wrote null.
    char* folder = reinterpret_cast<char*>(1);
    getter(folder);
    // The getters hand over an array that the caller must free with delete[]; the returned string
    // is built before the owner frees it.
    std::unique_ptr<char[]> owner(folder);
    return folder ? folder : "<null>";
}

// The folders of a home set for the platform layer: the XDG defaults below it; the former places only once they
// exist.
TEST(StandardFolders, Getters_GiveTheFoldersBelowTheUsersHome)
{
    TemporaryFolder folder;
    const std::string home = folder.Path();
    CocoaStandInSetHomeFolder(home.c_str());
    struct Case
    {
        void (*getter)(char*&);
        std::string expected;
    };
    const Case cases[] = {
        {Zolva::System::GetUserDocumentsFolder, home + "/Documents"},
        {Zolva::System::GetApplicationsFolder, home + "/.local/Applications"},
        {Zolva::System::GetUserPreferencesFolder, home + "/.config/Preferences"},
        {Zolva::System::GetSharedPreferencesFolder, home + "/.local/Library/Application Support/Preferences"},
        {Zolva::System::GetFormerUserPreferencesFolder, "<null>"},
        {Zolva::System::GetFormerUserDocumentsFolder, "<null>"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, Take(c.getter));

    // Creating Library is enough: the getter then names Preferences below it although that folder
    // does not exist.
    mkdir((home + "/Library").c_str(), 0700);
    EXPECT_EQ(home + "/Library/Preferences", Take(Zolva::System::GetFormerUserPreferencesFolder));
    mkdir((home + "/.config").c_str(), 0700);
    // This entry moves the documents folder from Documents to Papers, with $HOME standing for the
    // home set above. The existing Documents folder thereby becomes the former one.
    FILE* dirs = fopen((home + "/.config/user-dirs.dirs").c_str(), "w");
    ASSERT_NE(nullptr, dirs);
    fputs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n", dirs);
    fclose(dirs);
    mkdir((home + "/Documents").c_str(), 0700);
    EXPECT_EQ(home + "/Papers", Take(Zolva::System::GetUserDocumentsFolder));
    EXPECT_EQ(home + "/Documents", Take(Zolva::System::GetFormerUserDocumentsFolder));
    CocoaStandInSetHomeFolder(nullptr);
}

} // namespace
