#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// The changes of one parameter within a block: sample offsets with normalised values.
class IParamValueQueue : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x50617251, 0x75657565, 0x0000000D);

    virtual ParamID getParameterId() = 0;
    virtual int32 getPointCount() = 0;
    virtual tresult getPoint(int32 index, int32& sampleOffset, ParamValue& value) = 0;
    virtual tresult addPoint(int32 sampleOffset, ParamValue value, int32& index) = 0;
};

} // namespace VST3
