/*
 * Wraps a local function of one variable as an IFunction object and checks its values, type id,
 * serialization and cloning. The wrapped function is a template argument, so the object has no
 * data of its own, and a stream or a clone has no state to carry over.
 */
#include "Zolva/Math/Functions/TFunction.h"

#include "Zolva/Math/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;

namespace {

double Triple(double x)
{
    return 3.0 * x;
}

typedef TFunction<&Triple> CTripleFunction;

} // namespace

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<CTripleFunction>::s_pName = "TFunction<&Triple>";
template <> const char* TTypeInfo<CTripleFunction>::s_pId = "{5D0C1E4B-8E0A-4C6B-9B1E-2F7A0C3D9E11}";

} // namespace Runtime
} // namespace Zolva

namespace {

TEST(TFunction, EvaluatesItsScalarFunction)
{
    const CTripleFunction function;
    // Exact comparison is right here, since both sides do the same multiplication.
    for (double x : {0.0, -1.5, 2.0, 1e10})
        EXPECT_EQ(Triple(x), function.GetValue(x));
}

TEST(TFunction, TypeIdIsTheTextOfItsTypeInformation)
{
    const CTripleFunction function;
    EXPECT_EQ(Zolva::Runtime::TTypeInfo<CTripleFunction>::GetInstance().GetId(), function.GetTypeId());
    EXPECT_STREQ("{5D0C1E4B-8E0A-4C6B-9B1E-2F7A0C3D9E11}", function.GetTypeId());
}

TEST(TFunction, WritesAndReadsNothing)
{
    CTripleFunction function;
    // A complete stream without any key is all a function without data needs.
    ZolvaTest::ExpectWritesAndReadsNothing(function);
    EXPECT_EQ(6.0, function.GetValue(2.0));
}

TEST(TFunction, Clone_IsNewObjectOfTheSameClass)
{
    const CTripleFunction function;
    std::unique_ptr<IFunction> clone = ZolvaTest::ExpectCloneOfTheSameClass(function);
    // An assertion that ends the test, because the next line dereferences the clone.
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(-3.0, clone->GetValue(-1.0));
}

} // namespace
