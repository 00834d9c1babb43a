/*
 * Tests how the plug-in settings supply default MIDI mappings, keep the skin file, refresh rate
 * and program change channel, and announce changes. A settings object is built over a paths object
 * that names the settings file: Save and Load use that file, while Serialize and DeSerialize work
 * on an XML object in memory. Mappings travel through a CMIDIController, whose lists the getters
 * fill and SetInputCCSettings reads. Tests that write files create a temporary home first, so that
 * it outlives the objects built on it.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CMIDIController.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginDllFilePaths.h"
#include "Zolva/Audio/Plugin/Paths/CAudioPluginFilePathsBase.h"
#include "Zolva/Audio/Plugin/Paths/CPackageInfo.h"
#include "Zolva/Audio/Plugin/Paths/PluginFolders.h"
#include "Zolva/Audio/Plugin/Settings/CAudioPluginDefaultSettings.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Audio/Plugin/TemporaryHome.h"
#include "Zolva/Core/Serialization/CXmlDataObject.h"
#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

using namespace Zolva::Audio::Plugin;
using Zolva::DataModel::Objects::CParamInfo;
using Zolva::DataModel::Objects::IConstParamInfo;
using Zolva::Serialization::CXmlDataObject;
using namespace ZolvaTest;

namespace {

// Parameter descriptions: parameter i ranges from -i to 10 + i.
class CDescriptions : public Zolva::Containers::IConstVector<IConstParamInfo>
{
public:
    // The range widens with the index so that an entry can be recognised by it: parameter 7 runs
    // from -7 to 17. A count of zero gives an empty list.
    explicit CDescriptions(int count)
    {
        for (int i = 0; i < count; ++i)
            m_Infos.push_back(std::make_unique<CParamInfo>(2, -i, 10 + i));
    }
    int GetCount() const override { return static_cast<int>(m_Infos.size()); }
    const IConstParamInfo& GetItem(int index) const override { return *m_Infos[index]; }

private:
    std::vector<std::unique_ptr<CParamInfo>> m_Infos;
};

// Paths whose settings file the test chooses.
class CTestPaths : public CAudioPluginFilePathsBase
{
public:
    explicit CTestPaths(const std::string& settingsFile, const std::string& defaultSkin = "/skins/default.xml")
    {
        m_GlobalSettingsFile = settingsFile.c_str();
        m_DefaultSkinFile = defaultSkin.c_str();
    }
};

// GetPluginDataFolder hands out an array that the caller frees with delete[]. The returned string
// is built before the local owner is destroyed, so the characters are copied before the array
// goes.
std::string DataFolder()
{
    char* folder = nullptr;
    GetPluginDataFolder(folder);
    std::unique_ptr<char[]> owned(folder);
    return folder;
}

// Takes ownership of the returned array as DataFolder does. Returning a std::string makes the
// tests compare characters and not pointers.
std::string SkinFile(const CAudioPluginDefaultSettings& settings)
{
    char* path = nullptr;
    settings.GetSkinFile(path);
    std::unique_ptr<char[]> owned(path);
    return path;
}

// Opening the stream empties an existing file, so successive cases can reuse one path. The stream
// closes on return, so the content is written out before the caller's Load.
void WriteFile(const std::string& path, const std::string& content)
{
    std::ofstream file(path);
    file << content;
}

// With 8 or 128 inputs the expected channel is 0 and the number is the index. Above 128 inputs the
// expected values follow channel 1 + (index / 128) % 16 and number index % 128: entry 129 of 130
// gives channel 2, number 1, and entry 2048 of 2049 wraps from channel 16 back to channel 1,
// number 0.
TEST(CAudioPluginDefaultSettings, DefaultMappings)
{
    struct Case
    {
        int inputs;
        int index;
        int channel;
        int number;
    };
    const Case inputCases[] = {{8, 0, 0, 0},     {8, 7, 0, 7},       {128, 127, 0, 127}, {130, 0, 1, 0},
                               {130, 127, 1, 127}, {130, 129, 2, 1}, {2049, 2047, 16, 127}, {2049, 2048, 1, 0}};
    CTestPaths paths("");
    for (const Case& c : inputCases)
    {
        CAudioPluginDefaultSettings settings(paths);
        // Both lists are temporaries that end with this statement, so nothing here keeps them
        // alive for the getters called later.
        settings.SetParamsInfo(CDescriptions(c.inputs), CDescriptions(3));
        CMIDIController controller(c.inputs, 3);
        settings.GetInputCCSettings(controller.GetInputCCSettings());
        const IMIDICCSetting& setting = controller.GetInputCCSettings().GetItem(c.index);
        EXPECT_EQ(c.channel, setting.GetChannel()) << c.inputs << " inputs, entry " << c.index;
        EXPECT_EQ(c.number, setting.GetNumber()) << c.inputs << " inputs, entry " << c.index;
        EXPECT_FALSE(setting.IsMIDIEnabled());
        EXPECT_TRUE(setting.IsAutomationEnabled());
        EXPECT_EQ(-c.index, setting.GetMin());
        EXPECT_EQ(10 + c.index, setting.GetMax());

        for (int i = 0; i < 3; ++i)
        {
            // The reference is taken before the getter runs, so the checks see the mapping only if
            // the getter fills the existing items in place. Outputs are numbered from 1 on channel
            // 1: the three get 1, 2 and 3.
            const IMIDICCSetting& output = controller.GetOutputCCSettings().GetItem(i);
            settings.GetOutputCCSettings(controller.GetOutputCCSettings());
            EXPECT_EQ(1, output.GetChannel());
            EXPECT_EQ(1 + i, output.GetNumber());
            EXPECT_FALSE(output.IsAutomationEnabled());
            EXPECT_EQ(10 + i, output.GetMax());
        }
    }
}

TEST(CAudioPluginDefaultSettings, SaveAndLoadTheSettingsFile)
{
    CTemporaryHome home;
    const CPackageInfo dual("Vantrel Audio", "Vantrel's Orvy EQ 5", "Dual");
    const CAudioPluginDllFilePaths paths(&dual);
    const std::string skin = home.Path() + "/elsewhere/My Skin.xml";
    {
        // The writing object ends with this block, so the values checked further down have to come
        // from the file.
        CAudioPluginDefaultSettings settings(paths);
        settings.SetParamsInfo(CDescriptions(4), CDescriptions(2));
        settings.Load(); // no file yet: the defaults
        EXPECT_EQ(paths.GetDefaultSkinFile(), SkinFile(settings));
        CMIDIController edited(4, 2);
        settings.GetInputCCSettings(edited.GetInputCCSettings());
        // Entry 2 alone is changed; entry 1 is later checked to be still disabled, which shows
        // that entries are stored separately and in order.
        edited.GetInputCCSettings().GetItem(2).SetMIDIEnabled(true);
        edited.GetInputCCSettings().GetItem(2).SetCurve(11);
        settings.SetInputCCSettings(edited.GetInputCCSettings());
        settings.SetSkinFile(skin.c_str());
        settings.SetOutputRefreshRate(25.0);
        settings.SetProgramChangeChannel(5);
        EXPECT_TRUE(settings.Save());
    }
    std::ifstream file(paths.GetGlobalSettingsFile());
    ASSERT_TRUE(file.good()) << paths.GetGlobalSettingsFile();

    CAudioPluginDefaultSettings read(paths);
    // The reader gets the same counts as the writer, and gets them before Load, so that the stored
    // entries meet matching ones.
    read.SetParamsInfo(CDescriptions(4), CDescriptions(2));
    read.Load();
    EXPECT_EQ(skin, SkinFile(read));
    EXPECT_EQ(25.0, read.GetOutputRefreshRate());
    EXPECT_EQ(5, read.GetProgramChangeChannel());
    CMIDIController controller(4, 2);
    read.GetInputCCSettings(controller.GetInputCCSettings());
    EXPECT_TRUE(controller.GetInputCCSettings().GetItem(2).IsMIDIEnabled());
    EXPECT_EQ(11, controller.GetInputCCSettings().GetItem(2).GetCurve());
    EXPECT_FALSE(controller.GetInputCCSettings().GetItem(1).IsMIDIEnabled());
}

// Stored relative inside the data folder (the file system's own letter case: the folder is compared
// case-sensitively), absolute elsewhere; both read back unchanged.
TEST(CAudioPluginDefaultSettings, SkinInsideTheDataFolderIsStoredRelative)
{
    CTestPaths paths("");
    CAudioPluginDefaultSettings settings(paths);
    const std::string data = DataFolder();
    struct Case
    {
        std::string skin;
        std::string stored;
    };
    // The first path starts with the data folder, so that folder and the slash after it are cut
    // off; the second lies elsewhere and is kept whole.
    const Case cases[] = {
        {data + "/Skins/default.xml", "Skins/default.xml"},
        {"/home/someone/Skins/Mine.xml", "/home/someone/Skins/Mine.xml"},
    };
    for (const Case& c : cases)
    {
        settings.SetSkinFile(c.skin.c_str());
        CXmlDataObject stream("GlobalSettings");
        ASSERT_TRUE(settings.Serialize(stream));
        char* text = nullptr;
        ASSERT_TRUE(stream.SaveToString(&text));
        std::unique_ptr<char[]> owned(text);
        const std::string xml(text);
        // Ten is the length of the attribute name, the equals sign and the opening quote, so start
        // is the first character of the value, which runs to the next quote.
        const std::string::size_type start = xml.find("skinFile=\"") + 10;
        const std::string stored = xml.substr(start, xml.find('"', start) - start);
        EXPECT_EQ(c.stored, stored) << xml;

        CAudioPluginDefaultSettings read(paths);
        CXmlDataObject parsed("Root");
        ASSERT_TRUE(parsed.Parse(text, std::strlen(text)));
        EXPECT_TRUE(read.DeSerialize(parsed));
        // An absolute path is expected back as stored. A relative one gets the data folder and a
        // slash in front, which gives the path that was set at the top of the loop.
        EXPECT_EQ(c.stored[0] == '/' ? c.skin : data + "/" + c.stored, SkinFile(read));
    }
}

// The version decides what Load takes from a file. Version 4 gives all three values; version 3
// gives skin and rate, but the channel becomes -1 although the file says 3; without a version the
// rate stays at 50.0 too. The name of the root element does not matter: "Anything" is read as
// well.
TEST(CAudioPluginDefaultSettings, OlderFilesAnyRootAndEmptySkin)
{
    CTemporaryHome home;
    const std::string path = home.Path() + "/settings.xml";
    CTestPaths paths(path);
    struct Case
    {
        const char* name;
        const char* xml;
        double rate;
        int channel;
        const char* skin; // null: data folder + "/"
    };
    const Case cases[] = {
        {"version 4", "<GlobalSettings version=\"4\" skinFile=\"/a/b.xml\" outputRefreshRate=\"20\" programChangeChannel=\"3\"/>", 20.0, 3, "/a/b.xml"},
        {"version 3", "<GlobalSettings version=\"3\" skinFile=\"/a/b.xml\" outputRefreshRate=\"20\" programChangeChannel=\"3\"/>", 20.0, -1, "/a/b.xml"},
        {"no version", "<Root skinFile=\"/a/b.xml\" outputRefreshRate=\"20\" programChangeChannel=\"3\"/>", 50.0, -1, "/a/b.xml"},
        {"other root", "<Anything version=\"4\" skinFile=\"/c.xml\" outputRefreshRate=\"30\" programChangeChannel=\"0\"/>", 30.0, 0, "/c.xml"},
        {"empty skin", "<GlobalSettings version=\"4\" skinFile=\"\" outputRefreshRate=\"30\" programChangeChannel=\"0\"/>", 30.0, 0, nullptr},
        {"malformed", "<GlobalSettings version=\"4\" skinFile=", 50.0, 7, "/skins/default.xml"},
    };
    for (const Case& c : cases)
    {
        WriteFile(path, c.xml);
        CAudioPluginDefaultSettings settings(paths);
        settings.SetParamsInfo(CDescriptions(2), CDescriptions(1));
        // No case has 7 in its XML, so it tells a Load that left the object alone (malformed,
        // still 7) from one that reset the channel (version 3, now -1).
        settings.SetProgramChangeChannel(7);
        settings.Load();
        EXPECT_EQ(c.rate, settings.GetOutputRefreshRate()) << c.name;
        EXPECT_EQ(c.channel, settings.GetProgramChangeChannel()) << c.name;
        EXPECT_EQ(c.skin ? std::string(c.skin) : DataFolder() + "/", SkinFile(settings)) << c.name;
    }
}

TEST(CAudioPluginDefaultSettings, SettersAndEvents)
{
    CTestPaths paths("");
    CAudioPluginDefaultSettings settings(paths);
    settings.SetParamsInfo(CDescriptions(4), CDescriptions(1));
    // Declared after the settings, so the listeners are destroyed before the object whose events
    // they count.
    CCountingListener rate(settings.GetOutputRefreshRateChangedEvent());
    CCountingListener inputs(settings.GetInputCCSettingsChangedEvent());

    // The rate is already 50.0, so this raises no event. NaN must be refused separately, because
    // it compares unequal to any number and would pass a plain "has it changed" test.
    settings.SetOutputRefreshRate(50.0);
    settings.SetOutputRefreshRate(std::nan(""));
    EXPECT_EQ(0, rate.Count());
    EXPECT_EQ(50.0, settings.GetOutputRefreshRate());
    settings.SetOutputRefreshRate(30.0);
    EXPECT_EQ(1, rate.Count());

    // Two entries meet four descriptions: the first two mappings are overwritten and the other two
    // stay.
    CMIDIController shorter(2, 0);
    shorter.GetInputCCSettings().GetItem(0).SetNumber(99);
    settings.SetInputCCSettings(shorter.GetInputCCSettings());
    EXPECT_EQ(1, inputs.Count());
    CMIDIController all(4, 0);
    settings.GetInputCCSettings(all.GetInputCCSettings());
    EXPECT_EQ(99, all.GetInputCCSettings().GetItem(0).GetNumber());
    EXPECT_EQ(0, all.GetInputCCSettings().GetItem(1).GetNumber()); // copied from the shorter list
    EXPECT_EQ(2, all.GetInputCCSettings().GetItem(2).GetNumber()); // the default mapping stays
    EXPECT_EQ(3, all.GetInputCCSettings().GetItem(3).GetNumber());
    // The same list again still raises the event, unlike a repeated refresh rate.
    settings.SetInputCCSettings(shorter.GetInputCCSettings());
    EXPECT_EQ(2, inputs.Count());

    // Without a settings path, Load and Save do nothing.
    settings.SetSkinFile("/x.xml");
    settings.Load();
    settings.Save();
    EXPECT_EQ("/x.xml", SkinFile(settings));
    EXPECT_EQ(30.0, settings.GetOutputRefreshRate());
}

} // namespace

// A settings file that cannot be written is reported to the caller; so is a configuration without a settings
// path.
TEST(CAudioPluginDefaultSettings, SaveReportsAFailure)
{
    CTemporaryHome home;
    const CPackageInfo dual("Vantrel Audio", "Vantrel's Orvy EQ 5", "Dual");
    const CAudioPluginDllFilePaths paths(&dual);
    CAudioPluginDefaultSettings settings(paths);
    settings.SetParamsInfo(CDescriptions(4), CDescriptions(2));
    settings.Load();
    // This save has to succeed first: it shows that the place is writable, so the failure below
    // comes from the folder put in the file's place.
    ASSERT_TRUE(settings.Save());
    const std::string file = paths.GetGlobalSettingsFile();
    // A folder where the file should be: no write for anyone, root included; the folder stays.
    ASSERT_EQ(0, std::remove(file.c_str()));
    ASSERT_EQ(0, mkdir(file.c_str(), 0700));
    settings.SetOutputRefreshRate(10.0);
    EXPECT_FALSE(settings.Save());
    struct stat status;
    EXPECT_TRUE(stat(file.c_str(), &status) == 0 && S_ISDIR(status.st_mode));

    const CAudioPluginDllFilePaths none(nullptr);
    CAudioPluginDefaultSettings pathless(none);
    EXPECT_FALSE(pathless.Save());
}
