#pragma once

#include "Zolva/GUI/Core/IObject.h"
#include "Zolva/GUI/Core/ISystemObject.h"

namespace Zolva {
namespace GUI {

class CDefaultButtonManager;
class IWidget;

// A top-level window. Its position is the frame's top-left corner in screen coordinates, its size the frame
// size. GUI thread only.
class IWindow : public virtual IObject, public virtual ISystemObject
{
public:
    // The native window while created, else none.
    virtual NSWindow* GetNativeHandle() const = 0;
    // Raises the window above every other and makes it the key window.
    virtual void ShowOnTop() = 0;
    // Notified when the window closes after the user asked it to close.
    virtual Core::IEventProvider& GetCloseRequestEvent() = 0;
    // Notified when the window moved or was resized.
    virtual Core::IEventProvider& GetBoundsChangedEvent() = 0;
    // UTF-8; none is the empty title.
    virtual void SetTitle(const char* title) = 0;
    // Valid until the title changes.
    virtual const char* GetTitle() = 0;
    virtual IWidget* GetContentWidget() = 0;
    // With owned, the window deletes the widget when it is replaced or the window is deleted.
    virtual void SetContentWidget(IWidget* widget, bool owned) = 0;
    // The manager of the window's default push button.
    virtual CDefaultButtonManager& GetDefaultButtonManager() = 0;
    // The Escape key destroys the window.
    virtual void SetCloseOnEscape(bool close) = 0;
    // The window is destroyed when the owner closes (no child relation).
    virtual void SetOwnerWindow(NSWindow* owner) = 0;
};

} // namespace GUI
} // namespace Zolva
