/*
 * Checks how the parametrized builders treat names they do not know. Without a target such a name
 * makes Parse return null, while library functions, constants and the builder's own variables
 * still work. With a target the name becomes a parameter whose function can be set later, and the
 * second test follows this through the built objects to see in which order the calls were
 * registered.
 */
#include "Zolva/Math/Formula/TParametrizedFunctionFormulaBuilder.h"

#include "Zolva/Math/Formula/CParametrizedBinaryFunctionFormulaBuilder.h"
#include "Zolva/Math/Formula/CParametrizedFunctionFormulaBuilder.h"
#include "Zolva/Math/Functions/CConstantComposition.h"
#include "Zolva/Math/Functions/CFunctionProxy.h"
#include "Zolva/Math/FunctionsLibrary/SharedFunctions.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;

namespace {

TEST(TParametrizedFunctionFormulaBuilderTest, WithoutTarget_UnknownNamesAreInvalid)
{
    TParametrizedFunctionFormulaBuilder<IConstant> constants(nullptr);
    EXPECT_EQ(nullptr, std::unique_ptr<IConstant>(constants.Parse("a + 1")));
    EXPECT_EQ(nullptr, std::unique_ptr<IConstant>(constants.Parse("f(1)")));
    EXPECT_EQ(nullptr, std::unique_ptr<IConstant>(constants.Parse("g(1, 2)")));
    std::unique_ptr<IConstant> known(constants.Parse("max(sin(0), pi)"));
    ASSERT_NE(nullptr, known);
    // sin(0) is 0, so max returns pi.
    EXPECT_EQ(3.141592653589793, known->GetValue());

    CParametrizedFunctionFormulaBuilder functions("t", nullptr);
    EXPECT_EQ(nullptr, functions.GetTarget());
    EXPECT_EQ(nullptr, std::unique_ptr<IFunction>(functions.Parse("x")));
    std::unique_ptr<IFunction> variable(functions.Parse("t * 2"));
    ASSERT_NE(nullptr, variable);
    EXPECT_EQ(5.0, variable->GetValue(2.5));

    CParametrizedBinaryFunctionFormulaBuilder binaries("u", "v", nullptr);
    EXPECT_EQ(nullptr, std::unique_ptr<IBinaryFunction>(binaries.Parse("u + w")));
    std::unique_ptr<IBinaryFunction> both(binaries.Parse("u - v"));
    ASSERT_NE(nullptr, both);
    EXPECT_EQ(-1.0, both->GetValue(1.0, 2.0));
}

TEST(TParametrizedFunctionFormulaBuilderTest, CallParameter_IsRegisteredBeforeThoseOfItsArgument)
{
    TParametrizedFunction<IConstant> target;
    TParametrizedFunctionFormulaBuilder<IConstant> builder(&target);
    EXPECT_EQ(&target, builder.GetTarget());
    // Both calls use the same name, so one parameter gets two proxies, and only their order of
    // registration tells them apart.
    IConstant* built = builder.Parse("f(f(1))");
    ASSERT_NE(nullptr, built);
    target.SetFunction(built);

    // The first proxy of a name owns the clone that a setter installs: here the outer call's.
    ASSERT_TRUE(target.SetFunctionParameter("f", FunctionsLibrary::GetNegateFunction()));
    // The tree is a composition whose function is the outer proxy and whose constant is the
    // composition for the inner f(1).
    const CConstantComposition* outer = dynamic_cast<const CConstantComposition*>(target.GetFunction());
    ASSERT_NE(nullptr, outer);
    const CConstantComposition* inner = dynamic_cast<const CConstantComposition*>(outer->GetConstant());
    ASSERT_NE(nullptr, inner);
    const CFunctionProxy* outerProxy = dynamic_cast<const CFunctionProxy*>(outer->GetFunction());
    const CFunctionProxy* innerProxy = dynamic_cast<const CFunctionProxy*>(inner->GetFunction());
    ASSERT_NE(nullptr, outerProxy);
    ASSERT_NE(nullptr, innerProxy);
    // If arguments were registered first, the inner proxy would be the owner and these two checks
    // would fail.
    EXPECT_TRUE(outerProxy->IsOwned());
    EXPECT_FALSE(innerProxy->IsOwned());
    EXPECT_EQ(outerProxy->GetFunction(), innerProxy->GetFunction());
    // Both proxies now negate: 1 becomes -1 and then 1 again.
    EXPECT_EQ(1.0, target.GetFunction()->GetValue());
}

} // namespace
