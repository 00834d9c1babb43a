/*
 * Writes vectors of test items to a memory stream and looks at the keys that result: a count under
 * the item key plus "Count", and one object under the item key plus its index. The objects are
 * read back to check their values. One case makes an element fail and checks that its neighbours
 * are still written.
 */
#include "Zolva/Core/Serialization/TypedTestObjects.h"

#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Containers/TVectorSerializer.h"

#include <gtest/gtest.h>

#include <string>

using namespace Zolva::Serialization;
using ZolvaTest::CTestItem;

namespace {

typedef Zolva::Core::TDynamicVector<CTestItem> CItems;

CItems MakeItems(int count)
{
    CItems items(count);
    for (int i = 0; i < count; ++i)
        items[i].m_Value = 100 + i;
    return items;
}

TEST(TVectorSerializer, WritesCountThenOneObjectPerElement)
{
    // 0 gives a level with nothing but the count, and 11 is the smallest length that needs a
    // two-digit index.
    for (int count : {0, 1, 3, 11})
    {
        SCOPED_TRACE(count);
        const CItems items = MakeItems(count);
        CMemDataObject stream;
        EXPECT_TRUE(TVectorSerializer<CItems>(items, "item").Serialize(stream));

        // One key for the count and one per element, so 11 elements give 12 keys and any stray key
        // would show.
        EXPECT_EQ(count + 1, stream.GetCount());
        // No vector has -1 elements, so a read that leaves the variable untouched cannot pass for
        // a stored count.
        int stored = -1;
        EXPECT_TRUE(stream.ReadInt("itemCount", stored));
        EXPECT_EQ(count, stored);
        for (int i = 0; i < count; ++i)
        {
            const std::string key = "item" + std::to_string(i);
            CTestItem read;
            ASSERT_TRUE(stream.ReadObject(key.c_str(), read)) << key;
            EXPECT_EQ(100 + i, read.m_Value);
        }
        // Decimal without padding: the eleventh element is "item10", and nothing lies past the last.
        EXPECT_FALSE(stream.HasKey(("item" + std::to_string(count)).c_str()));
        EXPECT_FALSE(stream.HasKey("item00"));
    }
}

TEST(TVectorSerializer, UsesTheGivenItemKey)
{
    const CItems items = MakeItems(2);
    CMemDataObject stream;
    EXPECT_TRUE(TVectorSerializer<CItems>(items, "point").Serialize(stream));
    EXPECT_TRUE(stream.HasKey("pointCount"));
    EXPECT_TRUE(stream.HasKey("point0"));
    EXPECT_TRUE(stream.HasKey("point1"));
    EXPECT_FALSE(stream.HasKey("itemCount"));
}

TEST(TVectorSerializer, FailedElement_FailsButEveryElementIsWritten)
{
    CItems items = MakeItems(3);
    // The middle element fails, so there is one before it and one after it to show that writing
    // goes on.
    items[1].m_FailWrite = true;
    CMemDataObject stream;
    EXPECT_FALSE(TVectorSerializer<CItems>(items, "item").Serialize(stream));
    EXPECT_TRUE(stream.HasKey("item0"));
    EXPECT_TRUE(stream.HasKey("item2"));
}

} // namespace
