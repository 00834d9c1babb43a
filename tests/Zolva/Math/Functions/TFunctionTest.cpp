#include "Zolva/Math/Functions/TFunction.h"

#include "Zolva/Core/Serialization/Memory/CMemDataObject.h"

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
    Zolva::Serialization::CMemDataObject stream;
    EXPECT_TRUE(function.Serialize(stream));
    EXPECT_EQ(0, stream.GetCount());
    // A complete stream without any key is all a function without data needs.
    EXPECT_TRUE(function.DeSerialize(stream));
    EXPECT_EQ(6.0, function.GetValue(2.0));
}

TEST(TFunction, Clone_IsNewObjectOfTheSameClass)
{
    const CTripleFunction function;
    std::unique_ptr<IFunction> clone(function.Clone());
    ASSERT_NE(nullptr, clone);
    EXPECT_NE(static_cast<const IFunction*>(&function), clone.get());
    EXPECT_NE(nullptr, dynamic_cast<CTripleFunction*>(clone.get()));
    EXPECT_STREQ(function.GetTypeId(), clone->GetTypeId());
    EXPECT_EQ(-3.0, clone->GetValue(-1.0));
}

} // namespace
