/*
 * Registers NSOpenGLPixelFormat, which boils an attribute list down to the one value the renderer
 * can use, the depth size. Init either stores that value in the object or releases the object and
 * answers nil. NSOpenGLContext asks through the two helper functions at the end and does not see
 * the stored state itself.
 */
#include "AppKit/NSOpenGL.h"
#include "OpenGLStandIn.h"
#include "StandIn.h"

namespace CocoaStandIn {

namespace {

struct SPixelFormat
{
    int m_DepthSize = 0;
};

// Both start from constants, so registration can set them from a static constructor in another
// file without a later initialiser resetting them.
Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;

SPixelFormat*& Format(id self)
{
    return StateOf<SPixelFormat>(self, s_StateOffset);
}

// Reads the attribute list (a value attribute is followed by its value, which may be 0); false for a format the
// off-screen renderer cannot give.
bool ReadAttributes(const NSOpenGLPixelFormatAttribute* attributes, SPixelFormat& format)
{
    // A null list is accepted and leaves the depth size at 0.
    if (!attributes)
        return true;
    for (const NSOpenGLPixelFormatAttribute* a = attributes; *a != 0; ++a)
    {
        switch (*a)
        {
        case NSOpenGLPFAAccelerated:
        case NSOpenGLPFADoubleBuffer:
        case NSOpenGLPFANoRecovery:
            break;
        case NSOpenGLPFADepthSize:
            // Steps onto the value, so the loop's own step moves past it and a value of 0 is not
            // taken for the end: the list 12, 32, 5, 0 gives depth 32 and then reads attribute 5.
            format.m_DepthSize = static_cast<int>(*++a);
            break;
        case NSOpenGLPFASampleBuffers:
        case NSOpenGLPFASamples:
            // A count of 0 asks for no multisampling and is accepted.
            if (*++a > 0)
                return false; // no multisampling off screen
            break;
        default:
            Report("-[NSOpenGLPixelFormat initWithAttributes:]: attribute %u is not implemented",
                   static_cast<unsigned>(*a));
            return false;
        }
    }
    return true;
}

id InitWithAttributes(id self, SEL, const NSOpenGLPixelFormatAttribute* attributes)
{
    SPixelFormat format;
    if (!ReadAttributes(attributes, format))
    {
        ObjCSend<void>(self, "release");
        return nil;
    }
    // Allocated after the list is accepted, so a refused object reaches Dealloc with a null state,
    // which delete ignores.
    Format(self) = new SPixelFormat(format);
    return self;
}

void Dealloc(id self, SEL)
{
    delete Format(self);
    Format(self) = nullptr;
    DeallocObject(self);
}

} // namespace

bool IsOpenGLPixelFormat(id object)
{
    return object && ObjCSend<BOOL, Class>(object, "isKindOfClass:", s_Class);
}

int PixelFormatDepthSize(id format)
{
    // An object that was allocated but not initialised has no state yet and answers 0.
    return IsOpenGLPixelFormat(format) && Format(format) ? Format(format)->m_DepthSize : 0;
}

void RegisterNSOpenGLPixelFormat()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSOpenGLPixelFormat", 0);
    if (!cls)
    {
        Report("the class NSOpenGLPixelFormat could not be created");
        return;
    }
    AddIvar<void*>(cls, "_formatState", "^v");
    class_addMethod(cls, sel_registerName("initWithAttributes:"), ObjCMethod(InitWithAttributes), "@@:^I");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_formatState");
}

} // namespace CocoaStandIn
