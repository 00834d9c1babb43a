#include <gtest/gtest.h>

#include <string>

#include "Support/IncrementalReadStream.h"
#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"
#include "Zolva/Audio/PluginHost/AUHost/PropertyValue/CAUPluginPropertyValue.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Audio::AUHost::AUComponentId;
using Zolva::Audio::AUHost::CAUPluginPropertyValue;
using Zolva::Serialization::CMemDataObject;

namespace {

// The test bundle's effect unit.
const AUComponentId kAUValueTestEffect = {0x61756678u, 0x5467616Eu, 0x5A6C7661u};

class AUPluginPropertyValueTest : public ZolvaTest::CAUHostTestUnits
{
};

} // namespace

TEST(AUPluginPropertyValue, TheStateKeyNamesTypeManufacturerAndSubtype)
{
    // 'aufx', subtype 7, manufacturer 9.
    const AUComponentId id = {1635083896u, 7u, 9u};
    EXPECT_EQ("plugin1635083896_9_7", CAUPluginPropertyValue::GetStateKey(id));
    CAUPluginPropertyValue value;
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
    EXPECT_TRUE(read.DeSerialize(ZolvaTest::IncrementalReadStream(snapshot)));
    EXPECT_EQ(handle, read.GetPlugin());
    read.LoadPlugin({1u, 2u, 3u}, "Other");
    CMemDataObject named;
    EXPECT_TRUE(read.DeSerialize(ZolvaTest::IncrementalReadStream(named)));
    EXPECT_STREQ("Other", read.GetPluginName());
    // A complete state without a name empties it.
    CMemDataObject complete;
    complete.WriteString("type", "au");
    read.DeSerialize(complete);
    EXPECT_STREQ("", read.GetPluginName());
}
