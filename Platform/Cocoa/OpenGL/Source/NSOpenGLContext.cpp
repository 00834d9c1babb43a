/*
 * Registers NSOpenGLContext, whose instances each pair an off-screen Mesa context with a pixel
 * buffer of their own. Setting, clearing or updating the view resizes that buffer, and making the
 * context current points Mesa at it, so OpenGL calls draw straight into memory. Flushing finishes
 * the frame and paints the buffer into the current graphics context when there is one. The current
 * context is remembered per thread and has to agree with what Mesa has bound, so binding and
 * unbinding go through one pair of helpers.
 */
#include "AppKit/NSGraphicsContext.h"
#include "AppKit/NSOpenGL.h"
#include "OpenGLStandIn.h"
#include "StandIn.h"

#include <CoreGraphics/CoreGraphics.h>
#include <GL/gl.h>
#include <GL/osmesa.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace CocoaStandIn {

namespace {

// Created by a successful init and deleted by Dealloc. Width and height are either both positive,
// with m_Pixels holding width * height values, or both 0 with m_Pixels empty.
struct SContext
{
    OSMesaContext m_Context = nullptr;
    id m_View = nil; // not retained
    std::vector<uint32_t> m_Pixels; // rows from the top, bytes blue, green, red, alpha
    int m_Width = 0;
    int m_Height = 0;
    uint32_t m_Detached = 0; // the one-pixel buffer while there is no view
};

Class s_Class = Nil;
std::ptrdiff_t s_StateOffset = 0;
// Not retained. Dealloc unbinds a context that is current on its thread, so the variable does not
// point at a freed object there.
thread_local id t_Current = nil;

// Answers a reference to the slot inside the object, so callers can store a new state or null
// through it. The slot is null until init succeeds.
SContext*& Context(id self)
{
    return StateOf<SContext>(self, s_StateOffset);
}

// Makes the context current on the calling thread with its buffer (the one-pixel buffer without view).
bool Bind(id self)
{
    SContext* state = Context(self);
    const bool attached = state->m_Width > 0 && state->m_Height > 0;
    // Mesa keeps this address and draws to it later, so the buffer may not move or be freed while
    // the context is bound.
    void* buffer = attached ? static_cast<void*>(state->m_Pixels.data()) : &state->m_Detached;
    if (!OSMesaMakeCurrent(state->m_Context, buffer, GL_UNSIGNED_BYTE, attached ? state->m_Width : 1,
                           attached ? state->m_Height : 1))
    {
        Report("-[NSOpenGLContext makeCurrentContext]: the renderer refused the buffer");
        return false;
    }
    // Makes row 0 the top of the picture, which is the row order CGImageCreate expects in
    // CopyToGraphicsContext. It acts on the current context, hence after OSMesaMakeCurrent.
    OSMesaPixelStore(OSMESA_Y_UP, 0);
    t_Current = self;
    return true;
}

void Unbind()
{
    OSMesaMakeCurrent(nullptr, nullptr, 0, 0, 0);
    t_Current = nil;
}

int PixelExtent(CGFloat value)
{
    // Rounds to the nearest pixel: 300.4 gives 300 and 300.5 gives 301. Sizes below 1, from 16384
    // up, or not a number give 0, which Resize treats as no buffer.
    return value >= 1 && value < 16384 ? static_cast<int>(std::lround(value)) : 0;
}

// Sizes the buffer to the view (none without view); a context current on this thread is bound again.
void Resize(id self)
{
    SContext* state = Context(self);
    int width = 0;
    int height = 0;
    if (state->m_View)
    {
        const NSRect bounds = ObjCSend<NSRect>(state->m_View, "bounds");
        width = PixelExtent(bounds.size.width);
        height = PixelExtent(bounds.size.height);
        // One unusable side drops both: bounds of 300 x 0.5 give 300 and 0, hence 0 x 0 and the
        // one-pixel buffer.
        if (width == 0 || height == 0)
            width = height = 0;
    }
    // An unchanged size keeps the pixels already drawn, even when the view is a different one.
    if (width == state->m_Width && height == state->m_Height)
        return;
    state->m_Width = width;
    state->m_Height = height;
    // Clears the picture and may move the storage. Mesa would go on drawing at the old address, so
    // a current context is bound again below.
    state->m_Pixels.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
    if (t_Current == self)
        Bind(self);
}

id InitWithFormat(id self, SEL, id format, id share)
{
    if (!IsOpenGLPixelFormat(format) || share)
    {
        if (share)
            Report("-[NSOpenGLContext initWithFormat:shareContext:]: sharing is not implemented");
        // The caller's reference from alloc is given up here, as an init that answers nil must do.
        // Dealloc then finds a null state and has just the object to free.
        ObjCSend<void>(self, "release");
        return nil;
    }
    // A format asking for 32 bits of depth gets 24; one that names no depth gets 0, a context
    // without depth buffer.
    const int depth = std::min(PixelFormatDepthSize(format), 24);
    const OSMesaContext context = OSMesaCreateContextExt(OSMESA_BGRA, depth, 0, 0, nullptr);
    if (!context)
    {
        Report("-[NSOpenGLContext initWithFormat:shareContext:]: the renderer gave no context");
        ObjCSend<void>(self, "release");
        return nil;
    }
    Context(self) = new SContext;
    Context(self)->m_Context = context;
    return self;
}

void SetView(id self, SEL, id view)
{
    if (view && !IsView(view))
    {
        Report("-[NSOpenGLContext setView:]: %s is not a view", object_getClassName(view));
        return;
    }
    // Stored before Resize, which reads the view's bounds. A nil view leads to size 0 x 0, which
    // is how ClearDrawable works.
    Context(self)->m_View = view;
    Resize(self);
}

id View(id self, SEL)
{
    return Context(self)->m_View;
}

void ClearDrawable(id self, SEL)
{
    SetView(self, nullptr, nil);
}

void Update(id self, SEL)
{
    Resize(self);
}

void MakeCurrentContext(id self, SEL)
{
    Bind(self);
}

id CurrentContext(id, SEL)
{
    return t_Current;
}

void ClearCurrentContext(id, SEL)
{
    Unbind();
}

// Draws the buffer, opaque, over the view's bounds in the current graphics context.
void CopyToGraphicsContext(const SContext& state)
{
    const id graphics = ObjCSend(objc_getClass("NSGraphicsContext"), "currentContext");
    CGContextRef port = static_cast<CGContextRef>(ObjCSend<void*>(graphics, "graphicsPort"));
    if (!port)
        return;
    // Four bytes a pixel without padding between rows: a buffer 300 wide has rows of 1200 bytes.
    const size_t rowBytes = static_cast<size_t>(state.m_Width) * 4;
    // The provider refers to the context's own pixels and gets no release callback, so the image
    // has to be drawn and released before the buffer changes.
    CGDataProviderRef provider =
        CGDataProviderCreateWithData(nullptr, state.m_Pixels.data(), rowBytes * static_cast<size_t>(state.m_Height),
                                     nullptr);
    CGColorSpaceRef space = CGColorSpaceCreateDeviceRGB();
    // Read as little-endian 32-bit values, the bytes blue, green, red, alpha have alpha in the top
    // byte. Skipping that byte makes the frame opaque whatever alpha the drawing left.
    CGImageRef image = CGImageCreate(static_cast<size_t>(state.m_Width), static_cast<size_t>(state.m_Height), 8, 32,
                                     rowBytes, space, kCGImageAlphaNoneSkipFirst | kCGBitmapByteOrder32Little,
                                     provider, nullptr, false, kCGRenderingIntentDefault);
    CGColorSpaceRelease(space);
    CGDataProviderRelease(provider);
    if (!image)
        return;
    const CGFloat height = state.m_Height;
    CGContextSaveGState(port);
    if (ObjCSend<BOOL>(graphics, "isFlipped"))
    {
        // Turns the y axis back for a flipped view, where the image would land upside down: with
        // height 200, y = 200 maps to 0 and y = 0 to 200. The saved state undoes this afterwards.
        CGContextTranslateCTM(port, 0, height);
        CGContextScaleCTM(port, 1, -1);
    }
    CGContextDrawImage(port, CGRectMake(0, 0, state.m_Width, height), image);
    CGContextRestoreGState(port);
    CGImageRelease(image);
}

void FlushBuffer(id self, SEL)
{
    SContext* state = Context(self);
    // Flushing a context that is not current borrows the thread for glFinish and then gives it
    // back, so the caller's own current context is unchanged.
    const id previous = t_Current;
    if (previous != self && !Bind(self))
        return;
    glFinish();
    if (previous != self)
    {
        if (previous)
            Bind(previous);
        else
            Unbind();
    }
    // Runs after glFinish, since Core Graphics reads the same memory Mesa draws into. Without a
    // view there is no place to show the frame.
    if (state->m_View && state->m_Width > 0 && state->m_Height > 0)
        CopyToGraphicsContext(*state);
}

void Dealloc(id self, SEL)
{
    if (SContext* state = Context(self))
    {
        // Comes before the destruction, so that Mesa is not left with a destroyed context and a
        // deleted buffer bound.
        if (t_Current == self)
            Unbind();
        OSMesaDestroyContext(state->m_Context);
        delete state;
        Context(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

void RegisterNSOpenGLContext()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSOpenGLContext", 0);
    if (!cls)
    {
        Report("the class NSOpenGLContext could not be created");
        return;
    }
    // Instance variables can be added only between allocating and registering the class pair. The
    // slot holds the pointer to SContext.
    AddIvar<void*>(cls, "_contextState", "^v");
    // Class methods live on the metaclass, so currentContext and clearCurrentContext are added
    // there.
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("currentContext"), ObjCMethod(CurrentContext), "@@:");
    class_addMethod(meta, sel_registerName("clearCurrentContext"), ObjCMethod(ClearCurrentContext), "v@:");
    class_addMethod(cls, sel_registerName("initWithFormat:shareContext:"), ObjCMethod(InitWithFormat), "@@:@@");
    class_addMethod(cls, sel_registerName("setView:"), ObjCMethod(SetView), "v@:@");
    class_addMethod(cls, sel_registerName("view"), ObjCMethod(View), "@@:");
    class_addMethod(cls, sel_registerName("clearDrawable"), ObjCMethod(ClearDrawable), "v@:");
    class_addMethod(cls, sel_registerName("update"), ObjCMethod(Update), "v@:");
    class_addMethod(cls, sel_registerName("makeCurrentContext"), ObjCMethod(MakeCurrentContext), "v@:");
    class_addMethod(cls, sel_registerName("flushBuffer"), ObjCMethod(FlushBuffer), "v@:");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_Class = cls;
    s_StateOffset = IvarOffset(cls, "_contextState");
}

} // namespace CocoaStandIn
