#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Settings.h>
#include <Foundation/Foundation.h>

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

// The home folder the password database holds for the real user id, read without regard to $HOME;
// empty when there is no entry.
std::string PasswordHome()
{
    const passwd* entry = getpwuid(getuid());
    return entry && entry->pw_dir ? entry->pw_dir : "";
}

// The paths in the order given, copied into std::string before the pool is released, since the
// array and its strings may go with it.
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

std::vector<std::string> User(NSSearchPathDirectory directory, BOOL expandTilde = YES)
{
    return Search(directory, NSUserDomainMask, expandTilde);
}

// The environment variables the folders follow, set as each test wants and restored afterwards; the home folder
// is a fresh temporary folder in $HOME, and no home folder is set for the stand-in.
class NSSearchPathEnvironment : public ::testing::Test
{
protected:
    NSSearchPathEnvironment()
    {
        for (const char* name : kNames)
        {
            // The value is copied before unsetenv, after which the pointer from getenv may no
            // longer be valid. Whether the variable was set is kept apart, so that one set to an
            // empty text is not restored as unset.
            const char* value = getenv(name);
            m_Saved.push_back(value ? value : "");
            m_WasSet.push_back(value != nullptr);
            unsetenv(name);
        }
        CocoaStandInSetHomeFolder(nullptr);
        setenv("HOME", m_Home.Path().c_str(), 1);
    }
    ~NSSearchPathEnvironment() override
    {
        for (size_t i = 0; i < m_Saved.size(); ++i)
        {
            if (m_WasSet[i])
                setenv(kNames[i], m_Saved[i].c_str(), 1);
            else
                unsetenv(kNames[i]);
        }
    }

    // The text is appended as it is, so it must start with a slash.
    std::string Home(const std::string& relative) const { return m_Home.Path() + relative; }
    // Makes one level only, so a parent has to be made first. The result is ignored, which lets a
    // test ask for a folder that is already there.
    void MakeFolder(const std::string& relative) const { mkdir(Home(relative).c_str(), 0700); }
    void WriteUserDirs(const std::string& text) const
    {
        MakeFolder("/.config");
        // Replaces the former text. The temporary stream is closed at the end of the statement, so
        // the file is complete before the next lookup reads it.
        std::ofstream(Home("/.config/user-dirs.dirs")) << text;
    }

