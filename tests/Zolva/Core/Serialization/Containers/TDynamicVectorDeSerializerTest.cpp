/*
 * Checks how a vector is rebuilt from a stored count, "itemCount", and elements stored as "item0",
 * "item1" and so on. Most cases write a list with TVectorSerializer, damage or replace a key where
 * needed, and read it into a vector that already holds other values. Complete streams must hold
 * every element within the count; incremental streams may leave out elements that the vector
 * already has. Lists of typed object readers follow, where the vector holds readers and the test
 * owns the objects they create.
 */
#include "Zolva/Core/Serialization/TypedTestObjects.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Typed/CTypeSerializer.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/Containers/TDynamicVectorDeSerializer.h"
#include "Zolva/Core/Serialization/Typed/TRuntimeDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

typedef Zolva::Core::TDynamicVector<CTestItem> CItems;
typedef TDynamicVectorDeSerializer<CItems> CItemsReader;

// Values run upwards from first: MakeItems(3, 10) holds 10, 11 and 12.
CItems MakeItems(int count, int first)
{
    CItems items(count);
    for (int i = 0; i < count; ++i)
        items[i].m_Value = first + i;
    return items;
}

void ExpectValues(const CItems& items, int count, int first)
{
    // A wrong count ends this helper at once, so the loop never indexes past the end. The
    // assertion can return only from a void function, and the calling test carries on.
    ASSERT_EQ(count, items.GetCount());
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(first + i, items[i].m_Value) << i;
}

// Stores the items 10, 11 and 12 under "item" into the stream, then removes one key of them ("itemCount" or an
// element's key); false when either step failed.
bool StoreThreeItemsWithout(CMemDataObject& stream, const char* removedKey)
{
    const CItems source = MakeItems(3, 10);
    return TVectorSerializer<CItems>(source, "item").Serialize(stream) && stream.RemoveKey(removedKey);
}

TEST(TDynamicVectorDeSerializer, ResizesToTheStoredCountAndReadsEveryElement)
{
    // The nine pairs cover growing, shrinking, emptying and keeping the size. Old values start at
    // 50 and stored ones at 10, so an element that was not read shows up.
    for (int stored : {0, 1, 3})
        for (int before : {0, 2, 5})
        {
            SCOPED_TRACE(std::to_string(stored) + " over " + std::to_string(before));
            CXmlDataObject xml("root");
            const CItems source = MakeItems(stored, 10);
            ASSERT_TRUE(TVectorSerializer<CItems>(source, "item").Serialize(xml));
            CItems items = MakeItems(before, 50);
            EXPECT_TRUE(CItemsReader(items, "item").DeSerialize(xml));
            ExpectValues(items, stored, 10);
        }
}

// Counts that saved data may carry; none may size the vector.
struct BadCountCase
{
    // Also becomes part of the test name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int count;
    bool incremental;
};

// The stream holds three elements and the vector two. A count of 4 therefore asks for an "item3"
// that exists nowhere, and in an incremental stream a count of 5 asks for two elements that
// neither side can supply.
const BadCountCase kBadCounts[] = {
    {"Negative", -1, false},
    {"MostNegative", INT_MIN, false},
    {"OneMoreThanPresent", 4, false},
    {"Huge", INT_MAX, false},
    {"NegativeInIncremental", -3, true},
    {"HugeInIncremental", INT_MAX, true},
    {"BeyondPresentInIncremental", 5, true},
};

// The test library finds this overload by its parameter type and prints the name instead of the
// raw bytes of the case.
void PrintTo(const BadCountCase& c, std::ostream* os)
{
    *os << c.name;
}

class TDynamicVectorDeSerializerBadCount : public ::testing::TestWithParam<BadCountCase>
{
};

TEST_P(TDynamicVectorDeSerializerBadCount, FailsWithTheVectorUntouched)
{
    const BadCountCase& c = GetParam();
    CMemDataObject stream;
    const CItems source = MakeItems(3, 10);
    ASSERT_TRUE(TVectorSerializer<CItems>(source, "item").Serialize(stream));
    // Replaces the count of 3 that the serializer wrote and leaves the three elements in place.
    ASSERT_TRUE(stream.WriteInt("itemCount", c.count));
    IncrementalReadStream incremental(stream);

    CItems items = MakeItems(2, 50);
    if (c.incremental)
        EXPECT_FALSE(CItemsReader(items, "item").DeSerialize(incremental));
    else
        EXPECT_FALSE(CItemsReader(items, "item").DeSerialize(stream));
    ExpectValues(items, 2, 50);
    // The capacity is checked as well, since a reader that reserved room first and failed later
    // would already have tried to allocate for a count such as INT_MAX.
    EXPECT_EQ(2, items.GetCapacity());
}

INSTANTIATE_TEST_SUITE_P(Cases, TDynamicVectorDeSerializerBadCount, ::testing::ValuesIn(kBadCounts),
                         [](const ::testing::TestParamInfo<BadCountCase>& info) { return info.param.name; });

// A stored list of 10, 11, 12 with one key removed, read into a list of `before` elements from 50: every read
// answers false. Without the count a complete stream changes nothing and an incremental one updates the elements
// that exist; a missing element within the count fails a complete stream without resizing.
TEST(TDynamicVectorDeSerializer, MissingKey_AnswersFalseAndKeepsTheListItsSize)
{
    // In the last row "item0" is still present, yet the list keeps 50 to 54: a complete stream is
    // checked before its first element is written. In the incremental row the two existing
    // elements become 10 and 11, and the stored 12 is left out because the list does not grow
    // without a count.
    const struct
    {
        const char* removedKey;
        bool incremental;
        int before;
        int expectedFirst;
    } cases[] = {
        {"itemCount", false, 2, 50},
        {"itemCount", true, 2, 10},
        {"item1", false, 5, 50},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.removedKey) + (c.incremental ? ", incremental" : ", complete"));
        CMemDataObject stream;
        ASSERT_TRUE(StoreThreeItemsWithout(stream, c.removedKey));
        IncrementalReadStream incremental(stream);
        CItems items = MakeItems(c.before, 50);
        if (c.incremental)
            EXPECT_FALSE(CItemsReader(items, "item").DeSerialize(incremental));
        else
            EXPECT_FALSE(CItemsReader(items, "item").DeSerialize(stream));
        ExpectValues(items, c.before, c.expectedFirst);
    }
}

