#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The host object a controller tells about unit selection and program list changes.
class IUnitHandler : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x556E6974, 0x48616E64, 0x00000007);

    virtual tresult notifyUnitSelection(UnitID unitId) = 0;
    virtual tresult notifyProgramListChange(ProgramListID listId, int32 programIndex) = 0;
};

} // namespace VST3
