/*
 * Runs a hosted Audio Unit plug-in against a scripted test unit and checks its presets, saved
 * state and teardown. A test fills the effect's set-up record, opens the plug-in through the
 * factory, then compares what the plug-in returns with what the record and the call log show. The
 * record stays tied to the open unit, so writing to it after Open changes what the plug-in sees
 * next. State tests carry a memory data object from Serialize to DeSerialize, some of them
 * altering it in between.
 */
#include "Zolva/Audio/PluginHost/AUHost/Module/CAUPluginAdapter.h"
#include "Zolva/Audio/PluginHost/PropertyValue/COversizedChunkStream.h"

#include <cstring>
#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"
#include "Support/IncrementalReadStream.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/AUPluginLoading.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/AUStateChunk.h"
#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using namespace Zolva::Audio::AUHost;
using Zolva::Serialization::CMemDataObject;

namespace {

// Packs the characters with the first in the top byte, so "Tgan" gives 0x5467616E. The second
// character also picks the type: 's' makes an instrument, anything else an effect. Four characters
// are read without a check, so shorter text must not be passed.
AUComponentId UnitId(const char* subType)
{
    AUComponentId id;
    id.type = subType[1] == 's' ? 0x61756D75u /* 'aumu' */ : 0x61756678u /* 'aufx' */;
    id.subType = (uint32_t(uint8_t(subType[0])) << 24) | (uint32_t(uint8_t(subType[1])) << 16) |
                 (uint32_t(uint8_t(subType[2])) << 8) | uint32_t(uint8_t(subType[3]));
    id.manufacturer = 0x5A6C7661u; // 'Zlva'
    return id;
}

class AUPluginAdapterFixture : public ZolvaTest::CAUHostTestUnits
{
protected:
    // The new plug-in is created before reset destroys the previous one, so two can be open for a
    // moment. Tests that need the old one gone first reset m_Plugin themselves.
    CAUPluginAdapter* Open(const char* subType = "Tgan")
    {
        m_Plugin.reset(static_cast<CAUPluginAdapter*>(CreateAUPlugin(UnitId(subType))));
        return m_Plugin.get();
    }

    AUTestUnitSetup& Effect() { return UnitSetup(kAUTestEffect); }

    std::unique_ptr<CAUPluginAdapter> m_Plugin;
};

} // namespace

TEST_F(AUPluginAdapterFixture, FactoryPresetsKeepTheirOwnNumbers)
{
    Effect().presetCount = 3;
    // Neither sorted nor equal to the indices, so applying item 0 has to present 7 and a mix-up of
    // index and number shows.
    const int numbers[3] = {7, 2, 40};
    const char* const names[3] = {"Seven", "Two", "Forty"};
    for (int i = 0; i < 3; ++i)
    {
        Effect().presetNumbers[i] = numbers[i];
        std::strcpy(Effect().presetNames[i], names[i]);
    }
    ASSERT_NE(nullptr, Open());
    Zolva::Containers::IVector<Zolva::Audio::Plugin::IPreset>& presets = m_Plugin->GetPresets();
    ASSERT_EQ(3, presets.GetCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(names[i], presets.GetItem(i).GetName()) << i;
        // Emptied for each preset, so the count of one below covers this Apply alone.
        AUTestBundleRecord().Clear();
        presets.GetItem(i).Apply();
        EXPECT_EQ(numbers[i], Effect().presentPreset) << i;
        EXPECT_FALSE(Effect().presentPresetHadName) << i;
        EXPECT_EQ(1, AUTestBundleRecord().CountStartingWith("presentpreset"));
    }
    // Names are read again: a renamed preset shows its new name, a preset the unit no longer lists keeps its last.
    std::strcpy(Effect().presetNames[1], "Deux");
    Effect().presetNumbers[2] = 41;
    EXPECT_STREQ("Deux", presets.GetItem(1).GetName());
    EXPECT_STREQ("Forty", presets.GetItem(2).GetName());
}

TEST_F(AUPluginAdapterFixture, AUnitWithoutFactoryPresetsHasNone)
{
    // Neither count may make opening fail; both have to give an empty collection.
    for (int count : {0, -1})
    {
        Effect().presetCount = count;
        ASSERT_NE(nullptr, Open());
        EXPECT_EQ(0, m_Plugin->GetPresets().GetCount()) << count;
    }
}

TEST_F(AUPluginAdapterFixture, ClassInfoSurvivesSaveAndRestoreAsABinaryPropertyList)
{
    Effect().hasClassInfo = true;
    std::strcpy(Effect().className, "bright");
    Effect().gain = 0.25f;
    ASSERT_NE(nullptr, Open());
    m_Plugin->GetAudioProcessor().SetBypass(true);
    CMemDataObject saved;
    ASSERT_TRUE(m_Plugin->Serialize(saved));
    int value = 0;
    EXPECT_TRUE(saved.ReadInt("version", value));
    EXPECT_EQ(1, value);
    EXPECT_TRUE(saved.ReadInt("auId.type", value));
    // The identity is stored as plain integers: 'aufx', then 'Tgan' and 'Zlva' below, just as
    // UnitId packs them.
    EXPECT_EQ(0x61756678, value);
    EXPECT_TRUE(saved.ReadInt("auId.subType", value));
    EXPECT_EQ(0x5467616E, value);
    EXPECT_TRUE(saved.ReadInt("auId.manufacturer", value));
    EXPECT_EQ(0x5A6C7661, value);
    bool bypassed = false;
    EXPECT_TRUE(saved.ReadBool("bypassed", bypassed));
    EXPECT_TRUE(bypassed);
    void* bytes = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(saved.ReadData("chunk", bytes, size));
    // The caller owns the buffer from ReadData. It is taken over before the next ASSERT, which
    // would leak it by returning early.
    std::unique_ptr<char[]> chunk(static_cast<char*>(bytes));
    ASSERT_GE(size, 8u);
    EXPECT_EQ("bplist00", std::string(chunk.get(), 8));

    // Another instance of the same unit takes the state back.
    Effect().gain = 1.0f;
    // Gain and name now differ from the saved ones, so the values checked after DeSerialize can
    // only come from the state.
    std::strcpy(Effect().className, "plain");
    m_Plugin.reset();
    ASSERT_NE(nullptr, Open());
    EXPECT_FALSE(m_Plugin->GetAudioProcessor().IsBypassed());
    EXPECT_TRUE(m_Plugin->DeSerialize(saved));
    EXPECT_TRUE(m_Plugin->GetAudioProcessor().IsBypassed());
    EXPECT_FLOAT_EQ(0.25f, Effect().gain);
    EXPECT_STREQ("bright", Effect().className);
    EXPECT_EQ(1, Effect().classInfoWrites);
}

