/*
 * Checks the value buffer used by incremental in-memory states: typed setting and reading,
 * comparison by content, and recording a nested object against an earlier buffer. SetObject runs
 * the writer into a new nested state and reports through its last argument whether that equals the
 * previous one. Equal nested values are then shared between the two states instead of being stored
 * twice.
 */
#include "Zolva/Core/Serialization/StreamTestSupport.h"

#include "Zolva/Core/Serialization/Memory/CIncrementalDataBuffer.h"
#include "Zolva/Core/Serialization/Memory/CIncrementalMemDataObject.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Zolva::Serialization;
using ZolvaTest::CLambdaReader;
using ZolvaTest::CLambdaWriter;

TEST(CIncrementalDataBuffer, ScalarKinds_MatchKindAndSizeOnly)
{
    CIncrementalDataBuffer buffer;
    int i = 5;
    EXPECT_FALSE(buffer.GetInt(i));
    EXPECT_EQ(CIncrementalDataBuffer::KindNone, buffer.GetKind());

    ASSERT_TRUE(buffer.SetInt(-3));
    EXPECT_TRUE(buffer.GetInt(i));
    EXPECT_EQ(-3, i);
    float f = 1.0f;
    int64_t l = 1;
    // Same size as the stored int but another kind, so it is refused; GetInt64 below differs in
    // both.
    EXPECT_FALSE(buffer.GetFloat(f));
    EXPECT_FALSE(buffer.GetInt64(l));
    EXPECT_TRUE(buffer.EqualsInt(-3));
    EXPECT_FALSE(buffer.EqualsInt(3));
    EXPECT_FALSE(buffer.EqualsFloat(-3.0f));

    ASSERT_TRUE(buffer.SetDouble(0.5));
    double d = 0;
    EXPECT_TRUE(buffer.GetDouble(d));
    EXPECT_EQ(0.5, d);
    EXPECT_TRUE(buffer.EqualsDouble(0.5));
    EXPECT_FALSE(buffer.GetInt(i));

    ASSERT_TRUE(buffer.SetBool(true));
    bool b = false;
    EXPECT_TRUE(buffer.GetBool(b));
    EXPECT_TRUE(b);
    EXPECT_TRUE(buffer.EqualsBool(true));
    EXPECT_FALSE(buffer.EqualsBool(false));

    // 2^40 does not fit 32 bits, so a value squeezed through an int on the way would come back as
    // 0.
    ASSERT_TRUE(buffer.SetInt64(int64_t(1) << 40));
    EXPECT_TRUE(buffer.GetInt64(l));
    EXPECT_EQ(int64_t(1) << 40, l);
    EXPECT_TRUE(buffer.EqualsInt64(int64_t(1) << 40));

    ASSERT_TRUE(buffer.SetFloat(2.5f));
    EXPECT_TRUE(buffer.GetFloat(f));
    EXPECT_EQ(2.5f, f);
    EXPECT_TRUE(buffer.EqualsFloat(2.5f));
}

// Texts and blocks copied out and compared: DataBuffersTest.cpp.

TEST(CIncrementalDataBuffer, Equals_ComparesBlocksByContent)
{
    const unsigned char bytes[] = {1, 2, 3};
    CIncrementalDataBuffer buffer;
    ASSERT_TRUE(buffer.SetData(bytes, 3));
    CIncrementalDataBuffer same;
    same.SetData(bytes, 3);
    CIncrementalDataBuffer other;
    // The first two bytes agree with those of the others, so only the length can make this buffer
    // different.
    other.SetData(bytes, 2);
    EXPECT_TRUE(buffer.Equals(same));
    EXPECT_FALSE(buffer.Equals(other));
    CIncrementalDataBuffer emptyA, emptyB;
    emptyA.SetData(nullptr, 0);
    emptyB.SetData(nullptr, 0);
    EXPECT_TRUE(emptyA.Equals(emptyB));
}

TEST(CIncrementalDataBuffer, SetObject_ComparesWithThePreviousBuffersNestedState)
{
    int value = 1;
    // Captures value by reference, so changing the variable later makes the same writer record
    // something else.
    const CLambdaWriter writer([&](IWriteDataStream& stream) { return stream.WriteInt("v", value); });

    CIncrementalDataBuffer first;
    // Starts as true to prove that SetObject stores the answer: with no previous buffer there is
    // nothing to be equal to, so it must become false.
    bool unchanged = true;
    EXPECT_TRUE(first.SetObject(writer, nullptr, unchanged));
    EXPECT_FALSE(unchanged);
    ASSERT_NE(nullptr, first.GetNestedObject());
    EXPECT_EQ(CIncrementalDataBuffer::ObjectSize, first.GetSize());

    CIncrementalDataBuffer second;
    EXPECT_TRUE(second.SetObject(writer, &first, unchanged));
    EXPECT_TRUE(unchanged);
    // The nested value is shared with the previous nested state.
    EXPECT_EQ(first.GetNestedObject()->GetBuffer("v"), second.GetNestedObject()->GetBuffer("v"));

    // Now 2 is compared with the 1 held by the second buffer, so the level counts as changed.
    value = 2;
    CIncrementalDataBuffer third;
    EXPECT_TRUE(third.SetObject(writer, &second, unchanged));
    EXPECT_FALSE(unchanged);

    int read = 0;
    CLambdaReader reader([&](const IReadDataStream& stream) { return stream.ReadInt("v", read); });
    EXPECT_TRUE(third.GetObject(reader));
    EXPECT_EQ(2, read);
    EXPECT_FALSE(third.Equals(second));
    EXPECT_TRUE(third.Equals(third));

    const CLambdaWriter failing([](IWriteDataStream&) { return false; });
    CIncrementalDataBuffer failed;
    // A failing writer makes the call fail, but the nested object exists all the same, so its
    // presence does not prove success.
    EXPECT_FALSE(failed.SetObject(failing, nullptr, unchanged));
    EXPECT_NE(nullptr, failed.GetNestedObject());
}
