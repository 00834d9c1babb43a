/*
 * Checks a holder of plug-in state that is driven by a table of keys, from reading a stored state
 * through copying to writing it back. The table gives a key's type, whether it is required and,
 * for the chunk, a reader that may refuse the data. WriteState builds the input and ChunkText
 * reads the chunk back for comparison. The main test first fills the holder with an old state and
 * then reads a second one over it, so what is left shows which values were replaced, dropped or
 * kept.
 */
#include "Zolva/Audio/PluginHost/PropertyValue/CHostedStateData.h"

#include <memory>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Zolva::Audio::PluginHost::CHostedStateData;
using Zolva::Serialization::CMemDataObject;
namespace DSP = Zolva::Audio::DSP;

// A chunk reader that refuses the block "bad", as a format's reader refuses damaged data.
DSP::EHostedStateChunk ReadCheckedChunk(const Zolva::Serialization::IReadDataStream& stream, const char* key,
                                        std::unique_ptr<char[]>& data, unsigned& size)
{
    // The normal reader runs first, and a refusal only replaces its success. Size is tested before
    // memcmp, so a shorter block is not read past its end.
    const DSP::EHostedStateChunk found = DSP::ReadHostedStateChunk(stream, key, data, size);
    if (found == DSP::kHostedStateChunkRead && size == 3 && std::memcmp(data.get(), "bad", 3) == 0)
        return DSP::kHostedStateChunkRefused;
    return found;
}

// The third column marks a required key: a complete state without "on" fails, while one without
// "title" is still accepted.
const CHostedStateData::Key kTestKeys[] = {{"count", CHostedStateData::kIntKey, true, nullptr},
                                           {"on", CHostedStateData::kBoolKey, true, nullptr},
                                           {"title", CHostedStateData::kStringKey, false, nullptr},
                                           {"chunk", CHostedStateData::kChunkKey, true, &ReadCheckedChunk}};

class CTestStateData : public CHostedStateData
{
public:
    CTestStateData() : CHostedStateData(kTestKeys) {}
};

// A stored state read as an undo snapshot: missing keys keep their values.
class CIncrementalState : public CMemDataObject
{
public:
    bool IsIncremental() const override { return true; }
};

// Writes the keys named in `keys` ("count", "on", "title", "chunk" with the given chunk text).
void WriteState(CMemDataObject& state, const std::vector<std::string>& keys, int count, const char* chunk)
{
    // The order of the names has no effect, and an unknown name writes nothing. The chunk is
    // stored without its terminating zero, so "bad" becomes exactly the 3 bytes that
    // ReadCheckedChunk refuses.
    for (const std::string& key : keys)
    {
        if (key == "count")
            state.WriteInt("count", count);
        else if (key == "on")
            state.WriteBool("on", true);
        else if (key == "title")
            state.WriteString("title", "Title");
        else if (key == "chunk")
            state.WriteData("chunk", chunk, static_cast<unsigned>(std::strlen(chunk)));
    }
}

std::string ChunkText(const CMemDataObject& data)
{
    // A null buffer asks ReadData to allocate the block, which then belongs to this function and
    // is freed below. The text is built from the size because the bytes carry no terminator.
    void* bytes = nullptr;
    unsigned size = 0;
    if (!data.ReadData("chunk", bytes, size))
        return "(none)";
    std::string text(static_cast<const char*>(bytes), size);
    delete[] static_cast<char*>(bytes);
    return text;
}

TEST(CHostedStateData, ReadsTheKeyTableIntoTheKeptState)
{
    struct Case
    {
        const char* name;
        std::vector<std::string> keys;
        const char* chunk;
        bool incremental;
        bool result;
        // What the kept state holds afterwards: its count (7 when it kept the first state's), whether it has
        // "on" and "title", and its chunk.
        int count;
        bool hasOn;
        bool hasTitle;
        const char* keptChunk;
    };
    // A failed read still leaves its mark. Without "on", a complete state returns false, yet the
    // count becomes 9 and the old "on" is gone. A refused chunk also returns false, but the old
    // chunk stays while the other keys are taken.
    const Case cases[] = {
        {"complete", {"count", "on", "title", "chunk"}, "new", false, true, 9, true, true, "new"},
        {"optional key missing", {"count", "on", "chunk"}, "new", false, true, 9, true, false, "new"},
        {"required key missing", {"count", "title", "chunk"}, "new", false, false, 9, false, true, "new"},
        {"required key missing, incremental", {"count", "chunk"}, "new", true, true, 9, true, true, "new"},
        {"nothing, incremental", {}, "", true, true, 7, true, true, "old"},
        {"nothing, complete", {}, "", false, false, -1, false, false, "(none)"},
        {"refused chunk", {"count", "on", "title", "chunk"}, "bad", false, false, 9, true, true, "old"},
        {"refused chunk, incremental", {"chunk"}, "bad", true, false, 7, true, true, "old"},
    };
    for (const Case& c : cases)
    {
        CTestStateData kept;
        CMemDataObject first;
        WriteState(first, {"count", "on", "title", "chunk"}, 7, "old");
        ASSERT_TRUE(kept.DeSerialize(first)) << c.name;

        CIncrementalState incremental;
        CMemDataObject complete;
        // Both operands are lvalues, so the reference binds to the chosen object without a copy
        // and IsIncremental keeps its override.
        CMemDataObject& state = c.incremental ? incremental : complete;
        WriteState(state, c.keys, 9, c.chunk);
        EXPECT_EQ(c.result, kept.DeSerialize(state)) << c.name;

        // Starts at a value that no state stores, so -1 afterwards means the key is missing.
        int count = -1;
        kept.GetData().ReadInt("count", count);
        EXPECT_EQ(c.count, count) << c.name;
        EXPECT_EQ(c.hasOn, kept.GetData().HasKey("on")) << c.name;
        EXPECT_EQ(c.hasTitle, kept.GetData().HasKey("title")) << c.name;
        EXPECT_EQ(c.keptChunk, ChunkText(kept.GetData())) << c.name;
    }
}

TEST(CHostedStateData, WritesBackWhatItReadAndCopiesIt)
{
    CTestStateData kept;
    CMemDataObject state;
    WriteState(state, {"count", "on", "title", "chunk"}, 5, "bytes");
    ASSERT_TRUE(kept.DeSerialize(state));
    const CTestStateData copy(kept);

    // The cast gives both pointers the same const type, which the braced list needs to be deduced.
    for (const CTestStateData* data : {static_cast<const CTestStateData*>(&kept), &copy})
    {
        CMemDataObject written;
        EXPECT_TRUE(data->Serialize(written));
        // Exactly the four keys of the table are written, with nothing added.
        EXPECT_EQ(4, written.GetCount());
        int count = 0;
        EXPECT_TRUE(written.ReadInt("count", count));
        EXPECT_EQ(5, count);
        std::unique_ptr<char[]> title;
        EXPECT_TRUE(written.ReadString("title", title));
        EXPECT_STREQ("Title", title.get());
        EXPECT_EQ("bytes", ChunkText(written));
    }
}

} // namespace
