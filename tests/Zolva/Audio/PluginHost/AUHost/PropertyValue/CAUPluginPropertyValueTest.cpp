/*
 * Checks how CAUPluginPropertyValue loads a unit by its component id, writes itself to a data
 * object and reads itself back. The saved form has two levels: identity and name outside, and the
 * unit's own state in a nested object under the key from GetStateKey. Units that cannot be found
 * are covered too, since the value keeps their name and state. The last test builds both levels by
 * hand to pass in class info that must be refused.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "Support/IncrementalReadStream.h"
#include "Support/PropertyListBombs.h"
#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"
#include "Zolva/Audio/PluginHost/AUHost/PropertyValue/CAUPluginPropertyValue.h"
#include "Zolva/Audio/PluginHost/PropertyValue/PluginHostLog.h"
#include "Zolva/Audio/PluginHost/Tables/NestedLevel.h"
#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Audio::AUHost::AUComponentId;
using Zolva::Audio::AUHost::CAUPluginPropertyValue;
using Zolva::Serialization::CMemDataObject;

namespace {

// The test bundle's effect unit.
const AUComponentId kAUValueTestEffect = {0x61756678u, 0x5467616Eu, 0x5A6C7661u};

// Adds nothing to its base, but gives these tests a suite of their own: gtest does not allow TEST
// and TEST_F to share a suite name, so the plain test below uses a different one.
class AUPluginPropertyValueTest : public ZolvaTest::CAUHostTestUnits
{
};

} // namespace

TEST(AUPluginPropertyValue, TheStateKeyNamesTypeManufacturerAndSubtype)
{
    // 'aufx', subtype 7, manufacturer 9.
    const AUComponentId id = {1635083896u, 7u, 9u};
    // The key puts the manufacturer before the subtype, unlike the order of the fields in
    // AUComponentId: {type, 7, 9} ends in 9_7. Changing that order would make states already saved
    // impossible to find.
    EXPECT_EQ("plugin1635083896_9_7", CAUPluginPropertyValue::GetStateKey(id));
    CAUPluginPropertyValue value;
    // No such unit exists, yet the failed load must keep the id and name, and the value must still
    // write a state under the unit's key.
    EXPECT_FALSE(value.LoadPlugin(id, "Absent"));
    EXPECT_TRUE(value.HasStateData());
    CMemDataObject saved;
    EXPECT_TRUE(value.Serialize(saved));
    EXPECT_TRUE(saved.HasKey("plugin1635083896_9_7"));
    int code = 0;
    EXPECT_TRUE(saved.ReadInt("pluginID.subType", code));
    EXPECT_EQ(7, code);
    EXPECT_STREQ("Absent", value.GetPluginName());
}

TEST_F(AUPluginPropertyValueTest, AUnitLoadsSavesAndReadsBackAndKeepsItsNameInAnUndoSnapshot)
{
    CAUPluginPropertyValue value;
    ASSERT_TRUE(value.LoadPlugin(kAUValueTestEffect, "Gain"));
    EXPECT_FALSE(value.HasStateData());
    CMemDataObject saved;
    EXPECT_TRUE(value.Serialize(saved));
    CAUPluginPropertyValue read;
    // (The test unit keeps no class information, so the state read itself answers by the adapter's rule.)
    read.DeSerialize(saved);
    ASSERT_NE(nullptr, read.GetPlugin());
    EXPECT_TRUE(read.GetComponentId() == kAUValueTestEffect);

    // An undo snapshot without identity and name reloads nothing and keeps the name.
    auto* handle = read.GetPlugin();
    CMemDataObject snapshot;
    snapshot.WriteBool("savedState", false);
    // The handle must be the same afterwards, which shows that the loaded unit was neither closed
    // nor opened again.
    EXPECT_TRUE(read.DeSerialize(ZolvaTest::IncrementalReadStream(snapshot)));
    EXPECT_EQ(handle, read.GetPlugin());
    // This id finds no unit. The call is here to change the name, so that the empty snapshot below
    // has a new name to keep.
    read.LoadPlugin({1u, 2u, 3u}, "Other");
    CMemDataObject named;
    EXPECT_TRUE(read.DeSerialize(ZolvaTest::IncrementalReadStream(named)));
    EXPECT_STREQ("Other", read.GetPluginName());
    // A complete state without a name empties it.
    CMemDataObject complete;
    // Unlike the snapshots, this state gives its type and is read directly, so the missing name
    // counts as empty and not as unchanged.
    complete.WriteString("type", "au");
    read.DeSerialize(complete);
    EXPECT_STREQ("", read.GetPluginName());
}

// A saved state whose class info is a binary property list nested 200,000 arrays deep (or one sharing its arrays
// into 2^41 of them) is refused by the property list reader before any tree is built: reading it fails with a
// message, soon, whether the unit is loaded or its state is only kept, and the unit receives nothing.
TEST_F(AUPluginPropertyValueTest, AStateWhoseClassInfoNestsOrSharesWithoutBoundIsRefusedWithAMessage)
{
    struct SCase
    {
        const char* what;
        std::string list;
        const char* message;
    };
    // The first list breaks the depth limit of 256. The second is only 41 levels deep and passes
    // that limit, but its contents double at each level, so it has to be stopped by the number of
    // objects.
    const SCase cases[] = {
        {"200,000 arrays deep", ZolvaTest::BinaryPropertyListChain(200000, 1), "nested deeper than 256 levels"},
        {"41 arrays each holding the next twice", ZolvaTest::BinaryPropertyListChain(41, 2), "objects"},
    };
    Zolva::CoreUtilities::CMemMessageLog log;
    Zolva::Audio::PluginHost::SetPluginHostMessageLog(&log);
    for (const SCase& test : cases)
        for (bool loaded : {true, false})
        {
            SCOPED_TRACE(std::string(test.what) + (loaded ? ", unit loaded" : ", unit missing"));
            // The log and the write count start afresh for each combination, so the exact counts
            // below belong to this one alone.
            log.Clear();
            UnitSetup(kAUTestEffect).classInfoWrites = 0;
            // The second id matches no unit, so the value can only keep the state instead of
            // handing it over.
            const AUComponentId id = loaded ? kAUValueTestEffect : AUComponentId{1u, 2u, 3u};
            CMemDataObject unitState;
            unitState.WriteInt("version", 1);
            unitState.WriteBool("bypassed", false);
            unitState.WriteInt("auId.type", static_cast<int>(id.type));
            unitState.WriteInt("auId.subType", static_cast<int>(id.subType));
            unitState.WriteInt("auId.manufacturer", static_cast<int>(id.manufacturer));
            unitState.WriteData("chunk", test.list.data(), static_cast<unsigned>(test.list.size()));
            CMemDataObject state;
            state.WriteString("type", "au");
            state.WriteString("pluginName", "Gain");
            state.WriteInt("pluginID.type", static_cast<int>(id.type));
            state.WriteInt("pluginID.subType", static_cast<int>(id.subType));
            state.WriteInt("pluginID.manufacturer", static_cast<int>(id.manufacturer));
            state.WriteBool("savedState", true);
            // The nested object has to sit under the key made from the same id as the outer
            // identity, or the reader would not find the chunk.
            state.WriteObject(CAUPluginPropertyValue::GetStateKey(id).c_str(),
                              ZolvaTest::CNestedLevelWriter(
                                  [&unitState](Zolva::Serialization::IWriteDataStream& level) {
                                      unitState.WriteTo(level);
                                  }));

            CAUPluginPropertyValue value;
            const auto start = std::chrono::steady_clock::now();
            EXPECT_FALSE(value.DeSerialize(state));
            // A generous limit: expanding 2^41 arrays would take far longer, so this fails if the
            // list is unfolded before it is refused.
            EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
            // Refusing the state fails the read but does not unload the unit, which stays open
            // without having received any class info.
            EXPECT_EQ(loaded, value.GetPlugin() != nullptr);
            EXPECT_EQ(0, UnitSetup(kAUTestEffect).classInfoWrites);
            ASSERT_EQ(1, log.GetMessageCount());
            const std::string text = log.GetRecord(0).m_Text.GetString();
            EXPECT_NE(std::string::npos, text.find("class info")) << text;
            EXPECT_NE(std::string::npos, text.find(test.message)) << text;
        }
    // The log is a local of this test, so the host must stop pointing to it before it goes out of
    // scope.
    Zolva::Audio::PluginHost::SetPluginHostMessageLog(nullptr);
}
