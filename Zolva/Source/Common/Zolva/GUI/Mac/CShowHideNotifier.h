#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <objc/objc.h>

namespace Zolva {
namespace GUI {

// Follows one window's visibility: at every update of the window (NSWindowDidUpdateNotification) it compares the
// visibility with the last one seen and notifies the visibility event on a change. When the window closes the
// notifier stops tracking it and reports not visible, without notifying. The observing is done by an object of a
// run-time class that points back to the notifier. GUI thread only (notifications come on the thread that
// updates the window).
class CShowHideNotifier
{
public:
    CShowHideNotifier();
    // Stops tracking.
    ~CShowHideNotifier();
    CShowHideNotifier(const CShowHideNotifier&) = delete;
    CShowHideNotifier& operator=(const CShowHideNotifier&) = delete;

    // Tracks the window instead of the one tracked so far; none tracks nothing.
    void SetWindow(NSWindow* window);
    Core::CEventProvider& GetVisibilityChangedEvent() { return m_VisibilityEvent; }
    // Reads the window's visibility; on a change stores it and notifies the visibility event.
    void CheckVisibility();
    bool IsVisible() const { return m_Visible; }
    NSWindow* GetWindow() const { return m_pWindow; }

    // Entry point of the tracker's close method (not for other callers): forgets tracker and window.
    void OnWindowWillClose();

private:
    void StopTracking();

    id m_Tracker;
    NSWindow* m_pWindow;
    Core::CEventProvider m_VisibilityEvent;
    bool m_Visible;
};

} // namespace GUI
} // namespace Zolva
