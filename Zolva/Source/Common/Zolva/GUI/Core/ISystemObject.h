#pragma once

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Events/IEventProvider.h"
#include "Zolva/Core/System/IThreadInvoker.h"
#include "Zolva/Core/System/ITimerProvider.h"

namespace Zolva {
namespace GUI {

// A GUI object backed by a native object (a view or a window) that it creates and destroys: the native
// object's lifetime, its client area, and the timers and thread invoker of the thread that created it. Used on
// that thread; other threads reach it through GetThreadInvoker only.
class ISystemObject
{
public:
    // Destroys the native object (nothing without one); the framework object stays and can be created again.
    virtual void Destroy() = 0;
    // Notified when the native object went away.
    virtual Core::IEventProvider& GetNativeClosedEvent() = 0;
    virtual bool IsCreated() const = 0;
    virtual Core::C2DSize GetClientSize() const = 0;
    virtual Core::C2DRectangle GetClientRect() const = 0;
    virtual System::ITimerProvider& GetTimerProvider() = 0;
    virtual System::IThreadInvoker& GetThreadInvoker() = 0;
    virtual ~ISystemObject() {}
};

} // namespace GUI
} // namespace Zolva
