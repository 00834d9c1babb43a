/*
 * Checks the holder that keeps a plug-in's saved state as plain data and writes it back without a
 * plug-in being loaded. One helper builds a saved state, and the tests read it into the holder,
 * complete or with a key removed, as a full or as an undo state.
 */
#include <gtest/gtest.h>

#include <string>

#include "Support/IncrementalReadStream.h"
#include "Zolva/Audio/PluginHost/VST3Host/Module/CVST3StateData.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

using Zolva::Audio::VST3Host::CVST3StateData;
using Zolva::Serialization::CMemDataObject;

namespace {

// Gives four keys with the controller's chunk and three without it.
CMemDataObject MakeVST3SavedState(bool controllerChunk)
{
    CMemDataObject state;
    state.WriteInt("version", 1);
    state.WriteBool("bypassed", true);
    state.WriteData("chunk", "abc", 3);
    if (controllerChunk)
        state.WriteData("controllerChunk", "xy", 2);
    return state;
}

} // namespace

TEST(VST3StateData, KeepsTheSavedStateAndWritesItBackUnchanged)
{
    CVST3StateData data;
    ASSERT_TRUE(data.DeSerialize(MakeVST3SavedState(true)));
    CMemDataObject written;
    EXPECT_TRUE(data.Serialize(written));
    EXPECT_EQ(4, written.GetCount());
    bool bypassed = false;
    EXPECT_TRUE(written.ReadBool("bypassed", bypassed));
    EXPECT_TRUE(bypassed);
    char bytes[3] = {0, 0, 0};
    // Goes in as the capacity of the buffer and comes back as the number of bytes read.
    unsigned size = sizeof(bytes);
    EXPECT_TRUE(written.ReadData("chunk", static_cast<void*>(bytes), size));
    EXPECT_EQ("abc", std::string(bytes, size));
}

TEST(VST3StateData, CompletenessAndAbsentKeys)
{
    struct Case
    {
        const char* name;
        const char* removed;
        bool incremental;
        bool result;
        int keysKept;
    };
    const Case cases[] = {
        {"complete", nullptr, false, true, 4},
        {"without controller chunk", "controllerChunk", false, true, 3},
        {"without chunk", "chunk", false, false, 3},
        {"undo state without chunk keeps it", "chunk", true, true, 4},
        {"without version", "version", false, false, 3},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CVST3StateData data;
        // The holder is filled first so that leftovers would show. A full state replaces
        // everything, so a removed key leaves 3 keys even when the result is false; an undo state
        // keeps the earlier value, which leaves 4.
        ASSERT_TRUE(data.DeSerialize(MakeVST3SavedState(true)));
        CMemDataObject state = MakeVST3SavedState(true);
        if (c.removed)
            state.RemoveKey(c.removed);
        const bool result = c.incremental ? data.DeSerialize(ZolvaTest::IncrementalReadStream(state))
                                          : data.DeSerialize(state);
        EXPECT_EQ(c.result, result);
        EXPECT_EQ(c.keysKept, data.GetData().GetCount());
    }
}
