#include "AppKit/NSOpenGL.h"
#include "OpenGLStandIn.h"
#include "StandIn.h"

#include <GL/osmesa.h>
#include <dlfcn.h>

// What every user of the classes refers to (see AppKit/NSOpenGL.h).
extern "C" const int CocoaStandInOpenGLClasses = 1;

namespace CocoaStandIn {

namespace {

// Mesa's off-screen renderer stays loaded for the life of the process once a module using the stand-in was
// loaded, as the platform's OpenGL framework does: it and the code generator under it cannot be unloaded cleanly
// (their thread-local data outlives them), and a plug-in bundle that goes would take them along.
void KeepMesaLoaded()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<void*>(&OSMesaCreateContextExt), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// This library stays loaded too, once loaded: the classes it registers live in the object runtime for the life of
// the process and their methods are its code. Unloaded with the bundle that brought it, it would leave classes
// whose methods point at unmapped code, and the next load could not register its own.
void KeepThisLibraryLoaded()
{
    Dl_info info;
    if (dladdr(reinterpret_cast<const void*>(&CocoaStandInOpenGLClasses), &info) && info.dli_fname)
        dlopen(info.dli_fname, RTLD_NOW | RTLD_NOLOAD | RTLD_NODELETE);
}

// The classes exist as soon as the library is loaded, after those of the Cocoa stand-in it depends on.
struct LoadTimeRegistration
{
    LoadTimeRegistration()
    {
        KeepMesaLoaded();
        KeepThisLibraryLoaded();
        RegisterClasses();
        RegisterNSOpenGLPixelFormat();
        RegisterNSOpenGLContext();
    }
} s_LoadTimeRegistration;

} // namespace

} // namespace CocoaStandIn
