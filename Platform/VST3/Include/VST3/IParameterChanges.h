#pragma once

#include "VST3/IParamValueQueue.h"

namespace VST3 {

// The parameter changes of one block, one queue per parameter.
class IParameterChanges : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x50617243, 0x68616E67, 0x0000000E);

    virtual int32 getParameterCount() = 0;
    virtual IParamValueQueue* getParameterData(int32 index) = 0;
    virtual IParamValueQueue* addParameterData(const ParamID& id, int32& index) = 0;
};

} // namespace VST3
