#pragma once

// The tooltip rectangles of native views and the owner object that answers the platform's question for a rectangle
// (view:stringForToolTip:point:userData:) on behalf of a tooltip. GUI thread only.

#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/GUI/Core/NativeTypes.h"

#include <Foundation/NSGeometry.h>
#include <Foundation/NSObject.h>

namespace Zolva {
namespace GUI {
namespace Private {

// The tooltip's answer to the platform's question: the string to show (the tooltip keeps it), or none.
typedef id (*ToolTipAnswer)(void* tooltip, id view, NSInteger tag, NSPoint point, void* userData);

// A new owner (retain count 1), an instance of the run-time class "CTooltipBase_COSXTooltipOwner" of this image
// (made on first use), whose instance variable "m_CallbackDataMember" (of the type encoding) points at the tooltip;
// the platform's questions go to the answer function. None when the class cannot be made.
id CreateToolTipOwner(const char* tooltipTypeEncoding, ToolTipAnswer answer, void* tooltip);
// The owner forgets its tooltip (a question that still reaches it answers none) and is released.
void ReleaseToolTipOwner(id owner);
// Registers the rectangle (framework coordinates of the view) with the owner and the user data; answers its tag.
NSInteger AddToolTipRect(NSView* view, const Core::C2DRectangle& rectangle, id owner, void* userData);
void RemoveToolTipRect(NSView* view, NSInteger tag);
// A new string of the tooltip's text (retain count 1), and giving one back (none: nothing).
id MakeToolTipString(const char* text);
void ReleaseToolTipString(id string);

} // namespace Private
} // namespace GUI
} // namespace Zolva
