#pragma once

// A table of mappings for the position mappers: one value mapped to its position or one position to its value,
// by a mapper of a parameter type over a range.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <memory>

namespace ZolvaTest {

struct SMappingCase
{
    int m_Type;
    double m_Min;
    double m_Max;
    bool m_ToPosition; // ValueToPosition, else PositionToValue
    double m_Input;
    double m_Expected;
};

// Maps every case with a Mapper(type, min, max). With relativeTolerance 0 the result is expected equal within four
// units in the last place, else within that fraction of the expected value (of 1 for a smaller one).
template <class Mapper, std::size_t N>
void ExpectMappings(const SMappingCase (&cases)[N], double relativeTolerance = 0.0)
{
    for (const SMappingCase& c : cases)
    {
        const Mapper mapper(c.m_Type, c.m_Min, c.m_Max);
        const double result = c.m_ToPosition ? mapper.ValueToPosition(c.m_Input) : mapper.PositionToValue(c.m_Input);
        SCOPED_TRACE(::testing::Message() << (c.m_ToPosition ? "position of " : "value at ") << c.m_Input << " over ["
                                          << c.m_Min << ", " << c.m_Max << "] type " << c.m_Type);
        if (relativeTolerance == 0.0)
            EXPECT_DOUBLE_EQ(c.m_Expected, result);
        else
            EXPECT_NEAR(c.m_Expected, result, relativeTolerance * std::max(1.0, std::fabs(c.m_Expected)));
    }
}

// A clone of Mapper(2, min, max) keeps that range when the original's maximum then moves to newMax: the clone and
// the original give their own positions of the same value.
template <class Mapper>
void ExpectCloneKeepsItsRange(double min, double max, double newMax, double value, double clonePosition,
                              double movedPosition)
{
    Mapper mapper(2, min, max);
    std::unique_ptr<typename Mapper::IParamPositionMapper> clone(mapper.Clone());
    mapper.SetMax(newMax);
    EXPECT_DOUBLE_EQ(clonePosition, clone->ValueToPosition(value));
    EXPECT_DOUBLE_EQ(movedPosition, mapper.ValueToPosition(value));
}

} // namespace ZolvaTest
