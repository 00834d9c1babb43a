#include "AppKit/NSOpenGL.h"
#include "OpenGLStandIn.h"
#include "StandIn.h"

// What every user of the classes refers to (see AppKit/NSOpenGL.h).
extern "C" const int CocoaStandInOpenGLClasses = 1;

namespace CocoaStandIn {

namespace {

// The classes exist as soon as the library is loaded, after those of the Cocoa stand-in it depends on.
struct LoadTimeRegistration
{
    LoadTimeRegistration()
    {
        RegisterClasses();
        RegisterNSOpenGLPixelFormat();
        RegisterNSOpenGLContext();
    }
} s_LoadTimeRegistration;

} // namespace

} // namespace CocoaStandIn
