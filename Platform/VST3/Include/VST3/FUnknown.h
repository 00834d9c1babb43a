#pragma once

#include "VST3/Types.h"

namespace VST3 {

// The root of every interface: interface queries by 16-byte id and a reference count. queryInterface adds a
// reference to what it answers; release of the last reference destroys the object.
class FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x464E6B6E, 0x6F776E00, 0x00000001);

    virtual tresult queryInterface(const TUID iid, void** object) = 0;
    virtual uint32 addRef() = 0;
    virtual uint32 release() = 0;
};

} // namespace VST3
