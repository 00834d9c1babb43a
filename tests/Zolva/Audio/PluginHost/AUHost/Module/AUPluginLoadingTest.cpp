#include "Zolva/Audio/PluginHost/AUHost/Module/AUPluginLoading.h"

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/CAUPluginAdapter.h"

using namespace Zolva::Audio::AUHost;

namespace {

// Packs four characters into one number with the first in the highest byte: "aufx" gives
// 0x61756678. The uint8_t casts keep a character above 0x7F from being sign-extended into the
// other bytes. The text must have at least four characters.
uint32_t Code(const char* text)
{
    return (uint32_t(uint8_t(text[0])) << 24) | (uint32_t(uint8_t(text[1])) << 16) | (uint32_t(uint8_t(text[2])) << 8) |
           uint32_t(uint8_t(text[3]));
}

AUComponentId Id(const char* type, const char* subType, const char* manufacturer)
{
    AUComponentId id;
    id.type = Code(type);
    id.subType = Code(subType);
    id.manufacturer = Code(manufacturer);
    return id;
}

// A components folder of the test's own, removed at the end.
class CAUTemporaryComponents
{
public:
    CAUTemporaryComponents()
    {
        // A writable array, because mkdtemp replaces the X's in place; the array then holds the
        // folder's real name.
        char folderTemplate[] = "/tmp/au-scan-XXXXXX";
        m_Folder = mkdtemp(folderTemplate) ? folderTemplate : "";
    }
    ~CAUTemporaryComponents()
    {
        AudioUnitStandInSetComponentsFolder(AU_TEST_COMPONENTS_FOLDER);
        // Empty when mkdtemp failed, in which case there is nothing to remove.
        if (!m_Folder.empty())
        {
            EXPECT_EQ(0, std::system(("rm -rf '" + m_Folder + "'").c_str()));
        }
    }
    // A bundle "<name>.component" whose resource file holds the text (none for null); registered in the stand-in.
    std::string AddBundle(const std::string& name, const char* resources)
    {
        const std::string bundle = m_Folder + "/" + name + ".component";
        // The quotes are needed for names with a space, such as "Plain Unit".
        EXPECT_EQ(0, std::system(("mkdir -p '" + bundle + "/Contents/Resources'").c_str()));
        if (resources)
            std::ofstream(bundle + "/Contents/Resources/" + name + ".rsrc") << resources;
        // Done after the files are written, so the folder is registered with this bundle already
        // in it. It also undoes a switch to another folder made between two calls.
        AudioUnitStandInSetComponentsFolder(m_Folder.c_str());
        return bundle;
    }

private:
    std::string m_Folder;
};

// Adds nothing to the shared fixture but a suite name of its own: googletest does not allow TEST
// and TEST_F in the same suite, and the plain tests below need no units.
class AUPluginLoadingFixture : public ZolvaTest::CAUHostTestUnits
{
};

} // namespace

TEST(AUPluginLoading, InstallFolderAndExtension)
{
    EXPECT_STREQ("/Library/Audio/Plug-ins/Components", GetDefaultPluginsFolder());
    EXPECT_STREQ("component", GetPluginFileExtension());
}

TEST(AUPluginLoading, CategoriesFollowTheComponentType)
{
    // Types may share a category: "aufx" and "aumf" both give 2, "aufc" and "auvw" both give 11.
    const struct
    {
        const char* type;
        int category;
    } cases[] = {{"aufx", 2}, {"aumf", 2}, {"aumu", 7}, {"augn", 8}, {"aumi", 9}, {"aupn", 10}, {"aufc", 11},
                 {"auvw", 11}};
    for (const auto& item : cases)
        EXPECT_EQ(item.category, GetAUCategory(Code(item.type))) << item.type;
}

