#pragma once

#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

namespace ZolvaTest {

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
