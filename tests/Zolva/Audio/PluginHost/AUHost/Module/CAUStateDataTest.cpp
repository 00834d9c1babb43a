/*
 * Checks a holder that keeps the items of a saved Audio Unit state and writes them back with no
 * unit open. The tests build a complete state by hand, with a real binary property list as its
 * chunk, read it into the holder and look at what was kept through GetData or another Serialize.
 * They settle when a read reports false and which kept items outlive a partial or damaged state.
 */
#include "Zolva/Audio/PluginHost/AUHost/Module/CAUStateData.h"

#include <memory>
#include <string>

#include <CoreFoundation/CFPropertyList.h>
#include <gtest/gtest.h>

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Audio::AUHost::CAUStateData;
using Zolva::Serialization::CMemDataObject;

namespace {

// A binary property list of one string, as the CoreFoundation calls write it.
std::string AUStateTestList()
{
    CFStringRef text = CFStringCreateWithCString(nullptr, "abc", kCFStringEncodingUTF8);
    CFWriteStreamRef stream = CFWriteStreamCreateWithAllocatedBuffers(nullptr, nullptr);
    CFWriteStreamOpen(stream);
    CFPropertyListWriteToStream(text, stream, kCFPropertyListBinaryFormat_v1_0, nullptr);
    CFDataRef data = static_cast<CFDataRef>(CFWriteStreamCopyProperty(stream, kCFStreamPropertyDataWritten));
    // The bytes are copied into the string before the data is released. The copied property, the
    // stream and the text are each owned here and need their own release.
    const std::string bytes(reinterpret_cast<const char*>(CFDataGetBytePtr(data)), CFDataGetLength(data));
    CFRelease(data);
    CFRelease(stream);
    CFRelease(text);
    return bytes;
}

void WriteCompleteAUState(CMemDataObject& state)
{
    state.WriteInt("version", 1);
    state.WriteBool("bypassed", true);
    // Three different numbers, so identity items swapped on the way would show.
    state.WriteInt("auId.type", 1);
    state.WriteInt("auId.subType", 2);
    state.WriteInt("auId.manufacturer", 3);
    const std::string list = AUStateTestList();
    state.WriteData("chunk", list.data(), static_cast<unsigned>(list.size()));
}

bool HasKey(const CMemDataObject& data, const char* key)
{
    return data.HasKey(key);
}

} // namespace

TEST(AUStateData, KeepsACompleteStateAndWritesItBack)
{
    CMemDataObject state;
    WriteCompleteAUState(state);
    CAUStateData data;
    EXPECT_TRUE(data.DeSerialize(state));
    CMemDataObject written;
    EXPECT_TRUE(data.Serialize(written));
    for (const char* key : {"version", "bypassed", "auId.type", "auId.subType", "auId.manufacturer", "chunk"})
        EXPECT_TRUE(HasKey(written, key)) << key;
    int subType = 0;
    EXPECT_TRUE(written.ReadInt("auId.subType", subType));
    EXPECT_EQ(2, subType);
    unsigned size = 0;
    // With a null buffer only the presence and the size of the item are asked for, and nothing has
    // to be freed.
    EXPECT_TRUE(written.ReadData("chunk", static_cast<void*>(nullptr), size));
    EXPECT_EQ(AUStateTestList().size(), size);

    // Copies hold every item.
    CAUStateData copy(data);
    CMemDataObject copied;
    copy.Serialize(copied);
    EXPECT_TRUE(HasKey(copied, "chunk"));
}

TEST(AUStateData, MissingKeysAreRemovedUnlessTheStreamIsIncremental)
{
    CMemDataObject state;
    WriteCompleteAUState(state);
    CAUStateData data;
    ASSERT_TRUE(data.DeSerialize(state));
    CMemDataObject partial;
    partial.WriteBool("bypassed", false);
    // Only the bypass is in the stream, yet the read succeeds and the kept chunk and identity
    // stay. The plain read of the same object below drops them and returns false.
    EXPECT_TRUE(data.DeSerialize(ZolvaTest::IncrementalReadStream(partial)));
    EXPECT_TRUE(HasKey(data.GetData(), "chunk"));
    EXPECT_TRUE(HasKey(data.GetData(), "auId.type"));
    EXPECT_FALSE(data.DeSerialize(partial));
    EXPECT_FALSE(HasKey(data.GetData(), "chunk"));
    EXPECT_FALSE(HasKey(data.GetData(), "auId.type"));
    EXPECT_TRUE(HasKey(data.GetData(), "bypassed"));
}

TEST(AUStateData, ADamagedChunkIsIgnoredAndTheKeptOneStays)
{
    CMemDataObject state;
    WriteCompleteAUState(state);
    CAUStateData data;
    ASSERT_TRUE(data.DeSerialize(state));
    // Ten is the length of the text without its terminator.
    state.WriteData("chunk", "not a list", 10);
    EXPECT_FALSE(data.DeSerialize(state));
    unsigned size = 0;
    EXPECT_TRUE(data.GetData().ReadData("chunk", static_cast<void*>(nullptr), size));
    // The size is still that of the whole list, not 10, so the earlier chunk was neither replaced
    // nor removed.
    EXPECT_EQ(AUStateTestList().size(), size);
}
