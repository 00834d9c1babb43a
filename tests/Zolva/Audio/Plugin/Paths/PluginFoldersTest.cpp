/*
 * Checks where a plug-in's files and folders lie: its data folder next to the module or inside the
 * bundle, the user's preferences and documents folders, and the paths that two path classes build
 * from them. The tests that involve user folders create a temporary home first and compare against
 * paths beneath it. Module names are found at run time, since they depend on the binary the code
 * is linked into. The functions under test return strings that the caller must free; Take does
 * that and makes them comparable, while Mode tells whether a folder really exists and with which
 * permissions.
 */
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDllFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDummyFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"

#include "Zolva/Audio/Plugin/TemporaryHome.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/Core/System/CModuleInfo.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <memory>
#include <string>

using namespace Zolva::Audio::Plugin;
using ZolvaTest::CTemporaryHome;

namespace {

// Takes ownership of a string made with new[]: the copy is made first, then the array is freed.
// Null becomes "<null>", so a test that expects an empty string fails when it gets none at all.
std::string Take(char* text)
{
    std::unique_ptr<char[]> owned(text);
    return text ? std::string(text) : std::string("<null>");
}

std::string ModuleDataFolder(const char* module)
{
    // Starts as null so that a call that leaves it untouched shows up as "<null>".
    char* folder = nullptr;
    GetModuleDataFolder(module, folder);
    return Take(folder);
}

// The module that holds the plug-in code: in a bundle its executable, in the tests the plug-in area's library.
Zolva::System::CModuleInfo PluginCodeModule()
{
    // The address of a function leads to the module that contains it, so it must be a function
    // from the plug-in code; one of this test's own could lead to the test executable.
    return Zolva::System::CModuleInfo::GetModuleOf(reinterpret_cast<const void*>(&GetPluginDataFolder));
}

// A module's file name without its last extension.
std::string NameOf(const Zolva::System::CModuleInfo& module)
{
    char* name = Zolva::System::CFilePath(module.GetPath()).GetFileNameWithoutExtension();
    return Take(name);
}

std::string ModuleName()
{
    return NameOf(PluginCodeModule());
}

// The host's module: the main program (here the test executable).
std::string HostModuleName()
{
    return NameOf(Zolva::System::CModuleInfo());
}

int Mode(const std::string& path)
{
    struct stat status;
    // -1 stands for "no folder there", whether the path is missing or names a file, so tests can
    // also use it to prove that nothing was created.
    if (stat(path.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return -1;
    // Drops the file type bits: a folder with st_mode 040700 gives 0700.
    return static_cast<int>(status.st_mode & 0777);
}

// Maker, package and edition, in that order. The apostrophe and blanks must reach the paths
// unchanged.
const CPackageInfo Dual("Vantrel Audio", "Vantrel's Orvy EQ 5", "Dual");

TEST(PluginFolders, DataFolderOfAModule)
{
    struct Case
    {
        const char* module;
        const char* folder;
    };
    // Only a module in Contents/MacOS has its data in the neighbouring Resources folder;
    // "/opt/MacOS/X" shows that a folder named MacOS is not enough. Elsewhere the data folder lies
    // next to the module. Just the last extension is dropped, so "my.plugin.so" gives "my.plugin
    // data".
    const Case cases[] = {
        {"/Library/Plug-Ins/X.dpm/Contents/MacOS/X", "/Library/Plug-Ins/X.dpm/Contents/Resources/X data"},
        {"/opt/Folder/X", "/opt/Folder/X data"},
        {"/opt/MacOS/X", "/opt/MacOS/X data"},
        {"/b/orvy-eq-dual.dpm/Contents/MacOS/orvy-eq-dual", "/b/orvy-eq-dual.dpm/Contents/Resources/orvy-eq-dual data"},
        {"/opt/lib/my.plugin.so", "/opt/lib/my.plugin data"},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.folder, ModuleDataFolder(c.module)) << c.module;
    EXPECT_EQ("", ModuleDataFolder(nullptr));

    // The tests' plug-in module lies outside a bundle.
    Zolva::System::CFilePath module(PluginCodeModule().GetPath());
    char workingFolder[4096];
    ASSERT_NE(nullptr, getcwd(workingFolder, sizeof(workingFolder)));
    // The module's path can be relative, depending on how the program was started, while the
    // expected text is built from an absolute one.
    if (!module.IsAbsolute())
        module.MakeAbsolute(workingFolder);
    const std::string path = module.GetString();
    char* folder = nullptr;
    GetPluginDataFolder(folder);
    // The part up to and including the last slash is kept: "/b/x.so" would give "/b/" followed by
    // "x data".
    EXPECT_EQ(path.substr(0, path.rfind('/') + 1) + ModuleName() + " data", Take(folder));
}

TEST(PluginFolders, CreateFolderPathCreatesEveryLevel)
{
    CTemporaryHome home;
    char* path = nullptr;
    // Not even "a" exists yet, so three levels have to be made.
    CreateFolderPath((home.Path() + "/a").c_str(), "b", "c", path);
    EXPECT_EQ(home.Path() + "/a/b/c", Take(path));
    EXPECT_EQ(0700, Mode(home.Path() + "/a/b/c"));
    // An empty level is left out without doubling the slash. `path` can be reused because Take has
    // freed the previous string and the call stores a new pointer.
    CreateFolderPath((home.Path() + "/a").c_str(), "", "d", path);
    EXPECT_EQ(home.Path() + "/a/d", Take(path));
    // No base: nothing is created relative to the working folder.
    CreateFolderPath("", "b", "c", path);
    EXPECT_EQ("", Take(path));

    // Plug-in folders carry the name of the module with the plug-in code, host folders that of the
    // main program.
    GetPluginUserPreferencesFolder("Maker", path);
    EXPECT_EQ(home.Preferences() + "/Maker/" + ModuleName(), Take(path));
    GetHostUserDocumentsFolder("Maker", path);
    EXPECT_EQ(home.Documents() + "/Maker/" + HostModuleName(), Take(path));
    GetUserPreferencesSubFolder("", "Only", path);
    EXPECT_EQ(home.Preferences() + "/Only", Take(path));
}

// Files made before the folders followed the XDG directories are still found: a plug-in's folder that exists only
// in the former place (~/Library/Preferences, or ~/Documents when the user's documents folder moved) is used where
// it is; once the folder exists in the current place, that one is.
TEST(PluginFolders, AFolderOnlyInTheFormerPlace_IsUsedWhereItIs)
{
    CTemporaryHome home;
    const std::string former = home.Path() + "/Library/Preferences/Vantrel Audio/" + ModuleName();
    ASSERT_TRUE(Zolva::System::CFilePath::CreateFolderPath(former.c_str()));
    // The unnamed stream is closed at the end of the statement, so the file is complete before any
    // paths are built.
    std::ofstream(former + "/global.pref") << "<Settings/>";
    // Moves the current documents folder to Papers; from here on home.Documents() names the former
    // place.
    std::ofstream(home.Path() + "/.config/user-dirs.dirs") << "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n";
    const std::string formerDocuments = home.Documents() + "/Vantrel Audio/Vantrel's Orvy EQ 5";
    ASSERT_TRUE(Zolva::System::CFilePath::CreateFolderPath((formerDocuments + "/Dual/Presets").c_str()));
    {
        const CAudioPluginDllFilePaths paths(&Dual);
        EXPECT_EQ(former + "/global.pref", std::string(paths.GetGlobalSettingsFile()));
        EXPECT_TRUE(Zolva::System::CFilePath::FileExists(paths.GetGlobalSettingsFile()));
        EXPECT_EQ(formerDocuments + "/Dual/Presets/", std::string(paths.GetUserPresetsFolder()));
        // Checked at the maker's level, so not even a parent folder may have been made.
        EXPECT_EQ(-1, Mode(home.Preferences() + "/Vantrel Audio")) << "nothing made in the current place";
        EXPECT_EQ(-1, Mode(home.Path() + "/Papers/Vantrel Audio"));
    }
    // A plug-in without a folder in the former place gets one in the current place.
    char* path = nullptr;
    // The choice is made for each plug-in's folder, not once for the whole place: the former
    // Preferences folder exists here, yet holds nothing of this maker.
    GetPluginUserPreferencesFolder("Other Maker", path);
    EXPECT_EQ(home.Preferences() + "/Other Maker/" + ModuleName(), Take(path));
    GetUserDocumentsSubFolder("Other Maker", "Product", path);
    EXPECT_EQ(home.Path() + "/Papers/Other Maker/Product", Take(path));
    // The current place wins once it exists.
    const std::string current = home.Preferences() + "/Vantrel Audio/" + ModuleName();
    // The former folder still exists, so the next call chooses between two that are both there.
    ASSERT_TRUE(Zolva::System::CFilePath::CreateFolderPath(current.c_str()));
    GetPluginUserPreferencesFolder("Vantrel Audio", path);
    EXPECT_EQ(current, Take(path));
}

TEST(CAudioPluginDllFilePaths, DualEditionFolders)
{
    CTemporaryHome home;
    // Declared outside the block because it is needed again after the first paths object is gone.
    std::string userFolder;
    {
        const CAudioPluginDllFilePaths paths(&Dual);
        userFolder = home.Documents() + "/Vantrel Audio/Vantrel's Orvy EQ 5/Dual/";
        EXPECT_EQ(userFolder, paths.GetUserDataFolder());
        EXPECT_EQ(userFolder + "Presets/", std::string(paths.GetUserPresetsFolder()));
        EXPECT_EQ(userFolder + "Skins/", std::string(paths.GetUserSkinsFolder()));
        // Comparing the text is not enough: the folders must exist by now and be open to their
        // owner only.
        for (const char* folder : {paths.GetUserDataFolder(), paths.GetUserPresetsFolder(), paths.GetUserSkinsFolder()})
            EXPECT_EQ(0700, Mode(folder)) << folder;
        // Preferences go by maker and module name, while the documents folder goes by maker,
        // package and edition.
        const std::string prefs = home.Preferences() + "/Vantrel Audio/" + ModuleName();
        EXPECT_EQ(prefs + "/global.pref", std::string(paths.GetGlobalSettingsFile()));
        EXPECT_EQ(prefs + "/", std::string(paths.GetPreferencesFolder()));
        EXPECT_EQ(0700, Mode(prefs));

        char* data = nullptr;
        // The base is taken from the function tested above; the paths under it are compared as
        // text, and no file has to exist there.
        GetPluginDataFolder(data);
        const std::string dataFolder = Take(data);
        EXPECT_EQ(dataFolder + "/Model/model.model", std::string(paths.GetPluginModelFile()));
        EXPECT_EQ(dataFolder + "/Model/global.model", std::string(paths.GetGlobalModelFile()));
        EXPECT_EQ(dataFolder + "/About/about.xml", std::string(paths.GetAboutFile()));
        EXPECT_EQ(dataFolder + "/manual.pdf", std::string(paths.GetManualFile()));
        EXPECT_EQ(dataFolder + "/Skins/", std::string(paths.GetFactorySkinsFolder()));
        EXPECT_EQ(dataFolder + "/Skins/default.xml", std::string(paths.GetDefaultSkinFile()));
        EXPECT_EQ(dataFolder + "/Presets/", std::string(paths.GetFactoryPresetsFolder()));
        EXPECT_EQ(dataFolder + "/Legal/", std::string(paths.GetLegalFolder()));
    }
    // Building the paths again leaves what the folders hold.
    {
        // The enclosing block closes the stream, so the preset is on disk before the paths are
        // built again.
        std::ofstream preset(userFolder + "Presets/mine.preset");
        preset << "x";
    }
    const CAudioPluginDllFilePaths again(&Dual);
    EXPECT_EQ(userFolder, again.GetUserDataFolder());
    std::ifstream preset(userFolder + "Presets/mine.preset");
    EXPECT_TRUE(preset.good());
}

TEST(CAudioPluginDllFilePaths, PackageVariants)
{
    CTemporaryHome home;
    // An empty maker simply drops its level from both places, giving
    // "Documents/Family/Mono-Stereo/".
    const CPackageInfo noMaker("", "Family", "Mono-Stereo");
    const CAudioPluginDllFilePaths withoutMaker(&noMaker);
    EXPECT_EQ(home.Preferences() + "/" + ModuleName() + "/", std::string(withoutMaker.GetPreferencesFolder()));
    EXPECT_EQ(home.Documents() + "/Family/Mono-Stereo/", std::string(withoutMaker.GetUserDataFolder()));

    // Without a package name there are no user folders at all, even though maker and edition are
    // given. The preferences do not use the package name and are unaffected.
    const CPackageInfo noPackage("Maker", "", "Dual");
    const CAudioPluginDllFilePaths withoutPackage(&noPackage);
    EXPECT_STREQ("", withoutPackage.GetUserDataFolder());
    EXPECT_STREQ("", withoutPackage.GetUserPresetsFolder());
    EXPECT_STREQ("", withoutPackage.GetUserSkinsFolder());
    EXPECT_EQ(home.Preferences() + "/Maker/" + ModuleName() + "/global.pref",
              std::string(withoutPackage.GetGlobalSettingsFile()));

    // Without package information the maker falls back to "Vantrel Audio", and the module's name
    // takes the place of package and edition.
    const CAudioPluginDllFilePaths withoutInfo(nullptr);
    EXPECT_EQ(home.Documents() + "/Vantrel Audio/" + ModuleName() + "/", std::string(withoutInfo.GetUserDataFolder()));
}

TEST(CAudioPluginDummyFilePaths, DevelopmentTreeLayout)
{
    CTemporaryHome home;
    CAudioPluginDummyFilePaths paths;
    // Until Init is called the paths are empty strings, not null.
    EXPECT_STREQ("", paths.GetGlobalSettingsFile());
    paths.Init("EQ", &Dual);

    const std::string prefs = home.Preferences() + "/Vantrel Audio/" + HostModuleName();
    // The name passed to Init and the edition are joined without a separator: "EQ" and "Dual" give
    // "EQDual".
    EXPECT_EQ(prefs + "/EQDual-globalSettings.xml", std::string(paths.GetGlobalSettingsFile()));
    EXPECT_EQ(prefs + "/EQDual-global-data/", std::string(paths.GetPreferencesFolder()));
    // The host's name forms an extra level between maker and package, which
    // CAudioPluginDllFilePaths does not have.
    const std::string user = home.Documents() + "/Vantrel Audio/" + HostModuleName() + "/Vantrel's Orvy EQ 5/Dual/";
    EXPECT_EQ(user, paths.GetUserDataFolder());
    EXPECT_EQ(0700, Mode(user + "Skins"));

    // Nothing of the tree exists here: the package-name folders are used, and the skins folder has no "Default".
    const std::string skins = paths.GetFactorySkinsFolder();
    // Only the end of the path is compared, because the root of the tree depends on where the
    // tests run.
    EXPECT_NE(std::string::npos, skins.rfind("Plugins/Skins/Vantrel's Orvy EQ 5/")) << skins;
    EXPECT_EQ(skins + "default.xml", std::string(paths.GetDefaultSkinFile()));
    const std::string model = paths.GetPluginModelFile();
    EXPECT_NE(std::string::npos, model.rfind("Plugins/Models/Vantrel's Orvy EQ 5/model.model")) << model;
    const std::string manual = paths.GetManualFile();
    // The manual is looked up under the name given to Init, "EQ", not under the package name.
    EXPECT_NE(std::string::npos, manual.rfind("Plugins/Doc/EQ/manual.pdf")) << manual;

    CAudioPluginDummyFilePaths bare;
    // Without package information the edition disappears from the file name, and "EQ" alone
    // replaces the package and edition folders.
    bare.Init("EQ", nullptr);
    EXPECT_EQ(prefs + "/EQ-globalSettings.xml", std::string(bare.GetGlobalSettingsFile()));
    EXPECT_EQ(home.Documents() + "/Vantrel Audio/" + HostModuleName() + "/EQ/", std::string(bare.GetUserDataFolder()));
}

TEST(CPackageInfo, NamesAndAssign)
{
    // Null names are stored as empty strings, so the getters can be used without a null check.
    CPackageInfo empty(nullptr, nullptr, nullptr);
    EXPECT_STREQ("", empty.GetMakerName());
    EXPECT_STREQ("", empty.GetEditionName());
    // Assign replaces the names in an object that already exists, here all three of them.
    empty.Assign(Dual);
    EXPECT_STREQ("Vantrel Audio", empty.GetMakerName());
    EXPECT_STREQ("Vantrel's Orvy EQ 5", empty.GetPackageName());
    EXPECT_STREQ("Dual", empty.GetEditionName());
}

} // namespace
