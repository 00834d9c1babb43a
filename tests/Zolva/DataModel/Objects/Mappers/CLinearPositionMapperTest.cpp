/*
 * Checks the linear mapping position = (value - min) / (max - min) and its inverse, first through
 * a table of cases and then through the setters and Clone. The bounds determine the scale, so
 * changing either must take effect in the next conversion. The type constrains the value in both
 * directions: before it becomes a position, and after it is computed from one.
 */
#include "Zolva/DataModel/Objects/Mappers/CLinearPositionMapper.h"

#include "Zolva/DataModel/Objects/Mappers/MappingCases.h"

#include <gtest/gtest.h>


using Zolva::DataModel::Objects::CLinearPositionMapper;
using ZolvaTest::SMappingCase;

TEST(CLinearPositionMapperTest, MapsBothWaysWithTheTypeConstraint)
{
    const SMappingCase cases[] = {
        {2, 0, 10, true, 2.5, 0.25},
        {2, 0, 10, true, 15, 1.5}, // not clamped
        {2, 0, 10, false, 0.5, 5},
        {2, 0, 10, false, -0.5, -5},
        {1, 0, 10, false, 0.25, 3}, // 2.5 rounded half away from zero
        {1, 0, 10, true, 2.4, 0.2},
        {0, 0, 1, true, 0.3, 0},
        {0, 0, 1, true, 0.5, 0},
        {0, 0, 1, true, 0.7, 1},
        {0, 0, 1, false, 0.5, 0},
        {0, 0, 1, false, 0.51, 1},
        {2, 4, 4, true, 6, 2}, // zero width: scale 1
        {2, 4, 4, false, 0.3, 4},
        {2, 4, 4, false, 17, 4},
        {2, 10, 0, true, 7.5, 0.25}, // a maximum below the minimum: negative scale
        {2, -20, 20, true, 0, 0.5},
    };
    ZolvaTest::ExpectMappings<CLinearPositionMapper>(cases);
}

TEST(CLinearPositionMapperTest, SettersRecomputeTheScale)
{
    CLinearPositionMapper mapper(2, 0, 10);
    mapper.SetMax(20);
    EXPECT_DOUBLE_EQ(0.25, mapper.ValueToPosition(5));
    mapper.SetMin(10);
    EXPECT_DOUBLE_EQ(0.5, mapper.ValueToPosition(15));
    EXPECT_EQ(10, mapper.GetMin());
    EXPECT_EQ(20, mapper.GetMax());

    // The type changes only the constraint.
    mapper.SetType(1);
    // 15.6 becomes 16 first, and (16 - 10) / 10 is 0.6. Backwards, 0.25 gives 12.5, which rounds
    // to 13.
    EXPECT_DOUBLE_EQ(0.6, mapper.ValueToPosition(15.6));
    EXPECT_DOUBLE_EQ(13, mapper.PositionToValue(0.25));
}

TEST(CLinearPositionMapperTest, CloneKeepsItsRange)
{
    ZolvaTest::ExpectCloneKeepsItsRange<CLinearPositionMapper>(0, 10, 100, 5, 0.5, 0.05);
}
