/*
 * Checks copying, assignment, comparison and cloning of a one-argument constant function, where
 * equality follows the held value and copies stay independent.
 */
#include "Zolva/Math/Functions/CConstantFunction.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::Math;

namespace {

TEST(CConstantFunction, CopyAssignmentAndComparisonUseTheValue)
{
    CConstantFunction a(3.0);
    const CConstantFunction b(a);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a != b);
    a.SetValue(4.0);
    EXPECT_TRUE(a != b);
    EXPECT_EQ(3.0, b.GetValue(100.0));
    a = b;
    EXPECT_TRUE(a == b);
    EXPECT_EQ(3.0, a.GetValue(-1.0));
}

TEST(CConstantFunction, Clone_IsIndependentCopy)
{
    CConstantFunction function(1.5);
    std::unique_ptr<IFunction> clone(function.Clone());
    // If the clone shared state with its source, this would turn its 1.5 into 0.
    function.SetValue(0.0);
    EXPECT_EQ(1.5, clone->GetValue(0.0));
    EXPECT_STREQ("{72E2E475-5248-41cb-BBE2-9E1F1E4BAF30}", clone->GetTypeId());
}

} // namespace
