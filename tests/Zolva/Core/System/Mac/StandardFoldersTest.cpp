#include "Zolva/Core/System/StandardFolders.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <memory>
#include <string>

namespace {

TEST(StandardFolders, Getters_GiveTheFoldersBelowTheUsersHome)
{
    const passwd* entry = getpwuid(getuid());
    ASSERT_NE(nullptr, entry);
    const std::string home = std::string(entry->pw_dir) == "/" ? "" : entry->pw_dir;
    struct Case
    {
        void (*getter)(char*&);
        std::string expected;
    };
    const Case cases[] = {
        {Zolva::System::GetUserDocumentsFolder, home + "/Documents"},
        {Zolva::System::GetApplicationsFolder, home + "/.local/Applications"},
        {Zolva::System::GetUserPreferencesFolder, home + "/Library/Preferences"},
        {Zolva::System::GetSharedPreferencesFolder, home + "/.local/Library/Application Support/Preferences"},
    };
    for (const Case& c : cases)
    {
        char* folder = reinterpret_cast<char*>(1);
        c.getter(folder);
        std::unique_ptr<char[]> owner(folder);
        ASSERT_NE(nullptr, folder) << c.expected;
        EXPECT_EQ(c.expected, folder);
    }
}

} // namespace
