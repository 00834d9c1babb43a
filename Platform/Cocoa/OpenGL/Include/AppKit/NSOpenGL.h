#pragma once

#include "AppKit/NSView.h"

#include <stdint.h>

// OpenGL pixel formats and contexts of the stand-in, on Mesa's off-screen renderer. Every context draws into a
// buffer of its own, of its view's size (one pixel while it has no view); -flushBuffer finishes the frame and,
// while the context's view is being drawn (inside its -drawRect:), copies it opaque into the current
// NSGraphicsContext over the view's bounds, so that the frame lands in the window's backing bitmap at the
// view's place. Outside drawing the frame stays in the buffer. A context is used on one thread at a time.

// A pixel format: -initWithAttributes: takes a list ending with 0. The accelerated, double-buffer and
// no-recovery attributes are accepted as they are (the renderer is single-buffered software); the depth size
// is honoured up to 24 bits. Off-screen Mesa has no multisampling: a list asking for sample buffers or samples
// (any count above 0), and a list with an attribute the stand-in does not know, answer nil (with a message for
// the unknown attribute).
struct NSOpenGLPixelFormat : NSObject
{
};

// A context: -initWithFormat:shareContext: (sharing is not implemented: a share context answers nil),
// -setView: (not retained, as on the platform: clear the drawable before the view goes), -view,
// -clearDrawable, -update (takes the view's current size), -makeCurrentContext, -flushBuffer,
// +currentContext, +clearCurrentContext. Releasing a context that is current clears it first.
struct NSOpenGLContext : NSObject
{
};

typedef uint32_t NSOpenGLPixelFormatAttribute;
enum
{
    NSOpenGLPFADoubleBuffer = 5,
    NSOpenGLPFADepthSize = 12,
    NSOpenGLPFASampleBuffers = 55,
    NSOpenGLPFASamples = 56,
    NSOpenGLPFANoRecovery = 72,
    NSOpenGLPFAAccelerated = 73
};

// The classes are registered when the stand-in's library loads, and programs reach them by name only, so no
// symbol of the library need be taken: a linker that leaves out such libraries (--as-needed, which this
// toolchain's compiler driver passes outside sanitizer builds) would drop it, and every class with it. The
// reference below, kept in every file that includes this header, ties the program or library to it.
extern "C" const int CocoaStandInOpenGLClasses;
namespace CocoaStandIn {
__attribute__((used)) static const int* const s_OpenGLClassesLink = &CocoaStandInOpenGLClasses;
} // namespace CocoaStandIn
