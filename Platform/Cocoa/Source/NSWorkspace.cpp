/*
 * Builds an Objective-C class, NSWorkspace, through the runtime while the library loads, and
 * carries out its open, launch and select messages by running an external opener program. The
 * instance methods turn their string arguments into UTF-8, answer NO if one they need is nil or
 * empty, and pass an argument list to RunOpener, whose result they return. They block the calling
 * thread until the opener exits.
 */
#include "CocoaStandIn/ApplicationSettings.h"
#include "StandIn.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <mutex>
#include <string>
#include <vector>

extern char** environ;

namespace CocoaStandIn {

namespace {

// Stays Nil until RegisterNSWorkspace succeeds; SharedWorkspace instantiates whatever it holds.
Class s_Class = Nil;

// The UTF-8 text of a string object; empty for nil.
std::string Text(id string)
{
    const char* text = string ? ObjCSend<const char*>(string, "UTF8String") : nullptr;
    return text ? std::string(text) : std::string();
}

// A path as one argument of the opener: one that begins with '-' cannot be read as an option.
std::string PathArgument(const std::string& path)
{
    // "-notes.txt" becomes "./-notes.txt", the same file relative to the current directory;
    // "/tmp/a" passes unchanged.
    return !path.empty() && path[0] == '-' ? "./" + path : path;
}

// Runs the document opener with the arguments and waits for it; YES when it exits with status 0.
BOOL RunOpener(const std::vector<std::string>& arguments)
{
    const char* program = CocoaStandInGetDocumentOpener();
    // Holds borrowed pointers only, so the program name and the arguments must outlive the spawn
    // call.
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    pid_t child = 0;
    // Returns an error number directly instead of setting errno, so any non-zero value means no
    // child to wait for.
    if (posix_spawnp(&child, program, nullptr, nullptr, argv.data(), environ) != 0)
        return NO;
    int status = 0;
    // A signal can interrupt the wait while the child still runs, so EINTR retries.
    while (waitpid(child, &status, 0) < 0)
        if (errno != EINTR)
            return NO;
    // A child ended by a signal has no exit status and counts as NO.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? YES : NO;
}

id SharedWorkspace(id, SEL)
{
    // Initialised on the first call only, even with several threads, so every caller gets the same
    // object.
    static id s_Shared = ObjCSend(ObjCSend(s_Class, "alloc"), "init");
    return s_Shared;
}

BOOL OpenFile(id, SEL, id path)
{
    const std::string file = Text(path);
    if (file.empty())
        return NO;
    return RunOpener({PathArgument(file)});
}

BOOL OpenFileWithApplication(id, SEL, id path, id application)
{
    const std::string file = Text(path);
    const std::string name = Text(application);
    if (file.empty() || name.empty())
        return NO;
    return RunOpener({"-a", name, PathArgument(file)});
}

BOOL LaunchApplication(id, SEL, id application)
{
    const std::string name = Text(application);
    if (name.empty())
        return NO;
    return RunOpener({"-a", name});
}

// The root path, the last argument, is ignored.
BOOL SelectFileInFileViewer(id, SEL, id path, id)
{
    const std::string file = Text(path);
    if (file.empty())
        return NO;
    return RunOpener({"-R", PathArgument(file)});
}

void RegisterNSWorkspace()
{
    const Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "NSWorkspace", 0);
    // The runtime returns Nil when the name is already taken, for example.
    if (!cls)
    {
        Report("the class NSWorkspace could not be created");
        return;
    }
    // Class methods live on the metaclass, so sharedWorkspace is added there.
    const Class meta = object_getClass(reinterpret_cast<id>(cls));
    class_addMethod(meta, sel_registerName("sharedWorkspace"), ObjCMethod(SharedWorkspace), "@@:");
    class_addMethod(cls, sel_registerName("openFile:"), ObjCMethod(OpenFile), "C@:@");
    class_addMethod(cls, sel_registerName("openFile:withApplication:"), ObjCMethod(OpenFileWithApplication),
                    "C@:@@");
    class_addMethod(cls, sel_registerName("launchApplication:"), ObjCMethod(LaunchApplication), "C@:@");
    class_addMethod(cls, sel_registerName("selectFile:inFileViewerRootedAtPath:"),
                    ObjCMethod(SelectFileInFileViewer), "C@:@@");
    objc_registerClassPair(cls);
    s_Class = cls;
}

// Registered when the library is loaded, after the classes it derives from and uses.
struct LoadTimeRegistration
{
    LoadTimeRegistration()
    {
        static std::once_flag once;
        std::call_once(once, [] {
            RegisterClasses();
            RegisterNSWorkspace();
        });
    }
} s_LoadTimeRegistration;

} // namespace

} // namespace CocoaStandIn
