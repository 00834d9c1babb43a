/*
 * Checks a loaded VST 2 plug-in as the host sees it: its product texts and category, its programs
 * as presets, the order of its shutdown, and saving and restoring its state. Tests fill m_pSetup
 * before Load, act through m_pPlugin or m_pAdapter, and compare the plug-in's resulting values and
 * the order of calls in m_pRecord. A recorded call reads "dispatch", then opcode, index and value,
 * so "dispatch 2 0 2 " selects program 2. Restoring depends on order: chunk or program first, then
 * what refers to the current program.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "Support/IncrementalReadStream.h"
#include "Support/ReadDataText.h"
#include "VST2/EffectOpcodes.h"
#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"
#include "Zolva/Audio/PluginHost/PropertyValue/COversizedChunkStream.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTEventCounter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Serialization::CMemDataObject;
using namespace Zolva::Audio::VSTHost;

namespace {

// Adds the two ways chunks enter these tests: as what the plug-in hands out when saving, and as
// part of a stored state to restore.
class VSTPluginAdapterFixture : public ZolvaTest::VSTLoadedPluginFixture
{
protected:
    // Called before Load in these tests. The size leaves out the terminator, so "old" is a chunk
    // of 3 bytes.
    void UseChunks(const char* bytes)
    {
        m_pSetup->flags |= effFlagsProgramChunks;
        m_pSetup->chunkSize = static_cast<VstInt32>(std::strlen(bytes));
        std::memcpy(m_pSetup->chunk, bytes, std::strlen(bytes));
    }
    // A complete state of this plug-in of version 2, with a chunk.
    CMemDataObject ChunkState(const char* chunk, bool withVersion = true)
    {
        CMemDataObject state;
        if (withVersion)
            state.WriteInt("version", 2);
        state.WriteBool("bypassed", true);
        // Taken from the current setup so that the state belongs to the loaded plug-in; a
        // different value makes DeSerialize refuse it.
        state.WriteInt("uniqueID", m_pSetup->uniqueID);
        state.WriteData("chunk", chunk, static_cast<unsigned>(std::strlen(chunk)));
        state.WriteInt("programNumber", 2);
        state.WriteString("programName", "Restored");
        return state;
    }
};

} // namespace

TEST_F(VSTPluginAdapterFixture, DescribesThePluginWithItsOwnTexts)
{
    Load();
    const auto& info = m_pPlugin->GetProductInfo();
    EXPECT_STREQ("VST2 Test", info.GetName());
    EXPECT_STREQ("Test Vendor", info.GetManufacturer());
    EXPECT_STREQ("Test Vendor", info.GetCopyright());
    EXPECT_STREQ("Test Product", info.GetComment());
    EXPECT_STREQ("", info.GetVersion());
    EXPECT_EQ(m_pSetup->uniqueID, m_pAdapter->GetUniqueID());
    EXPECT_TRUE(m_pAdapter->IsReady());
    // effOpen comes first, before the processor asks anything.
    ASSERT_GE(m_pRecord->Find("dispatch 0 "), 0);
    // The first dispatch of any kind is also the first effOpen, which shows that no other opcode
    // was sent before it.
    EXPECT_EQ(m_pRecord->Find("dispatch "), m_pRecord->Find("dispatch 0 "));
    EXPECT_EQ(nullptr, m_pPlugin->GetEditor()); // no editor flag
}

TEST_F(VSTPluginAdapterFixture, CategoriesFollowTheTable)
{
    struct SCase
    {
        VstIntPtr answer;
        bool synth;
        int category;
    };
    // The synth flag wins over the plug-in's own answer: 1 gives category 2 without the flag and 7
    // with it. Without the flag, answers that have no entry of their own, such as 12, 99 or -1,
    // fall back to 11.
    const SCase cases[] = {{0, false, 10}, {1, false, 2},  {2, false, 7},  {3, false, 0},  {4, false, 1},
                           {5, false, 11}, {6, false, 11}, {7, false, 11}, {8, false, 11}, {9, false, 11},
                           {10, false, 11}, {11, false, 8}, {12, false, 11}, {99, false, 11}, {-1, false, 11},
                           {1, true, 7},   {0, true, 7},   {99, true, 7}};
    for (const SCase& test : cases)
    {
        m_pSetup->category = test.answer;
        // Assigned rather than or-ed, so the synth flag of one case does not carry over into the
        // next.
        m_pSetup->flags = effFlagsCanReplacing | (test.synth ? effFlagsIsSynth : 0);
        Load();
        EXPECT_EQ(test.category, m_pPlugin->GetProductInfo().GetCategory()) << test.answer << " " << test.synth;
        Unload();
    }
}

TEST_F(VSTPluginAdapterFixture, DestructionDetachesClosesTheEditorThenThePlugin)
{
    m_pSetup->flags |= effFlagsHasEditor;
    m_pSetup->cocoaViewAnswer = static_cast<VstIntPtr>(0xBEEF0000);
    Load();
    ASSERT_NE(nullptr, m_pPlugin->GetEditor());
    // Any address will do as the parent: with the Cocoa answer set above, the pointer is passed on
    // to the plug-in and no Carbon window is made for it.
    int parentView = 0;
    m_pPlugin->GetEditor()->Open(&parentView);
    m_pRecord->Clear();
    Unload();
    const int editClose = m_pRecord->Find("dispatch 15 ");
    const int close = m_pRecord->Find("dispatch 1 ");
    // With this and the comparison below, both calls must have been recorded: a close that was not
    // found would be negative and could not be greater than editClose.
    ASSERT_GE(editClose, 0);
    EXPECT_LT(editClose, close);
    EXPECT_EQ(nullptr, m_Bundle.Control("instance"));
}

TEST_F(VSTPluginAdapterFixture, ProgramsArePresetsNamedAndSelectedByThePlugin)
{
    m_pSetup->numPrograms = 5;
    Load();
    auto& presets = m_pPlugin->GetPresets();
    ASSERT_EQ(5, presets.GetCount());
    m_pRecord->Clear();
    EXPECT_STREQ("Wide", presets.GetItem(3).GetName());
    // Position 0 after the Clear means that the name was asked for just now, with
    // effGetProgramNameIndexed (29) and index 3, and not kept from loading.
    EXPECT_EQ(0, m_pRecord->Find("dispatch 29 3 0 "));
    presets.GetItem(2).Apply();
    EXPECT_EQ(2, m_pSetup->currentProgram);
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 2 0 2 "));

    // A program beyond the plug-in's count (it now has fewer) is not applied.
    CVSTPreset beyond(5, m_pAdapter->GetEffect());
    // The plug-in has 5 programs, numbered 0 to 4, so 5 is the first number out of range. Apply
    // must notice this itself, as the preset was built without a check against the list.
    m_pRecord->Clear();
    beyond.Apply();
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 2 "));
    EXPECT_STREQ("", CVSTPreset().GetName());
}

TEST_F(VSTPluginAdapterFixture, NoOrImpossibleProgramCountsListNoPresets)
{
    // A count above kMaxPrograms is not cut down to the maximum but treated like a negative one:
    // the list stays empty.
    for (VstInt32 count : {0, -3, CVSTPluginAdapter::kMaxPrograms + 1})
    {
        m_pSetup->numPrograms = count;
        Load();
        EXPECT_EQ(0, m_pPlugin->GetPresets().GetCount()) << count;
        Unload();
    }
}

// Runs the same save twice, once for a plug-in with the chunk flag and once without, because the
// flag decides between a single "chunk" key and one key per parameter.
TEST_F(VSTPluginAdapterFixture, SavesAChunkOrTheParameterValues)
{
    for (bool chunks : {true, false})
    {
        // Starts the flags afresh, which removes the chunk flag that the first round added.
        m_pSetup->flags = effFlagsCanReplacing;
        if (chunks)
            UseChunks("bank-bytes");
        m_pSetup->numParams = 3;
        m_pSetup->paramValues[0] = 0.25f;
        m_pSetup->paramValues[1] = 0.5f;
        m_pSetup->paramValues[2] = 1.0f;
        m_pSetup->numPrograms = 4;
        m_pSetup->currentProgram = 3;
        Load();
        m_pPlugin->GetAudioProcessor().SetBypass(true);
        CMemDataObject state;
        EXPECT_TRUE(m_pPlugin->Serialize(state));
        // The start values differ from the expected ones, so a read that leaves its argument
        // untouched is noticed.
        int version = 0;
        bool bypassed = false;
        int uniqueID = 0;
        int program = -1;
        EXPECT_TRUE(state.ReadInt("version", version));
        EXPECT_EQ(2, version);
        EXPECT_TRUE(state.ReadBool("bypassed", bypassed));
        EXPECT_TRUE(bypassed);
        EXPECT_TRUE(state.ReadInt("uniqueID", uniqueID));
        EXPECT_EQ(m_pSetup->uniqueID, uniqueID);
        EXPECT_TRUE(state.ReadInt("programNumber", program));
        EXPECT_EQ(3, program);
        std::unique_ptr<char[]> name;
        ASSERT_TRUE(state.ReadString("programName", name));
        EXPECT_STREQ("Wide", name.get());
        double value = -1.0;
        if (chunks)
        {
            EXPECT_EQ("bank-bytes", ZolvaTest::ReadDataText(state, "chunk"));
            EXPECT_FALSE(state.HasKey("p0"));
            // Index 0 asks effGetChunk (23) for the whole bank; 1 would ask for the current
            // program alone.
            EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 23 0 "));
            // The keys version, bypassed, uniqueID, programNumber and programName, plus the chunk,
            // make 6.
            EXPECT_EQ(6, state.GetCount());
        }
        else
        {
            EXPECT_FALSE(state.HasKey("chunk"));
            EXPECT_TRUE(state.ReadDouble("p1", value));
            // 0.25, 0.5 and 1.0 are exact in binary, so going from float to double loses nothing
            // and the values can be compared for equality.
            EXPECT_EQ(0.5, value);
            EXPECT_TRUE(state.ReadDouble("p2", value));
            EXPECT_EQ(1.0, value);
            EXPECT_FALSE(state.HasKey("p3"));
            // The same five common keys plus p0, p1 and p2 make 8.
            EXPECT_EQ(8, state.GetCount());
        }
        Unload();
        m_Bundle.Control("reset");
    }
}

TEST_F(VSTPluginAdapterFixture, RestoresABankChunkThenTheProgram)
{
    UseChunks("old");
    m_pSetup->numPrograms = 4;
    Load();
    m_pRecord->Clear();
    EXPECT_TRUE(m_pPlugin->DeSerialize(ChunkState("new-bank")));
    EXPECT_TRUE(m_pPlugin->GetAudioProcessor().IsBypassed());
    // Index 0 marks the chunk as a bank, matching how a state of version 2 is saved.
    EXPECT_EQ(0, m_pSetup->chunkSetIndex);
    EXPECT_EQ(8, m_pSetup->chunkSetSize);
    EXPECT_EQ(0, std::memcmp("new-bank", m_pSetup->chunkSet, 8));
    EXPECT_EQ(2, m_pSetup->currentProgram);
    EXPECT_STREQ("Restored", m_pSetup->programNames[2]);
    // The order matters: effSetProgramName (4) renames the current program, so program 2 must be
    // selected first or "Restored" would land on another one. The bank goes before both, as it can
    // replace programs and names.
    const int chunk = m_pRecord->Find("dispatch 24 0 8 ");
    const int program = m_pRecord->Find("dispatch 2 0 2 ");
    const int name = m_pRecord->Find("dispatch 4 ");
    ASSERT_GE(chunk, 0);
    EXPECT_LT(chunk, program);
    EXPECT_LT(program, name);
    EXPECT_EQ(2, m_pAdapter->GetStateVersion());
}

// A complete state without "version" is of version 1: a program chunk, and no program opcodes.
TEST_F(VSTPluginAdapterFixture, AStateOfVersionOneRestoresAProgramChunkOnly)
{
    UseChunks("old");
    m_pSetup->numPrograms = 4;
    Load();
    m_pRecord->Clear();
    EXPECT_TRUE(m_pPlugin->DeSerialize(ChunkState("program", false)));
    EXPECT_EQ(1, m_pAdapter->GetStateVersion());
    // Index 1 hands the chunk over as a program chunk. The state does hold a program number of 2
    // and a name, yet for version 1 they are ignored and program 0 stays current.
    EXPECT_EQ(1, m_pSetup->chunkSetIndex);
    EXPECT_EQ(7, m_pSetup->chunkSetSize);
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 2 "));
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 4 "));
    EXPECT_EQ(0, m_pSetup->currentProgram);

    // Incremental, the version stays what it was.
    const CMemDataObject again = ChunkState("again", false);
    ZolvaTest::IncrementalReadStream incremental(again);
    EXPECT_TRUE(m_pPlugin->DeSerialize(incremental));
    EXPECT_EQ(1, m_pAdapter->GetStateVersion());
    EXPECT_EQ(1, m_pSetup->chunkSetIndex);
}

TEST_F(VSTPluginAdapterFixture, AStateOfAnotherPluginChangesNothingNotEvenBypass)
{
    UseChunks("old");
    Load();
    CMemDataObject state = ChunkState("foreign");
    // Replaces the ID written by ChunkState. The ID is checked before anything is applied, so the
    // bypass flag of true in this state has no effect and the plug-in receives no call at all.
    state.WriteInt("uniqueID", m_pSetup->uniqueID + 1);
    m_pRecord->Clear();
    EXPECT_FALSE(m_pPlugin->DeSerialize(state));
    EXPECT_FALSE(m_pPlugin->GetAudioProcessor().IsBypassed());
    EXPECT_EQ(0, m_pRecord->GetCount());
    EXPECT_EQ(2, m_pAdapter->GetStateVersion());
}

TEST_F(VSTPluginAdapterFixture, ChunksAreHandedOverWithTheirStoredSizeAndOversizedOnesRefused)
{
    UseChunks("old");
    Load();
    ZolvaTest::COversizedChunkStream oversized(Zolva::Audio::DSP::kMaxHostedStateChunkSize);
    oversized.WriteInt("version", 2);
    oversized.WriteBool("bypassed", false);
    oversized.WriteInt("uniqueID", m_pSetup->uniqueID);
    // Just 4 bytes are written, so the test needs no buffer of the limit's size; the limit itself
    // is given to the stream's constructor.
    oversized.WriteData("chunk", "tiny", 4);
    oversized.WriteInt("programNumber", 0);
    oversized.WriteString("programName", "Init");
    m_pRecord->Clear();
    EXPECT_FALSE(m_pPlugin->DeSerialize(oversized));
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 24 "));

    // An empty chunk is not handed over.
    CMemDataObject empty = ChunkState("");
    // An empty chunk is no error: the rest of the state is restored and the result is true, while
    // effSetChunk (24) is left out.
    EXPECT_TRUE(m_pPlugin->DeSerialize(empty));
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 24 "));
}

TEST_F(VSTPluginAdapterFixture, RestoresParameterValuesThroughTheirAdaptersAfterTheProgram)
{
    m_pSetup->numParams = 3;
    m_pSetup->numPrograms = 4;
    Load();
    CVSTHostParamsAdapter& params = m_pAdapter->GetVSTProcessor().GetParamsAdapter();
    // Listening at the adapter of p1 shows that the restored value goes through the adapter and
    // notifies once, instead of being set behind its back.
    ZolvaTest::CVSTEventCounter changes(params.GetAdapter(1).GetValueChangedEvent());
    CMemDataObject state;
    state.WriteInt("version", 2);
    state.WriteBool("bypassed", false);
    state.WriteInt("uniqueID", m_pSetup->uniqueID);
    state.WriteDouble("p0", 0.125);
    state.WriteDouble("p1", 0.75);
    state.WriteDouble("p2", 0.5);
    state.WriteInt("programNumber", 1);
    state.WriteString("programName", "Bright");
    m_pRecord->Clear();
    EXPECT_TRUE(m_pPlugin->DeSerialize(state));
    EXPECT_EQ(0.125f, m_pSetup->paramValues[0]);
    EXPECT_EQ(0.75f, m_pSetup->paramValues[1]);
    EXPECT_EQ(1, changes.m_Count);
    // A plug-in usually loads a program's own values when it is selected, so values set before the
    // selection would be lost.
    EXPECT_LT(m_pRecord->Find("dispatch 2 0 1 "), m_pRecord->Find("setParameter 0 "));

    // Missing keys are skipped and make the result false, unless the stream is incremental.
    state.RemoveKey("p1");
    state.WriteDouble("p0", 0.0);
    // A false result does not mean that nothing was changed: p0 is set to 0.0, while p1, now
    // without a key, keeps 0.75.
    EXPECT_FALSE(m_pPlugin->DeSerialize(state));
    EXPECT_EQ(0.0f, m_pSetup->paramValues[0]);
    EXPECT_EQ(0.75f, m_pSetup->paramValues[1]);
    EXPECT_TRUE(m_pPlugin->DeSerialize(ZolvaTest::IncrementalReadStream(state)));
}

TEST_F(VSTPluginAdapterFixture, ASavedStateRestoresIntoAFreshInstance)
{
    m_pSetup->numParams = 2;
    m_pSetup->paramValues[0] = 0.3f;
    m_pSetup->paramValues[1] = 0.6f;
    m_pSetup->numPrograms = 4;
    m_pSetup->currentProgram = 1;
    Load();
    CMemDataObject state;
    ASSERT_TRUE(m_pPlugin->Serialize(state));
    Unload();
    m_Bundle.Control("reset");
    // Only the counts are set again, not the values or the current program, so what is compared
    // below has to come from the saved state.
    m_pSetup->numParams = 2;
    m_pSetup->numPrograms = 4;
    Load();
    EXPECT_TRUE(m_pPlugin->DeSerialize(state));
    // Equality holds although 0.3 is not exact in binary: a float converted to double and back is
    // the same float.
    EXPECT_EQ(0.3f, m_pSetup->paramValues[0]);
    EXPECT_EQ(0.6f, m_pSetup->paramValues[1]);
    EXPECT_EQ(1, m_pSetup->currentProgram);
}
