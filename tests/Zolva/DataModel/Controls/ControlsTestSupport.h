#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

#include <gtest/gtest.h>

namespace ZolvaTest {

// The parameter types, under short names for the tables of cases.
constexpr int kBoolean = Zolva::DataModel::Objects::ParamTypeBoolean;
constexpr int kInteger = Zolva::DataModel::Objects::ParamTypeInteger;
constexpr int kReal = Zolva::DataModel::Objects::ParamTypeReal;
constexpr int kTrigger = Zolva::DataModel::Objects::ParamTypeTrigger;

// Sets the parameter's descriptor to the type and range (the maximum first, so that any range can be reached from
// any other) and its value, without touching other settings.
inline void ConfigureParam(Zolva::DataModel::Objects::CCaptureParam& param, int type, double min, double max,
                           double value)
{
    Zolva::DataModel::Objects::CParamInfo& info = param.GetParamInfo();
    info.SetType(type);
    if (min > info.GetMax())
    {
        info.SetMax(max);
        info.SetMin(min);
    }
    else
    {
        info.SetMin(min);
        info.SetMax(max);
    }
    param.SetValue(value);
}

// Two real parameters from 0, for the tests that connect a control or a viewer from one to the other.
struct SFirstAndSecondParam
{
    SFirstAndSecondParam(double firstMax, double firstValue, double secondMax, double secondValue)
    {
        ConfigureParam(first, kReal, 0, firstMax, firstValue);
        ConfigureParam(second, kReal, 0, secondMax, secondValue);
    }

    Zolva::DataModel::Objects::CCaptureParam first;
    Zolva::DataModel::Objects::CCaptureParam second;
};

// Begins the control's own gesture on the first parameter, then connects the control to the second: the gesture
// ends on the first, the second is not captured and the control now drives the second.
template <class Control>
void ExpectConnectEndsTheGestureOnTheOldParameter(Control& control, SFirstAndSecondParam& params)
{
    control.BeginCapture();
    control.Connect(params.second);
    EXPECT_FALSE(params.first.IsCaptured());
    EXPECT_FALSE(params.second.IsCaptured());
    EXPECT_FALSE(control.IsCaptured());
    EXPECT_EQ(&params.second,
              &static_cast<Zolva::DataModel::Objects::ICaptureParam&>(control.GetControlledParam()));
}

} // namespace ZolvaTest
