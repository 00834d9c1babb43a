#include "Zolva/Core/System/StandardFolders.h"
#include "Zolva/Core/System/CFilePath.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

namespace Zolva {
namespace System {

namespace {

// The first folder of the search, with `component` appended when not null; null when the search finds none.
// The search's temporary objects live in an autorelease pool of this call.
char* FindFolder(NSSearchPathDirectory directory, NSSearchPathDomainMask domain, const char* component)
{
    id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    char* result = nullptr;
    NSArray* paths = NSSearchPathForDirectoriesInDomains(directory, domain, YES);
    if (ObjCSend<NSUInteger>(paths, "count") > 0)
    {
        const id first = ObjCSend<id, NSUInteger>(paths, "objectAtIndex:", 0);
        const char* text = ObjCSend<const char*>(first, "UTF8String");
        if (text && *text)
        {
            CFilePath path(text);
            if (component)
                path.AppendComponent(component);
            result = path.Detach();
        }
    }
    ObjCSend<void>(pool, "release");
    return result;
}

} // namespace

void GetUserDocumentsFolder(char*& folder)
{
    folder = FindFolder(NSDocumentDirectory, NSUserDomainMask, nullptr);
}

void GetApplicationsFolder(char*& folder)
{
    folder = FindFolder(NSApplicationDirectory, NSLocalDomainMask, nullptr);
}

void GetUserPreferencesFolder(char*& folder)
{
    folder = FindFolder(NSLibraryDirectory, NSUserDomainMask, "Preferences");
}

void GetSharedPreferencesFolder(char*& folder)
{
    folder = FindFolder(NSApplicationSupportDirectory, NSLocalDomainMask, "Preferences");
}

} // namespace System
} // namespace Zolva
