/*
 * Prepares the current graphics context so that a view can be drawn with y growing down, and
 * undoes that afterwards. A successful BeginViewDrawing needs one EndViewDrawing for the saved
 * state and one release for the reference.
 */
#include "Zolva/GUI/Mac/NativeViewDrawing.h"

#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include <AppKit/NSGraphicsContext.h>
#include <AppKit/NSView.h>
#include <CocoaStandIn/MessageSend.h>
#include <CoreGraphics/CoreGraphics.h>

namespace Zolva {
namespace GUI {
namespace Private {

CGContextRef BeginViewDrawing(NSView* view)
{
    const id context = ObjCSend(objc_getClass("NSGraphicsContext"), "currentContext");
    CGContextRef port = static_cast<CGContextRef>(ObjCSend<void*>(context, "graphicsPort"));
    // Nothing has been saved or retained yet, so a null result needs no matching calls.
    if (!port)
        return nullptr;
    CGContextSaveGState(port);
    if (!ObjCSend<BOOL>(view, "isFlipped"))
    {
        CGContextSetTextMatrix(port, CGAffineTransformMake(1, 0, 0, -1, 0, 0));
        // Moving the origin to the top and then mirroring y puts y = 10 in a view 100 high at 90
        // from the bottom.
        CGContextTranslateCTM(port, 0, ObjCSend<NSRect>(view, "bounds").size.height);
        CGContextScaleCTM(port, 1, -1);
    }
    CGContextRetain(port); // the surface takes over one reference
    return port;
}

void EndViewDrawing(CGContextRef context)
{
    CGContextRestoreGState(context);
}

void ReleaseViewDrawingContext(CGContextRef context)
{
    CGContextRelease(context);
}

std::vector<Core::C2DRectangle> GetRectsBeingDrawn(NSView* view)
{
    const NSRect* rects = nullptr;
    NSInteger count = 0;
    ObjCSend<void, const NSRect**, NSInteger*>(view, "getRectsBeingDrawn:count:", &rects, &count);
    std::vector<Core::C2DRectangle> dirty;
    for (NSInteger i = 0; i < count; ++i)
        dirty.push_back(RectFromCocoa(view, rects[i]));
    return dirty;
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
