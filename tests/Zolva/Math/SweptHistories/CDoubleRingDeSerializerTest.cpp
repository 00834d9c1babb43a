/*
 * Writes rings of doubles to an in-memory stream with the serializer and checks what the
 * deserializer makes of them in rings of other sizes. A ring is stored under a key prefix, as a
 * count key plus one key per slot, such as "timeCount" and "time2". The same data is read either
 * as a complete stream, where each slot must be present, or through the incremental view, where
 * absent slots keep their value.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/SweptHistories/CDoubleRingDeSerializer.h"
#include "Zolva/Math/SweptHistories/CDoubleRingSerializer.h"

#include <gtest/gtest.h>

using namespace Zolva::Math;
using Zolva::Serialization::CMemDataObject;
using ZolvaTest::IncrementalReadStream;

namespace {

typedef CDoubleRingSerializer::Ring CRing;

CRing MakeRing(std::initializer_list<double> values)
{
    CRing ring(static_cast<int>(values.size()));
    int i = 0;
    for (double v : values)
        ring[i++] = v;
    return ring;
}

TEST(CDoubleRingDeSerializer, RoundTrip_ResizesToTheStoredCount)
{
    const CRing source = MakeRing({1.5, -2.0, 3.25});
    CMemDataObject stream;
    ASSERT_TRUE(CDoubleRingSerializer(source, "time").Serialize(stream));
    int count = 0;
    double third = 0;
    ASSERT_TRUE(stream.ReadInt("timeCount", count));
    ASSERT_TRUE(stream.ReadDouble("time2", third));
    EXPECT_EQ(3, count);
    EXPECT_EQ(3.25, third);

    // The target starts empty, shorter, equal and longer than the three stored slots, so it has to
    // grow as well as shrink.
    for (int initial : {0, 2, 3, 7})
    {
        CRing ring(initial);
        ASSERT_TRUE(CDoubleRingDeSerializer(ring, "time").DeSerialize(stream)) << initial;
        EXPECT_EQ(source, ring) << initial;
    }
}

TEST(CDoubleRingDeSerializer, CountNotBackedByItsSlots_LeavesTheRingUntouched)
{
    const struct
    {
        int count;
        // Only value0 to value2 are stored. A count of 4 lacks value3 in a complete stream; a
        // count of 5 read incrementally into two slots lacks value3 and value4, which the target
        // cannot supply either.
        bool incremental;
    } cases[] = {{-1, false}, {4, false}, {1 << 30, false}, {-1, true}, {5, true}};
    for (const auto& c : cases)
    {
        CMemDataObject stream;
        ASSERT_TRUE(CDoubleRingSerializer(MakeRing({1, 2, 3}), "value").Serialize(stream));
        stream.WriteInt("valueCount", c.count);
        CRing ring = MakeRing({9, 8});
        CDoubleRingDeSerializer reader(ring, "value");
        EXPECT_FALSE(c.incremental ? reader.DeSerialize(IncrementalReadStream(stream)) : reader.DeSerialize(stream))
            << c.count;
        EXPECT_EQ(MakeRing({9, 8}), ring) << c.count;
    }
}

TEST(CDoubleRingDeSerializer, IncrementalStream_NeedsOnlyTheChangedSlots)
{
    CMemDataObject stream;
    stream.WriteDouble("value1", 7.0);
    CRing ring = MakeRing({1, 2, 3});
    EXPECT_TRUE(CDoubleRingDeSerializer(ring, "value").DeSerialize(IncrementalReadStream(stream)));
    EXPECT_EQ(MakeRing({1, 7, 3}), ring);
    // The same stream is no complete ring.
    EXPECT_FALSE(CDoubleRingDeSerializer(ring, "value").DeSerialize(stream));

    // A longer ring needs its new slots.
    stream.WriteInt("valueCount", 4);
    // Slots 0 and 2 are still absent from the stream and come from the ring itself.
    stream.WriteDouble("value3", 4.0);
    EXPECT_TRUE(CDoubleRingDeSerializer(ring, "value").DeSerialize(IncrementalReadStream(stream)));
    EXPECT_EQ(MakeRing({1, 7, 3, 4}), ring);
}

} // namespace
