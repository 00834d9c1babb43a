#pragma once

// The links from native views and windows to the framework objects that drive them: an instance variable of
// the framework's run-time classes, else the adapters' registries. Lookups run on any thread.

#include "Zolva/GUI/Core/NativeTypes.h"
#include "Zolva/GUI/Mac/TAdapterRegistry.h"

#include <objc/objc.h>

namespace Zolva {
namespace GUI {

class IWidget;
class IWindow;

namespace Private {

// The instance variables of the framework's run-time classes that point back to the framework object: an
// IWindow pointer in window classes, an IWidget pointer in widget classes.
extern const char* const kWindowLinkIvar; // "m_GUIWindowBaseMember"
extern const char* const kWidgetLinkIvar; // "m_GUIWidgetBaseMember"

// The framework window of a native window: its instance variable, else the window adapters' registry; none.
IWindow* WindowFromNative(id window);
// The framework widget of a native view: its instance variable, else the widget adapters' registry; none.
IWidget* WidgetFromNativeView(id view);
// Write the instance variable (nothing for no object or a class without it).
void SetWindowLink(id window, IWindow* framework);
void SetWidgetLink(id view, IWidget* framework);

// The adapter registered for a foreign view or window; none when absent.
IWidget* LookupAdapter(const NSView* view);
IWindow* LookupAdapter(const NSWindow* window);

// The image's registries of widget and window adapters (created when the image loads).
TAdapterRegistry<NSView, IWidget>& GetWidgetAdapterRegistry();
TAdapterRegistry<NSWindow, IWindow>& GetWindowAdapterRegistry();

} // namespace Private
} // namespace GUI
} // namespace Zolva
