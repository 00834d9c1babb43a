#pragma once

// The native scroll view behind the scrollable pane: a flipped clip view (content laid out from the top), scrollers
// that hide when not needed, the document view and the line steps. GUI thread only.

#include "Zolva/GUI/Core/NativeTypes.h"

namespace Zolva {
namespace GUI {
namespace Widgets {
namespace Private {

Class GetScrollViewClass();
// Gives a new scroll view its flipped clip view (keeping the document view), scrollers that hide themselves and the
// line steps.
void SetUpScrollView(NSView* scrollView, int horizontalLineScroll, int verticalLineScroll);
// None: no document view. Nothing without a scroll view.
void SetScrollViewDocument(NSView* scrollView, NSView* document);
// Nothing without a scroll view.
void SetScrollViewLineScroll(NSView* scrollView, bool vertical, int pixels);
void SetScrollViewHasScroller(NSView* scrollView, bool vertical, bool has);
bool ScrollViewHasScroller(NSView* scrollView, bool vertical);

} // namespace Private
} // namespace Widgets
} // namespace GUI
} // namespace Zolva
