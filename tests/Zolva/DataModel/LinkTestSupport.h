#pragma once

// Parameters for the link and multi-link tests.

#include "Zolva/DataModel/Objects/CCaptureParam.h"

#include <memory>

namespace ZolvaTest {

// A live parameter of range [min, max] holding value.
inline std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam> MakeParam(double min, double max, double value)
{
    std::unique_ptr<Zolva::DataModel::Objects::CCaptureParam> param(new Zolva::DataModel::Objects::CCaptureParam());
    param->GetParamInfo().SetMax(max);
    param->GetParamInfo().SetMin(min);
    param->SetValue(value);
    return param;
}

} // namespace ZolvaTest
