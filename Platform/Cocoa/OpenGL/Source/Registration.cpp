#include "OpenGLStandIn.h"
#include "StandIn.h"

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
