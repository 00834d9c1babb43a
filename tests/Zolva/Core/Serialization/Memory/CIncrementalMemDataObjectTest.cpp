/*
 * Records the same small document several times, each state against the one before, and checks how
 * the states share equal values and how two neighbours yield a difference. A write compares its
 * value with the previous state's buffer and reuses that buffer when they are equal, so tests
 * detect sharing by comparing buffer pointers. IsUnchanged sums this up for a whole level, nested
 * ones included. BuildDifference then gathers what must be read to get from one neighbour to the
 * other, in either direction.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CIncrementalDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

using namespace Zolva::Serialization;
using ZolvaTest::CFixedContext;
using ZolvaTest::CLambdaReader;
using ZolvaTest::CLambdaWriter;
using ZolvaTest::TextHolder;

namespace {

// A small document: a few scalars and a nested level "child" with "x" and "y". Keys can be left out.
struct SDocument
{
    int a = 1;
    std::string title = "t";
    double gain = 0.5;
    int x = 10;
    int y = 20;
    // Leaving a key out is a change of its own kind: a removal cannot be expressed by writing some
    // value.
    bool writeA = true;
    bool writeY = true;

    void WriteInto(IWriteDataStream& stream) const
    {
        if (writeA)
            stream.WriteInt("a", a);
        stream.WriteString("title", title.c_str());
        stream.WriteDouble("gain", gain);
        // The temporary writer lives until WriteObject returns, which is long enough because the
        // callback runs within that call.
        stream.WriteObject("child", CLambdaWriter([this](IWriteDataStream& level) {
                               level.WriteInt("x", x);
                               if (writeY)
                                   level.WriteInt("y", y);
                               return true;
                           }));
    }
};

std::unique_ptr<CIncrementalMemDataObject> Record(const SDocument& document, const CIncrementalMemDataObject* previous)
{
    // The state compares each write with previous, which therefore has to be alive while the
    // document is written. The false makes this a complete state, not an incremental one.
    std::unique_ptr<CIncrementalMemDataObject> state(new CIncrementalMemDataObject(previous, false, nullptr));
    document.WriteInto(*state);
    return state;
}

// The keys of a stream level, found by trying the document's keys with every reader that fits.
std::set<std::string> Keys(const CIncrementalMemDataObject& level)
{
    std::set<std::string> keys;
    // Keys outside this list go unnoticed, so a key added to the document has to be added here
    // too.
    for (const char* key : {"a", "title", "gain", "child", "x", "y"})
        if (level.HasKey(key))
            keys.insert(key);
    return keys;
}

const CIncrementalMemDataObject* Nested(const CIncrementalMemDataObject& level, const char* key)
{
    const CIncrementalDataBuffer* buffer = level.GetBuffer(key);
    // Null when the level lacks the key, so callers assert on the result where absence is
    // possible.
    return buffer ? buffer->GetNestedObject() : nullptr;
}

} // namespace

TEST(CIncrementalMemDataObject, Reads_LookInThisLevelOnlyWithoutConversion)
{
    CIncrementalMemDataObject base(nullptr, false, nullptr);
    base.WriteInt("i", 1);
    CIncrementalMemDataObject state(&base, false, nullptr);
    state.WriteString("s", nullptr);
    int i = 7;
    // The previous state serves for comparing and sharing only. "i" exists in base, but a read
    // does not fall back to it.
    EXPECT_FALSE(state.ReadInt("i", i));
    EXPECT_EQ(7, i);
    std::unique_ptr<char[]> text;
    ASSERT_TRUE(state.ReadString("s", text));
    EXPECT_STREQ("", text.get());
    // The key exists but holds a text; there is no conversion, and the write of 4 that follows
    // replaces both kind and value.
    EXPECT_FALSE(state.ReadInt("s", i));
    state.WriteInt("s", 4);
    EXPECT_TRUE(state.ReadInt("s", i));
    EXPECT_EQ(4, i);
    EXPECT_TRUE(state.RemoveKey("s"));
    // Removing it a second time succeeds too, as the key is gone either way.
    EXPECT_TRUE(state.RemoveKey("s"));
    EXPECT_FALSE(state.HasKey("s"));
    EXPECT_FALSE(state.IsIncremental());
    EXPECT_TRUE(CIncrementalMemDataObject(nullptr, true, nullptr).IsIncremental());
}

TEST(CIncrementalMemDataObject, EqualValues_AreSharedWithThePreviousState)
{
    SDocument document;
    const auto first = Record(document, nullptr);
    // Without a previous state there is nothing to match, so a first recording counts as changed.
    EXPECT_FALSE(first->IsUnchanged());

    const auto same = Record(document, first.get());
    EXPECT_TRUE(same->IsUnchanged());
    for (const char* key : {"a", "title", "gain", "child"})
        EXPECT_EQ(first->GetBuffer(key), same->GetBuffer(key)) << key;

    document.y = 21;
    // Recorded against same, not first, so buffers that began in first are handed on through a
    // chain of states.
    const auto changed = Record(document, same.get());
    EXPECT_FALSE(changed->IsUnchanged());
    for (const char* key : {"a", "title", "gain"})
        EXPECT_EQ(same->GetBuffer(key), changed->GetBuffer(key)) << key;
    // One differing value inside makes the buffer of the whole level a new one.
    ASSERT_NE(same->GetBuffer("child"), changed->GetBuffer("child"));
    // Inside the changed level, the unchanged value is shared too.
    EXPECT_EQ(Nested(*same, "child")->GetBuffer("x"), Nested(*changed, "child")->GetBuffer("x"));
    EXPECT_NE(Nested(*same, "child")->GetBuffer("y"), Nested(*changed, "child")->GetBuffer("y"));
}

TEST(CIncrementalMemDataObject, AMissingKey_MakesTheStateChanged)
{
    SDocument document;
    const auto first = Record(document, nullptr);
    document.writeA = false;
    // All values that are written equal their predecessors, so comparing values alone would miss
    // this; the keys that were not written have to count as well.
    EXPECT_FALSE(Record(document, first.get())->IsUnchanged());
    document.writeA = true;
    document.writeY = false;
    // The key is missing one level down, and the change has to reach the top level's answer.
    EXPECT_FALSE(Record(document, first.get())->IsUnchanged());
}

TEST(CIncrementalMemDataObject, SharedValues_OutliveTheStateTheyCameFrom)
{
    SDocument document;
    auto first = Record(document, nullptr);
    auto second = Record(document, first.get());
    // The link is cut before the previous state goes away, so that no pointer to a destroyed state
    // remains. The shared buffers must survive by themselves.
    second->SetPrevious(nullptr);
    first.reset();
    std::string title;
    int x = 0;
    std::unique_ptr<char[]> text;
    ASSERT_TRUE(second->ReadString("title", text));
    CLambdaReader child([&](const IReadDataStream& level) { return level.ReadInt("x", x); });
    EXPECT_TRUE(second->ReadObject("child", child));
    EXPECT_STREQ("t", text.get());
    EXPECT_EQ(10, x);
}

TEST(CIncrementalMemDataObject, ClearAndUpdate_RewriteTheStateAgainstTheSamePrevious)
{
    SDocument document;
    const auto first = Record(document, nullptr);
    auto second = Record(document, first.get());
    second->Clear();
    EXPECT_EQ(0, second->GetCount());
    // An emptied state no longer matches its previous one.
    EXPECT_FALSE(second->IsUnchanged());
    // The flag has to be raised before rewriting: Clear left it false, and the writes that follow
    // are expected to leave it true when all values match. Clear keeps the link to the previous
    // state, as the shared "title" buffer below shows.
    second->SetUnchanged(true);
    document.WriteInto(*second);
    EXPECT_TRUE(second->IsUnchanged());
    EXPECT_EQ(first->GetBuffer("title"), second->GetBuffer("title"));
}

TEST(CIncrementalMemDataObject, BuildDifference_HoldsOnlyTheChangedPathAndIsIncrementalWhereKeysWereLeftOut)
{
    SDocument document;
    const auto first = Record(document, nullptr);
    document.y = 99;
    const auto second = Record(document, first.get());

    const CFixedContext context("Undo");
    // Direction 0 goes back from y = 99 to y = 20, direction 1 goes forward. Only second knows
    // first as its previous state, yet both directions have to work.
    for (int direction = 0; direction < 2; ++direction)
    {
        const CIncrementalMemDataObject& left = direction == 0 ? *second : *first;
        const CIncrementalMemDataObject& target = direction == 0 ? *first : *second;
        CIncrementalMemDataObject difference(&context);
        ASSERT_TRUE(CIncrementalMemDataObject::BuildDifference(left, target, difference));
        EXPECT_TRUE(difference.IsIncremental());
        EXPECT_EQ(std::set<std::string>{"child"}, Keys(difference));
        const CIncrementalMemDataObject* child = Nested(difference, "child");
        ASSERT_NE(nullptr, child);
        // The nested level is incremental too, because "x" is left out as unchanged; a reader must
        // not take it for removed.
        EXPECT_TRUE(child->IsIncremental());
        EXPECT_EQ(std::set<std::string>{"y"}, Keys(*child));
        // The context is given to the top of the difference only and has to be passed down to
        // nested levels.
        EXPECT_EQ(&context, child->GetContext());
        int y = 0;
        EXPECT_TRUE(child->ReadInt("y", y));
        // The value comes from the target: 20 when going back, 99 when going forward.
        EXPECT_EQ(direction == 0 ? 20 : 99, y);
    }
}

TEST(CIncrementalMemDataObject, BuildDifference_GivesALevelWholeWhenTheTargetLacksAKey)
{
    SDocument document;
    document.writeA = false;
    document.writeY = false;
    const auto first = Record(document, nullptr);
    document.writeA = true;
    document.writeY = true;
    document.title = "changed";
    const auto second = Record(document, first.get());

    // Going back to the state without "a" and "y": both levels come whole and complete.
    CIncrementalMemDataObject difference(nullptr);
    // In an incremental level an absent key means "unchanged", so it could not say that "a" has to
    // disappear. The level is therefore given complete, including "gain", which is 0.5 in both
    // states.
    ASSERT_TRUE(CIncrementalMemDataObject::BuildDifference(*second, *first, difference));
    EXPECT_FALSE(difference.IsIncremental());
    EXPECT_EQ((std::set<std::string>{"title", "gain", "child"}), Keys(difference));
    const CIncrementalMemDataObject* child = Nested(difference, "child");
    ASSERT_NE(nullptr, child);
    EXPECT_FALSE(child->IsIncremental());
    EXPECT_EQ(std::set<std::string>{"x"}, Keys(*child));

    // Going forward adds the keys; what did not change is left out.
    CIncrementalMemDataObject forward(nullptr);
    ASSERT_TRUE(CIncrementalMemDataObject::BuildDifference(*first, *second, forward));
    EXPECT_TRUE(forward.IsIncremental());
    // "gain" is left out here, as the target lacks no key and the level can stay incremental.
    EXPECT_EQ((std::set<std::string>{"a", "title", "child"}), Keys(forward));
    EXPECT_EQ(std::set<std::string>{"y"}, Keys(*Nested(forward, "child")));
}

TEST(CIncrementalMemDataObject, BuildDifference_RefusesStatesThatAreNotNeighbours)
{
    SDocument document;
    const auto first = Record(document, nullptr);
    document.a = 2;
    const auto second = Record(document, first.get());
    document.a = 3;
    const auto third = Record(document, second.get());
    CIncrementalMemDataObject difference(nullptr);
    // Put in beforehand to show that a refused call still empties the result, so no old content
    // can be mistaken for a difference.
    difference.WriteInt("stale", 1);
    // The previous state of third is second, so first and third are two steps apart, and the call
    // refuses them instead of combining the steps.
    EXPECT_FALSE(CIncrementalMemDataObject::BuildDifference(*first, *third, difference));
    EXPECT_EQ(0, difference.GetCount());
    EXPECT_FALSE(difference.IsIncremental());
}
