#pragma once

#include "VST3/FUnknown.h"

namespace VST3 {

// A later face of the component handler that our host does not offer (context menus).
class IComponentHandler3 : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x436F6D70, 0x48616E64, 0x00000006);
};

} // namespace VST3
