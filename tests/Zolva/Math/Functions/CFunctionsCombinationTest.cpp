/*
 * Checks a function that evaluates two inner functions at the same argument and passes both
 * results to a two-argument joining function. One ownership flag covers all three members, so as
 * soon as a read brings in a new object, the others must be owned objects too. The reading tests
 * cover absent, null, damaged and matching members. Where a member is absent or damaged, a
 * complete stream puts in Identity or Average and answers false, while an incremental one keeps
 * the member and answers true.
 */
#include "Zolva/Math/Functions/CFunctionsCombination.h"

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

TEST(CFunctionsCombination, RegistryDefault_IsIdentityAverageIdentityNotOwned)
{
    std::unique_ptr<IFunction> object(
        Zolva::Runtime::CreateObject<IFunction>("{FA439331-DF20-4e00-8922-1FEEE83F9B39}"));
    ASSERT_NE(nullptr, object);
    const CFunctionsCombination& combination = dynamic_cast<const CFunctionsCombination&>(*object);
    EXPECT_EQ(SharedIdentity(), combination.GetFunc1());
    EXPECT_EQ(SharedIdentity(), combination.GetFunc2());
    EXPECT_EQ(SharedAverage(), combination.GetCombineFunction());
    EXPECT_FALSE(combination.IsOwned());
    // Average(x, x) = x, so the default combination returns its argument.
    for (double x : {-3.0, 0.0, 0.25, 8.0})
        EXPECT_EQ(x, combination.GetValue(x));
}

TEST(CFunctionsCombination, EvaluatesFunc1ThenFunc2IntoTheJoiningFunction)
{
    // Square(x) * Identity(x) gives the cube. The members are shared instances, so the ownership
    // flag has to be false.
    const CFunctionsCombination cube(&FunctionsLibrary::GetSquareFunction(), SharedIdentity(),
                                     &FunctionsLibrary::GetProductFunction(), false);
    const CFunctionsCombination difference(&FunctionsLibrary::GetSquareFunction(), SharedIdentity(),
                                           &FunctionsLibrary::GetDifferenceFunction(), false);
    for (double x : {-2.0, 0.0, 0.5, 3.0})
    {
        // The arguments, their squares and their cubes are exact in binary, so the comparison
        // needs no tolerance.
        EXPECT_EQ(x * x * x, cube.GetValue(x));
        EXPECT_EQ(x * x - x, difference.GetValue(x)) << "func1's value is the joining function's first argument";
    }
}

TEST(CFunctionsCombination, OwnedMembersAreDeletedOnceNotOwnedNever)
{
    int deletes = 0;
    {
        // The flag true covers the joining function as well, so Average is passed as a clone; the
        // shared one would be deleted with the combination.
        CFunctionsCombination owned(new CCountedFunction(1.0, &deletes), new CCountedFunction(2.0, &deletes),
                                    SharedAverage()->Clone(), true);
        // The counted functions give 1 + 1 = 2 and 1 + 2 = 3, and their average is 2.5.
        EXPECT_EQ(2.5, owned.GetValue(1.0));
    }
    // Both counted functions report to the same counter, so two means one deletion each.
    EXPECT_EQ(2, deletes);

    deletes = 0;
    CCountedFunction foreign(1.0, &deletes);
    {
        // Passing one object in both places works because nothing is owned; an owning combination
        // would delete it twice.
        CFunctionsCombination notOwned(&foreign, &foreign, SharedAverage(), false);
    }
    EXPECT_EQ(0, deletes);
}