    static constexpr const char* kNames[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME"};
    TemporaryFolder m_Home;
    std::vector<std::string> m_Saved;
    std::vector<bool> m_WasSet;
};

TEST_F(NSSearchPathEnvironment, WithoutXDGVariables_TheFoldersAreTheXDGDefaultsBelowHOME)
{
    struct Case
    {
        NSSearchPathDirectory directory;
        NSSearchPathDomainMask domain;
        const char* relative;
    };
    const Case cases[] = {
        {NSDocumentDirectory, NSUserDomainMask, "/Documents"},
        {NSLibraryDirectory, NSUserDomainMask, "/.config"},
        {NSApplicationSupportDirectory, NSUserDomainMask, "/.local/share"},
        {NSApplicationDirectory, NSUserDomainMask, "/Applications"},
        {NSLibraryDirectory, NSLocalDomainMask, "/.local/Library"},
        {NSApplicationSupportDirectory, NSLocalDomainMask, "/.local/Library/Application Support"},
    };
    for (const Case& c : cases)
    {
        // The same place is asked for twice: "/.local/share" must come back below the temporary
        // home with the tilde expanded, and as "~/.local/share" without.
        EXPECT_EQ(std::vector<std::string>{Home(c.relative)}, Search(c.directory, c.domain, YES)) << c.relative;
        EXPECT_EQ(std::vector<std::string>{std::string("~") + c.relative}, Search(c.directory, c.domain, NO))
            << c.relative;
    }
}

TEST_F(NSSearchPathEnvironment, XDGVariables_PlaceLibraryAndApplicationSupportUnlessEmptyOrRelative)
{
    struct Case
    {
        const char* configHome; // null: unset
        const char* dataHome;
        std::string library;
        std::string applicationSupport;
    };
    // In the first row the slash at the end of "/srv/data/" is dropped. Empty and relative values
    // count as unset. The last row sets one variable without the other, to show that each is
    // judged alone.
    const Case cases[] = {
        {"/srv/conf", "/srv/data/", "/srv/conf", "/srv/data"},
        {"", "", Home("/.config"), Home("/.local/share")},
        {"conf", "./data", Home("/.config"), Home("/.local/share")},
        {nullptr, "/srv/data", Home("/.config"), "/srv/data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(std::string(c.configHome ? c.configHome : "(unset)") + " " + c.dataHome);
        // Both branches are needed, since the variable keeps its value from the row before.
        if (c.configHome)
            setenv("XDG_CONFIG_HOME", c.configHome, 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        setenv("XDG_DATA_HOME", c.dataHome, 1);
        EXPECT_EQ(std::vector<std::string>{c.library}, User(NSLibraryDirectory));
        EXPECT_EQ(std::vector<std::string>{c.applicationSupport}, User(NSApplicationSupportDirectory));
        EXPECT_EQ(std::vector<std::string>{Home("/Documents")}, User(NSDocumentDirectory));
    }
    // Outside the home folder a path keeps no "~".
    setenv("XDG_CONFIG_HOME", "/srv/conf", 1);
    EXPECT_EQ(std::vector<std::string>{"/srv/conf"}, User(NSLibraryDirectory, NO));
}

TEST_F(NSSearchPathEnvironment, AHOMEThatIsUnsetEmptyOrRelative_GivesWayToThePasswordDatabase)
{
    const std::string home = PasswordHome();
    ASSERT_FALSE(home.empty());
    // For a home of "/" the expected path is "/.config", not "//.config".
    const std::string prefix = home == "/" ? "" : home;
    // The cast gives all three list entries one type, without which the loop could not deduce it.
    // Null stands for an unset variable.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/home"})
    {
        if (value)
            setenv("HOME", value, 1);
        else
            unsetenv("HOME");
        // (The user's own home may hold a former place too, which comes second.)
        const std::vector<std::string> library = User(NSLibraryDirectory);
        ASSERT_FALSE(library.empty());
        EXPECT_EQ(prefix + "/.config", library[0]) << (value ? value : "unset");
    }
}

TEST_F(NSSearchPathEnvironment, TheDocumentsFolderComesFromUserDirsWhenItNamesOne)
{
    struct Case
    {
        std::string text;
        std::string documents;
    };
    // In the accepted rows, spaces around the name and the equals sign are skipped, a slash at the
    // end is dropped, \" inside the quotes becomes a plain quote, and the later of two lines wins.
    // Among the refused ones, a longer name such as XDG_DOCUMENTS_DIRECTORY must not match by its
    // beginning, nor $HOMEWORK be read as $HOME followed by "WORK".
    const Case cases[] = {
        {"# written by xdg-user-dirs-update\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"$HOME/Dokumente\"\n",
         Home("/Dokumente")},
        {"  XDG_DOCUMENTS_DIR = \"/srv/docs/\"\n", "/srv/docs"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Papers\\\"\"\n", Home("/My \"Papers\"")},
        {"XDG_DOCUMENTS_DIR=\"$HOME/a\"\nXDG_DOCUMENTS_DIR=\"$HOME/b\"\n", Home("/b")},
        // The home folder itself means none; the others are not what the file's rules allow.
        {"XDG_DOCUMENTS_DIR=\"$HOME/\"\n", Home("/Documents")},
        {"XDG_DOCUMENTS_DIR=\"$HOME\"\n", Home("/Documents")},
        {"XDG_DOCUMENTS_DIR=$HOME/Papers\n", Home("/Documents")},
        {"XDG_DOCUMENTS_DIR=\"relative/Papers\"\n", Home("/Documents")},
        {"XDG_DOCUMENTS_DIR=\"$HOME/unclosed\n", Home("/Documents")},
        {"XDG_DOCUMENTS_DIRECTORY=\"/srv/x\"\n", Home("/Documents")},
        {"XDG_DOCUMENTS_DIR=\"$HOMEWORK/x\"\n", Home("/Documents")},
        {"", Home("/Documents")},
    };
    for (const Case& c : cases)
    {
        // The folders named are never made, so a current place is given whether or not it exists.
        WriteUserDirs(c.text);
        EXPECT_EQ(std::vector<std::string>{c.documents}, User(NSDocumentDirectory)) << c.text;
    }
}

TEST_F(NSSearchPathEnvironment, AUserDirsFileThatIsNoSmallRegularFile_IsIgnoredWithoutWaiting)
{
    MakeFolder("/.config");
    const std::string file = Home("/.config/user-dirs.dirs");
    // Opening a FIFO for reading normally waits for a writer, and there is none here: a lookup
    // that waited would hang the test.
    ASSERT_EQ(0, mkfifo(file.c_str(), 0600));
    EXPECT_EQ(std::vector<std::string>{Home("/Documents")}, User(NSDocumentDirectory));
    // The FIFO has to go first, or opening it for writing would wait for a reader.
    unlink(file.c_str());
    // The line is valid by itself, but the padding brings the file to 33 + 65536 bytes. Getting
    // "/Documents" shows that the file is dropped whole and not read up to a limit.
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n" + std::string(64 * 1024, '#'));
    EXPECT_EQ(std::vector<std::string>{Home("/Documents")}, User(NSDocumentDirectory));
}

TEST_F(NSSearchPathEnvironment, TheFormerPlaces_FollowTheCurrentOnesWhenTheyExist)
{
    WriteUserDirs("XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    // None of the older folders exists yet, so each list has just the current place.
    EXPECT_EQ(std::vector<std::string>{Home("/.config")}, User(NSLibraryDirectory));
    EXPECT_EQ(std::vector<std::string>{Home("/.local/share")}, User(NSApplicationSupportDirectory));
    EXPECT_EQ(std::vector<std::string>{Home("/Papers")}, User(NSDocumentDirectory));

    // "/Library" must come before the folder inside it.
    for (const char* folder : {"/Library", "/Library/Application Support", "/Documents"})
        MakeFolder(folder);
    EXPECT_EQ((std::vector<std::string>{Home("/.config"), Home("/Library")}), User(NSLibraryDirectory));
    EXPECT_EQ((std::vector<std::string>{Home("/.local/share"), Home("/Library/Application Support")}),
              User(NSApplicationSupportDirectory));
    EXPECT_EQ((std::vector<std::string>{Home("/Papers"), Home("/Documents")}), User(NSDocumentDirectory));
    EXPECT_EQ((std::vector<std::string>{"~/.config", "~/Library"}), User(NSLibraryDirectory, NO));
    // A former place that is the current one is not given twice.
    WriteUserDirs("");
    EXPECT_EQ(std::vector<std::string>{Home("/Documents")}, User(NSDocumentDirectory));
}

TEST_F(NSSearchPathEnvironment, AHomeSetForTheStandIn_TakesTheXDGDefaultsBelowIt)
{
    TemporaryFolder other;
    setenv("XDG_CONFIG_HOME", "/srv/conf", 1);
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    CocoaStandInSetHomeFolder(other.Path().c_str());
    const std::vector<std::string> library = User(NSLibraryDirectory);
    const std::vector<std::string> support = User(NSApplicationSupportDirectory);
    const std::vector<std::string> documents = User(NSDocumentDirectory);
    // The setting is taken back before the checks, as the fixture does not do it.
    CocoaStandInSetHomeFolder(nullptr);
    EXPECT_EQ(std::vector<std::string>{other / ".config"}, library);
    EXPECT_EQ(std::vector<std::string>{other / ".local/share"}, support);
    EXPECT_EQ(std::vector<std::string>{other / "Documents"}, documents);
}

TEST_F(NSSearchPathEnvironment, SeveralDomains_UserDomainFirst)
{
    // The mask asks for two domains in one call; their paths are joined in one list.
    const std::vector<std::string> paths = Search(NSLibraryDirectory, NSUserDomainMask | NSLocalDomainMask, NO);
    EXPECT_EQ((std::vector<std::string>{"~/.config", "~/.local/Library"}), paths);
}

TEST(NSSearchPathForDirectoriesInDomains, NotImplementedFolder_ReportsAndAddsNothing)
{
    testing::internal::CaptureStderr();
    // A known domain without this folder and an unknown domain bit lead to different reports, both
    // caught in one capture.
    EXPECT_TRUE(Search(NSDocumentDirectory, NSLocalDomainMask, YES).empty());
    EXPECT_TRUE(Search(NSDocumentDirectory, 0x100, YES).empty());
    const std::string output = testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, output.find("is not implemented")) << output;
    EXPECT_NE(std::string::npos, output.find("domains 0x100 are not implemented")) << output;
}

} // namespace
