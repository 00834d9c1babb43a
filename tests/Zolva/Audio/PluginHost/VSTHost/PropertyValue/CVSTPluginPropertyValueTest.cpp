/*
 * Checks the value that holds a hosted VST plug-in together with its path, ID, name and saved
 * state. Loading opens a bundle, saving writes a path relative to the plug-ins folder plus the
 * state, and reading back either reopens the bundle or keeps the state while the plug-in is
 * missing. Bundles named by saved data load only from inside the folder or when the user has
 * picked them before. The fixture redirects the folder to a temporary root, and its call record
 * and message log show whether plug-in code ran and what was reported.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <string>

#include "Support/IncrementalReadStream.h"
#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/VSTHost/PropertyValue/CVSTPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTTestBundleCopy.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureString.h"

using Zolva::Audio::VSTHost::CVSTPluginPropertyValue;
using Zolva::Serialization::CMemDataObject;
namespace PluginHost = Zolva::Audio::PluginHost;

namespace {

// The unique ID of the test bundle. Loading with ID 0 accepts the bundle and takes over this ID.
const int kTestPluginId = 0x54737432;

// The saved form of a value as XML text, for comparing two saves.
std::string VSTValueSavedText(const CVSTPluginPropertyValue& value)
{
    Zolva::Serialization::CXmlDataObject xml("value");
    value.Serialize(xml);
    // SaveToString hands over an array that the caller frees with delete[]; a null result counts
    // as empty text.
    char* text = nullptr;
    xml.SaveToString(&text);
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

// Writes the keys of a data object as a nested object.
class CVSTValueKeysWriter : public Zolva::Serialization::ISerialize
{
public:
    explicit CVSTValueKeysWriter(const CMemDataObject& keys) : m_Keys(keys) {}
    bool Serialize(Zolva::Serialization::IWriteDataStream& stream) const override { return m_Keys.WriteTo(stream); }

private:
    // Held by reference, so the data object must outlive the writer.
    const CMemDataObject& m_Keys;
};

// A missing key gives a marker text, so it can be told apart from a key saved with an empty
// string.
std::string ReadText(const CMemDataObject& stream, const char* key)
{
    std::unique_ptr<char[]> text;
    if (!stream.ReadString(key, text))
        return "<absent>";
    return text ? text.get() : "";
}

// The test plug-in's bundle (built in the tree, outside any plug-ins folder, with its call record), a temporary
// root below which the default plug-ins folders lie, with a copy of the bundle at Vendor/Synth.vst inside the VST
// folder, and the hosting log.
class VSTPluginPropertyValueTest : public ZolvaTest::VSTLoadedPluginFixture
{
protected:
    void SetUp() override
    {
        VSTLoadedPluginFixture::SetUp();
        ASSERT_FALSE(m_Root.Path().empty());
        PluginHost::SetPluginsFoldersRoot(m_Root.Path().c_str());
        // Picked paths live outside the fixture. One left over from an earlier test would let a
        // bundle outside the folder load and upset the tests that expect a refusal.
        PluginHost::ForgetPickedPluginPaths();
        PluginHost::SetPluginHostMessageLog(&m_Log);
        m_Folder = m_Root.Path() + "/Library/Audio/Plug-ins/VST";
        ASSERT_TRUE(Zolva::System::CFilePath::CreateFolderPath((m_Folder + "/Vendor").c_str()));
        m_Synth = ZolvaTest::CopyVSTTestBundle(m_Folder + "/Vendor", "Synth");
    }
    void TearDown() override
    {
        // The log is a member of the fixture, so it has to be detached before the fixture is
        // destroyed.
        PluginHost::SetPluginHostMessageLog(nullptr);
        PluginHost::SetPluginsFoldersRoot(nullptr);
        PluginHost::ForgetPickedPluginPaths();
        VSTLoadedPluginFixture::TearDown();
    }

    // The test plug-in's saved state with parameter 0 at p0.
    static CMemDataObject PluginState(int id, double p0)
    {
        CMemDataObject state;
        state.WriteInt("version", 2);
        state.WriteBool("bypassed", false);
        state.WriteInt("uniqueID", id);
        state.WriteDouble("p0", p0);
        state.WriteDouble("p1", 0.5);
        state.WriteInt("programNumber", 0);
        state.WriteString("programName", "");
        return state;
    }

    // A saved value naming the path text and id, with a kept state of one parameter value and a name.
    static CMemDataObject SavedValue(const char* path, int id, double p0 = 0.25, const char* name = "Saved Synth",
                                     const char* stateKey = nullptr)
    {
        const CMemDataObject state = PluginState(id, p0);
        CMemDataObject saved;
        saved.WriteString("type", "vst");
        saved.WriteString("path", path);
        saved.WriteInt("pluginID", id);
        saved.WriteBool("savedState", true);
        // The state key carries the ID as an unsigned number, so -1 gives plugin4294967295. A
        // given stateKey replaces it, which is how the plain key without an ID is tested.
        const std::string key = stateKey ? stateKey : "plugin" + std::to_string(static_cast<unsigned>(id));
        saved.WriteObject(key.c_str(), CVSTValueKeysWriter(state));
        saved.WriteString("pluginName", name);
        return saved;
    }

    // Needs a loaded plug-in: GetPlugin is null for a value whose bundle is missing.
    double Parameter(CVSTPluginPropertyValue& value, int index)
    {
        Zolva::Audio::Plugin::IAudioPlugin* plugin = value.GetPlugin()->Get();
        return plugin->GetAudioProcessor().GetParameters().GetItem(index).GetValue();
    }

    TemporaryFolder m_Root;
    std::string m_Folder;
    // Full path of the copied bundle inside the plug-ins folder.
    std::string m_Synth;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
};

} // namespace

TEST_F(VSTPluginPropertyValueTest, ABundleInsideTheFolderIsSavedRelativeWithoutExtensionAndLoadsBack)
{
    CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(m_Synth.c_str(), 0));
    EXPECT_EQ(kTestPluginId, value.GetUniqueID());
    CMemDataObject saved;
    EXPECT_TRUE(value.Serialize(saved));
    // The folder prefix and the .vst extension are dropped, so the saved text does not depend on
    // where the folder lies.
    EXPECT_EQ("Vendor/Synth", ReadText(saved, "path"));
    EXPECT_EQ("vst", ReadText(saved, "type"));
    int id = 0;
    EXPECT_TRUE(saved.ReadInt("pluginID", id));
    EXPECT_EQ(kTestPluginId, id);
    bool savedState = false;
    EXPECT_TRUE(saved.ReadBool("savedState", savedState));
    EXPECT_TRUE(savedState);
    EXPECT_TRUE(saved.HasKey(("plugin" + std::to_string(kTestPluginId)).c_str()));
    EXPECT_EQ(value.GetPluginName(), ReadText(saved, "pluginName"));

    // With the picks forgotten, the bundle must load because it lies inside the folder and not
    // because LoadPlugin was called for it.
    PluginHost::ForgetPickedPluginPaths();
    CVSTPluginPropertyValue read;
    EXPECT_TRUE(read.DeSerialize(saved));
    ASSERT_NE(nullptr, read.GetPlugin());
    EXPECT_EQ(m_Folder + "/Vendor/Synth.vst", read.GetPath());
    // Once the plug-in is loaded it holds the state itself, so no separate copy is kept.
    EXPECT_FALSE(read.HasStateData());
    EXPECT_EQ(0, m_Log.GetMessageCount());
}

TEST_F(VSTPluginPropertyValueTest, AStateWhoseBundleIsGoneStaysMissingAndSavesTheSameStateAgain)
{
    CVSTPluginPropertyValue value;
    const CMemDataObject saved = SavedValue("Vendor/Gone", kTestPluginId);
    // Reading succeeds even though no plug-in results; the null handle and the kept state tell
    // that it is missing.
    EXPECT_TRUE(value.DeSerialize(saved));
    EXPECT_EQ(nullptr, value.GetPlugin());
    EXPECT_TRUE(value.HasStateData());
    EXPECT_STREQ("Saved Synth", value.GetPluginName());
    EXPECT_EQ(m_Folder + "/Vendor/Gone.vst", value.GetPath());

    // One value reads the original data and another reads what the missing value wrote. Equal
    // texts show that nothing was lost on the way through.
    CVSTPluginPropertyValue again;
    again.DeSerialize(saved);
    CMemDataObject written;
    value.Serialize(written);
    EXPECT_EQ("Vendor/Gone", ReadText(written, "path"));
    CVSTPluginPropertyValue reread;
    reread.DeSerialize(written);
    EXPECT_EQ(VSTValueSavedText(again), VSTValueSavedText(reread));
    EXPECT_NE(std::string::npos, VSTValueSavedText(reread).find("p0=\"0.25\""));
    // Nothing is reported for a bundle that is simply absent.
    EXPECT_EQ(0, m_Log.GetMessageCount());
}

// Saved data may name any path, so a bundle outside the folder must be refused before it is
// opened. The value then behaves like one whose bundle is missing, but the refusal is logged.
TEST_F(VSTPluginPropertyValueTest, ABundleOutsideTheFolderNamedBySavedDataRunsNoCodeAndIsReportedOnce)
{
    // The bundle lies outside the folder: the test plug-in of the build tree named absolute, through "..", and
    // through a link inside the folder that points out of it.
    const std::string escape = "../../../../../../../../../../.." + std::string(VST2_TEST_PLUGIN);
    const std::string link = m_Folder + "/Linked.vst";
    // The link itself lies inside the folder, so its target has to be resolved to notice that it
    // leads out.
    ASSERT_EQ(0, symlink(VST2_TEST_PLUGIN, link.c_str()));
    const std::string plain(VST2_TEST_PLUGIN);
    // Removes the four characters of .vst, because saved paths carry no extension.
    const std::string absolute = plain.substr(0, plain.size() - 4);
    const std::string dotted = escape.substr(0, escape.size() - 4);
    // A path outside that does not exist is refused by its text alone.
    for (const std::string& path : {absolute, dotted, std::string("Linked"), std::string("/nowhere/Synth"),
                                    std::string("Vendor/../../Gone")})
    {
        SCOPED_TRACE(path);
        // Log and call record are cleared for each path, so the counts below belong to this path
        // alone.
        m_Log.Clear();
        m_pRecord->Clear();
        CVSTPluginPropertyValue value;
        value.DeSerialize(SavedValue(path.c_str(), kTestPluginId));
        EXPECT_EQ(nullptr, value.GetPlugin());
        EXPECT_TRUE(value.HasStateData());
        // An empty call record means the plug-in was never entered, not merely that it was closed
        // again.
        EXPECT_EQ(0, m_pRecord->GetCount());
        EXPECT_EQ(1, m_Log.GetMessageCount());
        // Path and state are kept: saving writes them again.
        CMemDataObject written;
        value.Serialize(written);
        EXPECT_TRUE(written.HasKey(("plugin" + std::to_string(kTestPluginId)).c_str()));
    }
}

// LoadPlugin stands for the user's choice and remembers the path. The later read of the same path
// is therefore allowed although the bundle lies outside the folder.
TEST_F(VSTPluginPropertyValueTest, ABundleTheUserPickedLoadsFromSavedDataToo)
{
    CVSTPluginPropertyValue picked;
    ASSERT_TRUE(picked.LoadPlugin(VST2_TEST_PLUGIN, 0));
    CMemDataObject saved;
    picked.Serialize(saved);
    const std::string plain(VST2_TEST_PLUGIN);
    // A bundle outside the folder is saved with its full path, again without the extension.
    EXPECT_EQ(plain.substr(0, plain.size() - 4), ReadText(saved, "path"));
    CVSTPluginPropertyValue read;
    read.DeSerialize(saved);
    EXPECT_NE(nullptr, read.GetPlugin());
    EXPECT_EQ(plain, read.GetPath());
    EXPECT_EQ(0, m_Log.GetMessageCount());
}

// An incremental read treats absent keys as unchanged. Path, ID and type are removed here, so the
// running plug-in must stay and receive just the new parameter value and name.
TEST_F(VSTPluginPropertyValueTest, AnUndoSnapshotWithoutIdentityAppliesOnlyTheStateAndTheName)
{
    CVSTPluginPropertyValue value;
    // The bundle of the build tree, whose call record the fixture reads.
    ASSERT_TRUE(value.LoadPlugin(VST2_TEST_PLUGIN, 0));
    Zolva::Audio::PluginHost::IAudioPluginPropertyValue::PluginHandle* handle = value.GetPlugin();
    CMemDataObject snapshot = SavedValue("unused", kTestPluginId, 0.75, "Renamed");
    snapshot.RemoveKey("path");
    snapshot.RemoveKey("pluginID");
    snapshot.RemoveKey("type");
    // Cleared after loading, so an open call found below could come only from the read.
    m_pRecord->Clear();
    EXPECT_TRUE(value.DeSerialize(ZolvaTest::IncrementalReadStream(snapshot)));
    // The same handle shows that the instance was kept, not replaced by an equal one.
    EXPECT_EQ(handle, value.GetPlugin());
    EXPECT_EQ(-1, m_pRecord->Find("dispatch 0 ")) << "no new instance opened";
    EXPECT_DOUBLE_EQ(0.75, Parameter(value, 0));
    EXPECT_EQ("Renamed", value.GetRememberedName());
    EXPECT_EQ(std::string(VST2_TEST_PLUGIN), value.GetPath());
}

TEST_F(VSTPluginPropertyValueTest, StateUnderThePlainKeyIsReadAndAFailedReloadKeepsTheLoadedState)
{
    CVSTPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(m_Synth.c_str(), 0));
    // The state is stored under plugin, without the ID in the key, and must still be found.
    const CMemDataObject plain = SavedValue("Vendor/Synth", kTestPluginId, 0.125, "Saved Synth", "plugin");
    EXPECT_TRUE(value.DeSerialize(plain));
    EXPECT_DOUBLE_EQ(0.125, Parameter(value, 0));

    // The same id from a bundle that does not load: Missing, with the loaded plug-in's state kept.
    EXPECT_FALSE(value.LoadPlugin((m_Folder + "/Nowhere.vst").c_str(), kTestPluginId));
    // The failed load takes the state out of the plug-in that was running, so parameter 0 at 0.125
    // is not lost.
    EXPECT_TRUE(value.HasStateData());
    EXPECT_STREQ("Saved Synth", value.GetPluginName()) << "the name read last is kept";
    // Relocating points the value at a working bundle and gives the kept state back to the new
    // instance, after which the separate copy is gone.
    EXPECT_TRUE(value.RelocatePlugin(m_Synth.c_str()));
    EXPECT_FALSE(value.HasStateData());
    EXPECT_DOUBLE_EQ(0.125, Parameter(value, 0));
}

// A clone of a loaded value refers to the same plug-in through a reference count, while the state
// kept for a missing plug-in belongs to each copy alone.
TEST_F(VSTPluginPropertyValueTest, CopiesShareThePluginAndKeepTheirOwnState)
{
    auto value = std::make_unique<CVSTPluginPropertyValue>();
    ASSERT_TRUE(value->LoadPlugin(m_Synth.c_str(), 0));
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> copy(value->Clone());
    auto* vstCopy = dynamic_cast<CVSTPluginPropertyValue*>(copy.get());
    ASSERT_NE(nullptr, vstCopy);
    EXPECT_EQ(value->GetPlugin(), vstCopy->GetPlugin());
    // One reference for the original and one for the clone; destroying the original below must
    // leave the plug-in alive with a count of 1.
    EXPECT_EQ(2, value->GetPlugin()->GetRefCount());
    // Sharing the plug-in does not make two values equal.
    EXPECT_FALSE(value->IsEqual(*vstCopy));
    value.reset();
    EXPECT_EQ(1, vstCopy->GetPlugin()->GetRefCount());

    CVSTPluginPropertyValue missing;
    missing.DeSerialize(SavedValue("Vendor/Gone", kTestPluginId));
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> missingCopy(missing.Clone());
    // Reads a different state into the original after cloning. If the two shared their state, 0.9
    // would show up in the clone's text.
    missing.DeSerialize(SavedValue("Vendor/Gone", kTestPluginId, 0.9));
    EXPECT_EQ(std::string::npos, VSTValueSavedText(*dynamic_cast<CVSTPluginPropertyValue*>(missingCopy.get()))
                                     .find("p0=\"0.9\""));
}

TEST_F(VSTPluginPropertyValueTest, TheFolderComesFromThePreferenceWhenOneIsOffered)
{
    // Offers the string under the second name only.
    class CPreferences : public Zolva::Runtime::INamedObjectsFactory
    {
    public:
        void* CreateNamedObject(const char* name, const char* interfaceId) override
        {
            if (std::string(name) != "vst_plugins_path_x86" ||
                std::string(interfaceId) != "{1D41C51D-D802-4836-BFC9-14D33EDE6974}")
                return nullptr;
            auto* text = new Zolva::DataModel::Objects::CCaptureString();
            // Mixed separators on purpose: the backslash turns into a slash, the doubled slash
            // becomes one and the trailing slash is dropped, giving /Plug/Ins/VST.
            text->SetValue("/Plug\\Ins//VST/");
            // The result travels as a void pointer, so it must first be cast to the interface that
            // the caller will cast it back to.
            return static_cast<Zolva::DataModel::Objects::ICaptureString*>(text);
        }
    } preferences;
    CVSTPluginPropertyValue value;
    // Without a preference the default folder below the test root applies, and it comes back after
    // disconnecting.
    EXPECT_EQ(m_Folder, value.GetVSTPluginsFolder());
    value.ConnectPreferences(preferences);
    EXPECT_EQ("/Plug/Ins/VST", value.GetVSTPluginsFolder());
    // The clone takes over the connected preference and does not fall back to the default folder.
    std::unique_ptr<Zolva::DataModel::Objects::IDynamicPropertyValue> copy(value.Clone());
    EXPECT_EQ("/Plug/Ins/VST", dynamic_cast<CVSTPluginPropertyValue&>(*copy).GetVSTPluginsFolder());
    value.DisconnectPreferences();
    EXPECT_EQ(m_Folder, value.GetVSTPluginsFolder());
}

TEST(VSTPluginPropertyValue, IsRegisteredUnderBothInterfacesAndAnswersItsIds)
{
    const char* classId = "{37B3E375-2258-4189-8507-350088B68F4C}";
    for (const char* face : {"{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}", "{1CB9A905-C305-400d-8779-1D74B17255AB}"})
    {
        void* created = Zolva::Runtime::CreateObject(classId, face);
        ASSERT_NE(nullptr, created) << face;
        // The object must be deleted through the interface it was created as. Index 0 is the
        // brace, so index 1 is the first digit and tells the two IDs apart.
        if (std::string(face)[1] == 'D')
            delete static_cast<Zolva::DataModel::Objects::IDynamicPropertyValue*>(created);
        else
            delete static_cast<PluginHost::IAudioPluginPropertyValue*>(created);
    }
    CVSTPluginPropertyValue value;
    EXPECT_STREQ(classId, value.GetTypeId());
    EXPECT_EQ(&value, value.GetObject(classId));
    EXPECT_NE(nullptr, value.GetObject("{1CB9A905-C305-400d-8779-1D74B17255AB}"));
    // The factory accepts this ID, but GetObject does not answer to it.
    EXPECT_EQ(nullptr, value.GetObject("{DED55871-A4C3-4ccf-856E-9EBFB0637FD9}"));
    // Empty: nothing saved under a state key, and the complete read of an empty value answers by its keys.
    CMemDataObject saved;
    value.Serialize(saved);
    // Starts as true, so the false below must come from the saved data.
    bool savedState = true;
    EXPECT_TRUE(saved.ReadBool("savedState", savedState));
    EXPECT_FALSE(savedState);
    EXPECT_FALSE(saved.HasKey("plugin0"));
}

// Changing the channel map requires the plug-in to be initialised again, which should happen once
// per real change and not on each read.
TEST_F(VSTPluginPropertyValueTest, AMapChangedByAStateReadReinitialisesThePluginOnce)
{
    CVSTPluginPropertyValue value;
    // The bundle of the build tree, whose call record the fixture reads.
    ASSERT_TRUE(value.LoadPlugin(VST2_TEST_PLUGIN, 0));
    Zolva::Audio::DSP::AudioInitInfo info;
    info.sampleRate = 44100.0;
    info.maxBlockSize = 64;
    // Initialised before the reads, so there are known settings with which the plug-in can be set
    // up again.
    value.Init(&info);
    Zolva::Audio::DSP::CProcessorIOMap map;
    map.SetInputsCount(1);
    map.SetOutputsCount(1);
    CMemDataObject snapshot;
    snapshot.WriteObject("ioMap", map);
    // The first read brings in the new map of one input and one output and causes one
    // initialisation. The second reads the same map and must cause none.
    for (int expected : {1, 0})
    {
        m_pRecord->Clear();
        EXPECT_TRUE(value.DeSerialize(ZolvaTest::IncrementalReadStream(snapshot)));
        // The space after 10 keeps longer numbers with the same beginning, such as 100, out of the
        // count.
        EXPECT_EQ(expected, m_pRecord->CountStartingWith("dispatch 10 ")) << "sample rate set by an initialisation";
    }
    EXPECT_EQ(1, value.GetIOMap().GetInputsCount());
}

// The ID stays -1 as a number, but the state key uses its unsigned 32-bit form, 4294967295.
// Reading and writing must agree on this, or the state would not be found again.
TEST_F(VSTPluginPropertyValueTest, ANegativeIdKeysItsStateByItsUnsignedValue)
{
    CVSTPluginPropertyValue value;
    value.DeSerialize(SavedValue("Vendor/Gone", -1));
    EXPECT_EQ(-1, value.GetUniqueID());
    CMemDataObject written;
    value.Serialize(written);
    EXPECT_TRUE(written.HasKey("plugin4294967295"));
}
