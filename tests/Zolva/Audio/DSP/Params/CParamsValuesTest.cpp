/*
 * Checks a list of parameter values: bounds on access, ownership of the copied array, comparison,
 * and the arithmetic that turns a target into per-step increments. Bad indexes and mismatched
 * counts are expected to have no effect rather than to fail, so the tests read the values back
 * afterwards to prove that nothing moved. Several tests pass a list of another class through the
 * shared read interface, which shows that only the interface is needed from the other side.
 */
#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"
#include "Zolva/Audio/DSP/Params/CParamsValues.h"

#include <gtest/gtest.h>

#include <limits>

using Zolva::Audio::DSP::CDynamicParamsValues;
using Zolva::Audio::DSP::CParamsValues;

namespace {
// NaN compares unequal even to itself under ==, so a plain comparison of elements could not give
// the results expected below.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
}

TEST(CParamsValuesTest, OutOfRangeIndexesReadZeroAndWriteNothing)
{
    const double initial[] = {1.0, 2.0, 3.0};
    CParamsValues values(3, initial);
    EXPECT_EQ(3, values.GetCount());
    EXPECT_EQ(0.0, values.GetValue(3));
    EXPECT_EQ(0.0, values.GetValue(-1));
    values.SetValue(3, 9.0);
    values.SetValue(-1, 9.0);
    // Rereading all three values shows that the rejected writes did not land on a neighbour.
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(initial[i], values.GetValue(i));
    values.SetValue(2, 7.0);
    EXPECT_EQ(7.0, values.GetValue(2));
}

TEST(CParamsValuesTest, ConstructionWithoutValuesHoldsZerosAndCopiesOwnTheirValues)
{
    const CParamsValues zeros(4);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(0.0, zeros.GetValue(i));
    // A negative count is taken as 0.
    const CParamsValues none(-2);
    EXPECT_EQ(0, none.GetCount());

    const double initial[] = {1.0, 2.0};
    CParamsValues original(2, initial);
    CParamsValues copy(original);
    original.SetValue(0, 5.0);
    EXPECT_EQ(1.0, copy.GetValue(0)); // the copy reads its own array, not the original's
    copy.SetValue(1, 8.0);
    EXPECT_EQ(2.0, original.GetValue(1));

    const CDynamicParamsValues dynamic(2, initial);
    const CParamsValues fromInterface(static_cast<const Zolva::Containers::IConstValueVector<double>&>(dynamic));
    EXPECT_EQ(2, fromInterface.GetCount());
    EXPECT_EQ(2.0, fromInterface.GetValue(1));
}

TEST(CParamsValuesTest, IsEqualTreatsNaNAsEqualAndNeedsEqualCounts)
{
    struct Case
    {
        std::vector<double> first, second;
        bool equal;
    };
    // NaN on either side matches whatever number stands opposite, so {1, NaN} equals {1, 5}. A
    // difference in count decides before that, and 0.0 equals -0.0 as in ordinary comparison.
    const Case cases[] = {{{1.0, kNaN}, {1.0, 5.0}, true},
                          {{1.0, 5.0}, {kNaN, 5.0}, true},
                          {{1.0, 2.0}, {1.0, 2.0, 3.0}, false},
                          {{}, {}, true},
                          {{1.0, 2.0}, {1.0, 2.5}, false},
                          {{0.0}, {-0.0}, true}};
    for (const Case& c : cases)
    {
        const CParamsValues first(static_cast<int>(c.first.size()), c.first.data());
        const CDynamicParamsValues second(static_cast<int>(c.second.size()), c.second.data());
        EXPECT_EQ(c.equal, first.IsEqual(second)) << c.first.size() << " vs " << c.second.size();
    }
}

TEST(CParamsValuesTest, MakeIncrementsDividesTheDifferenceByTheSteps)
{
    const double start[] = {1.0, 2.0, 4.0};
    const double end[] = {3.0, 2.0, 0.0};
    CParamsValues values(3, end);
    const CParamsValues from(3, start);
    // The list holds the end values on entry and is overwritten with (end - start) / steps: (3 -
    // 1) / 4 = 0.5, (2 - 2) / 4 = 0 and (0 - 4) / 4 = -1.
    values.MakeIncrements(from, 4);
    EXPECT_EQ(0.5, values.GetValue(0));
    EXPECT_EQ(0.0, values.GetValue(1));
    EXPECT_EQ(-1.0, values.GetValue(2));

    CParamsValues zeroSteps(3, end);
    // Zero steps give zero increments instead of a division by zero.
    zeroSteps.MakeIncrements(from, 0);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0.0, zeroSteps.GetValue(i));

    CParamsValues mismatched(2, end);
    // Counts 2 and 3 differ, so the end values stay: index 0 is still 3.0, not (3 - 1) / 2 = 1.
    mismatched.MakeIncrements(from, 2);
    EXPECT_EQ(3.0, mismatched.GetValue(0));
}

TEST(CParamsValuesTest, CopyValuesNeedsEqualPositiveCounts)
{
    const double source[] = {4.0, 5.0};
    CParamsValues target(2);
    target.CopyValues(CParamsValues(2, source));
    EXPECT_EQ(5.0, target.GetValue(1));

    CParamsValues other(2);
    other.CopyValues(CParamsValues(3));
    // This source starts with 4.0, so a partial copy would show at index 0.
    other.CopyValues(CParamsValues(1, source));
    EXPECT_EQ(0.0, other.GetValue(0));
    CParamsValues empty(0);
    empty.CopyValues(CParamsValues(0)); // nothing to do, nothing touched
    EXPECT_EQ(0, empty.GetCount());
}
