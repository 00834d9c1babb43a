/*
 * Tests how the plug-in's state is saved into, restored from and compared with the host's chunk
 * records. A record is a header followed by XML text and a closing NUL; the helpers build such
 * records, read their text and set the gain whose value shows whether a load took effect. The
 * tests go through the simulated host's instance, or straight to its process where the exact
 * buffer size matters. Refused records must leave both the gain and the next saved text as they
 * were.
 */
#include "ZolvaExt/RTASPlugin/Support/AdapterHost.h"
#include "ZolvaExt/RTASPlugin/Support/AdapterHostTest.h"

#include "ZolvaExt/RTASPlugin/CRTASParamAdapter.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using ZolvaTest::CAdapterHost;

const OSType kStateChunk = RTASFourCC("vqrx");

// Reads up to the first NUL, so the record must be longer than its header and hold a terminated
// text.
std::string Text(const std::vector<char>& record)
{
    return std::string(record.data() + kSFicPlugInChunkHeaderSize);
}

// A record of the state chunk holding the text (and its NUL unless asked not to).
std::vector<char> Record(const std::string& text, bool terminated = true)
{
    // The bytes start as zeros, so the NUL needs no write of its own. The size counts header, text
    // and NUL: "abc" gives the header size plus 4, or plus 3 when unterminated.
    std::vector<char> bytes(size_t(kSFicPlugInChunkHeaderSize) + text.size() + (terminated ? 1 : 0), '\0');
    SFicPlugInChunk* chunk = reinterpret_cast<SFicPlugInChunk*>(bytes.data());
    chunk->fSize = int32_t(bytes.size());
    chunk->fChunkID = kStateChunk;
    std::memcpy(bytes.data() + kSFicPlugInChunkHeaderSize, text.data(), text.size());
    return bytes;
}

// Adapters count from 0 and host controls from 1, so adapter 1 here and control 2 in
// SaveWithGain() are the same gain. This value is in the parameter's own units, not the host's.
double Gain(RTASHost::CInstance& instance)
{
    return CAdapterHost::Process(instance).GetInputAdapters().GetAdapter(1).GetValue();
}

// Sets the gain control to `value`, then saves the state chunk into `saved`.
::testing::AssertionResult SaveWithGain(RTASHost::CInstance& instance, double value, std::vector<char>* saved)
{
    // The value is a position from 0 to 1 in the control's range, not the gain itself: on a range
    // of 0 to 2, 0.8 means a gain of 1.6.
    if (!instance.SetControl(2, ConvertRealToHostValue(value)))
        return ::testing::AssertionFailure() << "the gain control refused " << value;
    if (!instance.SaveChunk(kStateChunk, saved))
        return ::testing::AssertionFailure() << "the state chunk was not saved";
    return ::testing::AssertionSuccess();
}

// After a refused chunk: the gain is still `gain` and a new save gives `text` again.
void ExpectUnchanged(RTASHost::CInstance& instance, double gain, const std::string& text, const char* name)
{
    // The comparison is exact on purpose: even a rounding difference would mean that the refused
    // chunk had touched the value.
    EXPECT_EQ(gain, Gain(instance)) << name;
    std::vector<char> now;
    ASSERT_TRUE(instance.SaveChunk(kStateChunk, &now)) << name;
    EXPECT_EQ(text, Text(now)) << name;
}

class CRTASEffectProcessChunk : public ZolvaTest::CAdapterHostTest
{
};

TEST_F(CRTASEffectProcessChunk, SaveRestoreSaveGivesTheSameTextAndAChangeComparesUnequal)
{
    RTASHost::CInstance& first = AddInstance();
    std::vector<char> saved;
    ASSERT_TRUE(SaveWithGain(first, 0.8, &saved));
    EXPECT_EQ(int32_t(saved.size()), reinterpret_cast<SFicPlugInChunk*>(saved.data())->fSize);
    EXPECT_EQ(saved.size(), size_t(kSFicPlugInChunkHeaderSize) + Text(saved).size() + 1);
    EXPECT_EQ(0, Text(saved).find("<?xml")) << Text(saved);
    EXPECT_NE(std::string::npos, Text(saved).find("<Preset")) << Text(saved);

    // Restoring into a second, fresh instance shows that the value came out of the chunk and was
    // not simply still there.
    RTASHost::CInstance& second = AddInstance();
    ASSERT_TRUE(second.LoadChunk(saved));
    EXPECT_EQ(Gain(first), Gain(second));
    std::vector<char> again;
    ASSERT_TRUE(second.SaveChunk(kStateChunk, &again));
    EXPECT_EQ(Text(saved), Text(again));

    bool equal = false;
    // The return value says whether the comparison could be made; the answer itself is in the
    // flag.
    ASSERT_TRUE(second.CompareChunk(saved, &equal));
    EXPECT_TRUE(equal);
    ASSERT_TRUE(second.SetControl(2, ConvertRealToHostValue(0.3)));
    ASSERT_TRUE(second.CompareChunk(saved, &equal));
    EXPECT_FALSE(equal);
    // A stored text without its NUL never compares equal.
    std::vector<char> unterminated = Record(Text(saved), false);
    ASSERT_TRUE(first.CompareChunk(unterminated, &equal));
    EXPECT_FALSE(equal);
}

