#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The second face of the component handler: dirty state, editor requests and grouped edits.
class IComponentHandler2 : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6D70, 0x48616E64, 0x00000005);

    virtual tresult setDirty(bool state) = 0;
    virtual tresult requestOpenEditor(FIDString name) = 0;
    virtual tresult startGroupEdit() = 0;
    virtual tresult finishGroupEdit() = 0;
};

} // namespace VST3
