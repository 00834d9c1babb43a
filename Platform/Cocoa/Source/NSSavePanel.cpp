/*
 * Builds NSSavePanel and its subclass NSOpenPanel, whose modal run takes a ready answer. RunModal
 * copies the panel's settings into s_LastRun, gets a path from TakePanelAnswer, and either keeps
 * it as the chosen file name or cancels. CocoaStandInLastPanelRun then shows a caller what the
 * latest run was given. RegisterNSSavePanel has to run before RegisterNSOpenPanel, which needs its
 * class as the superclass and finds its state through the same offset.
 */
#include "AppKit/NSOpenPanel.h"
#include "AppKit/NSSavePanel.h"
#include "CocoaStandIn/Modal.h"
#include "StandIn.h"

#include <string>
#include <vector>

// NSSavePanel and its subclass NSOpenPanel, which keeps its extra settings in the same state.

namespace CocoaStandIn {

namespace {

// A save panel carries the two choose flags as well, but CanChoose does not apply them to it.
struct SPanel
{
    std::string m_Title;
    // Tells a title that was never set, or set to nil, from an empty one; the string alone cannot.
    bool m_HasTitle = false;
    std::string m_Directory;
    std::string m_File;
    id m_AllowedTypes = nil; // retained array, nil: every type
    id m_Filename = nil;     // retained: the chosen path
    bool m_TreatsPackages = false;
    bool m_CanChooseFiles = true;
    bool m_CanChooseDirectories = false;
};

// Nil until the classes are registered. The save class is the superclass of the open panel, and
// the open class is what IsOpenPanel tests against.
Class s_SaveClass = Nil;
Class s_OpenClass = Nil;
std::ptrdiff_t s_StateOffset = 0;

// What the last run was given.
struct SLastRun
{
    // These strings own the characters that m_Run points to, so they have to live as long as it
    // does.
    std::string m_Title, m_Directory, m_File, m_Types;
    CocoaStandInPanelRun m_Run;
    // False until the first run, so that no empty record is handed out.
    bool m_Valid = false;
} s_LastRun;

SPanel*& Panel(id self)
{
    return StateOf<SPanel>(self, s_StateOffset);
}

// Nil, or a string that gives no UTF-8 text, becomes an empty string.
std::string Text(id string)
{
    const char* text = string ? ObjCSend<const char*>(string, "UTF8String") : nullptr;
    return text ? text : "";
}

bool IsOpenPanel(id self)
{
    return ObjCSend<BOOL, Class>(self, "isKindOfClass:", s_OpenClass);
}

id Init(id self, SEL)
{
    Panel(self) = new SPanel;
    return self;
}

// Serves both savePanel and openPanel: cls is the class that received the message, so the new
// object is of that class. Each call makes a fresh panel with default settings.
id SavePanel(id cls, SEL)
{
    return ObjCSend(ObjCSend(ObjCSend(cls, "alloc"), "init"), "autorelease");
}

void SetTitle(id self, SEL, id title)
{
    Panel(self)->m_HasTitle = title != nil;
    Panel(self)->m_Title = Text(title);
}

id Title(id self, SEL)
{
    return Panel(self)->m_HasTitle ? ObjCSend(NewString(Panel(self)->m_Title.c_str()), "autorelease") : nil;
}

// The array is retained, not copied, so later changes to a mutable array show in the next run. Nil
// lifts the restriction. Retaining first allows the same array to be set again.
void SetAllowedFileTypes(id self, SEL, id types)
{
    ObjCSend(types, "retain");
    ObjCSend<void>(Panel(self)->m_AllowedTypes, "release");
    Panel(self)->m_AllowedTypes = types;
}

id AllowedFileTypes(id self, SEL)
{
    return Panel(self)->m_AllowedTypes;
}

void SetTreatsPackages(id self, SEL, BOOL flag)
{
    Panel(self)->m_TreatsPackages = flag != NO;
}

BOOL TreatsPackages(id self, SEL)
{
    return Panel(self)->m_TreatsPackages ? YES : NO;
}

// Nil is stored as empty text, so the getter then returns an empty string and not nil.
void SetDirectory(id self, SEL, id directory)
{
    Panel(self)->m_Directory = Text(directory);
}

id Directory(id self, SEL)
{
    return ObjCSend(NewString(Panel(self)->m_Directory.c_str()), "autorelease");
}

void SetNameField(id self, SEL, id name)
{
    Panel(self)->m_File = Text(name);
}

id NameField(id self, SEL)
{
    return ObjCSend(NewString(Panel(self)->m_File.c_str()), "autorelease");
}

// Nil until a run is accepted. A cancelled run leaves the path of an earlier one in place.
id Filename(id self, SEL)
{
    return Panel(self)->m_Filename;
}

std::vector<std::string> Types(id array)
{
    std::vector<std::string> types;
    const NSUInteger count = ObjCSend<NSUInteger>(array, "count");
    for (NSUInteger i = 0; i < count; ++i)
        types.push_back(Text(ObjCSend<id, NSUInteger>(array, "objectAtIndex:", i)));
    return types;
}

// An open panel only lets files of the allowed types be chosen.
bool CanChoose(id self, const std::string& path)
{
    const SPanel* panel = Panel(self);
    // The types matter only for an open panel that chooses files and no directories; otherwise any
    // path is accepted.
    if (!IsOpenPanel(self) || !panel->m_AllowedTypes || !panel->m_CanChooseFiles || panel->m_CanChooseDirectories)
        return true;
    // A dot counts only after the last slash. In "/a.b/readme" the dot is at 2 and the slash at 4,
    // so the extension is empty; "/tmp/photo.tar.gz" gives "gz".
    const std::size_t slash = path.rfind('/');
    const std::size_t dot = path.rfind('.');
    const std::string extension =
        dot == std::string::npos || (slash != std::string::npos && dot < slash) ? "" : path.substr(dot + 1);
    // The comparison is exact, including case: the type "png" matches "a.png" but not "a.PNG". An
    // empty list of types matches nothing.
    for (const std::string& type : Types(panel->m_AllowedTypes))
        if (type == extension)
            return true;
    return false;
}

// Returns NSOKButton only when there is an answer that CanChoose accepts; only then does the
// chosen path change.
NSInteger RunModal(id self, SEL)
{
    SPanel* panel = Panel(self);
    // The settings are recorded before the answer is taken, so a cancelled run can be looked up
    // too.
    s_LastRun.m_Title = panel->m_Title;
    s_LastRun.m_Directory = panel->m_Directory;
    s_LastRun.m_File = panel->m_File;
    s_LastRun.m_Types.clear();
    // The types are joined with semicolons: "png" and "jpg" become "png;jpg". Without an array the
    // text stays empty.
    if (panel->m_AllowedTypes)
        for (const std::string& type : Types(panel->m_AllowedTypes))
            s_LastRun.m_Types += (s_LastRun.m_Types.empty() ? "" : ";") + type;
    // The pointers are taken only after all four strings have their final text, since changing a
    // string may move its buffer. The next run makes them stale.
    s_LastRun.m_Run = {IsOpenPanel(self) ? YES : NO,
                       s_LastRun.m_Title.c_str(),
                       s_LastRun.m_Directory.c_str(),
                       s_LastRun.m_File.c_str(),
                       s_LastRun.m_Types.c_str(),
                       panel->m_CanChooseFiles ? YES : NO,
                       panel->m_CanChooseDirectories ? YES : NO,
                       panel->m_TreatsPackages ? YES : NO};
    s_LastRun.m_Valid = true;

    std::string path;
    // Having no answer counts as the user cancelling.
    if (!TakePanelAnswer(path))
        return NSCancelButton;
    if (!CanChoose(self, path))
    {
        Report("panel: \"%s\" is not of an allowed type, the panel is cancelled", path.c_str());
        return NSCancelButton;
    }
    const id chosen = NewString(path.c_str());
    // The panel owns the new string from NewString, so only the old one has to be released.
    ObjCSend<void>(panel->m_Filename, "release");
    panel->m_Filename = chosen;
    return NSOKButton;
}

// A nil argument keeps what was set before, and a given one stays set for later runs as well.
NSInteger RunModalForDirectoryFile(id self, SEL, id directory, id file)
{
    if (directory)
        SetDirectory(self, nullptr, directory);
    if (file)
        SetNameField(self, nullptr, file);
    return RunModal(self, nullptr);
}

// Adds the types in the same way: nil leaves the earlier restriction in force.
NSInteger RunModalForDirectoryFileTypes(id self, SEL, id directory, id file, id types)
{
    if (types)
        SetAllowedFileTypes(self, nullptr, types);
    return RunModalForDirectoryFile(self, nullptr, directory, file);
}

void SetCanChooseFiles(id self, SEL, BOOL flag)
{
    Panel(self)->m_CanChooseFiles = flag != NO;
}

BOOL CanChooseFiles(id self, SEL)
{
    return Panel(self)->m_CanChooseFiles ? YES : NO;
}

// Allowing directories also switches off the type check in CanChoose.
void SetCanChooseDirectories(id self, SEL, BOOL flag)
{
    Panel(self)->m_CanChooseDirectories = flag != NO;
}

BOOL CanChooseDirectories(id self, SEL)
{
    return Panel(self)->m_CanChooseDirectories ? YES : NO;
}

// Holds the one chosen path, or is empty when no run has been accepted.
id Filenames(id self, SEL)
{
    const id chosen = Panel(self)->m_Filename;
    return ObjCSend(NewArray(&chosen, chosen ? 1 : 0), "autorelease");
}

// Serves both classes, since NSOpenPanel adds no state of its own to free.
void Dealloc(id self, SEL)
{
    if (SPanel* panel = Panel(self))
    {
        ObjCSend<void>(panel->m_AllowedTypes, "release");
        ObjCSend<void>(panel->m_Filename, "release");
        delete panel;
        Panel(self) = nullptr;
    }
    DeallocObject(self);
}

} // namespace

void RegisterNSSavePanel()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSSavePanel", 0);
    if (!cls)
    {
        Report("the class NSSavePanel could not be created");
        return;
    }
    AddIvar<void*>(cls, "_panelState", "^v");
    // Class methods such as savePanel belong to the metaclass, which is the class of the class
    // object.
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("savePanel"), ObjCMethod(SavePanel), "@@:");
    class_addMethod(cls, sel_registerName("init"), ObjCMethod(Init), "@@:");
    class_addMethod(cls, sel_registerName("setTitle:"), ObjCMethod(SetTitle), "v@:@");
    class_addMethod(cls, sel_registerName("title"), ObjCMethod(Title), "@@:");
    class_addMethod(cls, sel_registerName("setAllowedFileTypes:"), ObjCMethod(SetAllowedFileTypes), "v@:@");
    class_addMethod(cls, sel_registerName("allowedFileTypes"), ObjCMethod(AllowedFileTypes), "@@:");
    class_addMethod(cls, sel_registerName("setTreatsFilePackagesAsDirectories:"), ObjCMethod(SetTreatsPackages),
                    "v@:C");
    class_addMethod(cls, sel_registerName("treatsFilePackagesAsDirectories"), ObjCMethod(TreatsPackages), "C@:");
    class_addMethod(cls, sel_registerName("setDirectory:"), ObjCMethod(SetDirectory), "v@:@");
    class_addMethod(cls, sel_registerName("directory"), ObjCMethod(Directory), "@@:");
    class_addMethod(cls, sel_registerName("setNameFieldStringValue:"), ObjCMethod(SetNameField), "v@:@");
    class_addMethod(cls, sel_registerName("nameFieldStringValue"), ObjCMethod(NameField), "@@:");
    class_addMethod(cls, sel_registerName("filename"), ObjCMethod(Filename), "@@:");
    class_addMethod(cls, sel_registerName("runModal"), ObjCMethod(RunModal), "q@:");
    class_addMethod(cls, sel_registerName("runModalForDirectory:file:"), ObjCMethod(RunModalForDirectoryFile),
                    "q@:@@");
    class_addMethod(cls, sel_registerName("dealloc"), ObjCMethod(Dealloc), "v@:");
    objc_registerClassPair(cls);
    s_SaveClass = cls;
    // Holds for NSOpenPanel too, which inherits this ivar and adds none.
    s_StateOffset = IvarOffset(cls, "_panelState");
}

