/*
 * Wraps one local function in the class template and checks the resulting IBinaryFunction object:
 * argument order, type id, serialization and cloning. The name and id specialisations stand
 * between the two anonymous namespaces because they belong to the namespace of TTypeInfo and must
 * be declared before a test uses them.
 */
#include "Zolva/Math/Functions/TBinaryFunction.h"

#include "Zolva/Math/FunctionTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;

namespace {

// Tells its two arguments apart.
double TenXPlusY(double x, double y)
{
    return 10.0 * x + y;
}

typedef TBinaryFunction<&TenXPlusY> CTenXPlusYFunction;

} // namespace

namespace Zolva {
namespace Runtime {

template <> const char* TTypeInfo<CTenXPlusYFunction>::s_pName = "TBinaryFunction<&TenXPlusY>";
template <> const char* TTypeInfo<CTenXPlusYFunction>::s_pId = "{2B7F5C1A-3D4E-4F60-8A9B-0C1D2E3F4A5B}";

} // namespace Runtime
} // namespace Zolva

namespace {

TEST(TBinaryFunction, EvaluatesWithXFirstAndYSecond)
{
    const CTenXPlusYFunction function;
    // 10 * 1 + 2 is 12; with the arguments swapped the result would be 21.
    EXPECT_EQ(12.0, function.GetValue(1.0, 2.0));
    EXPECT_EQ(21.0, function.GetValue(2.0, 1.0));
}

TEST(TBinaryFunction, TypeIdIsTheTextOfItsTypeInformation)
{
    const CTenXPlusYFunction function;
    EXPECT_EQ(Zolva::Runtime::TTypeInfo<CTenXPlusYFunction>::GetInstance().GetId(), function.GetTypeId());
}

TEST(TBinaryFunction, WritesAndReadsNothingAndClonesAsNewObject)
{
    CTenXPlusYFunction function;
    ZolvaTest::ExpectWritesAndReadsNothing(function);

    std::unique_ptr<IBinaryFunction> clone = ZolvaTest::ExpectCloneOfTheSameClass(function);
    ASSERT_NE(nullptr, clone);
    EXPECT_EQ(34.0, clone->GetValue(3.0, 4.0));
}

} // namespace
