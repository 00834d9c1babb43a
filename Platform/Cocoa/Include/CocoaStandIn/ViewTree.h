#pragma once

// Walking a tree of views, for the stand-in's scripted steps and for tests that look for controls in a window.

#include <AppKit/NSView.h>
#include <CocoaStandIn/MessageSend.h>

#include <vector>

// Appends the views of the tree under `view` (the view itself included) that answer the test, depth first, back
// to front; nothing for nil.
template <class Test>
void CocoaStandInCollectViews(id view, const Test& test, std::vector<id>& views)
{
    if (!view)
        return;
    if (test(view))
        views.push_back(view);
    const id subviews = ObjCSend(view, "subviews");
    const NSUInteger count = ObjCSend<NSUInteger>(subviews, "count");
    for (NSUInteger i = 0; i < count; ++i)
        CocoaStandInCollectViews(ObjCSend<id, NSUInteger>(subviews, "objectAtIndex:", i), test, views);
}
