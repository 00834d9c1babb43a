/*
 * Checks the circular lookup table functions, which treat a sample table as a ring that can be
 * started at an offset and limited to a window of valid positions. An argument is first tested
 * against the window from current index to limit; outside it the current index is used instead.
 * The offset is then added, the sum is wrapped once, and the table interpolates at that position.
 * With n samples the ring has n - 1 positions, and offset, current index and limit must stay
 * within them, whether they are set, resized or read from a stream.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/LookupTables/LUTFunctionClasses.h"
#include "Zolva/Math/NestedObjects.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

using namespace Zolva::Math;
using Zolva::Serialization::CMemDataObject;
using ZolvaTest::IncrementalReadStream;

namespace {

// Samples 10, 20, 30, 40, 50 over [0, 4]: one sample step per unit of x, a ring of 4 distinct positions.
template <class Function>
Function MakeRing()
{
    // The value type is taken from the class so that the same ring can be built with float and
    // with double samples.
    typedef typename Function::ValueType T;
    Function function(5, nullptr, T(0), T(4));
    for (int i = 0; i < 5; ++i)
        function.GetTable().GetSamples()[i] = T(10 * (i + 1));
    // The samples were written directly into the table's memory, so the guard elements derived
    // from them must be refreshed before an interpolation rule reads them.
    function.GetTable().RebuildGuards();
    return function;
}

template <class Function>
class TCircularLUTFunctionAnyRule : public ::testing::Test
{
};

typedef ::testing::Types<CNearestFloat32CircularLUTFunction, CLinearFloat32CircularLUTFunction,
                         CConstrainedSplineFloat32CircularLUTFunction, CConstrainedSplineFloat64CircularLUTFunction>
    AllCircular;
TYPED_TEST_SUITE(TCircularLUTFunctionAnyRule, AllCircular);

TYPED_TEST(TCircularLUTFunctionAnyRule, Construction_StartsAtRingPositionZeroWithTheWholeRingValid)
{
    const TypeParam function = MakeRing<TypeParam>();
    EXPECT_EQ(5, function.GetCount());
    EXPECT_EQ(0, function.GetOffset());
    EXPECT_EQ(0, function.GetCurrentIndex());
    // A limit equal to the current index means the whole ring is valid, not that the window is
    // empty.
    EXPECT_EQ(0, function.GetLimit());
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(10.0 * (i + 1), function.GetValue(i)) << i;
    // NaN is treated like an argument outside the range and gives the sample at the current index,
    // here position 0.
    EXPECT_EQ(10.0, function.GetValue(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(10.0, function.GetValue(-5.0));
}

TYPED_TEST(TCircularLUTFunctionAnyRule, Offset_StartsAtThatSampleAndWrapsOnce)
{
    TypeParam function = MakeRing<TypeParam>();
    ASSERT_TRUE(function.SetOffset(2));
    const struct
    {
        // With offset 2, x = 1 reads position 3 and gives 40, while x = 2 reaches 4, wraps to 0
        // and gives 10. The arguments -1 and 9 lie outside, so they fall back to current index 0,
        // which the offset moves to position 2 with 30.
        double x, expected;
    } cases[] = {{0.0, 30.0}, {1.0, 40.0}, {2.0, 10.0}, {3.0, 20.0}, {4.0, 30.0}, {-1.0, 30.0}, {9.0, 30.0}};
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, function.GetValue(c.x)) << c.x;
}

TYPED_TEST(TCircularLUTFunctionAnyRule, Window_OutsideGivesSampleCurrentIndex)
{
    TypeParam function = MakeRing<TypeParam>();
    ASSERT_TRUE(function.SetCurrentIndex(1));
    ASSERT_TRUE(function.SetLimit(3));
    // Positions 1 and 2 are inside.
    EXPECT_EQ(20.0, function.GetValue(1.0));
    EXPECT_EQ(30.0, function.GetValue(2.0));
    // The window includes its start and excludes its limit: 0.99 is still before 1, and 3.0 is
    // already outside. Each of these arguments yields the 20 at current index 1.
    for (double x : {0.0, 0.99, 3.0, 3.5, 4.0})
        EXPECT_EQ(20.0, function.GetValue(x)) << x;

    // A window that wraps: positions 3 and 0 are inside.
    ASSERT_TRUE(function.SetCurrentIndex(3));
    ASSERT_TRUE(function.SetLimit(1));
    EXPECT_EQ(40.0, function.GetValue(3.0));
    EXPECT_EQ(10.0, function.GetValue(0.0));
    // With start 3 and limit 1 the valid arguments are [3, 4) and [0, 1), so 1.0 up to 2.9 is the
    // gap and gives the 40 at position 3.
    for (double x : {1.0, 2.0, 2.9})
        EXPECT_EQ(40.0, function.GetValue(x)) << x;
}

TEST(TCircularLUTFunction, Interpolation_RunsAtTheWrappedPosition)
{
    CLinearFloat32CircularLUTFunction function = MakeRing<CLinearFloat32CircularLUTFunction>();
    ASSERT_TRUE(function.SetOffset(3));
    // Position 3.5 lies between the samples 40 and 50. The fifth sample is thus no ring position
    // of its own but still ends the last interpolation step.
    EXPECT_EQ(45.0, function.GetValue(0.5));
    // Position 3 + 1.25 wraps to 0.25.
    EXPECT_EQ(12.5, function.GetValue(1.25));
}

TEST(TCircularLUTFunction, Setters_AcceptOnlyRingPositions)
{
    CNearestFloat32CircularLUTFunction function = MakeRing<CNearestFloat32CircularLUTFunction>();
    // The three setters share one rule, so they are run through the same list of values.
    const std::function<bool(CNearestFloat32CircularLUTFunction&, int)> setters[] = {
        [](CNearestFloat32CircularLUTFunction& f, int v) { return f.SetOffset(v); },
        [](CNearestFloat32CircularLUTFunction& f, int v) { return f.SetCurrentIndex(v); },
        [](CNearestFloat32CircularLUTFunction& f, int v) { return f.SetLimit(v); },
    };
    for (const auto& set : setters)
    {
        EXPECT_TRUE(set(function, 3));
        // Five samples make four positions, 0 to 3, so 4 is refused although a sample with that
        // index exists. A refused call leaves the earlier 3 in place.
        EXPECT_FALSE(set(function, 4));
        EXPECT_FALSE(set(function, -1));
    }
    EXPECT_EQ(3, function.GetOffset());
    EXPECT_EQ(3, function.GetCurrentIndex());
    EXPECT_EQ(3, function.GetLimit());
}

TEST(TCircularLUTFunction, SetCount_ResizesTheTableAndResetsFieldsOutsideTheRing)
{
    CConstrainedSplineFloat32CircularLUTFunction function = MakeRing<CConstrainedSplineFloat32CircularLUTFunction>();
    ASSERT_TRUE(function.SetOffset(1));
    ASSERT_TRUE(function.SetCurrentIndex(3));
    ASSERT_TRUE(function.SetLimit(2));
    // Four samples leave the positions 0 to 2. Offset 1 and limit 2 still fit and are kept, while
    // current index 3 does not and falls back to 0.
    function.SetCount(4);
    EXPECT_EQ(4, function.GetCount());
    EXPECT_EQ(4, function.GetTable().GetCount());
    EXPECT_EQ(1, function.GetOffset());
    EXPECT_EQ(0, function.GetCurrentIndex());
    EXPECT_EQ(2, function.GetLimit());
}

TEST(TCircularLUTFunction, RegistryForm_EvaluatesToZero)
{
    // A default-constructed object has no ring to wrap around, so evaluation has to cope with a
    // count of zero.
    const CLinearFloat32CircularLUTFunction function;
    EXPECT_EQ(0, function.GetCount());
    EXPECT_EQ(0.0, function.GetValue(0.0));
    EXPECT_EQ(0.0, function.GetValue(3.0));
}

TEST(TCircularLUTFunction, RoundTrip_StoresTheFunctionAndTheFourIntegers)
{
    CConstrainedSplineFloat64CircularLUTFunction source = MakeRing<CConstrainedSplineFloat64CircularLUTFunction>();
    ASSERT_TRUE(source.SetOffset(1));
    ASSERT_TRUE(source.SetCurrentIndex(2));
    ASSERT_TRUE(source.SetLimit(1));
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    // The samples sit two levels down, in "table" inside "function", while the integers stand at
    // the top level of the stream.
    const CMemDataObject* nested = ZolvaTest::GetNested(stream, "function");
    ASSERT_NE(nullptr, nested);
    EXPECT_TRUE(nested->HasKey("table"));
    int count = 0;
    ASSERT_TRUE(stream.ReadInt("count", count));
    EXPECT_EQ(5, count);

    // The target starts empty, so its fields and samples can only come from the stream. The window
    // from 2 to 1 wraps, which leaves position 1 outside and makes the comparison cover the
    // fallback too.
    CConstrainedSplineFloat64CircularLUTFunction target;
    ASSERT_TRUE(target.DeSerialize(stream));
    EXPECT_EQ(1, target.GetOffset());
    EXPECT_EQ(2, target.GetCurrentIndex());
    EXPECT_EQ(1, target.GetLimit());
    EXPECT_EQ(5, target.GetCount());
    ZolvaTest::ExpectSameValues(source, target, -1.0, 5.0, 0.25);

    std::unique_ptr<IFunction> clone(target.Clone());
    ZolvaTest::ExpectSameValues(source, *clone, -1.0, 5.0, 0.25);
}

TEST(TCircularLUTFunction, StoredFieldsOutsideTheRing_AreRejectedAndTheObjectKept)
{
    const struct
    {
        const char* key;
        // The first six values lie outside the positions 0 to 3. The counts 6 and 4 would be valid
        // sizes, but they contradict the five samples stored in the table.
        int value;
    } cases[] = {{"offset", -1}, {"offset", 4},       {"currentIndex", 4}, {"currentIndex", -3},
                 {"limit", 9},   {"limit", -1},       {"count", 6},        {"count", 4}};
    for (const auto& c : cases)
    {
        for (bool incremental : {false, true})
        {
            SCOPED_TRACE(c.key);
            SCOPED_TRACE(c.value);
            CMemDataObject stream;
            ASSERT_TRUE(MakeRing<CNearestFloat32CircularLUTFunction>().Serialize(stream));
            // One field is spoiled in an otherwise valid stream, so the refusal can be traced to
            // that field.
            stream.WriteInt(c.key, c.value);

            // The target differs from the stored ring in count, maximum and offset; a partly
            // applied read would show in one of the checks below.
            CNearestFloat32CircularLUTFunction function(3, nullptr, 0.0f, 1.0f);
            ASSERT_TRUE(function.SetOffset(1));
            if (incremental)
                EXPECT_FALSE(function.DeSerialize(IncrementalReadStream(stream)));
            else
                EXPECT_FALSE(function.DeSerialize(stream));
            EXPECT_EQ(3, function.GetCount());
            EXPECT_EQ(3, function.GetTable().GetCount());
            EXPECT_EQ(1.0f, function.GetTable().GetMax());
            EXPECT_EQ(1, function.GetOffset());
        }
    }
}

TEST(TCircularLUTFunction, InvalidStoredTable_IsRejectedAndTheObjectKept)
{
    CMemDataObject stream;
    ASSERT_TRUE(MakeRing<CLinearFloat32CircularLUTFunction>().Serialize(stream));
    {
        CMemDataObject function;
        CMemDataObject table;
        table.WriteFloat("min", 0.0f);
        table.WriteFloat("max", 4.0f);
        // The table announces five values but holds the bytes of four floats, so its size does not
        // match.
        table.WriteInt("valuesCount", 5);
        const float four[] = {1.0f, 2.0f, 3.0f, 4.0f};
        table.WriteData("values", four, sizeof(four));
        ZolvaTest::WriteNested(function, "table", table);
        ZolvaTest::WriteNested(stream, "function", function);
    }
    CLinearFloat32CircularLUTFunction function = MakeRing<CLinearFloat32CircularLUTFunction>();
    // The stored limit is 0. Finding 2 afterwards shows that the integers are not taken over when
    // the table is refused.
    ASSERT_TRUE(function.SetLimit(2));
    EXPECT_FALSE(function.DeSerialize(stream));
    EXPECT_EQ(2, function.GetLimit());
    EXPECT_EQ(50.0f, function.GetTable().GetSample(4));
}

TEST(TCircularLUTFunction, IncrementalStream_ChangesOnlyWhatItHolds)
{
    CMemDataObject stream;
    stream.WriteInt("offset", 3);
    CNearestFloat32CircularLUTFunction function = MakeRing<CNearestFloat32CircularLUTFunction>();
    EXPECT_TRUE(function.DeSerialize(IncrementalReadStream(stream)));
    EXPECT_EQ(3, function.GetOffset());
    // Only the offset was replaced; the samples stayed, so x = 0 now reads position 3 with 40.
    EXPECT_EQ(40.0, function.GetValue(0.0));
    // The same keys in a complete stream: the absent ones are missing.
    EXPECT_FALSE(function.DeSerialize(stream));
}

} // namespace
