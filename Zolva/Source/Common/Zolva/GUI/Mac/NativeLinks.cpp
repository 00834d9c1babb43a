/*
 * Finds the framework object behind a native view or window in two steps: first the pointer in an
 * instance variable of the native object, then the adapter registry keyed by that object. The
 * setters write the variable alone; adapters are entered through the registry accessors.
 */
#include "Zolva/GUI/Mac/NativeLinks.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"

#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>

namespace Zolva {
namespace GUI {
namespace Private {

// The runtime finds an instance variable by its name, so these strings must match the declarations
// in the run-time classes exactly.
const char* const kWindowLinkIvar = "m_GUIWindowBaseMember";
const char* const kWidgetLinkIvar = "m_GUIWidgetBaseMember";

namespace {

TAdapterRegistry<NSView, IWidget> s_WidgetAdapters;
TAdapterRegistry<NSWindow, IWindow> s_WindowAdapters;

} // namespace

TAdapterRegistry<NSView, IWidget>& GetWidgetAdapterRegistry()
{
    return s_WidgetAdapters;
}

TAdapterRegistry<NSWindow, IWindow>& GetWindowAdapterRegistry()
{
    return s_WindowAdapters;
}

IWidget* LookupAdapter(const NSView* view)
{
    return s_WidgetAdapters.Lookup(view);
}

IWindow* LookupAdapter(const NSWindow* window)
{
    return s_WindowAdapters.Lookup(window);
}

IWindow* WindowFromNative(id window)
{
    if (!window)
        return nullptr;
    // The variable wins over the registry. A null value falls through, so clearing the link does
    // not hide a registered adapter.
    if (IWindow* framework = static_cast<IWindow*>(GetPointerIvar(window, kWindowLinkIvar)))
        return framework;
    return LookupAdapter(static_cast<const NSWindow*>(window));
}

IWidget* WidgetFromNativeView(id view)
{
    if (!view)
        return nullptr;
    if (IWidget* framework = static_cast<IWidget*>(GetPointerIvar(view, kWidgetLinkIvar)))
        return framework;
    return LookupAdapter(static_cast<const NSView*>(view));
}

void SetWindowLink(id window, IWindow* framework)
{
    // The pointer is read back with a cast to IWindow, so it must be stored as exactly that type;
    // the parameter type ensures this.
    SetPointerIvar(window, kWindowLinkIvar, framework);
}

void SetWidgetLink(id view, IWidget* framework)
{
    SetPointerIvar(view, kWidgetLinkIvar, framework);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
