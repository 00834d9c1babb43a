/*
 * Checks an adapter that presents a constant as a parameter, reading it anew on each call and
 * giving zero when there is none.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CConstantToCaptureParamAdapter.h"

#include "Zolva/Math/Functions/CConstant.h"

#include <gtest/gtest.h>

using namespace Zolva::DataModel::Objects;

TEST(CConstantToCaptureParamAdapter, WithoutConstant_ReadsZeroOnAnEmptyRealRange)
{
    CConstantToCaptureParamAdapter adapter;
    EXPECT_EQ(0.0, adapter.GetValue());
    EXPECT_FALSE(adapter.IsCaptured());
    EXPECT_EQ(2, adapter.GetInfo().GetType());
    EXPECT_EQ(0.0, adapter.GetInfo().GetMax());
    EXPECT_EQ(static_cast<const IConstParamInfo*>(&adapter.GetParamInfo()), &adapter.GetInfo());
}

TEST(CConstantToCaptureParamAdapter, GetValue_ReadsTheConstantEveryTimeWithoutClamping)
{
    Zolva::Math::CConstant constant(5.0);
    {
        // Passing false leaves the constant with the caller, and the inner scope destroys the
        // adapter before the constant is read again.
        CConstantToCaptureParamAdapter adapter(&constant, false);
        adapter.GetParamInfo().SetMax(1.0);
        // The maximum is 1, yet the constant's 5 comes through.
        EXPECT_EQ(5.0, adapter.GetValue());
        constant.SetValue(-2.5); // as a formula changes its result
        EXPECT_EQ(-2.5, adapter.GetValue());
    }
    EXPECT_EQ(-2.5, constant.GetValue()); // not owned, so still alive
}
