/*
 * Checks a constant computed by a two-argument function from two other constants. The combinations
 * built here own all three members, which is why they get new constants and clones of the library
 * functions. Besides evaluation and the registry default, a stream holding one member is read both
 * ways to show which members fall back to defaults and which are kept.
 */
#include "Zolva/Math/Functions/CConstantsCombination.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CConstant.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

TEST(CConstantsCombination, SixAndTwoJoinedByDivisionIsThree)
{
    const CConstantsCombination combination(new CConstant(6.0), new CConstant(2.0),
                                            FunctionsLibrary::GetDivisionFunction().Clone(), true);
    EXPECT_EQ(3.0, combination.GetValue());
    // Difference depends on the order of its arguments: 6 - 2 = 4, while swapped constants would
    // give -4.
    const CConstantsCombination difference(new CConstant(6.0), new CConstant(2.0),
                                           FunctionsLibrary::GetDifferenceFunction().Clone(), true);
    EXPECT_EQ(4.0, difference.GetValue()) << "func1's value is the first argument";
}

TEST(CConstantsCombination, RegistryDefaultOwnsZerosJoinedByAverageClone)
{
    std::unique_ptr<IConstant> object(
        Zolva::Runtime::CreateObject<IConstant>("{5145420A-1DCF-449e-8AC4-0006CF96D0F2}"));
    ASSERT_NE(nullptr, object);
    const CConstantsCombination& combination = dynamic_cast<const CConstantsCombination&>(*object);
    EXPECT_TRUE(combination.IsOwned());
    EXPECT_STREQ(kConstantId, combination.GetFunc1()->GetTypeId());
    EXPECT_STREQ(kConstantId, combination.GetFunc2()->GetTypeId());
    // The combination owns its members, so it must hold a clone of Average; owning the shared
    // instance would end in deleting it.
    EXPECT_NE(static_cast<const IBinaryFunction*>(&FunctionsLibrary::GetAverageFunction()),
              combination.GetCombineFunction());
    EXPECT_EQ(0.0, combination.GetValue());
    std::unique_ptr<IConstant> clone(combination.Clone());
    EXPECT_EQ(0.0, clone->GetValue());
}

TEST(CConstantsCombination, CompleteStreamWithOnlyFunc1_DefaultsAreZeroAndAverage)
{
    CMemDataObject stream;
    const CConstant ten(10.0);
    ASSERT_TRUE(WriteTyped(stream, "func1", &ten));

    CConstantsCombination complete(new CConstant(6.0), new CConstant(2.0),
                                   FunctionsLibrary::GetDivisionFunction().Clone(), true);
    // The constant 2 and Division are not in the stream, so they give way to 0 and Average: (10 +
    // 0) / 2 = 5. The answer is false because members were missing.
    EXPECT_FALSE(complete.DeSerialize(stream));
    EXPECT_EQ(5.0, complete.GetValue()) << "Average(10, 0)";

    CConstantsCombination incremental(new CConstant(6.0), new CConstant(2.0),
                                      FunctionsLibrary::GetDivisionFunction().Clone(), true);
    // The incremental read replaces 6 by 10 and leaves 2 and Division alone, so 5 is reached by
    // another route and the answer is true.
    EXPECT_TRUE(incremental.DeSerialize(IncrementalReadStream(stream)));
    EXPECT_EQ(5.0, incremental.GetValue()) << "10 / 2";
}

} // namespace