void RegisterNSOpenPanel()
{
    // The superclass must already be registered. With Nil the runtime would create a root class,
    // without the inherited init, state and runModal.
    const Class cls = objc_allocateClassPair(s_SaveClass, "NSOpenPanel", 0);
    if (!cls)
    {
        Report("the class NSOpenPanel could not be created");
        return;
    }
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("openPanel"), ObjCMethod(SavePanel), "@@:");
    class_addMethod(cls, sel_registerName("setCanChooseFiles:"), ObjCMethod(SetCanChooseFiles), "v@:C");
    class_addMethod(cls, sel_registerName("canChooseFiles"), ObjCMethod(CanChooseFiles), "C@:");
    class_addMethod(cls, sel_registerName("setCanChooseDirectories:"), ObjCMethod(SetCanChooseDirectories), "v@:C");
    class_addMethod(cls, sel_registerName("canChooseDirectories"), ObjCMethod(CanChooseDirectories), "C@:");
    class_addMethod(cls, sel_registerName("runModalForDirectory:file:types:"),
                    ObjCMethod(RunModalForDirectoryFileTypes), "q@:@@@");
    class_addMethod(cls, sel_registerName("filenames"), ObjCMethod(Filenames), "@@:");
    objc_registerClassPair(cls);
    s_OpenClass = cls;
}

} // namespace CocoaStandIn

// Returns null before the first run. The record is a single shared one that the next run of either
// kind of panel overwrites, so a caller that needs it longer has to copy the texts.
extern "C" const struct CocoaStandInPanelRun* CocoaStandInLastPanelRun(void)
{
    return CocoaStandIn::s_LastRun.m_Valid ? &CocoaStandIn::s_LastRun.m_Run : nullptr;
}
