#pragma once

// The tooltip rectangles of the stand-in's views, with no counterpart on the real platform: tests read what is
// registered and rest the pointer in a view as a person would. Called on the thread that uses the views.

#include <Foundation/NSGeometry.h>
#include <Foundation/NSObjCRuntime.h>
#include <objc/objc.h>

// The pointer rests at the point (in the view's own coordinates): the tooltip rectangle that contains it (the
// one registered last when several do; left and bottom edges in, right and top edges out) asks its owner with
// -view:stringForToolTip:point:userData: and the answer is what would show (not retained for the caller). Nil
// when no rectangle contains the point, when the view or an ancestor is hidden, when the owner does not answer
// the message, or when it answers nil.
extern "C" id CocoaStandInToolTipAt(id view, NSPoint point);

// The tooltip rectangles of the view in the order they were registered: up to `capacity` of them are copied
// (with their tags when `tags` is given); answers how many there are.
extern "C" NSUInteger CocoaStandInGetToolTipRects(id view, NSRect* rects, NSInteger* tags, NSUInteger capacity);
