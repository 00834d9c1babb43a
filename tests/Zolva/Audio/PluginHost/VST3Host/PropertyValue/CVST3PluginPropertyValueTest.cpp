/*
 * Tests how a VST 3 plug-in value is saved and read back: its class id as text, its path and its
 * state. The first test works without the module, on an id and hand-written data for a plug-in
 * that is not there. The fixture tests load the real test module, serialize the value and
 * deserialize it into a second one. Whether that second load succeeds depends on shared hosting
 * state, namely the folders root and the remembered picked paths, so the fixture resets both
 * around each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "Support/TemporaryFolder.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginsFolderPolicy.h"
#include "Zolva/Audio/PluginHost/VST3Host/PropertyValue/CVST3PluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/VST3Host/Support/VST3LoadedModuleFixture.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Audio::VST3Host::CVST3PluginPropertyValue;
using Zolva::Serialization::CMemDataObject;
namespace PluginHost = Zolva::Audio::PluginHost;

namespace {

// Keeps a missing key apart from an empty value: the first gives "<absent>", so comparing it with
// an expected path or id fails visibly.
std::string VST3ValueText(const CMemDataObject& stream, const char* key)
{
    std::unique_ptr<char[]> text;
    if (!stream.ReadString(key, text))
        return "<absent>";
    return text ? text.get() : "";
}

// The test module as the host loads it, a temporary root for the default plug-ins folders and the hosting log.
class VST3PluginPropertyValueTest : public ZolvaTest::VST3LoadedModuleFixture
{
protected:
    void SetUp() override
    {
        VST3LoadedModuleFixture::SetUp();
        StereoBuses();
        PluginHost::SetPluginsFoldersRoot(m_Root.Path().c_str());
        // Picked paths outlive a single value, so one left by an earlier test could let a module
        // load that this test expects to be refused.
        PluginHost::ForgetPickedPluginPaths();
        PluginHost::SetPluginHostMessageLog(&m_Log);
    }
    void TearDown() override
    {
        // The log is a member of the fixture and only its address was handed over, so it is
        // detached here, before the fixture is destroyed. The base class goes last, mirroring
        // SetUp.
        PluginHost::SetPluginHostMessageLog(nullptr);
        PluginHost::SetPluginsFoldersRoot(nullptr);
        PluginHost::ForgetPickedPluginPaths();
        VST3LoadedModuleFixture::TearDown();
    }

    TemporaryFolder m_Root;
    Zolva::CoreUtilities::CMemMessageLog m_Log;
};

} // namespace

TEST(VST3PluginPropertyValue, TheClassIdIsSavedAsThirtyTwoDigitsInMemoryOrder)
{
    // All sixteen bytes differ, so a swapped group or byte order would show in the text. The casts
    // are needed where char is signed, as values above 0x7F would otherwise narrow inside the
    // braces.
    const ::VST3::TUID bytes = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77,
                                char(0x88), char(0x99), char(0xAA), char(0xBB), char(0xCC), char(0xDD), char(0xEE),
                                char(0xFF)};
    const ::VST3::FUID id(bytes);
    EXPECT_EQ("00112233445566778899AABBCCDDEEFF", CVST3PluginPropertyValue::ClassIdToText(id));
    struct SCase
    {
        const char* text;
        bool parsed;
    };
    // Exactly 32 hexadecimal digits parse, in either letter case; 31 digits, 33 digits or a stray
    // X are refused.
    const SCase cases[] = {{"00112233445566778899AABBCCDDEEFF", true},
                           {"00112233445566778899aabbccddeeff", true},
                           {"00112233445566778899AABBCCDDEEF", false},
                           {"00112233445566778899AABBCCDDEEFF0", false},
                           {"0011223344556677889XAABBCCDDEEFF", false},
                           {"", false}};
    for (const SCase& item : cases)
    {
        ::VST3::FUID parsed;
        EXPECT_EQ(item.parsed, CVST3PluginPropertyValue::ClassIdFromText(item.text, parsed)) << item.text;
        // A refused text must not leave the id behind either. The 33-digit case begins with the
        // complete id, so a parser that filled the result before checking the length would be
        // caught here.
        EXPECT_EQ(item.parsed, parsed == id) << item.text;
    }

    // A missing value saves its identity, its kept state under the id's key, and reads back the same.
    CMemDataObject saved;
    saved.WriteString("type", "vst3");
    saved.WriteString("path", "Vendor/Gone");
    saved.WriteString("pluginID", "00112233445566778899AABBCCDDEEFF");
    saved.WriteBool("savedState", false);
    saved.WriteString("pluginName", "Gone Verb");
    CVST3PluginPropertyValue value;
    // Reading succeeds although no plug-in results: the identity alone makes a valid value, and
    // the checks below show that id, name and path survive.
    EXPECT_TRUE(value.DeSerialize(saved));
    EXPECT_EQ(nullptr, value.GetPlugin());
    EXPECT_TRUE(value.HasStateData());
    EXPECT_TRUE(value.GetClassId() == id);
    EXPECT_STREQ("Gone Verb", value.GetPluginName());
    CMemDataObject written;
    EXPECT_TRUE(value.Serialize(written));
    EXPECT_EQ("Vendor/Gone", VST3ValueText(written, "path"));
    EXPECT_EQ("00112233445566778899AABBCCDDEEFF", VST3ValueText(written, "pluginID"));
    EXPECT_TRUE(written.HasKey("plugin00112233445566778899AABBCCDDEEFF"));
    EXPECT_STREQ("{F3E2022D-A285-4F68-9D9A-9BD01C3C1479}", value.GetTypeId());
}

TEST_F(VST3PluginPropertyValueTest, APickedModuleLoadsSavesAndLoadsBackFromTheSavedData)
{
    CVST3PluginPropertyValue value;
    // Loading by explicit path also marks the module as picked. That is why the deserialize below
    // may load it again from saved data; the next test forgets the pick and gets a refusal.
    ASSERT_TRUE(value.LoadPlugin(VST3_TEST_MODULE, ComponentId()));
    CMemDataObject saved;
    value.Serialize(saved);
    EXPECT_EQ(CVST3PluginPropertyValue::ClassIdToText(ComponentId()), VST3ValueText(saved, "pluginID"));
    EXPECT_TRUE(saved.HasKey(("plugin" + CVST3PluginPropertyValue::ClassIdToText(ComponentId())).c_str()));
    CVST3PluginPropertyValue read;
    EXPECT_TRUE(read.DeSerialize(saved));
    EXPECT_NE(nullptr, read.GetPlugin());
    EXPECT_EQ(std::string(VST3_TEST_MODULE), read.GetPath());
    EXPECT_EQ(0, m_Log.GetMessageCount());
}

TEST_F(VST3PluginPropertyValueTest, AModuleOutsideTheFolderNamedBySavedDataRunsNoCodeAndIsReportedOnce)
{
    CVST3PluginPropertyValue loaded;
    ASSERT_TRUE(loaded.LoadPlugin(VST3_TEST_MODULE, ComponentId()));
    CMemDataObject saved;
    loaded.Serialize(saved);
    // The one difference from the previous test: without the remembered pick, the path in the
    // saved data is no longer enough to load the module.
    PluginHost::ForgetPickedPluginPaths();
    // The first load left calls in the record. They are cleared so that an empty record after
    // DeSerialize proves the module was not called for the refused value.
    m_pRecord->Clear();
    CVST3PluginPropertyValue read;
    read.DeSerialize(saved);
    EXPECT_EQ(nullptr, read.GetPlugin());
    EXPECT_TRUE(read.HasStateData());
    EXPECT_TRUE(m_pRecord->Calls().empty());
    EXPECT_EQ(1, m_Log.GetMessageCount());
    // The state is kept and saved again.
    CMemDataObject again;
    read.Serialize(again);
    EXPECT_TRUE(again.HasKey(("plugin" + CVST3PluginPropertyValue::ClassIdToText(ComponentId())).c_str()));
    // The refused path is written back unchanged, so saving again does not lose where the plug-in
    // was.
    EXPECT_EQ(VST3ValueText(saved, "path"), VST3ValueText(again, "path"));
}
