/*
 * Exercises a constant whose value is a function applied to another constant, from the registry
 * default through evaluation and reading to cloning. The last constructor argument decides
 * ownership: with true the tests hand over fresh heap objects, with false they pass shared or
 * stack objects that must outlive the composition. The reading tests use a CMemDataObject directly
 * as a complete stream or wrap it in IncrementalReadStream, and the two kinds treat an absent key
 * differently.
 */
#include "Zolva/Math/Functions/CConstantComposition.h"

#include "Support/IncrementalReadStream.h"
#include "Zolva/Core/Runtime/CObjectsFactory.h"
#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"
#include "Zolva/Math/FunctionTestSupport.h"
#include "Zolva/Math/Functions/CConstant.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;
using namespace Zolva::Serialization;
using namespace ZolvaTest;

namespace {

TEST(CConstantComposition, RegistryDefaultOwnsIdentityCloneAndZero)
{
    std::unique_ptr<IConstant> object(
        Zolva::Runtime::CreateObject<IConstant>("{83F37E7C-0ABF-4083-9F35-DD6310CC0951}"));
    ASSERT_NE(nullptr, object);
    const CConstantComposition& composition = dynamic_cast<const CConstantComposition&>(*object);
    EXPECT_STREQ(kIdentityId, composition.GetFunction()->GetTypeId());
    // The default owns a clone, so the address must differ from the shared Identity although the
    // type id is the same.
    EXPECT_NE(static_cast<const IFunction*>(&FunctionsLibrary::GetIdentityFunction()), composition.GetFunction());
    EXPECT_STREQ(kConstantId, composition.GetConstant()->GetTypeId());
    EXPECT_EQ(0.0, composition.GetValue());
}

TEST(CConstantComposition, AppliesTheFunctionToTheConstant)
{
    const CConstantComposition composition(FunctionsLibrary::GetSquareFunction().Clone(), new CConstant(3.0), true);
    EXPECT_EQ(9.0, composition.GetValue());
    const CConstant two(2.0);
    const CConstantComposition negated(&FunctionsLibrary::GetNegateFunction(), &two, false);
    EXPECT_EQ(-2.0, negated.GetValue());
}

TEST(CConstantComposition, MissingKeys_DefaultInCompleteStreamKeepButFalseInIncremental)
{
    CMemDataObject onlyFunction;
    ASSERT_TRUE(WriteTyped(onlyFunction, "function", &FunctionsLibrary::GetNegateFunction()));

    CConstantComposition complete(FunctionsLibrary::GetSquareFunction().Clone(), new CConstant(3.0), true);
    EXPECT_FALSE(complete.DeSerialize(onlyFunction));
    EXPECT_STREQ(kConstantId, complete.GetConstant()->GetTypeId());
    // The absent constant became zero, so this is Negate(0). Since -0.0 == 0.0, the comparison
    // holds for either sign of zero.
    EXPECT_EQ(-0.0, complete.GetValue());

    CConstantComposition incremental(FunctionsLibrary::GetSquareFunction().Clone(), new CConstant(3.0), true);
    // The answer is false here as well, yet the function that was present is taken over: Negate(3)
    // = -3.
    EXPECT_FALSE(incremental.DeSerialize(IncrementalReadStream(onlyFunction)));
    EXPECT_EQ(-3.0, incremental.GetValue()) << "the constant is kept, the function read";

    CMemDataObject both;
    const CConstant four(4.0);
    ASSERT_TRUE(CConstantComposition(&FunctionsLibrary::GetNegateFunction(), &four, false).Serialize(both));
    EXPECT_TRUE(incremental.DeSerialize(IncrementalReadStream(both)));
    EXPECT_EQ(-4.0, incremental.GetValue());
}

TEST(CConstantComposition, StoredNullMembersGetTheirDefaults)
{
    CMemDataObject stream;
    WriteStoredNull(stream, "function");
    WriteStoredNull(stream, "constFunction");
    CConstantComposition composition(FunctionsLibrary::GetExpFunction().Clone(), new CConstant(3.0), true);
    EXPECT_TRUE(composition.DeSerialize(stream));
    // A stored null leads to the shared Identity itself, not to a clone as in the registry
    // default.
    EXPECT_EQ(static_cast<const IFunction*>(&FunctionsLibrary::GetIdentityFunction()), composition.GetFunction());
    EXPECT_STREQ(kConstantId, composition.GetConstant()->GetTypeId());
    EXPECT_EQ(0.0, composition.GetValue());
}

TEST(CConstantComposition, CopyOwnsClones)
{
    const CConstantComposition composition(FunctionsLibrary::GetSquareFunction().Clone(), new CConstant(5.0), true);
    std::unique_ptr<IConstant> clone(composition.Clone());
    const CConstantComposition& copy = dynamic_cast<const CConstantComposition&>(*clone);
    // Both members need new addresses, because two owning compositions with the same pointers
    // would delete them twice.
    EXPECT_NE(composition.GetConstant(), copy.GetConstant());
    EXPECT_NE(composition.GetFunction(), copy.GetFunction());
    EXPECT_EQ(25.0, copy.GetValue());
}

} // namespace
