/*
 * Watches a window through a tracker object registered with the default notification center. The
 * tracker's methods find the notifier through a pointer stored in the tracker and call
 * CheckVisibility or OnWindowWillClose. SetWindow always ends the old tracking first, and
 * StopTracking undoes the registration, the back pointer and the stored state together. The window
 * is held as a plain pointer, without a retain.
 */
#include "Zolva/GUI/Mac/CShowHideNotifier.h"

#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NativeWindowOperations.h"

#include <AppKit/NSWindow.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

const char* const kNotifierIvar = "m_CShowHideNotifier_notifier";
const char* const kUpdateSelector = "CShowHideNotifier_OnUpdateNotification";
const char* const kWillCloseSelector = "CShowHideNotifier_OnWindowWillClose";

CShowHideNotifier* NotifierOf(id tracker)
{
    return static_cast<CShowHideNotifier*>(GetPointerIvar(tracker, kNotifierIvar));
}

void OnUpdateNotification(id self, SEL, id)
{
    // The pointer is null once tracking has stopped, so a late notification is ignored.
    if (CShowHideNotifier* notifier = NotifierOf(self))
        notifier->CheckVisibility();
}

void OnWindowWillClose(id self, SEL, id)
{
    if (CShowHideNotifier* notifier = NotifierOf(self))
        notifier->OnWindowWillClose();
}

Class TrackerClass()
{
    return ObtainClass("CShowHideNotifier_ObjCShowHideTrackerClass", "NSObject", false, [](Class cls) {
        AddPointerIvar(cls, kNotifierIvar, "^v");
        AddMethod(cls, sel_registerName(kUpdateSelector), &OnUpdateNotification);
        AddMethod(cls, sel_registerName(kWillCloseSelector), &OnWindowWillClose);
    });
}

id NotificationCenter()
{
    return ObjCSend(objc_getClass("NSNotificationCenter"), "defaultCenter");
}

} // namespace

CShowHideNotifier::CShowHideNotifier() : m_Tracker(nil), m_pWindow(nullptr), m_Visible(false)
{
}

CShowHideNotifier::~CShowHideNotifier()
{
    StopTracking();
}

void CShowHideNotifier::StopTracking()
{
    if (m_Tracker)
    {
        // Both registrations are removed with the same name and window they were added with, which
        // is why m_pWindow is cleared only further down.
        if (m_pWindow)
        {
            ObjCSend<void, id, id, id>(NotificationCenter(), "removeObserver:name:object:", m_Tracker,
                                       NSWindowDidUpdateNotification, m_pWindow);
            ObjCSend<void, id, id, id>(NotificationCenter(), "removeObserver:name:object:", m_Tracker,
                                       NSWindowWillCloseNotification, m_pWindow);
        }
        // The back pointer is cut before the release, so a tracker kept alive by someone else
        // cannot reach a notifier that is gone.
        SetPointerIvar(m_Tracker, kNotifierIvar, nullptr);
        ObjCSend<void>(m_Tracker, "release");
        m_Tracker = nil;
    }
    m_pWindow = nullptr;
    m_Visible = false;
}

void CShowHideNotifier::SetWindow(NSWindow* window)
{
    StopTracking();
    m_pWindow = window;
    if (!window)
        return;
    // The starting state is read before observing begins and is stored without an event: a window
    // that is already visible causes no notification until it is hidden.
    m_Visible = IsWindowVisible(window);
    const Class cls = TrackerClass();
    // If no tracker can be made, window and starting state stay set, but changes are seen only
    // when CheckVisibility is called directly.
    const id tracker = cls ? ObjCSend(ObjCSend(cls, "alloc"), "init") : nil;
    if (!tracker)
        return;
    m_Tracker = tracker;
    SetPointerIvar(tracker, kNotifierIvar, this);
    ObjCSend<void, id, SEL, id, id>(NotificationCenter(), "addObserver:selector:name:object:", tracker,
                                    sel_registerName(kUpdateSelector), NSWindowDidUpdateNotification, window);
    ObjCSend<void, id, SEL, id, id>(NotificationCenter(), "addObserver:selector:name:object:", tracker,
                                    sel_registerName(kWillCloseSelector), NSWindowWillCloseNotification, window);
}

void CShowHideNotifier::CheckVisibility()
{
    const bool visible = m_pWindow && IsWindowVisible(m_pWindow);
    if (visible == m_Visible)
        return;
    // The new state is stored before the event, so listeners that ask IsVisible get the new value.
    // If a visible window is hidden, the first update stores false and notifies; the next one
    // finds both equal and returns.
    m_Visible = visible;
    m_VisibilityEvent.Notify();
}

void CShowHideNotifier::OnWindowWillClose()
{
    StopTracking();
}

} // namespace GUI
} // namespace Zolva
