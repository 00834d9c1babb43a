/*
 * Checks the deprecated circular spline function, which shifts its argument by an offset value in
 * units of x instead of by a number of samples. The shifted argument is lowered by one range
 * length if it exceeds the maximum, and the table clamps whatever is still outside. The remaining
 * tests cover storing, cloning and reading the offset value beside the table.
 */
#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/LookupTables/LUTFunctionClasses.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using namespace Zolva::Math;
using Zolva::Serialization::CMemDataObject;
using ZolvaTest::IncrementalReadStream;

namespace {

typedef CDeprecatedConstrainedSplineFloat32CircularLUTFunction CDeprecated;

float Wave(float x)
{
    return x * x - 3.0f * x + 1.0f;
}

TEST(TDeprecatedCircularLUTFunction, ShiftedArgumentAboveMaxWrapsDownOnceAndBelowMinIsClamped)
{
    const CDeprecated function(9, &Wave, 0.0f, 4.0f, 1.5f);
    const auto& table = function.GetTable();
    const struct
    {
        // With offset 1.5 and range [0, 4], x = 3 becomes 4.5 and wraps to 0.5, while x = 2.5
        // lands exactly on 4 and stays. One wrap takes 101.5 to 97.5, which clamps to 4; -8.5
        // clamps to 0.
        double x;
        float evaluatedAt;
    } cases[] = {
        {0.0, 1.5f},   {2.5, 4.0f},  {3.0, 0.5f},  {4.0, 1.5f},   {-1.0, 0.5f},
        {-10.0, 0.0f}, {100.0, 4.0f}, {std::numeric_limits<double>::quiet_NaN(), 0.0f},
    };
    for (const auto& c : cases)
        EXPECT_EQ(static_cast<double>(table.GetValue(c.evaluatedAt)), function.GetValue(c.x)) << c.x;
}

TEST(TDeprecatedCircularLUTFunction, RoundTripAndClone_KeepTheOffsetValue)
{
    const CDeprecated source(7, &Wave, -1.0f, 2.0f, 0.75f);
    CMemDataObject stream;
    ASSERT_TRUE(source.Serialize(stream));
    EXPECT_TRUE(stream.HasKey("table"));
    float offset = 0.0f;
    ASSERT_TRUE(stream.ReadFloat("offsetValue", offset));
    EXPECT_EQ(0.75f, offset);

    CDeprecated target;
    ASSERT_TRUE(target.DeSerialize(stream));
    EXPECT_EQ(0.75f, target.GetOffsetValue());
    std::unique_ptr<IFunction> clone(target.Clone());
    EXPECT_STREQ("{C2D27847-1FD3-461e-9E92-922EAE3D07E2}", clone->GetTypeId());
    ZolvaTest::ExpectSameValues(source, target, -2.0, 3.0, 0.125);
    ZolvaTest::ExpectSameValues(source, *clone, -2.0, 3.0, 0.125);
}

TEST(TDeprecatedCircularLUTFunction, AbsentOffsetValue_BecomesZeroInCompleteStreamAndStaysInIncremental)
{
    CMemDataObject stream;
    ASSERT_TRUE(CDeprecated(5, &Wave, 0.0f, 1.0f, 0.5f).Serialize(stream));
    ASSERT_TRUE(stream.RemoveKey("offsetValue"));
    CDeprecated function(3, &Wave, 0.0f, 1.0f, 0.25f);
    EXPECT_TRUE(function.DeSerialize(IncrementalReadStream(stream)));
    EXPECT_EQ(0.25f, function.GetOffsetValue());
    // A complete stream reports the missing key as a failure, yet the table is still read and the
    // offset value reset to zero.
    EXPECT_FALSE(function.DeSerialize(stream));
    EXPECT_EQ(0.0f, function.GetOffsetValue());
    EXPECT_EQ(5, function.GetTable().GetCount());
}

} // namespace