TEST(TDynamicVectorDeSerializer, IncrementalStream_LeavesUnchangedElementsOutAndCarriesNewOnes)
{
    // An undo state that grows the list from 2 to 3 elements holds the count and the new element only.
    CMemDataObject stream;
    // Elements 0 and 1 are absent but exist in the vector, so they keep 50 and 51. Element 2
    // exists only in the stream and must be there, or the count of 3 would be refused.
    ASSERT_TRUE(stream.WriteInt("itemCount", 3));
    ASSERT_TRUE(stream.WriteObject("item2", CTestItem(77)));
    IncrementalReadStream incremental(stream);
    CItems items = MakeItems(2, 50);
    EXPECT_TRUE(CItemsReader(items, "item").DeSerialize(incremental));
    ASSERT_EQ(3, items.GetCount());
    EXPECT_EQ(50, items[0].m_Value);
    EXPECT_EQ(51, items[1].m_Value);
    EXPECT_EQ(77, items[2].m_Value);
}

typedef TRuntimeDeSerializer<ITestShape> CShapeReader;
typedef Zolva::Core::TDynamicVector<CShapeReader> CShapeReaders;

TEST(TDynamicVectorDeSerializer, ListOfTypedObjects_ReadsIntoIndependentSlots)
{
    CXmlDataObject xml("root");
    CTestSquare square(1);
    CTestCircle circle(2);
    ASSERT_TRUE(xml.WriteInt("itemCount", 3));
    ASSERT_TRUE(xml.WriteObject("item0", CTypeSerializer(&square)));
    // A null object still writes its key, so the count of 3 holds and the middle reader ends up
    // with null.
    ASSERT_TRUE(xml.WriteObject("item1", CTypeSerializer(nullptr)));
    ASSERT_TRUE(xml.WriteObject("item2", CTypeSerializer(&circle)));

    CShapeReaders readers;
    ASSERT_TRUE(TDynamicVectorDeSerializer<CShapeReaders>(readers, "item").DeSerialize(xml));
    ASSERT_EQ(3, readers.GetCount());
    // The readers do not delete what they created, so the test takes ownership here.
    std::unique_ptr<ITestShape> first(readers[0].Get());
    std::unique_ptr<ITestShape> third(readers[2].Get());
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(nullptr, readers[1].Get());
    ASSERT_NE(nullptr, third);
    EXPECT_STREQ(kSquareId, first->GetTypeId());
    EXPECT_EQ(2, third->GetValue());
    // Sizing the vector can copy readers from one place to another, and each must end up writing
    // to its own pointer and not to that of the reader it was copied from.
    for (int i = 0; i < readers.GetCount(); ++i)
        EXPECT_TRUE(readers[i].TargetsOwnSlot());
}

TEST(TDynamicVectorDeSerializer, ElementsAddedBackWithinKeptStorage_StartEmpty)
{
    CMemDataObject three;
    CTestSquare square(1);
    ASSERT_TRUE(three.WriteInt("itemCount", 3));
    // The same square is written three times, but reading makes a separate object for each key.
    for (const char* key : {"item0", "item1", "item2"})
        ASSERT_TRUE(three.WriteObject(key, CTypeSerializer(&square)));
    CMemDataObject two;
    ASSERT_TRUE(two.WriteInt("itemCount", 2));
    ASSERT_TRUE(two.WriteObject("item0", CTypeSerializer(&square)));
    ASSERT_TRUE(two.WriteObject("item1", CTypeSerializer(&square)));

    CShapeReaders readers;
    ASSERT_TRUE(TDynamicVectorDeSerializer<CShapeReaders>(readers, "item").DeSerialize(three));
    // Taken before the list shrinks, because readers[2] is out of range afterwards and its object
    // would be lost.
    std::unique_ptr<ITestShape> dropped(readers[2].Get());
    std::unique_ptr<ITestShape> kept0(readers[0].Get());
    std::unique_ptr<ITestShape> kept1(readers[1].Get());
    // Shrinking by one keeps the storage of the third reader (step growth).
    ASSERT_TRUE(TDynamicVectorDeSerializer<CShapeReaders>(readers, "item").DeSerialize(two));
    ASSERT_EQ(2, readers.GetCount());
    // A precondition for the rest: the third slot must still be in the kept storage, where a stale
    // pointer could survive.
    ASSERT_EQ(3, readers.GetCapacity());
    // Deleted before the list grows again, so a reader that remembered the old object would now
    // read into freed memory.
    dropped.reset();

    // Growing back must not hand the deleted object to the third reader: it makes a new one.
    ASSERT_TRUE(TDynamicVectorDeSerializer<CShapeReaders>(readers, "item").DeSerialize(three));
    std::unique_ptr<ITestShape> added(readers[2].Get());
    ASSERT_NE(nullptr, added);
    // One read means a newly made object; a reused one would have counted the earlier read too.
    EXPECT_EQ(1, added->GetReads());
    // Readers that stayed in the list read into the objects they already had, so the addresses do
    // not change.
    EXPECT_EQ(kept0.get(), readers[0].Get());
    EXPECT_EQ(kept1.get(), readers[1].Get());
}

} // namespace
