/*
 * Converts between C++ values and Cocoa strings and colours. MakeNSString and MakeNSColor return
 * objects the caller owns, while NSColorToRGB only leaves autoreleased temporaries behind.
 */
#include "Zolva/GUI/Mac/NSConversions.h"

#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include <AppKit/NSColor.h>
#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

id MakeNSString(const char* utf8)
{
    const id string = ObjCSend(objc_getClass("NSString"), "alloc");
    // initWithUTF8String: raises on a null pointer, so no text takes the plain init.
    if (!utf8)
        return ObjCSend(string, "init");
    return ObjCSend<id, const char*>(string, "initWithUTF8String:", utf8);
}

id MakeNSColor(unsigned char red, unsigned char green, unsigned char blue)
{
    const float scale = 0.003921569f;
    const id color = ObjCSend<id, CGFloat, CGFloat, CGFloat, CGFloat>(
        objc_getClass("NSColor"), "colorWithCalibratedRed:green:blue:alpha:", red * scale, green * scale,
        blue * scale, 1.0);
    // The class method returns an autoreleased colour; without the retain it would go when the
    // pool drains.
    return ObjCSend(color, "retain");
}

void NSColorToRGB(id color, unsigned char& red, unsigned char& green, unsigned char& blue)
{
    // Set before any return, so the outputs are defined on every path.
    red = green = blue = 0;
    if (!color)
        return;
    id rgb = ObjCSend<id, id>(color, "colorUsingColorSpaceName:", NSCalibratedRGBColorSpace);
    if (!rgb)
        rgb = ObjCSend<id, id>(color, "colorUsingColorSpaceName:", NSDeviceRGBColorSpace);
    if (!rgb)
        return;
    CGFloat components[4] = {0, 0, 0, 0};
    ObjCSend<void, CGFloat*, CGFloat*, CGFloat*, CGFloat*>(rgb, "getRed:green:blue:alpha:", &components[0],
                                                           &components[1], &components[2], &components[3]);
    auto byte = [](CGFloat value) {
        // 0.5 gives 127.5 and is cut to 127; components outside 0 to 1 are clamped, so 1.5 gives
        // 382 and then 255.
        const int scaled = TruncateToInt(value * 255);
        return static_cast<unsigned char>(scaled < 0 ? 0 : scaled > 255 ? 255 : scaled);
    };
    red = byte(components[0]);
    green = byte(components[1]);
    blue = byte(components[2]);
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
