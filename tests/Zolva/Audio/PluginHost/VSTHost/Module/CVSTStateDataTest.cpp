/*
 * Checks the object that keeps a plug-in's saved state as plain data, with no plug-in loaded.
 * DeSerialize picks the keys that belong to the state's version and kind out of a stream, GetData
 * shows what was kept, and Serialize writes it out again. The result depends on whether the stream
 * is incremental: then missing keys leave the kept ones alone, otherwise they are removed and the
 * result is false.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Support/IncrementalReadStream.h"
#include "Zolva/Audio/PluginHost/Processing/HostedStateChunk.h"
#include "Zolva/Audio/PluginHost/PropertyValue/COversizedChunkStream.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/CVSTStateData.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Audio::VSTHost::CVSTStateData;
using Zolva::Serialization::CMemDataObject;

namespace {

// A complete state of version 2 with the parameter keys p0 .. p(count - 1) (value i / 10) or a chunk.
CMemDataObject VSTSavedState(int parameters, const char* chunk = nullptr)
{
    CMemDataObject state;
    state.WriteInt("version", 2);
    state.WriteBool("bypassed", true);
    state.WriteInt("uniqueID", 1234);
    // A chunk and parameter keys can be asked for together, which gives a state where one of them
    // has to be dropped.
    if (chunk)
        state.WriteData("chunk", chunk, static_cast<unsigned>(std::strlen(chunk)));
    for (int i = 0; i < parameters; ++i)
    {
        // Large enough for any index: "p" with the ten digits of the largest 32-bit int and the
        // terminator takes 12 characters.
        char key[16];
        std::snprintf(key, sizeof(key), "p%d", i);
        state.WriteDouble(key, i / 10.0);
    }
    state.WriteInt("programNumber", 3);
    state.WriteString("programName", "Wide");
    return state;
}

} // namespace

TEST(VSTStateData, TenParameterValuesAreWrittenBackExactly)
{
    CVSTStateData data;
    EXPECT_TRUE(data.DeSerialize(VSTSavedState(10)));
    CMemDataObject written;
    EXPECT_TRUE(data.Serialize(written));
    // Ten parameter keys plus version, bypassed, uniqueID, programNumber and programName.
    EXPECT_EQ(15, written.GetCount());
    for (int i = 0; i < 10; ++i)
    {
        char key[16];
        std::snprintf(key, sizeof(key), "p%d", i);
        double value = -1.0;
        EXPECT_TRUE(written.ReadDouble(key, value)) << key;
        // Both sides come from the same division and are kept as double throughout, so they must
        // be equal to the last bit.
        EXPECT_EQ(i / 10.0, value) << key;
    }
    EXPECT_FALSE(written.HasKey("p10"));
    EXPECT_FALSE(written.HasKey("chunk"));
}

TEST(VSTStateData, AChunkStateKeepsItsChunkAndNoParameterKeys)
{
    CVSTStateData data;
    CMemDataObject state = VSTSavedState(2, "bank");
    EXPECT_TRUE(data.DeSerialize(state));
    EXPECT_TRUE(data.GetData().HasKey("chunk"));
    EXPECT_FALSE(data.GetData().HasKey("p0"));
    // The chunk wins over parameter keys: of the eight keys in the stream, p0 and p1 are dropped
    // and six remain.
    EXPECT_EQ(6, data.GetData().GetCount());
}

TEST(VSTStateData, IncrementallyMissingKeysKeepTheirValuesCompletelyMissingOnesGo)
{
    CVSTStateData data;
    ASSERT_TRUE(data.DeSerialize(VSTSavedState(3)));
    CMemDataObject partial;
    partial.WriteInt("programNumber", 1);
    // Incrementally, one key is a valid state: the program number goes from 3 to 1 and everything
    // checked besides it is as before.
    EXPECT_TRUE(data.DeSerialize(ZolvaTest::IncrementalReadStream(partial)));
    bool bypassed = false;
    EXPECT_TRUE(data.GetData().ReadBool("bypassed", bypassed));
    EXPECT_TRUE(bypassed);
    int program = 0;
    EXPECT_TRUE(data.GetData().ReadInt("programNumber", program));
    EXPECT_EQ(1, program);
    EXPECT_TRUE(data.GetData().HasKey("p2"));

    // Not incremental: what is missing goes, also the parameter keys of the earlier, longer state.
    EXPECT_FALSE(data.DeSerialize(partial));
    // Unlike an oversized chunk, an incomplete state is taken over in spite of the false result,
    // so the kept data now mirrors the stream and holds the program number but none of the keys
    // checked as missing.
    EXPECT_FALSE(data.GetData().HasKey("bypassed"));
    EXPECT_FALSE(data.GetData().HasKey("version"));
    EXPECT_FALSE(data.GetData().HasKey("p0"));
    EXPECT_FALSE(data.GetData().HasKey("p2"));
    EXPECT_FALSE(data.GetData().HasKey("programName"));
    EXPECT_TRUE(data.GetData().HasKey("programNumber"));
}

// A state of version 1 has neither program keys nor needs them.
TEST(VSTStateData, AStateOfVersionOneNeedsNoProgramKeys)
{
    CMemDataObject state;
    state.WriteInt("version", 1);
    state.WriteBool("bypassed", false);
    state.WriteInt("uniqueID", 7);
    state.WriteData("chunk", "prog", 4);
    state.WriteInt("programNumber", 5); // not part of a version 1 state
    CVSTStateData data;
    EXPECT_TRUE(data.DeSerialize(state));
    EXPECT_FALSE(data.GetData().HasKey("programNumber"));
    // Version 2 without program keys is incomplete.
    state.WriteInt("version", 2);
    // The same data that was complete as version 1 now fails, as version 2 requires the program
    // number and name.
    state.RemoveKey("programNumber");
    EXPECT_FALSE(data.DeSerialize(state));
}

TEST(VSTStateData, AnOversizedChunkIsRefusedAndTheKeptOneStays)
{
    CVSTStateData data;
    // No parameter keys, so the chunk is what this state has to lose.
    ASSERT_TRUE(data.DeSerialize(VSTSavedState(0, "kept")));
    ZolvaTest::COversizedChunkStream oversized(Zolva::Audio::DSP::kMaxHostedStateChunkSize);
    oversized.WriteInt("version", 2);
    oversized.WriteBool("bypassed", false);
    oversized.WriteInt("uniqueID", 1234);
    oversized.WriteData("chunk", "huge", 4);
    oversized.WriteInt("programNumber", 0);
    oversized.WriteString("programName", "Init");
    EXPECT_FALSE(data.DeSerialize(oversized));
    void* bytes = nullptr;
    unsigned size = 0;
    // The bytes come without a terminator, so the text is built with the size. The buffer belongs
    // to the caller and is freed as an array of char, since a void pointer cannot be deleted.
    ASSERT_TRUE(data.GetData().ReadData("chunk", bytes, size));
    EXPECT_EQ(std::string("kept"), std::string(static_cast<char*>(bytes), size));
    delete[] static_cast<char*>(bytes);
}
