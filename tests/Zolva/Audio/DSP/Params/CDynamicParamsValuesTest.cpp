/*
 * Checks how a resizable list of doubles keeps its count apart from its capacity, and how such
 * lists are read joined or in part. Ramp fills a list with values that reveal their own positions,
 * and Read flattens a source into a vector, so that one comparison covers count, order and
 * contents. The last two tests read through objects that were given references or pointers to the
 * lists, so the lists are declared first and outlive their readers.
 */
#include "Zolva/Audio/DSP/Params/CConstParamsValuesMux.h"
#include "Zolva/Audio/DSP/Params/CDynamicParamsValues.h"
#include "Zolva/Core/Containers/TConstValueVectorAdapter.h"

#include <gtest/gtest.h>

#include <vector>

using Zolva::Audio::DSP::CConstParamsValuesMux;
using Zolva::Audio::DSP::CDynamicParamsValues;

namespace {

// Value i is first + i: Ramp(3, 10.0) holds 10, 11, 12, so a shifted or lost element shows in the
// numbers.
CDynamicParamsValues Ramp(int count, double first)
{
    CDynamicParamsValues values(count);
    for (int i = 0; i < count; ++i)
        values.SetValue(i, first + i);
    return values;
}

// Takes the interface rather than a concrete list, so the same helper reads both the lists and the
// mux.
std::vector<double> Read(const Zolva::Containers::IConstValueVector<double>& values)
{
    std::vector<double> result;
    for (int i = 0; i < values.GetCount(); ++i)
        result.push_back(values.GetValue(i));
    return result;
}

} // namespace

TEST(CDynamicParamsValuesTest, ConstructionCopiesTheGivenValues)
{
    const double initial[] = {1.0, 2.0, 3.0};
    const CDynamicParamsValues values(3, initial);
    EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0}), Read(values));
    EXPECT_EQ(3, values.GetCapacity());
    const CDynamicParamsValues copy(values);
    EXPECT_EQ(Read(values), Read(copy));
    // The cast picks the constructor that takes the interface instead of the copy constructor used
    // above.
    const CDynamicParamsValues fromInterface(static_cast<const Zolva::Containers::IConstValueVector<double>&>(values));
    EXPECT_EQ(Read(values), Read(fromInterface));
    EXPECT_EQ(0, CDynamicParamsValues().GetCount());
}

TEST(CDynamicParamsValuesTest, SetCountAndAssignOnlyGrowTheCapacity)
{
    CDynamicParamsValues values = Ramp(5, 1.0);
    values.SetCount(2);
    EXPECT_EQ(2, values.GetCount());
    EXPECT_EQ(5, values.GetCapacity());
    values.SetCount(7); // grows: the two values below the smaller count survive
    EXPECT_EQ(7, values.GetCapacity());
    EXPECT_EQ(1.0, values.GetValue(0));
    EXPECT_EQ(2.0, values.GetValue(1));

    values.Assign(Ramp(3, 10.0)); // a shorter source keeps the capacity
    EXPECT_EQ((std::vector<double>{10.0, 11.0, 12.0}), Read(values));
    EXPECT_EQ(7, values.GetCapacity());
    // Nine values exceed the capacity of 7, so this time the capacity rises, to exactly 9.
    values.Assign(Ramp(9, 0.0));
    EXPECT_EQ(9, values.GetCapacity());
    EXPECT_EQ(8.0, values.GetValue(8));
    values.Assign(values); // from itself
    EXPECT_EQ(8.0, values.GetValue(8));
}

TEST(CDynamicParamsValuesTest, AssignmentFollowsTheOthersCountAndLowersTheCapacity)
{
    CDynamicParamsValues values = Ramp(6, 0.0);
    // Unlike Assign, operator= gives up spare room: the capacity drops from 6 to 2.
    values = Ramp(2, 5.0);
    EXPECT_EQ((std::vector<double>{5.0, 6.0}), Read(values));
    EXPECT_EQ(2, values.GetCapacity());
    values = Ramp(3, 1.0); // grows by the step of 1
    EXPECT_EQ(3, values.GetCapacity());
    EXPECT_EQ((std::vector<double>{1.0, 2.0, 3.0}), Read(values));
    values = CDynamicParamsValues();
    EXPECT_EQ(0, values.GetCount());
}

TEST(CConstParamsValuesMuxTest, ReadsTheFirstListThenTheSecond)
{
    const CDynamicParamsValues left = Ramp(13, 0.0);
    const CDynamicParamsValues right = Ramp(13, 100.0);
    CConstParamsValuesMux mux(left, right);
    EXPECT_EQ(26, mux.GetCount());
    // The first list covers indexes 0 to 12, so index 13 reads the second at 13 - 13 = 0.
    EXPECT_EQ(100.0, mux.GetValue(13));
    EXPECT_EQ(12.0, mux.GetValue(12));
    EXPECT_EQ(112.0, mux.GetValue(25));

    const CDynamicParamsValues empty;
    mux.SetSources(empty, right);
    EXPECT_EQ(Read(right), Read(mux));
}

TEST(CConstParamsValuesMuxTest, WindowsShowOneChannelOfTheJoinedValues)
{
    const CDynamicParamsValues values = Ramp(26, 0.0);
    typedef Zolva::Containers::TConstValueVectorAdapter<double> Window;
    // A count of -1 means no limit, so the window spans all 26 values.
    const Window whole(&values, 0, -1);
    EXPECT_EQ(26, whole.GetCount());
    const Window second(&values, 13, 13);
    ASSERT_EQ(13, second.GetCount());
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(13.0 + i, second.GetValue(i));
}
