#pragma once

#include "Zolva/Graphics/Drawing/IConst2DSize.h"

namespace Zolva {
namespace Audio {
namespace Plugin {

// The editor view of a plug-in as host-side code shows it: its size (IConst2DSize) and opening it in a platform
// view. The host's main thread.
class IPluginEditor : public virtual Graphics::IConst2DSize
{
public:
    // Opens the editor as a child of the platform view; false when it could not be opened.
    virtual bool Open(void* parentView) = 0;
    virtual void Close() = 0;
    // The host side's periodic call.
    virtual void Idle() = 0;
};

} // namespace Plugin
} // namespace Audio
} // namespace Zolva
