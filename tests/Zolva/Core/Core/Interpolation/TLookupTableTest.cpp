/*
 * Tests one lookup table class with three interpolation rules (nearest, linear, constrained
 * spline), in float and double. A table holds samples spread evenly over [min, max], with guard
 * elements around them as the rule demands; an argument is turned into a sample position by (x -
 * min) * scale, and the rule reads the elements near it. The typed tests cover what is common to
 * all rules: construction, end behaviour, resizing, bounds and copying. The later tests cover the
 * values of each rule and compare the spline with a separately written formula. Samples written
 * directly through GetSamples need RebuildGuards before the table is evaluated.
 */
#include "Zolva/Core/Core/Interpolation/TConstrainedSplineInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLinearInterpolator.h"
#include "Zolva/Core/Core/Interpolation/TLookupTable.h"
#include "Zolva/Core/Core/Interpolation/TNearestInterpolator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Zolva::Core;

namespace {

template <class T>
T Ramp(T x)
{
    return T(2) * x + T(1);
}

template <class T>
T Square(T x)
{
    return x * x;
}

template <class T>
using TNearestTable = TLookupTable<T, TNearestInterpolator<T, T>>;
template <class T>
using TLinearTable = TLookupTable<T, TLinearInterpolator<T, T>>;
template <class T>
using TSplineTable = TLookupTable<T, TConstrainedSplineInterpolator<T, T>>;

// A table of the given samples over [min, max], filled in place.
template <class Table>
Table MakeTable(std::initializer_list<typename Table::ValueType> samples, typename Table::ValueType min,
                typename Table::ValueType max)
{
    // Without a function all elements start at zero; the loop writes the samples only, so the
    // guards are stale until RebuildGuards.
    Table table(static_cast<int>(samples.size()), nullptr, min, max);
    int i = 0;
    for (typename Table::ValueType v : samples)
        table.GetSamples()[i++] = v;
    table.RebuildGuards();
    return table;
}

// The segment of the constrained spline between samples y1 and y2, in its slope form: the slope at a sample is
// 2ab / (a + b) for same-signed nonzero neighbouring differences a and b, else 0.
double SlopeAt(double before, double at, double after)
{
    const double a = at - before;
    const double b = after - at;
    // The sign test also keeps the divisor from being zero, as with a = 1 and b = -1 at a peak.
    // For a = 2 and b = 1 the slope is 4 / 3, nearer to the smaller difference than the plain mean
    // 1.5.
    return a * b > 0.0 ? 2.0 * a * b / (a + b) : 0.0;
}

// The cubic for t from 0 to 1 that starts at y1 with slope m1 and ends at y2 with slope m2. At t =
// 1 the m terms cancel and y1 + d is left, which is y2.
double SplineReference(double y0, double y1, double y2, double y3, double t)
{
    const double d = y2 - y1;
    const double m1 = SlopeAt(y0, y1, y2);
    const double m2 = SlopeAt(y1, y2, y3);
    return y1 + m1 * t + (3 * d - 2 * m1 - m2) * t * t + (m1 + m2 - 2 * d) * t * t * t;
}

template <class Table>
class TLookupTableAnyRule : public ::testing::Test
{
};

typedef ::testing::Types<TNearestTable<float>, TLinearTable<float>, TSplineTable<float>, TNearestTable<double>,
                         TLinearTable<double>, TSplineTable<double>>
    AllTables;
TYPED_TEST_SUITE(TLookupTableAnyRule, AllTables);

TYPED_TEST(TLookupTableAnyRule, Construction_SamplesTheFunctionAndSetsEveryGuard)
{
    typedef typename TypeParam::ValueType T;
    typedef typename TypeParam::Interpolator I;
    // Four intervals over a range of 4 give the scale 1, so the samples lie at -1, 0, 1, 2 and 3.
    const TypeParam table(5, &Ramp<T>, T(-1), T(3));
    ASSERT_EQ(5, table.GetCount());
    ASSERT_EQ(5 + I::GuardCount, table.GetElementsCount());
    EXPECT_EQ(T(-1), table.GetMin());
    EXPECT_EQ(T(3), table.GetMax());
    EXPECT_EQ(T(1), table.GetScale());
    for (int i = 0; i < 5; ++i)
    {
        // For i = 1 the argument is -1 + 4 * 0.25 = 0 and the sample 1. All these steps are exact
        // in binary, so plain equality holds in float too.
        EXPECT_EQ(Ramp<T>(T(-1) + T(4) * (T(i) * (T(1) / T(4)))), table.GetSample(i)) << i;
        EXPECT_EQ(table.GetSample(i), table.GetElement(I::FirstSample + i)) << i;
    }
    // Elements before FirstSample repeat the first sample and those behind the last sample repeat
    // the last; how many there are depends on the rule.
    for (int i = 0; i < I::FirstSample; ++i)
        EXPECT_EQ(Ramp<T>(T(-1)), table.GetElement(i));
    for (int i = I::FirstSample + 5; i < table.GetElementsCount(); ++i)
        EXPECT_EQ(Ramp<T>(T(3)), table.GetElement(i));
}

TYPED_TEST(TLookupTableAnyRule, Construction_WithoutFunctionZeroesEveryElement)
{
    typedef typename TypeParam::ValueType T;
    const TypeParam table(4, nullptr, T(0), T(6));
    // The scale is (count - 1) / (max - min), here 3 / 6, and is set even when there is no
    // function.
    EXPECT_EQ(T(0.5), table.GetScale());
    for (int i = 0; i < table.GetElementsCount(); ++i)
        EXPECT_EQ(T(0), table.GetElement(i));
}

TYPED_TEST(TLookupTableAnyRule, Evaluation_NaNAndOutOfRangeArgumentsTakeTheEndSamples)
{
    typedef typename TypeParam::ValueType T;
    const TypeParam table = MakeTable<TypeParam>({T(7), T(-2), T(5), T(11)}, T(10), T(40));
    // NaN fails every comparison, so it has to be steered to the first sample before a position is
    // made from it.
    EXPECT_EQ(T(7), table.GetValue(std::numeric_limits<T>::quiet_NaN()));
    EXPECT_EQ(T(7), table.GetValue(T(10)));
    EXPECT_EQ(T(7), table.GetValue(T(-1e30)));
    EXPECT_EQ(T(7), table.GetValue(-std::numeric_limits<T>::infinity()));
    EXPECT_EQ(T(11), table.GetValue(T(40)));
    EXPECT_EQ(T(11), table.GetValue(T(1e30)));
    EXPECT_EQ(T(11), table.GetValue(std::numeric_limits<T>::infinity()));
}

TYPED_TEST(TLookupTableAnyRule, Evaluation_AtEverySampleGivesThatSample)
{
    typedef typename TypeParam::ValueType T;
    const TypeParam table = MakeTable<TypeParam>({T(3), T(-1), T(4), T(1), T(5)}, T(0), T(8));
    // Five samples over 0..8 lie 2 apart, so sample i belongs to the argument 2 * i.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(table.GetSample(i), table.GetValue(T(2 * i))) << i;
}

TYPED_TEST(TLookupTableAnyRule, Evaluation_EqualBoundsGiveTheFirstSampleEverywhere)
{
    typedef typename TypeParam::ValueType T;
    const TypeParam table = MakeTable<TypeParam>({T(9), T(1), T(2)}, T(4), T(4));
    // With min equal to max there is no range to divide by, so the scale is 0. Arguments above max
    // then give the first sample as well, not the last.
    EXPECT_EQ(T(0), table.GetScale());
    for (T x : {T(-100), T(3.9), T(4), T(4.1), T(100), std::numeric_limits<T>::quiet_NaN()})
        EXPECT_EQ(T(9), table.GetValue(x)) << x;
}

TYPED_TEST(TLookupTableAnyRule, Evaluation_EmptyTableGivesZero)
{
    typedef typename TypeParam::ValueType T;
    TypeParam table(0, nullptr, T(0), T(1));
    EXPECT_EQ(T(0), table.GetValue(T(0.5)));
    EXPECT_EQ(T(0), table.GetValue(T(1)));
    // A default-constructed table has no samples either and must answer in the same way.
    const TypeParam registryForm;
    EXPECT_EQ(0, registryForm.GetCount());
    EXPECT_EQ(T(0), registryForm.GetValue(T(3)));
}

TYPED_TEST(TLookupTableAnyRule, Evaluation_PositionPastTheLastSampleStaysInsideTheStorage)
{
    // Rounding of (x - min) * scale can carry the position a little past count - 1; the rules bound their index
    // (the address sanitizer reports any read outside the storage).
    typedef typename TypeParam::ValueType T;
    const TypeParam table = MakeTable<TypeParam>({T(1), T(2), T(3)}, T(0), T(2));
    // GetValueAtPosition takes the position itself, so the limits that GetValue puts on x do not
    // apply. Only a finite result is asked for, not a particular value.
    for (T position : {T(2), T(2.0001), T(2.49), T(2.5), T(2.99), T(3.5)})
        EXPECT_TRUE(std::isfinite(table.GetValueAtPosition(position))) << position;
}

TYPED_TEST(TLookupTableAnyRule, SingleSample_IsTheFunctionAtMinEverywhere)
{
    typedef typename TypeParam::ValueType T;
    const TypeParam table(1, &Ramp<T>, T(2), T(5));
    // The function is taken at min, 2 * 2 + 1 = 5, and not at max, where it would be 11.
    EXPECT_EQ(T(5), table.GetSample(0));
    for (T x : {T(0), T(2), T(3), T(9)})
        EXPECT_EQ(T(5), table.GetValue(x)) << x;
}

TYPED_TEST(TLookupTableAnyRule, SetCount_KeepsTheCommonPrefixAndRescales)
{
    typedef typename TypeParam::ValueType T;
    typedef typename TypeParam::Interpolator I;
    TypeParam table = MakeTable<TypeParam>({T(1), T(2), T(3), T(4), T(5)}, T(0), T(4));
    // The bounds stay while the count changes, so the scale moves from 4 / 4 to 2 / 4, and below
    // with six samples to 5 / 4.
    table.SetCount(3);
    EXPECT_EQ(3, table.GetCount());
    EXPECT_EQ(3 + I::GuardCount, table.GetElementsCount());
    EXPECT_EQ(T(0.5), table.GetScale());
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(T(i + 1), table.GetSample(i));
    table.SetCount(6);
    EXPECT_EQ(T(1.25), table.GetScale());
    EXPECT_EQ(T(1), table.GetSample(0));
    // A negative count is taken as 0; the guards are still there, so the storage is not empty.
    table.SetCount(-4);
    EXPECT_EQ(0, table.GetCount());
    EXPECT_EQ(I::GuardCount, table.GetElementsCount());
}

TYPED_TEST(TLookupTableAnyRule, Bounds_ScaleFollowsOnlyWhileTheyDiffer)
{
    typedef typename TypeParam::ValueType T;
    TypeParam table(5, nullptr, T(0), T(2));
    EXPECT_EQ(T(2), table.GetScale());
    table.SetMax(T(8));
    EXPECT_EQ(T(0.5), table.GetScale());
    // Now min equals max and the scale keeps its last value 0.5, unlike a table constructed with
    // equal bounds, whose scale is 0. The next SetMin gives 4 / (8 - 4) = 1.
    table.SetMin(T(8));
    EXPECT_EQ(T(0.5), table.GetScale());
    table.SetMin(T(4));
    EXPECT_EQ(T(1), table.GetScale());
}

TYPED_TEST(TLookupTableAnyRule, Copy_IsIndependentAndKeepsTheGuards)
{
    typedef typename TypeParam::ValueType T;
    TypeParam source(6, &Square<T>, T(-1), T(1));
    TypeParam copy(source);
    TypeParam assigned;
    assigned = source;
    // Changing the source after both copies were made shows any shared storage: the copies must
    // still match a freshly built table, with the scale 5 / 2.
    source.SetValue(5, T(100));
    source.SetMin(T(-3));
    for (const TypeParam* table : {&copy, &assigned})
    {
        ASSERT_EQ(6, table->GetCount());
        EXPECT_EQ(T(-1), table->GetMin());
        EXPECT_EQ(T(2.5), table->GetScale());
        const TypeParam reference(6, &Square<T>, T(-1), T(1));
        ASSERT_EQ(reference.GetElementsCount(), table->GetElementsCount());
        for (int i = 0; i < reference.GetElementsCount(); ++i)
            EXPECT_EQ(reference.GetElement(i), table->GetElement(i)) << i;
    }
}

TYPED_TEST(TLookupTableAnyRule, Copy_IntoReservedRoomKeepsTheStorageAndEqualsACopy)
{
    typedef typename TypeParam::ValueType T;
    TypeParam target;
    target.Reserve(6);
    EXPECT_EQ(0, target.GetCount());
    EXPECT_EQ(T(0), target.GetValue(T(1))) << "still without samples";
    // Taken while the table has no samples yet; the pointer must stay the same through all
    // assignments that fit into the reserved room.
    const T* storage = target.GetSamples();
    // The count shrinks from 6 to 3 and grows again to 5, so elements left over from an earlier
    // assignment would show up in the comparison of all elements, guards included.
    for (int count : {6, 3, 5})
    {
        SCOPED_TRACE(count);
        const TypeParam source(count, &Square<T>, T(-1), T(2));
        target = source;
        EXPECT_EQ(storage, target.GetSamples());
        const TypeParam copy(source);
        ASSERT_EQ(count, target.GetCount());
        EXPECT_EQ(copy.GetScale(), target.GetScale());
        EXPECT_EQ(copy.GetMax(), target.GetMax());
        ASSERT_EQ(copy.GetElementsCount(), target.GetElementsCount());
        for (int i = 0; i < copy.GetElementsCount(); ++i)
            EXPECT_EQ(copy.GetElement(i), target.GetElement(i)) << i;
        EXPECT_EQ(copy.GetValue(T(0.3)), target.GetValue(T(0.3)));
    }

    // A larger table than the room takes new storage; reserving less than the count changes nothing.
    const TypeParam large(9, &Ramp<T>, T(0), T(1));
    target = large;
    ASSERT_EQ(9, target.GetCount());
    target.Reserve(2);
    EXPECT_EQ(9, target.GetCount());
    for (int i = 0; i < large.GetElementsCount(); ++i)
        EXPECT_EQ(large.GetElement(i), target.GetElement(i)) << i;
}

// Nearest.

TEST(TLookupTableNearest, HalfwayPositionTakesTheUpperSample)
{
    // The samples are 1 apart, so the argument is the position. Rounding halves to the even index
    // would give 10 at 0.5 and 30 at 2.5; the table must give 20 and 40.
    const TNearestTable<double> table = MakeTable<TNearestTable<double>>({10, 20, 30, 40}, 0, 3);
    EXPECT_EQ(20, table.GetValue(0.5));
    EXPECT_EQ(30, table.GetValue(1.5));
    EXPECT_EQ(40, table.GetValue(2.5));
    EXPECT_EQ(10, table.GetValue(0.49));
    EXPECT_EQ(30, table.GetValue(2.49));
    const TNearestTable<float> floats = MakeTable<TNearestTable<float>>({10, 20, 30, 40}, 0, 3);
    EXPECT_EQ(20.0f, floats.GetValue(0.5f));
    EXPECT_EQ(40.0f, floats.GetValue(2.5f));
}

// Linear.

TEST(TLookupTableLinear, InterpolatesBetweenNeighbours)
{
    // Three samples over 0..1 give the scale 2. The argument 0.625 is position 1.25, a quarter of
    // the way from 10 to -10, which is 5.
    const TLinearTable<double> table = MakeTable<TLinearTable<double>>({0, 10, -10}, 0, 1);
    const struct
    {
        double x, expected;
    } cases[] = {{0.0, 0.0}, {0.25, 5.0}, {0.5, 10.0}, {0.625, 5.0}, {0.75, 0.0}, {1.0, -10.0}};
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(c.expected, table.GetValue(c.x)) << c.x;
}

TEST(TLookupTableLinear, SetValueOfTheLastSampleRenewsTheGuard)
{
    TLinearTable<double> table = MakeTable<TLinearTable<double>>({1, 2, 3}, 0, 2);
    table.SetValue(2, 8);
    // Element 3 is the guard behind the three samples. It follows a write to the last sample and
    // is left alone by the later write to sample 1.
    EXPECT_EQ(8, table.GetElement(3));
    EXPECT_EQ(8, table.GetValue(2));
    table.SetValue(1, 4);
    EXPECT_EQ(8, table.GetElement(3));
}

// Constrained spline.

TEST(TLookupTableSpline, PeakThroughZeroOneZeroNeverExceedsOne)
{
    // The first round reads the double table and the second the float table. At the peak the
    // differences 1 and -1 have opposite signs, so the slope is 0 and the curve cannot rise past
    // the sample.
    for (int kind = 0; kind < 2; ++kind)
    {
        const TSplineTable<double> doubles = MakeTable<TSplineTable<double>>({0, 1, 0}, 0, 2);
        const TSplineTable<float> floats = MakeTable<TSplineTable<float>>({0, 1, 0}, 0, 2);
        double highest = 0.0;
        for (int i = 0; i <= 2000; ++i)
        {
            const double x = i / 1000.0;
            const double y = kind == 0 ? doubles.GetValue(x) : floats.GetValue(static_cast<float>(x));
            EXPECT_LE(y, 1.0) << x;
            EXPECT_GE(y, 0.0) << x;
            highest = std::max(highest, y);
        }
        // i = 1000 hits the peak at x = 1 exactly, so the maximum is exactly 1.
        EXPECT_EQ(1.0, highest);
    }
}

TEST(TLookupTableSpline, MatchesTheSlopeFormOfTheSegments)
{
    // The differences 2, 1, 0.5, -2.5, -5, 0 and 10 cover rising and falling runs, a change of
    // sign and a flat segment.
    const double samples[] = {0.0, 2.0, 3.0, 3.5, 1.0, -4.0, -4.0, 6.0};
    TSplineTable<double> table(8, nullptr, 0.0, 7.0);
    for (int i = 0; i < 8; ++i)
        table.GetSamples()[i] = samples[i];
    table.RebuildGuards();
    // Holding the index within 0..7 does for the reference what the guards do for the table: the
    // outermost difference becomes 0, and with it the slope at either end.
    auto sample = [&](int i) { return samples[i < 0 ? 0 : (i > 7 ? 7 : i)]; };
    for (int k = 0; k < 7; ++k)
        for (double t : {0.0, 0.1, 0.25, 0.5, 0.8, 0.99})
            EXPECT_NEAR(SplineReference(sample(k - 1), sample(k), sample(k + 1), sample(k + 2), t),
                        table.GetValue(k + t), 1e-12)
                << "segment " << k << " t " << t;
}

TEST(TLookupTableSpline, MonotonicSamplesGiveAMonotonicCurveFlatAtTheEnds)
{
    // The steps 0.1, 4.9, 0.2 and 3.8 are very uneven, which is where a cubic without limited
    // slopes would overshoot and turn back.
    const TSplineTable<double> table = MakeTable<TSplineTable<double>>({0, 0.1, 5, 5.2, 9}, 0, 4);
    double previous = table.GetValue(0.0);
    for (int i = 1; i <= 4000; ++i)
    {
        const double y = table.GetValue(i / 1000.0);
        EXPECT_GE(y, previous) << i;
        previous = y;
    }
    // Slope 0 at the first and the last sample (the guards repeat them).
    EXPECT_NEAR(0.0, (table.GetValue(1e-4) - table.GetValue(0.0)) / 1e-4, 1e-3);
    // The last segment bends much more than the first: over 1e-4 its quotient is still about
    // 0.0011, so this tolerance has to be the wider one.
    EXPECT_NEAR(0.0, (table.GetValue(4.0) - table.GetValue(4.0 - 1e-4)) / 1e-4, 1e-2);
}

TEST(TLookupTableSpline, LinearSamplesStayLinearAwayFromTheEnds)
{
    const TSplineTable<double> table(9, &Ramp<double>, 0.0, 8.0);
    // Inside, both differences are 2 and the slope is 2 * 2 * 2 / 4 = 2, that of the line. At
    // samples 0 and 8 the guards make the slope 0, so the first and the last segment bend and are
    // left out.
    for (double x = 1.0; x <= 7.0; x += 0.125)
        EXPECT_NEAR(Ramp(x), table.GetValue(x), 1e-12) << x;
}

TEST(TLookupTableSpline, SetValueWritesTheTrailingGuardsButNotTheLeadingOne)
{
    TSplineTable<float> table(4, &Ramp<float>, 0.0f, 3.0f);
    table.SetValue(0, 50.0f);
    // Element 0 is the leading guard, 1 to 4 are the samples, 5 and 6 the trailing guards. The
    // leading guard keeps the old first sample, 1, after the write above.
    EXPECT_EQ(1.0f, table.GetElement(0));
    EXPECT_EQ(50.0f, table.GetElement(1));
    table.SetValue(3, -2.0f);
    EXPECT_EQ(-2.0f, table.GetElement(4));
    EXPECT_EQ(-2.0f, table.GetElement(5));
    EXPECT_EQ(-2.0f, table.GetElement(6));

    // A single sample is first and last: its trailing guards stay.
    TSplineTable<float> single(1, &Ramp<float>, 0.0f, 1.0f);
    single.SetValue(0, 9.0f);
    EXPECT_EQ(9.0f, single.GetElement(1));
    // The trailing guards were filled with the function at max, 2 * 1 + 1 = 3, while the sample
    // had the value at min, 1; the write changes the sample alone.
    EXPECT_EQ(3.0f, single.GetElement(2));
    EXPECT_EQ(3.0f, single.GetElement(3));
}

TEST(TLookupTableSpline, FloatTableEvaluatesInSinglePrecision)
{
    // 2/3 in float, 0.6666667f, shapes the segment: the float result is the float computation's, not a rounded
    // double one.
    const TSplineTable<float> table = MakeTable<TSplineTable<float>>({0.0f, 1.0f, 3.0f, 3.5f}, 0.0f, 3.0f);
    const float y0 = 0.0f, y1 = 1.0f, y2 = 3.0f, y3 = 3.5f, t = 0.25f;
    const float d = y2 - y1;
    // o and u are a third of the spline's slopes at y2 and y1: about 0.267 and 0.444, for slopes
    // of 0.8 and 1.333.
    const float o = (y3 - y2) * d * 0.6666667f / (y3 - y1);
    const float u = (y1 - y0) * d * 0.6666667f / (y2 - y0);
    const float w = -2.0f * u - o + d;
    const float a = 2.0f * o + u - d - w;
    // The comparison is exact, so the order of the operations matters here: regrouping the terms
    // can change the last bit. The position 1.25 is exact in float and adds no rounding of its
    // own.
    const float expected = y1 + ((d - 3.0f * w - a) * t + t * t * (a * t + 3.0f * w));
    EXPECT_EQ(expected, table.GetValueAtPosition(1.0f + t));
}

} // namespace
