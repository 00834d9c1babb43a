#pragma once

#include "VST3/IPlugView.h"

namespace VST3 {

// The host's side of a view: the view asks it for another size.
class IPlugFrame : public FUnknown
{
public:
    static constexpr TUID iid = VST3_ID(0x5A563300, 0x506C7567, 0x4672616D, 0x00000009);

    virtual tresult resizeView(IPlugView* view, ViewRect* newSize) = 0;
};

} // namespace VST3
