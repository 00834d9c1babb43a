#pragma once

#include "AppKit/NSView.h"

// The view that shows a part of a document view: -documentView, -setDocumentView: (the document view becomes its
// only subview, at its origin, keeping its size; nil removes it).
struct NSClipView : NSView
{
};

// A view that scrolls a document view inside its clip view (its content view, which fills it). Answers
// -contentView, -setContentView: (the new clip view replaces the old one, which goes with its document view),
// -documentView and -setDocumentView: (those of the clip view), -setHasVerticalScroller:, -hasVerticalScroller,
// -setHasHorizontalScroller:, -hasHorizontalScroller (NO at first), -setAutohidesScrollers:,
// -autohidesScrollers (NO at first), -setVerticalLineScroll:, -verticalLineScroll, -setHorizontalLineScroll:,
// -horizontalLineScroll (10 at first). The stand-in draws no scrollers and does not scroll.
struct NSScrollView : NSView
{
};
