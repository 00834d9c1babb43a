#pragma once

#include "VST3/IPluginFactory.h"

namespace VST3 {

// The factory's second face: longer class records.
class IPluginFactory2 : public IPluginFactory
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x46616374, 0x6F727900, 0x00000011);

    virtual tresult getClassInfo2(int32 index, PClassInfo2* info) = 0;
};

} // namespace VST3
