#pragma once

// Shared helpers of the stand-in's OpenGL classes (not part of its interface).

#include <objc/objc.h>

namespace CocoaStandIn {

void RegisterNSOpenGLPixelFormat();
void RegisterNSOpenGLContext();

// Whether the object is a pixel format, and the depth size it asks for (0: none).
bool IsOpenGLPixelFormat(id object);
int PixelFormatDepthSize(id format);

} // namespace CocoaStandIn
