#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// What components and controllers share: initialisation with the host's context object and termination.
class IPluginBase : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x506C7567, 0x42617365, 0x00000003);

    virtual tresult initialize(FUnknown* context) = 0;
    virtual tresult terminate() = 0;
};

} // namespace VST3