TEST_F(AUPluginLoadingFixture, TheBundleListsItsEffectsAndInstrumentsInResourceOrderUnderTheirNames)
{
    const std::vector<AUComponentEntry> entries = ScanComponentBundle(AU_TEST_BUNDLE);
    // The converter ('aufc') and the Carbon view ('auvw') are not listed.
    const struct
    {
        const char* type;
        const char* subType;
        const char* name;
    } expected[] = {{"aufx", "Tgan", "Gain"},
                    {"aumu", "Tsyn", "Synth"},
                    {"aufx", "Tnon", "Zolva Test Units"}, // nameless: the bundle's "CFBundleName"
                    {"aufx", "Tpln", "Plain Effect"}};    // no maker: the whole name
    // Stops the test on a different count, as the loop below indexes the four expected rows by the
    // number of entries found.
    ASSERT_EQ(4u, entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
    {
        EXPECT_TRUE(entries[i].id == Id(expected[i].type, expected[i].subType, "Zlva")) << i;
        EXPECT_STREQ(expected[i].name, entries[i].name.GetString()) << i;
    }
}

TEST_F(AUPluginLoadingFixture, UnusablePathsListNothing)
{
    for (const char* path : {static_cast<const char*>(nullptr), "", "/nonexistent/Unit.component"})
        EXPECT_TRUE(ScanComponentBundle(path).empty()) << (path ? path : "(null)");
}

TEST_F(AUPluginLoadingFixture, ABundleWithoutInfoIsNamedByItsFileAndShortOrUnregisteredEntriesAreSkipped)
{
    CAUTemporaryComponents components;
    // Of the five lines two are too short and the converter is of a type that is not listed, which
    // leaves two entries. The bundle has no Info file, so the nameless one falls back to the file
    // name without its extension. "Maker:  Spaced" becomes "Spaced": the part up to the colon and
    // the spaces after it are dropped.
    const std::string bundle =
        components.AddBundle("Plain Unit", "thng aufx Abcd Mfct Entry\n"   // nameless, registered
                                           "thng aufx Efgh\n"              // shorter than an identity
                                           "thng aufx\n"                   // shorter still
                                           "thng aumu Ijkl Mfct Entry Maker:  Spaced\n"
                                           "thng aufc Mnop Mfct Entry Converter\n");
    const std::vector<AUComponentEntry> entries = ScanComponentBundle(bundle.c_str());
    ASSERT_EQ(2u, entries.size());
    EXPECT_TRUE(entries[0].id == Id("aufx", "Abcd", "Mfct"));
    EXPECT_STREQ("Plain Unit", entries[0].name.GetString());
    EXPECT_TRUE(entries[1].id == Id("aumu", "Ijkl", "Mfct"));
    EXPECT_STREQ("Spaced", entries[1].name.GetString());

    // A bundle without a resource file, and one whose entries are not registered (another folder is), list nothing.
    const std::string empty = components.AddBundle("Empty", nullptr);
    EXPECT_TRUE(ScanComponentBundle(empty.c_str()).empty());
    AudioUnitStandInSetComponentsFolder(AU_TEST_COMPONENTS_FOLDER);
    // The same path gave two entries above and its file is unchanged, so an entry is listed only
    // while its component is registered too.
    EXPECT_TRUE(ScanComponentBundle(bundle.c_str()).empty());
}

TEST_F(AUPluginLoadingFixture, OpenedUnitsTakeProductAndMakerFromTheirNames)
{
    // A name is split at its colon into maker and product; without a colon it is all product and
    // the maker stays empty. The nameless unit keeps an empty name here, whereas the scan lists it
    // under the bundle's name.
    const struct
    {
        const char* type;
        const char* subType;
        const char* name;
        const char* manufacturer;
        int category;
    } cases[] = {{"aufx", "Tgan", "Gain", "Zolva Test", 2},
                 {"aumu", "Tsyn", "Synth", "Zolva Test", 7},
                 {"aufx", "Tpln", "Plain Effect", "", 2},
                 {"aufx", "Tnon", "", "", 2}};
    for (const auto& item : cases)
    {
        std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> plugin(
            CreateAUPlugin(Id(item.type, item.subType, "Zlva")));
        ASSERT_NE(nullptr, plugin) << item.subType;
        EXPECT_STREQ(item.name, plugin->GetProductInfo().GetName()) << item.subType;
        EXPECT_STREQ(item.manufacturer, plugin->GetProductInfo().GetManufacturer()) << item.subType;
        EXPECT_EQ(item.category, plugin->GetProductInfo().GetCategory()) << item.subType;
        EXPECT_EQ(nullptr, plugin->GetEditor()) << item.subType; // the units show no view by default
        // The plug-in of the previous turn was destroyed at the end of that turn; had it left its
        // unit open, the count would be 2 from the second case on.
        EXPECT_EQ(1, AudioUnitStandInOpenInstanceCount());
    }
    EXPECT_EQ(0, AudioUnitStandInOpenInstanceCount());
}

TEST_F(AUPluginLoadingFixture, OnlyRegisteredComponentsOpen)
{
    EXPECT_EQ(nullptr, CreateAUPlugin(AUComponentId()));
    // Type and manufacturer match registered units, so the unknown subtype alone must be enough to
    // refuse.
    EXPECT_EQ(nullptr, CreateAUPlugin(Id("aufx", "None", "Zlva")));
    // A bundle of the same components outside the registered folder does not make them open.
    AudioUnitStandInSetComponentsFolder("/nonexistent/folder");
    // This identity opens in the test above, so the registered folder is the only difference.
    EXPECT_EQ(nullptr, CreateAUPlugin(Id("aufx", "Tgan", "Zlva")));
    // The refused creations left no instance open.
    EXPECT_EQ(0, AudioUnitStandInOpenInstanceCount());
}
