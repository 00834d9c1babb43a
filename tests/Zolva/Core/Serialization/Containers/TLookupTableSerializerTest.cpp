/*
 * Pins the stored form of a lookup table: the keys "min", "max", "valuesCount" and "values", with
 * the samples as one raw block. Small tables with known samples are serialized into a memory
 * stream and read back key by key, without the matching deserializer, so an error shared by both
 * sides cannot hide. Bounds and samples are written in the value type of the table, and guards are
 * left out.
 */
#include "Zolva/Core/Core/Interpolation/TConstrainedSplineInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLinearInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Containers/TLookupTableSerializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace Zolva::Serialization;

namespace {

typedef Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>> CSplineTable;
typedef Zolva::Core::TLookupTable<double, Zolva::Core::TLinearInterpolator<double, double>> CLinearTable;

float Cube(float x)
{
    return x * x * x;
}

double Half(double x)
{
    return 0.5 * x;
}

TEST(TLookupTableSerializer, FloatTable_WritesRangeCountAndSamplesWithoutGuards)
{
    // Four samples from -1 to 2 lie one apart, so the cubes are -1, 0, 1 and 8.
    const CSplineTable table(4, &Cube, -1.0f, 2.0f);
    CMemDataObject stream;
    ASSERT_TRUE(TLookupTableSerializer<CSplineTable>(table).Serialize(stream));
    EXPECT_EQ(4, stream.GetCount());

    float min = 0, max = 0;
    int count = 0;
    ASSERT_TRUE(stream.ReadFloat("min", min));
    ASSERT_TRUE(stream.ReadFloat("max", max));
    ASSERT_TRUE(stream.ReadInt("valuesCount", count));
    EXPECT_EQ(-1.0f, min);
    EXPECT_EQ(2.0f, max);
    EXPECT_EQ(4, count);

    void* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(stream.ReadData("values", data, size));
    // ReadData hands over a block that the caller must release with delete[].
    std::unique_ptr<char[]> block(static_cast<char*>(data));
    // Sixteen bytes for the four samples; the three guards of a spline table would have made it
    // 28.
    ASSERT_EQ(4u * sizeof(float), size);
    const float expected[] = {-1.0f, 0.0f, 1.0f, 8.0f};
    EXPECT_EQ(0, std::memcmp(expected, block.get(), size));
    // Little-endian IEEE 754: 8.0f is 0x41000000, lowest byte first.
    const unsigned char last[] = {0x00, 0x00, 0x00, 0x41};
    // Offset 12 skips three floats of four bytes each and lands on the last sample.
    EXPECT_EQ(0, std::memcmp(last, block.get() + 12, 4));
}

TEST(TLookupTableSerializer, DoubleTable_WritesDoubles)
{
    // Samples lie at 0, 2 and 4, so their halves are 0, 1 and 2.
    const CLinearTable table(3, &Half, 0.0, 4.0);
    CMemDataObject stream;
    ASSERT_TRUE(TLookupTableSerializer<CLinearTable>(table).Serialize(stream));
    double min = 1, max = 0;
    ASSERT_TRUE(stream.ReadDouble("min", min));
    ASSERT_TRUE(stream.ReadDouble("max", max));
    EXPECT_EQ(0.0, min);
    EXPECT_EQ(4.0, max);
    float asFloat = 0;
    // A value stored as double cannot be read as float, so a reader has to ask for the value type
    // of the table.
    EXPECT_FALSE(stream.ReadFloat("min", asFloat));

    void* data = nullptr;
    unsigned size = 0;
    ASSERT_TRUE(stream.ReadData("values", data, size));
    std::unique_ptr<char[]> block(static_cast<char*>(data));
    ASSERT_EQ(3u * sizeof(double), size);
    const double expected[] = {0.0, 1.0, 2.0};
    EXPECT_EQ(0, std::memcmp(expected, block.get(), size));
}

TEST(TLookupTableSerializer, EmptyTable_WritesAnEmptyBlock)
{
    const CLinearTable table;
    CMemDataObject stream;
    ASSERT_TRUE(TLookupTableSerializer<CLinearTable>(table).Serialize(stream));
    // Starts at a value that cannot be the answer, like size below, so the zeros must come from
    // the stream.
    int count = -1;
    ASSERT_TRUE(stream.ReadInt("valuesCount", count));
    EXPECT_EQ(0, count);
    void* data = nullptr;
    unsigned size = 7;
    // The block has no bytes but its key is still written, so the read succeeds with size 0.
    ASSERT_TRUE(stream.ReadData("values", data, size));
    std::unique_ptr<char[]> block(static_cast<char*>(data));
    EXPECT_EQ(0u, size);
}

} // namespace
