/*
 * Converts points and rectangles between the framework's coordinates, with y running down from the
 * top, and Cocoa's, with y running up from the bottom. The overloads with a height do the
 * arithmetic; those with a reference object take its frame height and choose between flipping and
 * passing the numbers through. Rows count from 0, so the flip uses height - 1, and each pair of
 * functions must stay the inverse of the other. Positions are truncated, sizes rounded.
 */
#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include "Zolva/Core/Math/TruncateToInt.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

// The number of the last row: height 100 gives 99. A height of 1 or less gives 0, never a negative
// row.
double Top(double height)
{
    return height - 1 > 0 ? height - 1 : 0;
}

// The reference's frame height, or false when no conversion applies (none, or a flipped view).
bool ReferenceHeight(id reference, double& height)
{
    if (!reference)
        return false;
    // A flipped view already counts y from the top. AsNSView comes first because isFlipped is a
    // view's method, which a window does not answer.
    if (AsNSView(reference) && ObjCSend<BOOL>(reference, "isFlipped"))
        return false;
    height = ObjCSend<NSRect>(reference, "frame").size.height;
    return true;
}

} // namespace

int TruncateToInt(double value)
{
    return Zolva::Math::TruncateToInt(value);
}

int RoundToInt(double value)
{
    // Used for sizes: 99.6 becomes 100 and 99.4 becomes 99.
    return TruncateToInt(value + 0.5);
}

NSPoint PointToCocoa(const Core::C2DPoint& point, double height)
{
    // With height 100, y 0 becomes 99 and y 99 becomes 0.
    return NSMakePoint(point.GetX(), Top(height) - point.GetY());
}

Core::C2DPoint PointFromCocoa(NSPoint point, double height)
{
    return Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(Top(height) - point.y));
}

NSRect RectToCocoa(const Core::C2DRectangle& rectangle, double height)
{
    // Cocoa's origin is the lower edge, so the rectangle's own height comes off as well. In height
    // 100, y 10 with height 20 gives 99 - 10 - 19 = 70.
    return NSMakeRect(rectangle.GetX(), Top(height) - rectangle.GetY() - Top(rectangle.GetHeight()),
                      rectangle.GetWidth(), rectangle.GetHeight());
}

Core::C2DRectangle RectFromCocoa(NSRect rectangle, double height)
{
    // The same formula leads back: 99 - 70 - 19 = 10. Rounding the size keeps a height of 19.9999
    // from shrinking to 19.
    return Core::C2DRectangle(TruncateToInt(rectangle.origin.x),
                              TruncateToInt(Top(height) - rectangle.origin.y - Top(rectangle.size.height)),
                              RoundToInt(rectangle.size.width), RoundToInt(rectangle.size.height));
}

NSPoint PointToCocoa(id reference, const Core::C2DPoint& point)
{
    double height = 0;
    return ReferenceHeight(reference, height) ? PointToCocoa(point, height) : NSMakePoint(point.GetX(), point.GetY());
}

Core::C2DPoint PointFromCocoa(id reference, NSPoint point)
{
    double height = 0;
    return ReferenceHeight(reference, height) ? PointFromCocoa(point, height)
                                              : Core::C2DPoint(TruncateToInt(point.x), TruncateToInt(point.y));
}

NSRect RectToCocoa(id reference, const Core::C2DRectangle& rectangle)
{
    double height = 0;
    // The condition also fills height, which the first branch then uses; the second copies the
    // numbers unflipped.
    return ReferenceHeight(reference, height)
               ? RectToCocoa(rectangle, height)
               : NSMakeRect(rectangle.GetX(), rectangle.GetY(), rectangle.GetWidth(), rectangle.GetHeight());
}

Core::C2DRectangle RectFromCocoa(id reference, NSRect rectangle)
{
    double height = 0;
    return ReferenceHeight(reference, height)
               ? RectFromCocoa(rectangle, height)
               : Core::C2DRectangle(TruncateToInt(rectangle.origin.x), TruncateToInt(rectangle.origin.y),
                                    RoundToInt(rectangle.size.width), RoundToInt(rectangle.size.height));
}

Core::C2DPoint PointFromSuperview(id view, NSPoint point)
{
    const id superview = ObjCSend(view, "superview");
    const NSRect frame = ObjCSend<NSRect>(view, "frame");
    // AppKit's conversion takes the view's bounds and any flipping into account. Without a
    // superview, only the frame's origin can be subtracted.
    const NSPoint local = superview ? ObjCSend<NSPoint, NSPoint, id>(superview, "convertPoint:toView:", point, view)
                                    : NSMakePoint(point.x - frame.origin.x, point.y - frame.origin.y);
    // The point is now in the view's own coordinates, so the view is the reference and a flipped
    // one is not flipped again.
    return PointFromCocoa(view, local);
}

Core::C2DPoint GetViewCocoaOrigin(id view)
{
    const NSRect frame = ObjCSend<NSRect>(view, "frame");
    // The origin stays in the superview's coordinates, with y not flipped: a frame at (10.7, 20.2)
    // gives (10, 20).
    return Core::C2DPoint(TruncateToInt(frame.origin.x), TruncateToInt(frame.origin.y));
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
