/*
 * Checks a function of two variables that feeds the result of a binary function into a function of
 * one variable, f(g(x, y)). The tests follow the two members through default construction,
 * cloning, deletion and reading from a stream. A member that is absent or null falls back to a
 * shared instance, identity for f and average for g, which the composition must never delete. What
 * a missing key does depends on the stream: a complete one resets the member, an incremental one
 * keeps it.
 */
#include "Zolva/Math/Functions/CBinaryFunctionComposition.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/FunctionsLibrary/SharedBinaryFunctions.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

TEST(CBinaryFunctionComposition, RegistryDefaultIsIdentityOfAverage)
{
    std::unique_ptr<IBinaryFunction> object(
        Zolva::Runtime::CreateObject<IBinaryFunction>("{D9BEEC6F-C530-46c7-A19C-FF009E5E2C26}"));
    ASSERT_NE(nullptr, object);
    // A cast to a reference throws when the class is wrong, so a bad registration fails the test
    // here.
    const CBinaryFunctionComposition& composition = dynamic_cast<const CBinaryFunctionComposition&>(*object);
    EXPECT_EQ(SharedIdentity(), composition.GetFunction());
    EXPECT_EQ(SharedAverage(), composition.GetBinaryFunction());
    EXPECT_EQ(2.0, composition.GetValue(1.0, 3.0));
}

TEST(CBinaryFunctionComposition, AppliesTheInnerFunctionFirst)
{
    // The outer function is the first argument, though it is applied last. The members are shared
    // instances, hence the false for ownership.
    const CBinaryFunctionComposition composition(&FunctionsLibrary::GetSquareFunction(),
                                                 &FunctionsLibrary::GetDifferenceFunction(), false);
    // (5 - 2) squared is 9; squaring before subtracting would give 25 - 4 = 21.
    EXPECT_EQ(9.0, composition.GetValue(5.0, 2.0));
    EXPECT_EQ(9.0, composition.GetValue(2.0, 5.0));
    const CBinaryFunctionComposition negated(&FunctionsLibrary::GetNegateFunction(),
                                             &FunctionsLibrary::GetDifferenceFunction(), false);
    // Negation keeps the sign visible, which the square hides: -(5 - 2) = -3.
    EXPECT_EQ(-3.0, negated.GetValue(5.0, 2.0));
}

TEST(CBinaryFunctionComposition, CopyOfSharedMembersOwnsClonesAndLeavesSharedIntact)
{
    {
        const CBinaryFunctionComposition composition;
        std::unique_ptr<IBinaryFunction> clone(composition.Clone());
        const CBinaryFunctionComposition& copy = dynamic_cast<const CBinaryFunctionComposition&>(*clone);
        // The source merely borrows the shared instances, yet its copy gets clones of its own and
        // can delete them freely.
        EXPECT_NE(SharedIdentity(), copy.GetFunction());
        EXPECT_NE(SharedAverage(), copy.GetBinaryFunction());
        EXPECT_EQ(2.0, copy.GetValue(1.0, 3.0));
    }
    // Runs after both objects are destroyed, to show that neither took the shared instances along.
    EXPECT_EQ(2.0, SharedAverage()->GetValue(1.0, 3.0));
    EXPECT_EQ(4.0, SharedIdentity()->GetValue(4.0));
}

TEST(CBinaryFunctionComposition, OwnedMembersAreDeleted)
{
    int deletes = 0;
    {
        CBinaryFunctionComposition composition(new CCountedFunction(1.0, &deletes),
                                               FunctionsLibrary::GetProductFunction().Clone(), true);
        // The product 2 * 3 is computed first and the offset added afterwards: 6 + 1 = 7.
        EXPECT_EQ(7.0, composition.GetValue(2.0, 3.0));
    }
    EXPECT_EQ(1, deletes);
}

TEST(CBinaryFunctionComposition, OnlyBinaryFunctionStored_OuterDefaultsInCompleteStreamStaysInIncremental)
{
    CMemDataObject stream;
    ASSERT_TRUE(WriteTyped(stream, "binaryFunction", &FunctionsLibrary::GetProductFunction()));

    int deletes = 0;
    CBinaryFunctionComposition complete(new CCountedFunction(1.0, &deletes),
                                        FunctionsLibrary::GetSumFunction().Clone(), true);
    // The missing "function" makes the read return false, but the object stays usable: the old
    // outer function is deleted and replaced by the identity, and the stored product is still
    // taken over, giving 2 * 3 = 6.
    EXPECT_FALSE(complete.DeSerialize(stream));
    EXPECT_EQ(1, deletes);
    EXPECT_EQ(SharedIdentity(), complete.GetFunction());
    EXPECT_EQ(6.0, complete.GetValue(2.0, 3.0));

    CBinaryFunctionComposition incremental(new CCountedFunction(1.0, &deletes),
                                           FunctionsLibrary::GetSumFunction().Clone(), true);
    EXPECT_TRUE(incremental.DeSerialize(IncrementalReadStream(stream)));
    // Still the one deletion from the complete read: here the counted function was kept, so the
    // value is 2 * 3 + 1 = 7.
    EXPECT_EQ(1, deletes);
    EXPECT_EQ(7.0, incremental.GetValue(2.0, 3.0));
}

TEST(CBinaryFunctionComposition, StoredNullMembersGetTheirDefaults)
{
    CMemDataObject stream;
    WriteStoredNull(stream, "function");
    WriteStoredNull(stream, "binaryFunction");
    CBinaryFunctionComposition composition(FunctionsLibrary::GetSquareFunction().Clone(),
                                           FunctionsLibrary::GetSumFunction().Clone(), true);
    // A stored null is a valid value, unlike a missing key, so even a complete stream reads
    // successfully while both members go back to the shared defaults.
    EXPECT_TRUE(composition.DeSerialize(stream));
    EXPECT_EQ(SharedIdentity(), composition.GetFunction());
    EXPECT_EQ(SharedAverage(), composition.GetBinaryFunction());
}

} // namespace
