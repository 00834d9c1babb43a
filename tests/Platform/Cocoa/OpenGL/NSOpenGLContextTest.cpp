/*
 * Creates OpenGL pixel formats and contexts through AppKit messages and checks which are given,
 * which context is current and what reaches a window's pixels. The first tests work without a
 * view, so rendering has no visible target. The last one lets a view draw with a shared context,
 * s_DrawingContext, and reads the window back. There the order matters: the context takes the
 * view, becomes current, renders, and is flushed while the view is still drawing.
 */
#include <AppKit/AppKit.h>
#include <AppKit/NSOpenGL.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Windows.h>
#include <OpenGL/gl.h>

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The attributes are a list ended by 0, in which some entries are followed by a value. The result
// is owned by the caller and is nil when the format is refused.
id NewPixelFormat(const NSOpenGLPixelFormatAttribute* attributes)
{
    return ObjCSend<id, const NSOpenGLPixelFormatAttribute*>(ObjCSend(objc_getClass("NSOpenGLPixelFormat"), "alloc"),
                                                            "initWithAttributes:", attributes);
}

// Asks for 24 depth bits, which a test below reads back from OpenGL. The caller owns the context;
// the format is released here because it is needed only to create it.
id NewContext()
{
    const NSOpenGLPixelFormatAttribute attributes[] = {NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 24, 0};
    const id format = NewPixelFormat(attributes);
    const id context = ObjCSend<id, id, id>(ObjCSend(objc_getClass("NSOpenGLContext"), "alloc"),
                                            "initWithFormat:shareContext:", format, nil);
    ObjCSend<void>(format, "release");
    return context;
}

id CurrentContext()
{
    return ObjCSend(objc_getClass("NSOpenGLContext"), "currentContext");
}

TEST(NSOpenGLPixelFormatTest, MultisamplingAndUnknownAttributesGiveNoFormat)
{
    struct SCase
    {
        // Ten entries fit the longest case with its closing 0; shorter cases are filled up with
        // zeros.
        NSOpenGLPixelFormatAttribute m_Attributes[10];
        bool m_Given;
    };
    // The values decide, not the mere presence of an attribute: 4 or 2 samples are refused, while
    // 0 sample buffers and 0 samples are accepted. In that accepted case the first zeros are
    // values and only the last one ends the list, so the list has to be read entry by entry and
    // not up to the first 0.
    const SCase cases[] = {
        {{NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFANoRecovery, NSOpenGLPFADepthSize, 32,
          NSOpenGLPFASampleBuffers, 1, NSOpenGLPFASamples, 4, 0},
         false},
        {{NSOpenGLPFASamples, 2, 0}, false},
        {{NSOpenGLPFASampleBuffers, 0, NSOpenGLPFASamples, 0, NSOpenGLPFADepthSize, 0, 0}, true},
        {{NSOpenGLPFAAccelerated, NSOpenGLPFADoubleBuffer, NSOpenGLPFADepthSize, 32, 0}, true},
        {{99, 0}, false},
    };
    for (const SCase& c : cases)
    {
        const id format = NewPixelFormat(c.m_Attributes);
        // The first attribute is printed on failure to tell the cases apart.
        EXPECT_EQ(c.m_Given, format != nil) << c.m_Attributes[0];
        // For the refused cases this is a message to nil, which Objective-C ignores.
        ObjCSend<void>(format, "release");
    }
}

TEST(NSOpenGLContextTest, ACurrentContextWithoutViewRendersIntoNothing)
{
    const id context = NewContext();
    ASSERT_NE(nil, context);
    EXPECT_EQ(nil, ObjCSend(context, "view"));
    ObjCSend<void>(context, "makeCurrentContext");
    EXPECT_EQ(context, CurrentContext());
    // glGetString answers null when no context is current, so a text shows that OpenGL is usable
    // even without a view.
    const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
    ASSERT_NE(nullptr, vendor);
    EXPECT_GT(std::strlen(vendor), 0u);
    GLint depth = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depth);
    EXPECT_EQ(24, depth);
    glClear(GL_COLOR_BUFFER_BIT);
    ObjCSend<void>(context, "flushBuffer"); // outside drawing: nothing to copy
    // Clearing only ends the context's being current; the object lives on and is made current
    // again below.
    ObjCSend<void>(objc_getClass("NSOpenGLContext"), "clearCurrentContext");
    EXPECT_EQ(nil, CurrentContext());
    // Releasing a current context clears it.
    ObjCSend<void>(context, "makeCurrentContext");
    ObjCSend<void>(context, "release");
    EXPECT_EQ(nil, CurrentContext());
}

TEST(NSOpenGLContextTest, SharingIsRefused)
{
    const id shared = NewContext();
    const NSOpenGLPixelFormatAttribute attributes[] = {NSOpenGLPFADoubleBuffer, 0};
    const id format = NewPixelFormat(attributes);
    // The format is a valid one, so the refusal can only come from the context to share with.
    EXPECT_EQ(nil, ObjCSend<id>(ObjCSend(objc_getClass("NSOpenGLContext"), "alloc"), "initWithFormat:shareContext:",
                                format, shared));
    // Here nothing is to be shared, and the missing format is the reason for the refusal.
    EXPECT_EQ(nil, ObjCSend<id>(ObjCSend(objc_getClass("NSOpenGLContext"), "alloc"), "initWithFormat:shareContext:",
                                nil, nil));
    ObjCSend<void>(format, "release");
    ObjCSend<void>(shared, "release");
}

