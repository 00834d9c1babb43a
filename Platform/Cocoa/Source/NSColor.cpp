/*
 * Provides colours as immutable objects, each holding four components and the name of its colour
 * space. The class methods all go through NewColor, which returns an autoreleased object. Reading
 * as RGB and converting work only for the calibrated and device RGB spaces; named colours are
 * refused there. RegisterNSColor has to run first, as it creates the space names, the class and
 * the offset that the rest depends on.
 */
#include "AppKit/NSColor.h"
#include "StandIn.h"

extern "C" {
NSString* NSCalibratedRGBColorSpace = nullptr;
NSString* NSDeviceRGBColorSpace = nullptr;
NSString* NSNamedColorSpace = nullptr;
}

namespace CocoaStandIn {

namespace {

struct SColor
{
    CGFloat m_Components[4];
    // Not retained, so it must be one of the constants made in RegisterNSColor, which are not
    // released here, and never a caller's own string.
    id m_Space; // one of the space constants
};

Class s_Class = Nil;
std::ptrdiff_t s_ColorOffset = 0;

SColor*& Color(id self)
{
    return StateOf<SColor>(self, s_ColorOffset);
}

// Copies the four components as given, without limiting them: 1.5 stays 1.5. The space is stored
// as a bare pointer.
id NewColor(const CGFloat* components, id space)
{
    const id color = ObjCSend(ObjCSend(s_Class, "alloc"), "init");
    Color(color) = new SColor{{components[0], components[1], components[2], components[3]}, space};
    return ObjCSend(color, "autorelease");
}

id CalibratedRGB(id, SEL, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    const CGFloat components[4] = {red, green, blue, alpha};
    return NewColor(components, NSCalibratedRGBColorSpace);
}

id DeviceRGB(id, SEL, CGFloat red, CGFloat green, CGFloat blue, CGFloat alpha)
{
    const CGFloat components[4] = {red, green, blue, alpha};
    return NewColor(components, NSDeviceRGBColorSpace);
}

// Ignores both names and gives opaque black in the named space, so such a colour cannot be
// converted to RGB.
id Named(id, SEL, id, id)
{
    const CGFloat components[4] = {0, 0, 0, 1};
    return NewColor(components, NSNamedColorSpace);
}

// The system's text colours, as device RGB colours: black text on white.
id TextColor(id, SEL)
{
    const CGFloat components[4] = {0, 0, 0, 1};
    return NewColor(components, NSDeviceRGBColorSpace);
}

id TextBackgroundColor(id, SEL)
{
    const CGFloat components[4] = {1, 1, 1, 1};
    return NewColor(components, NSDeviceRGBColorSpace);
}

bool IsRGB(id space)
{
    return StringsEqual(space, NSCalibratedRGBColorSpace) || StringsEqual(space, NSDeviceRGBColorSpace);
}

id ColorSpaceName(id self, SEL)
{
    return Color(self)->m_Space;
}

// Only relabels the colour: the components are carried over unchanged between calibrated and
// device RGB, so a red of 0.2 remains 0.2. The result is nil if either space is not RGB.
id ColorUsingColorSpaceName(id self, SEL, id space)
{
    const SColor* color = Color(self);
    if (!IsRGB(color->m_Space) || !IsRGB(space))
        return nil;
    // Picks the matching constant instead of keeping the argument, because the new colour does not
    // retain its space and the caller's string might be freed earlier.
    return NewColor(color->m_Components, StringsEqual(space, NSCalibratedRGBColorSpace) ? NSCalibratedRGBColorSpace
                                                                                         : NSDeviceRGBColorSpace);
}

void GetRGBA(id self, SEL, CGFloat* red, CGFloat* green, CGFloat* blue, CGFloat* alpha)
{
    const SColor* color = Color(self);
    if (!IsRGB(color->m_Space))
    {
        // The caller's variables are left untouched in this case, so they need values of their own
        // beforehand.
        Report("-[NSColor getRed:green:blue:alpha:] of a colour that is not an RGB colour");
        return;
    }
    CGFloat* targets[4] = {red, green, blue, alpha};
    // Null pointers are skipped, so a caller can ask for red alone.
    for (int i = 0; i < 4; ++i)
        if (targets[i])
            *targets[i] = color->m_Components[i];
}

template <int I>
CGFloat Component(id self, SEL)
{
    return Color(self)->m_Components[I];
}

void Dealloc(id self, SEL)
{
    delete Color(self);
    DeallocObject(self);
}

} // namespace

void RegisterNSColor()
{
    // Created before the class, so the names exist even if the class cannot be made.
    NSCalibratedRGBColorSpace = static_cast<NSString*>(NewString("NSCalibratedRGBColorSpace"));
    NSDeviceRGBColorSpace = static_cast<NSString*>(NewString("NSDeviceRGBColorSpace"));
    NSNamedColorSpace = static_cast<NSString*>(NewString("NSNamedColorSpace"));
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSColor", 0);
    if (!cls)
    {
        Report("the class NSColor could not be created");
        return;
    }
    AddIvar<void*>(cls, "_color", "^v");
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("colorWithCalibratedRed:green:blue:alpha:"), ObjCMethod(CalibratedRGB),
                    "@@:dddd");
    class_addMethod(meta, sel_registerName("colorWithDeviceRed:green:blue:alpha:"), ObjCMethod(DeviceRGB),
                    "@@:dddd");
    class_addMethod(meta, sel_registerName("colorWithCatalogName:colorName:"), ObjCMethod(Named), "@@:@@");
    class_addMethod(meta, sel_registerName("textColor"), ObjCMethod(TextColor), "@@:");
    class_addMethod(meta, sel_registerName("textBackgroundColor"), ObjCMethod(TextBackgroundColor), "@@:");
    class_addMethod(cls, sel_registerName("colorSpaceName"), ObjCMethod(ColorSpaceName), "@@:");
    class_addMethod(cls, sel_registerName("colorUsingColorSpaceName:"), ObjCMethod(ColorUsingColorSpaceName),
                    "@@:@");
    class_addMethod(cls, sel_registerName("getRed:green:blue:alpha:"), ObjCMethod(GetRGBA), "v@:^d^d^d^d");
    class_addMethod(cls, sel_registerName("redComponent"), ObjCMethod(Component<0>), "d@:");
    class_addMethod(cls, sel_registerName("greenComponent"), ObjCMethod(Component<1>), "d@:");
    class_addMethod(cls, sel_registerName("blueComponent"), ObjCMethod(Component<2>), "d@:");
    class_addMethod(cls, sel_registerName("alphaComponent"), ObjCMethod(Component<3>), "d@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    // NewColor allocates from this class and writes through the offset, so no colour can be made
    // until both are set.
    s_Class = cls;
    s_ColorOffset = IvarOffset(cls, "_color");
}

} // namespace CocoaStandIn
