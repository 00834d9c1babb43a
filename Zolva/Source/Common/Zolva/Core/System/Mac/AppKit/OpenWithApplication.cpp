/*
 * Asks NSWorkspace to open a file, launch an application, or open the file in that application,
 * depending on which of the two texts are given. A path with the application name "Finder" selects
 * the file in a Finder window instead of opening it, and a path alone goes to the file's default
 * application.
 */
#include "Zolva/Core/System/OpenWithApplication.h"

#include <AppKit/NSWorkspace.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

#include <cstring>

namespace Zolva {
namespace System {

namespace {

bool IsEmpty(const char* text)
{
    return !text || !*text;
}

} // namespace

bool OpenWithApplication(const char* path, const char* application)
{
    if (IsEmpty(path) && IsEmpty(application))
        return false;
    id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    const id workspace = ObjCSend(objc_getClass("NSWorkspace"), "sharedWorkspace");
    const Class stringClass = objc_getClass("NSString");
    const id file = IsEmpty(path) ? nil : ObjCSend<id, const char*>(stringClass, "stringWithUTF8String:", path);
    const id name =
        IsEmpty(application) ? nil : ObjCSend<id, const char*>(stringClass, "stringWithUTF8String:", application);
    // A given text that failed to convert is nil like an absent one; without this test a bad
    // application name would open the file in its default application.
    const bool valid = (IsEmpty(path) || file) && (IsEmpty(application) || name); // both valid UTF-8
    BOOL opened = NO;
    if (!valid)
        opened = NO;
    else if (name && file && std::strcmp(application, "Finder") == 0)
        opened = ObjCSend<BOOL, id, id>(workspace, "selectFile:inFileViewerRootedAtPath:", file,
                                        ObjCSend<id, const char*>(stringClass, "stringWithUTF8String:", ""));
    else if (name && file)
        opened = ObjCSend<BOOL, id, id>(workspace, "openFile:withApplication:", file, name);
    else if (name)
        opened = ObjCSend<BOOL, id>(workspace, "launchApplication:", name);
    else
        opened = ObjCSend<BOOL, id>(workspace, "openFile:", file);
    // opened is a plain value, so it outlives the strings the pool frees.
    ObjCSend<void>(pool, "release");
    return opened == YES;
}

} // namespace System
} // namespace Zolva
