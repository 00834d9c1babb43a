#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/Descriptors/EParamType.h"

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

} // namespace ZolvaTest
