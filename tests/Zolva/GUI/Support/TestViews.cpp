/*
 * Creates native views and windows by sending messages through the Objective-C runtime. Special
 * views need classes of their own, which are built at run time on first use and then kept for the
 * whole process. Painting views carry their colour in an instance variable, which drawRect: reads
 * back, and they share one paint counter.
 */
#include "TestViews.h"

#include <CoreGraphics/CoreGraphics.h>

#include <string>

namespace TestViews {

namespace {

// Counts over the whole process and is not reset, so a test should compare it with an earlier
// reading.
int s_PaintCount = 0;

Class PaintingClass()
{
    // The static builds the class once; the runtime refuses a second class of the same name.
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "TestViews_PaintingView", 0);
        // Instance variables can be added only between allocating and registering the class. The 3
        // is the alignment as a power of two, that is 8 bytes.
        class_addIvar(cls, "m_Colour", sizeof(void*), 3, "^v");
        class_addMethod(
            cls, sel_registerName("drawRect:"),
            ObjCMethod(+[](id self, SEL, NSRect) {
                ++s_PaintCount;
                const Ivar ivar = class_getInstanceVariable(object_getClass(self), "m_Colour");
                // The variable holds the colour number itself in the space of a pointer, not an
                // object.
                const unsigned rgb = static_cast<unsigned>(reinterpret_cast<std::uintptr_t>(object_getIvar(self, ivar)));
                CGContextRef context = static_cast<CGContextRef>(
                    ObjCSend<void*>(ObjCSend(objc_getClass("NSGraphicsContext"), "currentContext"), "graphicsPort"));
                // For 0xFF8000 this gives red 255/255 = 1, green 128/255, about 0.5, and blue 0.
                CGContextSetRGBFillColor(context, ((rgb >> 16) & 0xFF) / 255.0, ((rgb >> 8) & 0xFF) / 255.0,
                                         (rgb & 0xFF) / 255.0, 1);
                CGContextFillRect(context, ObjCSend<NSRect>(self, "bounds"));
            }),
            "v@:" COCOA_STANDIN_RECT_ENCODING);
        objc_registerClassPair(cls);
        return cls;
    }();
    return s_Class;
}

Class ResizeAwareClass(bool shouldNotMove)
{
    auto make = [](const char* name, BOOL (*answer)(id, SEL)) {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), name, 0);
        class_addMethod(cls, sel_registerName("vxnExtShouldNotMoveWhileResize"), ObjCMethod(answer), "C@:");
        objc_registerClassPair(cls);
        return cls;
    };
    // The first call builds both classes, whichever answer it asks for.
    static Class s_Stays = make("TestViews_StayingView", +[](id, SEL) -> BOOL { return YES; });
    static Class s_Moves = make("TestViews_MovingView", +[](id, SEL) -> BOOL { return NO; });
    return shouldNotMove ? s_Stays : s_Moves;
}

id Init(Class cls, NSRect frame)
{
    return ObjCSend<id, NSRect>(ObjCSend(cls, "alloc"), "initWithFrame:", frame);
}

} // namespace

id NewView(NSRect frame)
{
    return Init(objc_getClass("NSView"), frame);
}

id NewPaintingView(NSRect frame, unsigned rgb)
{
    const id view = Init(PaintingClass(), frame);
    // Set after the initialiser and before the view is returned, so the first draw already finds
    // the colour.
    object_setIvar(view, class_getInstanceVariable(PaintingClass(), "m_Colour"),
                   reinterpret_cast<id>(static_cast<std::uintptr_t>(rgb)));
    return view;
}

id NewResizeAwareView(NSRect frame, bool shouldNotMove)
{
    return Init(ResizeAwareClass(shouldNotMove), frame);
}

id NewWindow(NSRect content, NSUInteger style)
{
    const id window = ObjCSend(objc_getClass("NSWindow"), "alloc");
    return ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(window, "initWithContentRect:styleMask:backing:defer:",
                                                              content, style, NSBackingStoreBuffered, YES);
}

NSRect Frame(id object)
{
    return ObjCSend<NSRect>(object, "frame");
}

int PaintCount()
{
    return s_PaintCount;
}

} // namespace TestViews
