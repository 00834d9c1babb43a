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
