/*
 * Wraps the native open and save panels as a sequence: create a panel, set its options, build the
 * file types, run it, read the path after a true result, release it. The run functions make and
 * release their own folder and file strings. The types array is autoreleased instead, so the pool
 * around the caller must stay open until the run has returned.
 */
#include "Zolva/GUI/Mac/NativePanels.h"

#include "Zolva/GUI/Mac/NSConversions.h"

#include <AppKit/NSOpenPanel.h>
#include <AppKit/NSSavePanel.h>
#include <CocoaStandIn/MessageSend.h>
#include <Foundation/NSArray.h>

namespace Zolva {
namespace GUI {
namespace Private {

namespace {

// Null and "" both become nil, which leaves the choice of folder or name to the panel. A string
// comes back with a reference that the caller releases; releasing nil does nothing.
id MakeText(const char* text)
{
    return text && *text ? MakeNSString(text) : nil;
}

} // namespace

id CreateOpenPanel()
{
    // The alloc and init pair gives the caller its own reference, which ReleasePanel drops.
    return ObjCSend(ObjCSend(objc_getClass("NSOpenPanel"), "alloc"), "init");
}

id CreateSavePanel()
{
    return ObjCSend(ObjCSend(objc_getClass("NSSavePanel"), "alloc"), "init");
}

void ReleasePanel(id panel)
{
    ObjCSend<void>(panel, "release");
}

void SetPanelTitle(id panel, const char* title)
{
    // Unlike MakeText, this passes "" on as an empty string; only null becomes nil.
    const id text = title ? MakeNSString(title) : nil;
    ObjCSend<void, id>(panel, "setTitle:", text);
    ObjCSend<void>(text, "release");
}

void SetPanelTreatsPackagesAsFolders(id panel, bool treat)
{
    ObjCSend<void, BOOL>(panel, "setTreatsFilePackagesAsDirectories:", treat ? YES : NO);
}

void SetPanelChoosesFoldersOnly(id panel)
{
    // Both settings are needed, since an open panel by default accepts files and refuses folders.
    ObjCSend<void, BOOL>(panel, "setCanChooseDirectories:", YES);
    ObjCSend<void, BOOL>(panel, "setCanChooseFiles:", NO);
}

id MakePanelFileTypes(const std::vector<Core::CCharString>* types)
{
    // A null pointer and an empty list differ: null gives nil, an empty list gives an array
    // without elements.
    if (!types)
        return nil;
    std::vector<id> texts;
    // The array retains its elements, so the vector only has to carry the pointers as far as the
    // call below.
    for (const Core::CCharString& type : *types)
        texts.push_back(ObjCSend(MakeNSString(type.GetString()), "autorelease"));
    return ObjCSend<id, const id*, NSUInteger>(objc_getClass("NSArray"), "arrayWithObjects:count:", texts.data(),
                                               texts.size());
}

bool RunOpenPanel(id panel, const char* folder, const char* file, id types)
{
    const id folderText = MakeText(folder);
    const id fileText = MakeText(file);
    const NSInteger result = ObjCSend<NSInteger, id, id, id>(panel, "runModalForDirectory:file:types:", folderText,
                                                             fileText, types);
    ObjCSend<void>(folderText, "release");
    ObjCSend<void>(fileText, "release");
    // Any other result, such as Cancel, counts as no choice.
    return result == NSOKButton;
}

bool RunSavePanel(id panel, const char* folder, const char* file, id types)
{
    // The save panel's run message has no argument for types, so they are set beforehand. Setting
    // nil also clears types left from an earlier run.
    ObjCSend<void, id>(panel, "setAllowedFileTypes:", types);
    const id folderText = MakeText(folder);
    const id fileText = MakeText(file);
    const NSInteger result =
        ObjCSend<NSInteger, id, id>(panel, "runModalForDirectory:file:", folderText, fileText);
    ObjCSend<void>(folderText, "release");
    ObjCSend<void>(fileText, "release");
    return result == NSOKButton;
}

std::string GetPanelFileName(id panel)
{
    // The characters are copied into the result because they last no longer than the native
    // string. A missing name yields a null pointer and so "".
    const char* chosen = ObjCSend<const char*>(ObjCSend(panel, "filename"), "UTF8String");
    return chosen ? chosen : "";
}

} // namespace Private
} // namespace GUI
} // namespace Zolva
