/*
 * Keeps the views of all windows in one owning list, where a window's root is known only by being
 * its first entry. Creating a view therefore goes through HIViewGetRoot, which adds the root on
 * first use. The other calls look the caller's pointer up in the list before reading through it.
 * Entries leave when the window object is destroyed, not when it is disposed.
 */
#include "Carbon/HIView.h"
#include "Views.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

struct OpaqueControlRef
{
    WindowRef m_Window;
    HIRect m_Frame;
    bool m_Visible;
};

namespace {

// Every live view; the first view of a window in the list is its root.
std::vector<std::unique_ptr<OpaqueControlRef>> s_Views;

// Compares addresses only, so a pointer to a freed view is never read during the search; null
// matches no entry.
OpaqueControlRef* FindView(HIViewRef view)
{
    for (const std::unique_ptr<OpaqueControlRef>& item : s_Views)
        if (item.get() == view)
            return item.get();
    return nullptr;
}

HIRect ContentFrame(WindowRef window)
{
    Rect bounds = {0, 0, 0, 0};
    GetWindowBounds(window, kWindowContentRgn, &bounds);
    HIRect frame;
    frame.origin.x = frame.origin.y = 0;
    frame.size.width = bounds.right - bounds.left;
    frame.size.height = bounds.bottom - bounds.top;
    return frame;
}

} // namespace

namespace CarbonStandIn {

void DropWindowViews(WindowRef window)
{
    s_Views.erase(std::remove_if(s_Views.begin(), s_Views.end(),
                                 [window](const std::unique_ptr<OpaqueControlRef>& view) {
                                     return view->m_Window == window;
                                 }),
                  s_Views.end());
}

} // namespace CarbonStandIn

extern "C" {

HIViewRef HIViewGetRoot(WindowRef window)
{
    if (!CarbonStandIn::IsWindowValid(window))
        return nullptr;
    for (const std::unique_ptr<OpaqueControlRef>& view : s_Views)
        if (view->m_Window == window)
        {
            // Functions that resize a window do not touch its views, so the root's size is taken
            // afresh on each call. Its origin and visibility stay as they were set.
            view->m_Frame.size = ContentFrame(window).size;
            return view.get();
        }
    s_Views.emplace_back(new OpaqueControlRef{window, ContentFrame(window), true});
    return s_Views.back().get();
}

OSStatus CreateUserPaneControl(WindowRef window, const Rect* boundsRect, uint32_t, ControlRef* outControl)
{
    // The HIViewGetRoot call does more than validate the window: it puts the root into the list
    // first. Without it, the first pane made in a window would be taken for the root.
    if (!outControl || !boundsRect || !HIViewGetRoot(window))
        return paramErr;
    HIRect frame;
    frame.origin.x = boundsRect->left;
    frame.origin.y = boundsRect->top;
    frame.size.width = boundsRect->right - boundsRect->left;
    frame.size.height = boundsRect->bottom - boundsRect->top;
    s_Views.emplace_back(new OpaqueControlRef{window, frame, true});
    *outControl = s_Views.back().get();
    return noErr;
}

OSStatus HIViewGetFrame(HIViewRef view, HIRect* outRect)
{
    // A missing out pointer gives the same error as an unknown view.
    if (!FindView(view) || !outRect)
        return errUnknownControl;
    *outRect = view->m_Frame;
    return noErr;
}

OSStatus HIViewSetFrame(HIViewRef view, const HIRect* rect)
{
    if (!FindView(view) || !rect)
        return errUnknownControl;
    view->m_Frame = *rect;
    return noErr;
}

OSStatus HIViewSetVisible(HIViewRef view, Boolean visible)
{
    if (!FindView(view))
        return errUnknownControl;
    view->m_Visible = visible != 0;
    return noErr;
}

Boolean HIViewIsVisible(HIViewRef view)
{
    return FindView(view) && view->m_Visible;
}

WindowRef HIViewGetWindow(HIViewRef view)
{
    return FindView(view) ? view->m_Window : nullptr;
}

} // extern "C"