TEST_F(AUPluginAdapterFixture, AUnitWithoutClassInfoSavesNoChunk)
{
    ASSERT_NE(nullptr, Open());
    CMemDataObject saved;
    EXPECT_TRUE(m_Plugin->Serialize(saved));
    unsigned size = 0;
    EXPECT_FALSE(saved.ReadData("chunk", static_cast<void*>(nullptr), size));
    // Such a state is incomplete: false, yet its bypass applies.
    saved.WriteBool("bypassed", true);
    EXPECT_FALSE(m_Plugin->DeSerialize(saved));
    EXPECT_TRUE(m_Plugin->GetAudioProcessor().IsBypassed());
    // The chunk is still missing, but an incremental stream may leave keys out, so the same state
    // now succeeds.
    EXPECT_TRUE(m_Plugin->DeSerialize(ZolvaTest::IncrementalReadStream(saved)));
}

TEST_F(AUPluginAdapterFixture, AStateOfAnotherUnitChangesNothing)
{
    Effect().hasClassInfo = true;
    std::strcpy(Effect().className, "gain unit");
    // Neither subtype has 's' as its second letter, so UnitId gives both the effect type and only
    // the subtype tells them apart.
    ASSERT_NE(nullptr, Open("Tpln"));
    CMemDataObject saved;
    ASSERT_TRUE(m_Plugin->Serialize(saved));
    saved.WriteBool("bypassed", true);
    std::strcpy(Effect().className, "other");
    m_Plugin.reset();
    // The same kind of unit under another subtype.
    ASSERT_NE(nullptr, Open("Tgan"));
    EXPECT_FALSE(m_Plugin->DeSerialize(saved));
    EXPECT_FALSE(m_Plugin->GetAudioProcessor().IsBypassed());
    EXPECT_EQ(0, Effect().classInfoWrites);
    EXPECT_STREQ("other", Effect().className);
    // Without the identity the state is taken as this unit's.
    saved.RemoveKey("auId.subType");
    // False comes from the missing key here, not from a refusal: the bypass and the single class
    // info write show that the state was applied.
    EXPECT_FALSE(m_Plugin->DeSerialize(saved)); // incomplete
    EXPECT_TRUE(m_Plugin->GetAudioProcessor().IsBypassed());
    EXPECT_EQ(1, Effect().classInfoWrites);
}

TEST_F(AUPluginAdapterFixture, ADamagedChunkIsIgnored)
{
    Effect().hasClassInfo = true;
    ASSERT_NE(nullptr, Open());
    // The second entry has a valid eight-byte header and three more bytes, 11 in all, so looking
    // at the header alone would let it through.
    const struct
    {
        const char* name;
        std::string bytes;
    } cases[] = {{"not a property list", "garbage bytes"},
                 {"a truncated binary list", std::string("bplist00\xd1\x01\x02", 11)},
                 {"an empty chunk", std::string()}};
    for (const auto& item : cases)
    {
        // Saved afresh for each case, so the chunk is the only damaged item and the false result
        // must come from it.
        CMemDataObject state;
        ASSERT_TRUE(m_Plugin->Serialize(state));
        state.WriteData("chunk", item.bytes.data(), static_cast<unsigned>(item.bytes.size()));
        EXPECT_FALSE(m_Plugin->DeSerialize(state)) << item.name;
        EXPECT_FALSE(m_Plugin->DeSerialize(ZolvaTest::IncrementalReadStream(state))) << item.name;
    }
    ZolvaTest::COversizedChunkStream oversized(Zolva::Audio::DSP::kMaxHostedStateChunkSize);
    ASSERT_TRUE(m_Plugin->Serialize(oversized));
    EXPECT_FALSE(m_Plugin->DeSerialize(oversized));
    // Covers all seven reads above, two for each of the three cases and the oversized one: none of
    // them may reach the unit.
    EXPECT_EQ(0, Effect().classInfoWrites);
}

TEST_F(AUPluginAdapterFixture, DestructionClosesTheUnitLast)
{
    ASSERT_NE(nullptr, Open());
    AUTestBundleRecord().Clear();
    m_Plugin.reset();
    const std::vector<std::string> calls = AUTestBundleRecord().Calls();
    ASSERT_FALSE(calls.empty());
    // A call after the close would go to an instance that is gone, so the close has to be the last
    // entry in the log.
    EXPECT_EQ("close effect", calls.back());
    EXPECT_EQ(0, AudioUnitStandInOpenInstanceCount());
}