TEST(CFunctionsCombination, Clone_OwnsClonesOfSharedMembers)
{
    const CFunctionsCombination combination;
    std::unique_ptr<IFunction> clone(combination.Clone());
    const CFunctionsCombination& copy = dynamic_cast<const CFunctionsCombination&>(*clone);
    // The source holds shared instances and owns nothing, but its clone owns all three members, so
    // each of them needs a new address.
    EXPECT_TRUE(copy.IsOwned());
    EXPECT_NE(SharedIdentity(), copy.GetFunc1());
    EXPECT_NE(SharedIdentity(), copy.GetFunc2());
    EXPECT_NE(SharedAverage(), copy.GetCombineFunction());
    EXPECT_STREQ(kAverageId, copy.GetCombineFunction()->GetTypeId());
    EXPECT_EQ(4.0, copy.GetValue(4.0));
}

TEST(CFunctionsCombination, CompleteStreamWithOnlyFunc1_DefaultsTheRestAndAnswersFalse)
{
    CMemDataObject stream;
    ASSERT_TRUE(WriteTyped(stream, "func1", &FunctionsLibrary::GetSquareFunction()));

    // From owned members of other classes: func2 and the joining function are replaced by defaults.
    int deletes = 0;
    CFunctionsCombination combination(new CCountedFunction(1.0, &deletes), new CCountedFunction(2.0, &deletes),
                                      FunctionsLibrary::GetProductFunction().Clone(), true);
    EXPECT_FALSE(combination.DeSerialize(stream));
    // One deletion comes from func1, replaced by the stored Square, the other from func2, replaced
    // by its default.
    EXPECT_EQ(2, deletes);
    EXPECT_TRUE(combination.IsOwned());
    EXPECT_STREQ(kSquareId, combination.GetFunc1()->GetTypeId());
    EXPECT_STREQ(kIdentityId, combination.GetFunc2()->GetTypeId());
    EXPECT_NE(SharedIdentity(), combination.GetFunc2()) << "the default is a clone, owned like the other members";
    EXPECT_STREQ(kAverageId, combination.GetCombineFunction()->GetTypeId());
    EXPECT_NE(SharedAverage(), combination.GetCombineFunction());
    // Square(3) = 9 and Identity(3) = 3, averaged to 6. Had Product been kept, the result would be
    // 27.
    EXPECT_EQ((9.0 + 3.0) / 2.0, combination.GetValue(3.0));
}

TEST(CFunctionsCombination, IncrementalStreamWithOnlyFunc1_KeepsTheRestAndAnswersTrue)
{
    CMemDataObject stream;
    ASSERT_TRUE(WriteTyped(stream, "func1", &FunctionsLibrary::GetSquareFunction()));

    // Shared members: an incremental read first takes owned clones, so no shared instance is written into.
    CFunctionsCombination combination(SharedIdentity(), &FunctionsLibrary::GetNegateFunction(),
                                      &FunctionsLibrary::GetProductFunction(), false);
    EXPECT_TRUE(combination.DeSerialize(IncrementalReadStream(stream)));
    // The flag changes from false to true: the Square just read must be deleted by the
    // combination, so the kept Negate and Product have to be its own clones.
    EXPECT_TRUE(combination.IsOwned());
    EXPECT_STREQ(kSquareId, combination.GetFunc1()->GetTypeId());
    EXPECT_NE(static_cast<const IFunction*>(&FunctionsLibrary::GetNegateFunction()), combination.GetFunc2());
    EXPECT_EQ(-27.0, combination.GetValue(3.0)) << "Square(3) * Negate(3)";
}

TEST(CFunctionsCombination, SameStoredClassIsReadIntoOwnedMemberInPlace)
{
    const CFunctionsCombination written(&FunctionsLibrary::GetSquareFunction(), SharedIdentity(),
                                        &FunctionsLibrary::GetProductFunction(), false);
    CMemDataObject stream;
    ASSERT_TRUE(written.Serialize(stream));

    CFunctionsCombination combination(FunctionsLibrary::GetSquareFunction().Clone(),
                                      FunctionsLibrary::GetNegateFunction().Clone(),
                                      FunctionsLibrary::GetProductFunction().Clone(), true);
    // The addresses are noted before the read, because a member whose class matches the stored one
    // must be updated and not replaced. The held func2 is a Negate while Identity is stored, so
    // that one has to change.
    const IFunction* func1 = combination.GetFunc1();
    const IBinaryFunction* combine = combination.GetCombineFunction();
    EXPECT_TRUE(combination.DeSerialize(stream));
    EXPECT_EQ(func1, combination.GetFunc1());
    EXPECT_EQ(combine, combination.GetCombineFunction());
    EXPECT_STREQ(kIdentityId, combination.GetFunc2()->GetTypeId());
    // Square(2) * Identity(2) = 8; with the old Negate it would be -8.
    EXPECT_EQ(8.0, combination.GetValue(2.0));
}