// A view that renders its lower half green and its upper half red (OpenGL's y runs upward) with the context.
id s_DrawingContext = nil;

// The drawing method reads s_DrawingContext, so that variable has to hold a context before a
// window with such a view is displayed.
Class HalvesViewClass()
{
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "NSOpenGLContextTest_HalvesView", 0);
        class_addMethod(cls, sel_registerName("drawRect:"), ObjCMethod(+[](id self, SEL, NSRect) {
                            // The view is set and the context made current before the first OpenGL
                            // call, since those calls act on whichever context is current.
                            ObjCSend<void, id>(s_DrawingContext, "setView:", self);
                            ObjCSend<void>(s_DrawingContext, "makeCurrentContext");
                            const NSRect bounds = ObjCSend<NSRect>(self, "bounds");
                            const GLsizei width = static_cast<GLsizei>(bounds.size.width);
                            const GLsizei height = static_cast<GLsizei>(bounds.size.height);
                            // glClear fills the whole target unless the scissor test limits it, so
                            // each half is cleared through its own scissor box.
                            glEnable(GL_SCISSOR_TEST);
                            glScissor(0, 0, width, height / 2);
                            glClearColor(0, 1, 0, 1);
                            glClear(GL_COLOR_BUFFER_BIT);
                            // The upper part takes what the division leaves, so an odd height has
                            // no uncovered row. For a height of 30 both halves are 15 rows.
                            glScissor(0, height / 2, width, height - height / 2);
                            glClearColor(1, 0, 0, 1);
                            glClear(GL_COLOR_BUFFER_BIT);
                            glDisable(GL_SCISSOR_TEST);
                            // The flush copies the frame into the window and has to happen inside
                            // drawRect:, as outside drawing there is nowhere to copy to.
                            ObjCSend<void>(s_DrawingContext, "flushBuffer");
                            ObjCSend<void>(objc_getClass("NSOpenGLContext"), "clearCurrentContext");
                        }),
                        "v@:" COCOA_STANDIN_RECT_ENCODING);
        objc_registerClassPair(cls);
        return cls;
    }();
    return s_Class;
}

TEST(NSOpenGLContextTest, FlushingWhileTheViewDrawsCopiesTheFrameToTheViewsPlace)
{
    const id window = ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        ObjCSend(objc_getClass("NSWindow"), "alloc"), "initWithContentRect:styleMask:backing:defer:",
        NSMakeRect(0, 0, 100, 80), NSBorderlessWindowMask, NSBackingStoreBuffered, NO);
    const id view = ObjCSend<id, NSRect>(ObjCSend(HalvesViewClass(), "alloc"), "initWithFrame:",
                                         NSMakeRect(10, 20, 40, 30));
    ObjCSend<void, id>(ObjCSend(window, "contentView"), "addSubview:", view);
    // Has to come before the display below, which runs the view's drawing method.
    s_DrawingContext = NewContext();
    ObjCSend<void>(window, "display");
    // The view spans x 10..49 and, from the top of the 80-pixel content, y 30..59.
    EXPECT_EQ(0xFFFF0000u, CocoaStandInGetWindowPixel(window, 12, 32));
    // The upper half, rows 30 to 44 from the top, is red and the lower half, rows 45 to 59, is
    // green, so row 57 is green. A frame copied upside down would swap the two colours.
    EXPECT_EQ(0xFF00FF00u, CocoaStandInGetWindowPixel(window, 47, 57));
    EXPECT_EQ(0xFFFFFFFFu, CocoaStandInGetWindowPixel(window, 5, 5));
    // Column 50 is the first one to the right of the view and must stay untouched.
    EXPECT_EQ(0xFFFFFFFFu, CocoaStandInGetWindowPixel(window, 50, 45));

    // A larger view: update follows its new size.
    ObjCSend<void, NSSize>(view, "setFrameSize:", NSMakeSize(60, 30));
    // The context is told of the new size before the next drawing.
    ObjCSend<void>(s_DrawingContext, "update");
    ObjCSend<void>(window, "display");
    // Column 68 lay outside the old width, which ended at 49, and is inside the new one, which
    // ends at 69.
    EXPECT_EQ(0xFFFF0000u, CocoaStandInGetWindowPixel(window, 68, 32));

    // Detaches the view before the context is released and the view goes away.
    ObjCSend<void>(s_DrawingContext, "clearDrawable");
    EXPECT_EQ(nil, ObjCSend(s_DrawingContext, "view"));
    ObjCSend<void>(s_DrawingContext, "release");
    s_DrawingContext = nil;
    ObjCSend<void>(view, "release");
    ObjCSend<void>(window, "close");
}

} // namespace
