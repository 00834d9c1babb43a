/*
 * Checks that a lookup table can be rebuilt from its stored bounds, sample count and block of
 * samples. Guard elements, the extra copies that an interpolator needs beyond the samples, are not
 * stored and must be derived again after reading. The tests go from full round trips in memory and
 * through XML, over streams broken in one way each, to incremental streams that carry only what
 * changed. Results are compared exactly, element by element, because the samples are stored
 * without loss.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Core/Interpolation/TConstrainedSplineInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLinearInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Zolva/Core/Core/Interpolation/TNearestInterpolator.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Core/Serialization/Xml/CXmlDataObject.h"
#include "Zolva/Core/Serialization/Containers/TLookupTableDeSerializer.h"
#include "Zolva/Core/Serialization/Containers/TLookupTableSerializer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

using namespace Zolva::Serialization;
using ZolvaTest::IncrementalReadStream;

namespace {

// A template, so that the same curve can serve as the sample function of both float and double
// tables.
template <class T>
T Wave(T x)
{
    return x * x - T(3) * x;
}

template <class Table>
void ExpectSameElements(const Table& expected, const Table& actual)
{
    // The count covers the samples alone, while the elements count includes the guards. Both are
    // compared, since a table can have the right samples and still miss a guard. Equality is
    // exact, without a tolerance.
    EXPECT_EQ(expected.GetCount(), actual.GetCount());
    EXPECT_EQ(expected.GetMin(), actual.GetMin());
    EXPECT_EQ(expected.GetMax(), actual.GetMax());
    EXPECT_EQ(expected.GetScale(), actual.GetScale());
    ASSERT_EQ(expected.GetElementsCount(), actual.GetElementsCount());
    for (int i = 0; i < expected.GetElementsCount(); ++i)
        EXPECT_EQ(expected.GetElement(i), actual.GetElement(i)) << "element " << i;
}

template <class Table>
class TLookupTableDeSerializerAnyRule : public ::testing::Test
{
};

// Three interpolators for each of two value types. The interpolators differ in the guards they
// need: with four samples the spline has seven elements, one before the samples and two after.
typedef ::testing::Types<
    Zolva::Core::TLookupTable<float, Zolva::Core::TNearestInterpolator<float, float>>,
    Zolva::Core::TLookupTable<float, Zolva::Core::TLinearInterpolator<float, float>>,
    Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>>,
    Zolva::Core::TLookupTable<double, Zolva::Core::TNearestInterpolator<double, double>>,
    Zolva::Core::TLookupTable<double, Zolva::Core::TLinearInterpolator<double, double>>,
    Zolva::Core::TLookupTable<double, Zolva::Core::TConstrainedSplineInterpolator<double, double>>>
    AllTables;
TYPED_TEST_SUITE(TLookupTableDeSerializerAnyRule, AllTables);

TYPED_TEST(TLookupTableDeSerializerAnyRule, RoundTrip_RebuildsEveryGuardFromTheSamples)
{
    typedef typename TypeParam::ValueType T;
    const TypeParam source(7, &Wave<T>, T(-2), T(5));
    CMemDataObject stream;
    ASSERT_TRUE(TLookupTableSerializer<TypeParam>(source).Serialize(stream));

    // A null function leaves every element at zero, which the loop confirms. With another count
    // and other bounds as well, a match afterwards can come only from the stream.
    TypeParam target(3, nullptr, T(0), T(1));
    for (int i = 0; i < target.GetElementsCount(); ++i)
        ASSERT_EQ(T(0), target.GetElement(i));
    ASSERT_TRUE(TLookupTableDeSerializer<TypeParam>(target).DeSerialize(stream));
    ExpectSameElements(source, target);
    // The values -3 and 6 lie outside the range of -2 to 5, so lookups beyond both ends are
    // compared along with those inside.
    for (T x : {T(-3), T(-1.5), T(0.3), T(4.99), T(6)})
        EXPECT_EQ(source.GetValue(x), target.GetValue(x)) << x;
}

TYPED_TEST(TLookupTableDeSerializerAnyRule, RoundTripThroughXml_KeepsEverySampleExactly)
{
    typedef typename TypeParam::ValueType T;
    // Neither 0.1 nor 0.7 has an exact binary form, so the text must carry enough digits to give
    // back the same bits.
    const TypeParam source(5, &Wave<T>, T(0.1), T(0.7));
    CXmlDataObject xml("Table");
    ASSERT_TRUE(TLookupTableSerializer<TypeParam>(source).Serialize(xml));
    char* text = nullptr;
    ASSERT_TRUE(xml.SaveToString(&text));
    // The string returned by SaveToString belongs to the caller and is released with delete[].
    const std::unique_ptr<char[]> holder(text);
    // The different root name does not matter, as the table is read by the keys below the root.
    CXmlDataObject parsed("Other");
    ASSERT_TRUE(parsed.Parse(text, std::strlen(text)));
    TypeParam target;
    ASSERT_TRUE(TLookupTableDeSerializer<TypeParam>(target).DeSerialize(parsed));
    ExpectSameElements(source, target);
}

// A stored table that fails a check leaves the table as it was and answers false, on both kinds of stream.
TEST(TLookupTableDeSerializer, InvalidStoredTable_IsRejectedAndTheOldTableKept)
{
    typedef Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>> CTable;
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float threeSamples[] = {1.0f, 2.0f, 3.0f};
    // Each edit starts from a valid stream of three samples and breaks one rule. In the overflow
    // case, 1 << 30 floats need 2^32 bytes, which wraps to 0 in a 32-bit size, so the count has to
    // be checked before it is multiplied.
    const struct
    {
        const char* name;
        std::function<void(CMemDataObject&)> edit;
    } cases[] = {
        {"values block shorter than the count", [&](CMemDataObject& s) { s.WriteInt("valuesCount", 4); }},
        {"values block longer than the count", [&](CMemDataObject& s) { s.WriteInt("valuesCount", 2); }},
        {"count below 2",
         [&](CMemDataObject& s) {
             // The block is cut to one float to match the count, so the size check passes and only
             // the minimum of two samples can reject the table.
             s.WriteInt("valuesCount", 1);
             s.WriteData("values", threeSamples, sizeof(float));
         }},
        {"count 0 and an empty block",
         [&](CMemDataObject& s) {
             // Count and block agree here too. A default-constructed table is stored in this form,
             // yet it is not accepted when read back.
             s.WriteInt("valuesCount", 0);
             s.WriteData("values", nullptr, 0);
         }},
        {"negative count", [&](CMemDataObject& s) { s.WriteInt("valuesCount", -3); }},
        {"count whose block size overflows", [&](CMemDataObject& s) { s.WriteInt("valuesCount", 1 << 30); }},
        {"values of another kind", [&](CMemDataObject& s) { s.WriteInt("values", 3); }},
        {"no values", [&](CMemDataObject& s) { s.RemoveKey("values"); }},
        {"no count", [&](CMemDataObject& s) { s.RemoveKey("valuesCount"); }},
        {"infinite min", [&](CMemDataObject& s) { s.WriteFloat("min", -inf); }},
        {"NaN max", [&](CMemDataObject& s) { s.WriteFloat("max", nan); }},
        {"range overflowing the sample type",
         [&](CMemDataObject& s) {
             // Both bounds are finite floats, but their distance of 6e38 is above the largest
             // float, about 3.4e38.
             s.WriteFloat("min", -3e38f);
             s.WriteFloat("max", 3e38f);
         }},
        {"scale overflowing the sample type",
         [&](CMemDataObject& s) {
             // The scale is (count - 1) / (max - min), here 2 / 1e-44 = 2e44, which is infinite as
             // a float although the bounds themselves are finite and in order.
             s.WriteFloat("min", 0.0f);
             s.WriteFloat("max", 1e-44f);
         }},
    };
    for (const auto& c : cases)
    {
        for (bool incremental : {false, true})
        {
            SCOPED_TRACE(c.name);
            SCOPED_TRACE(incremental ? "incremental" : "complete");
            CMemDataObject stream;
            const CTable stored(3, nullptr, 0.0f, 2.0f);
            ASSERT_TRUE(TLookupTableSerializer<CTable>(stored).Serialize(stream));
            // Replaces the zero samples by a block of the same size, so an unwanted read would be
            // visible in the table.
            stream.WriteData("values", threeSamples, sizeof(threeSamples));
            c.edit(stream);

            // Five samples against the stored three matter for incremental reads. Without a stored
            // count the table's own 5 applies and does not fit a block of three, and without
            // stored values the new count of 3 has no samples to go with it.
            const CTable original(5, &Wave<float>, -1.0f, 1.0f);
            CTable table(original);
            TLookupTableDeSerializer<CTable> reader(table);
            if (incremental)
            {
                const IncrementalReadStream view(stream);
                EXPECT_FALSE(reader.DeSerialize(view));
            }
            else
            {
                EXPECT_FALSE(reader.DeSerialize(stream));
            }
            // Compares bounds, scale and guards as well, so a reader that changed the range before
            // rejecting the samples would be caught.
            ExpectSameElements(original, table);
        }
    }
}

TEST(TLookupTableDeSerializer, CompleteStreamWithoutMin_TakesZeroAndAnswersFalse)
{
    typedef Zolva::Core::TLookupTable<double, Zolva::Core::TLinearInterpolator<double, double>> CTable;
    const CTable stored(3, &Wave<double>, 1.0, 3.0);
    CMemDataObject stream;
    ASSERT_TRUE(TLookupTableSerializer<CTable>(stored).Serialize(stream));
    ASSERT_TRUE(stream.RemoveKey("min"));
    CTable table(4, nullptr, 5.0, 9.0);
    // False does not mean untouched here: the missing bound becomes 0 rather than keeping the old
    // 5.0, and the rest of the stream is still taken.
    EXPECT_FALSE(TLookupTableDeSerializer<CTable>(table).DeSerialize(stream));
    EXPECT_EQ(0.0, table.GetMin());
    EXPECT_EQ(3.0, table.GetMax());
    ASSERT_EQ(3, table.GetCount());
    EXPECT_EQ(Wave(3.0), table.GetSample(2));
    // Elements 0 to 2 are the samples of a linear table, and element 3 is the guard that repeats
    // the last one.
    EXPECT_EQ(Wave(3.0), table.GetElement(3));
}

TEST(TLookupTableDeSerializer, EqualBounds_AreAccepted)
{
    typedef Zolva::Core::TLookupTable<double, Zolva::Core::TNearestInterpolator<double, double>> CTable;
    // Both samples sit at x = 4, where the curve gives 16 - 12 = 4. The range has no width, so
    // lookups on either side must still return that value instead of dividing by zero.
    const CTable stored(2, &Wave<double>, 4.0, 4.0);
    CMemDataObject stream;
    ASSERT_TRUE(TLookupTableSerializer<CTable>(stored).Serialize(stream));
    CTable table;
    EXPECT_TRUE(TLookupTableDeSerializer<CTable>(table).DeSerialize(stream));
    EXPECT_EQ(Wave(4.0), table.GetValue(-7.0));
    EXPECT_EQ(Wave(4.0), table.GetValue(7.0));
}

TEST(TLookupTableDeSerializer, IncrementalStream_KeepsWhatIsAbsent)
{
    typedef Zolva::Core::TLookupTable<float, Zolva::Core::TConstrainedSplineInterpolator<float, float>> CTable;
    // Four samples one apart, so the scale starts at 3 / 3 = 1.
    const CTable original(4, &Wave<float>, 0.0f, 3.0f);
    {
        // Only the bounds changed: the samples and guards stay.
        CMemDataObject stream;
        stream.WriteFloat("max", 6.0f);
        CTable table(original);
        EXPECT_TRUE(TLookupTableDeSerializer<CTable>(table).DeSerialize(IncrementalReadStream(stream)));
        EXPECT_EQ(0.0f, table.GetMin());
        EXPECT_EQ(6.0f, table.GetMax());
        // Derived again from the new bound: (4 - 1) / (6 - 0) = 0.5. The same samples are now
        // spread over twice the range.
        EXPECT_EQ(0.5f, table.GetScale());
        for (int i = 0; i < original.GetElementsCount(); ++i)
            EXPECT_EQ(original.GetElement(i), table.GetElement(i)) << i;
    }
    {
        // Only the samples changed.
        const float samples[] = {9.0f, 8.0f, 7.0f, 6.0f};
        CMemDataObject stream;
        // No count is stored, so the table's own 4 applies, and the block of four floats fits it.
        stream.WriteData("values", samples, sizeof(samples));
        CTable table(original);
        EXPECT_TRUE(TLookupTableDeSerializer<CTable>(table).DeSerialize(IncrementalReadStream(stream)));
        EXPECT_EQ(3.0f, table.GetMax());
        // Element 0 is the guard before the samples and repeats the first one. The samples fill
        // elements 1 to 4, and the guards 5 and 6 repeat the last.
        EXPECT_EQ(9.0f, table.GetElement(0));
        EXPECT_EQ(6.0f, table.GetElement(5));
        EXPECT_EQ(6.0f, table.GetElement(6));
    }
    {
        // A new count without its samples cannot be taken.
        CMemDataObject stream;
        stream.WriteInt("valuesCount", 6);
        CTable table(original);
        EXPECT_FALSE(TLookupTableDeSerializer<CTable>(table).DeSerialize(IncrementalReadStream(stream)));
        EXPECT_EQ(4, table.GetCount());
    }
}

} // namespace