TEST(CFunctionsCombination, StoredNullMembersGetTheirDefaultsInBothKinds)
{
    CMemDataObject stream;
    WriteStoredNull(stream, "func1");
    WriteStoredNull(stream, "func2");
    WriteStoredNull(stream, "combineFunction");
    // One stream serves both passes, with a new combination in each.
    for (bool incremental : {false, true})
    {
        SCOPED_TRACE(incremental ? "incremental" : "complete");
        CFunctionsCombination combination(&FunctionsLibrary::GetSquareFunction(), &FunctionsLibrary::GetExpFunction(),
                                          &FunctionsLibrary::GetProductFunction(), false);
        const bool result = incremental ? combination.DeSerialize(IncrementalReadStream(stream))
                                        : combination.DeSerialize(stream);
        // Unlike an absent key, a stored null is a readable value meaning "use the default", so
        // neither kind reports a failure.
        EXPECT_TRUE(result);
        EXPECT_STREQ(kIdentityId, combination.GetFunc1()->GetTypeId());
        EXPECT_STREQ(kIdentityId, combination.GetFunc2()->GetTypeId());
        EXPECT_STREQ(kAverageId, combination.GetCombineFunction()->GetTypeId());
        // Average(5, 5) = 5, so nothing is left of the Square, Exp and Product the combination
        // started with.
        EXPECT_EQ(5.0, combination.GetValue(5.0));
    }
}

TEST(CFunctionsCombination, DamagedMembers_DefaultInCompleteStreamKeepInIncremental)
{
    for (Damage damage : {Damage::MissingType, Damage::UnknownType, Damage::WrongKind, Damage::BadContent})
    {
        // The trace shows the damage as the number of its enumerator.
        SCOPED_TRACE(static_cast<int>(damage));
        CMemDataObject stream;
        WriteDamaged(stream, "func1", damage, kIFunctionId);
        WriteDamaged(stream, "func2", damage, kIFunctionId);
        // The joining member is a two-argument function, so its damaged entry is written with the
        // id of that interface and not with kIFunctionId.
        WriteDamaged(stream, "combineFunction", damage, kIBinaryFunctionId);

        CFunctionsCombination complete(FunctionsLibrary::GetSquareFunction().Clone(),
                                       FunctionsLibrary::GetNegateFunction().Clone(),
                                       FunctionsLibrary::GetProductFunction().Clone(), true);
        EXPECT_FALSE(complete.DeSerialize(stream));
        // Average(2, 2) = 2 can only come from the defaults, as the starting members would give
        // Square(2) * Negate(2) = 4 * -2 = -8.
        EXPECT_EQ(2.0, complete.GetValue(2.0)) << "identity joined by Average";

        if (damage == Damage::BadContent)
            continue; // an incremental stream may change a member's class; its empty content then reads as kept
        CFunctionsCombination incremental(FunctionsLibrary::GetSquareFunction().Clone(),
                                          FunctionsLibrary::GetNegateFunction().Clone(),
                                          FunctionsLibrary::GetProductFunction().Clone(), true);
        EXPECT_TRUE(incremental.DeSerialize(IncrementalReadStream(stream)));
        // All three damaged entries were passed over, so the starting members still give -8.
        EXPECT_EQ(-8.0, incremental.GetValue(2.0));
    }
}

} // namespace
