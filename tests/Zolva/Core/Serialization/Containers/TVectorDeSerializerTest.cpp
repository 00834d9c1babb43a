/*
 * Reads numbered objects from a memory stream into a vector whose size is fixed beforehand. The
 * vector's own length, not the stored count, decides how many elements are read. A missing element
 * fails a complete read but is skipped in an incremental one.
 */
#include "Zolva/Core/Serialization/TypedTestObjects.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Containers/TVectorDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"

#include <gtest/gtest.h>

using namespace Zolva::Serialization;
using ZolvaTest::CTestItem;
using ZolvaTest::IncrementalReadStream;

namespace {

typedef Zolva::Core::TDynamicVector<CTestItem> CItems;

// A stream holding "itemCount" 3 and the items 10, 11, 12.
void WriteThree(CMemDataObject& stream)
{
    CItems items(3);
    for (int i = 0; i < 3; ++i)
        items[i].m_Value = 10 + i;
    // A fatal assertion returns from the enclosing function, which must therefore be void; it
    // leaves only this helper, and the calling test goes on.
    ASSERT_TRUE(TVectorSerializer<CItems>(items, "item").Serialize(stream));
}

TEST(TVectorDeSerializer, ReadsOnlyTheElementsTheVectorHas)
{
    CMemDataObject stream;
    WriteThree(stream);
    // Two elements against a stored count of 3: the vector must neither grow nor fail, and item2
    // is ignored.
    CItems items(2);
    EXPECT_TRUE(TVectorDeSerializer<CItems>(items, "item").DeSerialize(stream));
    ASSERT_EQ(2, items.GetCount());
    EXPECT_EQ(10, items[0].m_Value);
    EXPECT_EQ(11, items[1].m_Value);
}

TEST(TVectorDeSerializer, NoElements_SucceedsWithoutReading)
{
    // The stream has not even a count, so success shows that the count is not required here.
    CMemDataObject empty;
    CItems items;
    EXPECT_TRUE(TVectorDeSerializer<CItems>(items, "item").DeSerialize(empty));
}

TEST(TVectorDeSerializer, MissingElement_FailsInCompleteStreamAndPassesInIncremental)
{
    CMemDataObject stream;
    WriteThree(stream);
    // Only the object goes; "itemCount" still says 3.
    ASSERT_TRUE(stream.RemoveKey("item1"));
    {
        CItems items(3);
        EXPECT_FALSE(TVectorDeSerializer<CItems>(items, "item").DeSerialize(stream));
        // Every element is attempted, also after the failure.
        EXPECT_EQ(10, items[0].m_Value);
        EXPECT_EQ(0, items[1].m_Value);
        EXPECT_EQ(12, items[2].m_Value);
    }
    {
        CItems items(3);
        // 99 is not in the stream, so finding it afterwards shows that the absent item1 left the
        // element alone.
        items[1].m_Value = 99;
        IncrementalReadStream incremental(stream);
        EXPECT_TRUE(TVectorDeSerializer<CItems>(items, "item").DeSerialize(incremental));
        EXPECT_EQ(99, items[1].m_Value);
        EXPECT_EQ(12, items[2].m_Value);
    }
}

} // namespace
