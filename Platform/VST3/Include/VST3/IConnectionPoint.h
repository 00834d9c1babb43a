#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

class IMessage;

// How component and controller of a plug-in talk to each other.
class IConnectionPoint : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6E6E, 0x506F696E, 0x00000012);

    virtual tresult connect(IConnectionPoint* other) = 0;
    virtual tresult disconnect(IConnectionPoint* other) = 0;
    virtual tresult notify(IMessage* message) = 0;
};

} // namespace VST3
