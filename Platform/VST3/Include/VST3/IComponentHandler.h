#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The host object an edit controller reports its edits to.
class IComponentHandler : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6D70, 0x48616E64, 0x00000004);

    virtual tresult beginEdit(ParamID id) = 0;
    virtual tresult performEdit(ParamID id, ParamValue valueNormalized) = 0;
    virtual tresult endEdit(ParamID id) = 0;
    virtual tresult restartComponent(int32 flags) = 0;
};

} // namespace VST3
