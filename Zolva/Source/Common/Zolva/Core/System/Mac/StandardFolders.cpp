#include "Zolva/Core/System/StandardFolders.h"
#include "Zolva/Core/System/CFilePath.h"

#include <CocoaStandIn/MessageSend.h>
#include <Foundation/Foundation.h>

namespace Zolva {
namespace System {

namespace {

// The folder at the index of the search's answers (0: the first), with `component` appended when not null; null
// when the search gives none there. The search's temporary objects live in an autorelease pool of this call.
char* FindFolder(NSSearchPathDirectory directory, NSSearchPathDomainMask domain, const char* component,
                 NSUInteger index = 0)
{
    id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    char* result = nullptr;
    NSArray* paths = NSSearchPathForDirectoriesInDomains(directory, domain, YES);
    if (ObjCSend<NSUInteger>(paths, "count") > index)
    {
        const id first = ObjCSend<id, NSUInteger>(paths, "objectAtIndex:", index);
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

void GetFormerUserDocumentsFolder(char*& folder)
{
    folder = FindFolder(NSDocumentDirectory, NSUserDomainMask, nullptr, 1);
}

void GetFormerUserPreferencesFolder(char*& folder)
{
    folder = FindFolder(NSLibraryDirectory, NSUserDomainMask, "Preferences", 1);
}

} // namespace System
} // namespace Zolva
