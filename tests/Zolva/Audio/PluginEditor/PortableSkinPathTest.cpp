/*
 * Checks how a skin file path is stored so that it still fits after the data folders have moved,
 * how the stored form is turned back into a path, and which paths count as lying inside a skins
 * folder. A fake set of data paths supplies the factory and the user folder, and two helpers wrap
 * the functions with an out parameter so that a check is one string comparison. Both directions
 * and the folder check also run with a null pointer for the data paths, where the data folder
 * alone decides.
 */
#include "Zolva/Audio/PluginEditor/PortableSkinPath.h"
#include "Zolva/Audio/Plugin/IAudioPluginDataPath.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Audio::Plugin;

namespace {

// Data paths of an installation: only the two skins folders matter here.
class CSkinFolders : public IAudioPluginDataPath
{
public:
    CSkinFolders(const char* factory, const char* user) : m_Factory(factory), m_User(user) {}
    const char* GetPluginModelFile() const override { return ""; }
    const char* GetSharedModelFile() const override { return ""; }
    const char* GetGlobalModelFile() const override { return ""; }
    const char* GetManualFile() const override { return ""; }
    const char* GetAboutFile() const override { return ""; }
    const char* GetDefaultSkinFile() const override { return ""; }
    const char* GetFactoryPresetsFolder() const override { return ""; }
    const char* GetFactorySkinsFolder() const override { return m_Factory.c_str(); }
    const char* GetLegalFolder() const override { return ""; }
    const char* GetGlobalSettingsFile() const override { return ""; }
    const char* GetPreferencesFolder() const override { return ""; }
    const char* GetUserDataFolder() const override { return ""; }
    const char* GetUserPresetsFolder() const override { return ""; }
    const char* GetUserSkinsFolder() const override { return m_User.c_str(); }

private:
    // The getters hand out c_str() of these strings, so a returned pointer stays valid as long as
    // the object lives.
    std::string m_Factory;
    std::string m_User;
};

// The text is copied into a std::string because out ends with the call, and EXPECT_EQ then
// compares characters, not pointers.
std::string Portable(const char* path, const IAudioPluginDataPath* paths, const char* dataFolder)
{
    Zolva::Core::CCharString out;
    MakePortableSkinPath(path, paths, dataFolder, out);
    return out.GetString();
}

std::string Resolved(const char* portable, const IAudioPluginDataPath* paths, const char* dataFolder)
{
    Zolva::Core::CCharString out;
    ResolvePortableSkinPath(portable, paths, dataFolder, out);
    return out.GetString();
}

} // namespace

TEST(PortableSkinPath, SkinsFolderPathsTravelAsPlaceholdersAndOthersStayAbsolute)
{
    const CSkinFolders paths("/app/data/Skins/", "/home/u/Documents/Orvy/Skins/");
    struct SCase
    {
        const char* path;
        const char* portable;
    };
    // The doubled slash in the second path must not stop the match, and the folders' own trailing
    // slash must not give two slashes after the placeholder. Backslashes become forward slashes
    // even in a path that stays absolute.
    const SCase cases[] = {
        {"/app/data/Skins/default.xml", "%FACTORY_SKINS_PATH%/default.xml"},
        {"/app/data//Skins/dark/main.xml", "%FACTORY_SKINS_PATH%/dark/main.xml"},
        {"/home/u/Documents/Orvy/Skins/mine.xml", "%USER_SKINS_PATH%/mine.xml"},
        {"/elsewhere/skin.xml", "/elsewhere/skin.xml"},
        {"C:\\skins\\a.xml", "C:/skins/a.xml"},
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.portable, Portable(c.path, &paths, "/app/data")) << c.path;
}

TEST(PortableSkinPath, PlaceholdersResolveAgainstTheCurrentInstallation)
{
    // Other folders than in the test above: the same placeholder text now has to lead to the new
    // places.
    const CSkinFolders moved("/new/data/Skins/", "/home/v/Skins/");
    EXPECT_EQ("/new/data/Skins/default.xml", Resolved("%FACTORY_SKINS_PATH%/default.xml", &moved, "/new/data"));
    EXPECT_EQ("/home/v/Skins/mine.xml", Resolved("%USER_SKINS_PATH%/mine.xml", &moved, "/new/data"));
    EXPECT_EQ("/elsewhere/skin.xml", Resolved("/elsewhere/skin.xml", &moved, "/new/data"));
    // A relative path without placeholder is put under the data folder.
    EXPECT_EQ("/new/data/Skins/x.xml", Resolved("Skins/x.xml", &moved, "/new/data"));
}

TEST(PortableSkinPath, WithoutDataPathsAPathInsideTheDataFolderIsStoredRelative)
{
    // "/app/data" is cut off together with the slash after it, so the stored text starts with
    // "Skins" and counts as relative when it is resolved again.
    EXPECT_EQ("Skins/default.xml", Portable("/app/data/Skins/default.xml", nullptr, "/app/data"));
    EXPECT_EQ("/other/skin.xml", Portable("/other/skin.xml", nullptr, "/app/data"));
    EXPECT_EQ("/app/data/Skins/default.xml", Resolved("Skins/default.xml", nullptr, "/app/data"));
}

TEST(PortableSkinPath, OnlyPathsInsideASkinsFolderCountAsInside)
{
    const CSkinFolders paths("/app/data/Skins/", "/home/u/Skins/");
    EXPECT_TRUE(IsInsideSkinsFolder("/app/data/Skins/default.xml", &paths, "/app/data"));
    EXPECT_TRUE(IsInsideSkinsFolder("/home/u/Skins/sub/mine.xml", &paths, "/app/data"));
    EXPECT_FALSE(IsInsideSkinsFolder("/tmp/evil.xml", &paths, "/app/data"));
    // The three .. parts undo Skins, data and app, which leaves /tmp/evil.xml. A comparison of the
    // leading characters alone would accept this path.
    EXPECT_FALSE(IsInsideSkinsFolder("/app/data/Skins/../../../tmp/evil.xml", &paths, "/app/data"))
        << "leaving the folder through .. is outside";
    // "SkinsX" begins with the letters of the folder name, so the match has to end at a folder
    // boundary.
    EXPECT_FALSE(IsInsideSkinsFolder("/app/data/SkinsX/a.xml", &paths, "/app/data"));
    EXPECT_FALSE(IsInsideSkinsFolder("", &paths, "/app/data"));
    // Without data paths the data folder's own "Skins" folder counts.
    EXPECT_TRUE(IsInsideSkinsFolder("/app/data/Skins/a.xml", nullptr, "/app/data"));
    EXPECT_FALSE(IsInsideSkinsFolder("/app/data/a.xml", nullptr, "/app/data"));
}
