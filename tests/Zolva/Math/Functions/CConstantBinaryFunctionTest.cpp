/*
 * Checks that a copy, an assignment and a clone of a two-argument constant function take over its
 * value and then no longer follow the source.
 */
#include "Zolva/Math/Functions/CConstantBinaryFunction.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;

namespace {

TEST(CConstantBinaryFunction, CopyAndAssignmentCopyTheValue)
{
    CConstantBinaryFunction a(3.0);
    const CConstantBinaryFunction b(a);
    // Changing the source after the copy shows that b holds a value of its own.
    a.SetValue(4.0);
    EXPECT_EQ(3.0, b.GetValue(1.0, 2.0));
    a = b;
    EXPECT_EQ(3.0, a.GetValue(-7.0, 8.0));
}

TEST(CConstantBinaryFunction, Clone_IsIndependentCopy)
{
    CConstantBinaryFunction function(-2.0);
    std::unique_ptr<IBinaryFunction> clone(function.Clone());
    function.SetValue(0.0);
    EXPECT_EQ(-2.0, clone->GetValue(0.0, 0.0));
    EXPECT_STREQ("{D21815E0-885C-4996-B493-90E08E953055}", clone->GetTypeId());
}

} // namespace
