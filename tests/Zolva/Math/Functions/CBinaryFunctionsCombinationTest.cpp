/*
 * Checks a function of two variables that passes the same x and y to two binary functions and
 * joins their results with a third, h(f(x, y), g(x, y)). One ownership flag covers the three
 * members, so they are either all borrowed or all owned. That rule shapes reading from a stream:
 * once one member is newly created, the others have to become owned clones too, whether they are
 * defaults or kept values.
 */
#include "Zolva/Math/Functions/CBinaryFunctionsCombination.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

TEST(CBinaryFunctionsCombination, RegistryDefaultIsAverageOfAveragesNotOwned)
{
    std::unique_ptr<IBinaryFunction> object(
        Zolva::Runtime::CreateObject<IBinaryFunction>("{A8FBFEF4-0FFE-41a6-83AC-D8B94B84AABF}"));
    ASSERT_NE(nullptr, object);
    const CBinaryFunctionsCombination& combination = dynamic_cast<const CBinaryFunctionsCombination&>(*object);
    EXPECT_EQ(SharedAverage(), combination.GetFunc1());
    EXPECT_EQ(SharedAverage(), combination.GetFunc2());
    EXPECT_EQ(SharedAverage(), combination.GetCombineFunction());
    EXPECT_FALSE(combination.IsOwned());
    // Both inner averages of 1 and 3 are 2, and the average of 2 and 2 is again 2.
    EXPECT_EQ(2.0, combination.GetValue(1.0, 3.0));
}

TEST(CBinaryFunctionsCombination, Func1GivesTheFirstArgumentOfTheJoiningFunction)
{
    // X and Y pass on one argument each and the difference depends on order, so exchanged members
    // would flip the sign: 5 - 2 = 3, not -3.
    const CBinaryFunctionsCombination combination(&FunctionsLibrary::GetXFunction(), &FunctionsLibrary::GetYFunction(),
                                                  &FunctionsLibrary::GetDifferenceFunction(), false);
    EXPECT_EQ(3.0, combination.GetValue(5.0, 2.0));
    EXPECT_EQ(-3.0, combination.GetValue(2.0, 5.0));
}

TEST(CBinaryFunctionsCombination, CompleteStreamWithOnlyFunc1_DefaultsAreAverageClones)
{
    CMemDataObject stream;
    ASSERT_TRUE(WriteTyped(stream, "func1", &FunctionsLibrary::GetProductFunction()));
    CBinaryFunctionsCombination combination(&FunctionsLibrary::GetXFunction(), &FunctionsLibrary::GetYFunction(),
                                            &FunctionsLibrary::GetDifferenceFunction(), false);
    // Two keys are missing, so the complete read reports false, although the stored func1 is still
    // taken over.
    EXPECT_FALSE(combination.DeSerialize(stream));
    EXPECT_TRUE(combination.IsOwned());
    EXPECT_STREQ(kAverageId, combination.GetFunc2()->GetTypeId());
    // The default must be a clone here: the combination now owns its members, and the shared
    // average would be deleted with it.
    EXPECT_NE(SharedAverage(), combination.GetFunc2());
    EXPECT_STREQ(kAverageId, combination.GetCombineFunction()->GetTypeId());
    EXPECT_NE(SharedAverage(), combination.GetCombineFunction());
    // The product of 2 and 3 is 6, their average is 2.5, and the joining average gives 4.25.
    EXPECT_EQ((6.0 + 2.5) / 2.0, combination.GetValue(2.0, 3.0));
}

TEST(CBinaryFunctionsCombination, IncrementalStreamWithOnlyFunc1_KeepsTheOthersAsOwnedClones)
{
    CMemDataObject stream;
    ASSERT_TRUE(WriteTyped(stream, "func1", &FunctionsLibrary::GetProductFunction()));
    CBinaryFunctionsCombination combination(&FunctionsLibrary::GetXFunction(), &FunctionsLibrary::GetYFunction(),
                                            &FunctionsLibrary::GetDifferenceFunction(), false);
    EXPECT_TRUE(combination.DeSerialize(IncrementalReadStream(stream)));
    EXPECT_TRUE(combination.IsOwned());
    // The function kept from before was only borrowed; it is replaced by a clone, because the flag
    // has turned to owned for the new func1 as well.
    EXPECT_NE(static_cast<const IBinaryFunction*>(&FunctionsLibrary::GetYFunction()), combination.GetFunc2());
    // The product 2 * 3 = 6 comes from the stream, while Y = 3 and the difference are kept, which
    // gives 3.
    EXPECT_EQ(6.0 - 3.0, combination.GetValue(2.0, 3.0));
}

TEST(CBinaryFunctionsCombination, CopyOwnsClonesInOrder)
{
    const CBinaryFunctionsCombination combination(new CConstantBinaryFunction(4.0), new CConstantBinaryFunction(1.0),
                                                  FunctionsLibrary::GetDivisionFunction().Clone(), true);
    std::unique_ptr<IBinaryFunction> clone(combination.Clone());
    const CBinaryFunctionsCombination& copy = dynamic_cast<const CBinaryFunctionsCombination&>(*clone);
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(combination.GetFunc1(), copy.GetFunc1());
    // The constants ignore the arguments 9 and 9. Division shows the order of the clones: 4 / 1 =
    // 4, while exchanged ones would give 0.25.
    EXPECT_EQ(4.0, copy.GetValue(9.0, 9.0));
}

} // namespace