TEST_F(CRTASEffectProcessChunk, AReadWithoutSizeQueryBuildsItsTextAndNeverWritesPastTheRecord)
{
    RTASHost::CInstance& instance = AddInstance();
    std::vector<char> saved;
    ASSERT_TRUE(instance.SaveChunk(kStateChunk, &saved));
    // The chunk is read here without asking for its size first. On the way in fSize is the room
    // available, 100 bytes more than needed, and on the way out it must be the size really used.
    std::vector<char> big(saved.size() + 100, '\0');
    SFicPlugInChunk* chunk = reinterpret_cast<SFicPlugInChunk*>(big.data());
    chunk->fSize = int32_t(big.size());
    ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostGetChunk(kStateChunk, chunk));
    EXPECT_EQ(int32_t(saved.size()), chunk->fSize);
    EXPECT_EQ(Text(saved), std::string(big.data() + kSFicPlugInChunkHeaderSize));

    // One byte too few is the tightest case: the read must fail and not cut the text.
    std::vector<char> small(saved.size() - 1, '\0');
    chunk = reinterpret_cast<SFicPlugInChunk*>(small.data());
    chunk->fSize = int32_t(small.size());
    EXPECT_NE(kRTASNoError, instance.GetProcess()->HostGetChunk(kStateChunk, chunk));
}

TEST_F(CRTASEffectProcessChunk, BadChunksAreRefusedAndLeaveTheInstanceAsItWas)
{
    RTASHost::CInstance& instance = AddInstance();
    std::vector<char> saved;
    // The position 0.9 differs from the default of 0.5, so a refused load that reset the
    // parameters would show up as well.
    ASSERT_TRUE(SaveWithGain(instance, 0.9, &saved));
    const std::string text = Text(saved);
    const double gain = Gain(instance);
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {{"truncated", text.substr(0, text.size() / 2)},
                 {"garbled", "<Preset><<<&&&"},
                 {"other root", "<?xml version=\"1.0\"?><Settings Gain=\"0.1\"/>"},
                 {"not XML", "gain=0.1"},
                 {"empty", ""},
                 {"another edition's state", "<Preset version=\"4\"><inputParams count=\"14\" p1=\"0.1\"/></Preset>"}};
    for (const auto& c : cases)
    {
        EXPECT_FALSE(instance.LoadChunk(Record(c.text))) << c.name;
        ExpectUnchanged(instance, gain, text, c.name);
    }
    // A record of only the header is not parsed and not refused.
    std::vector<char> header = Record("", false);
    EXPECT_TRUE(instance.LoadChunk(header));
    EXPECT_EQ(gain, Gain(instance));
}

TEST_F(CRTASEffectProcessChunk, AStateWithTooManyAttributesOnAnElementIsRefusedQuickly)
{
    RTASHost::CInstance& instance = AddInstance();
    // Another state, made hostile: 10^5 more attributes on its root (the XML library alone would take tens of
    // seconds over them).
    std::vector<char> other;
    // The long text is made from a valid state with another gain, so if it were accepted the gain
    // would visibly leave the value set below.
    ASSERT_TRUE(SaveWithGain(instance, 0.2, &other));
    std::string hostile = Text(other);
    const size_t root = hostile.find("<Preset");
    ASSERT_NE(std::string::npos, root);
    std::string attributes;
    for (int i = 0; i < 100000; ++i)
        attributes += " x" + std::to_string(i) + "=\"1\"";
    // "<Preset" has 7 characters, so the attributes go in directly behind the element's name and
    // the text remains well-formed XML.
    hostile.insert(root + 7, attributes);

    std::vector<char> saved;
    ASSERT_TRUE(SaveWithGain(instance, 0.9, &saved));
    const double gain = Gain(instance);
    EXPECT_FALSE(instance.LoadChunk(Record(hostile)));
    ExpectUnchanged(instance, gain, Text(saved), "hostile");
}

TEST_F(CRTASEffectProcessChunk, WithoutStateSavingTheSizeAndTheReadAgreeOnAnEmptyText)
{
    // The setting is changed before the instance is added, so that the instance is created with
    // it.
    ZolvaTest::TestProductSetup().settings.saveState = false;
    RTASHost::CInstance& instance = AddInstance();
    int32_t size = 0;
    ASSERT_EQ(kRTASNoError, instance.GetProcess()->HostGetChunkSize(kStateChunk, &size));
    // An empty text still has its NUL, hence the header and one byte.
    EXPECT_EQ(kSFicPlugInChunkHeaderSize + 1, size);
    std::vector<char> saved;
    ASSERT_TRUE(instance.SaveChunk(kStateChunk, &saved));
    EXPECT_EQ(size_t(kSFicPlugInChunkHeaderSize + 1), saved.size());
    EXPECT_EQ("", Text(saved));
}

TEST_F(CRTASEffectProcessChunk, TheLibrarysOwnChunkReachesOnlyTheLibrary)
{
    RTASHost::CInstance& instance = AddInstance();
    std::vector<char> controls;
    // This chunk carries the library's own id, so its save, comparison and load must succeed
    // without the state's XML being involved.
    ASSERT_TRUE(instance.SaveChunk(CEffectProcess::kControlsChunkID, &controls));
    bool equal = false;
    ASSERT_TRUE(instance.CompareChunk(controls, &equal));
    EXPECT_TRUE(equal);
    EXPECT_TRUE(instance.LoadChunk(controls));
}

} // namespace
