#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The host's context object given to initialize: its name, and objects it creates on request.
class IHostApplication : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x486F7374, 0x41707000, 0x00000014);

    virtual tresult getName(String128 name) = 0;
    virtual tresult createInstance(TUID cid, TUID iid, void** object) = 0;
};

} // namespace VST3
