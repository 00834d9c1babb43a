/*
 * Answers questions about the mouse, cursors, colours, folders, host process and system version by
 * asking AppKit, Foundation and Process Manager. Text results leave as new[] copies made by
 * CopyText while an autorelease pool still holds the source string; MakeTemporaryFileName builds
 * on GetTemporaryFolder in this way and frees that copy itself. GetHostKind rests on
 * GetHostProcessFlavor, whose cached number is the only state kept here. Cursors from
 * GetStandardCursor carry a reference that ReleaseCursor gives back.
 */
#include "Zolva/GUI/Mac/SystemServices.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NSConversions.h"
#include "Zolva/GUI/Mac/NativeCoordinates.h"

#include <AppKit/NSApplication.h>
#include <AppKit/NSColor.h>
#include <AppKit/NSCursor.h>
#include <AppKit/NSEvent.h>
#include <AppKit/NSScreen.h>
#include <Carbon/Processes.h>
#include <CocoaStandIn/MessageSend.h>
#include <CoreFoundation/CFNumber.h>
#include <Foundation/NSPathUtilities.h>

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <random>
#include <string>

namespace Zolva {
namespace GUI {

using namespace Private;

namespace {

// New characters holding a copy of the text; none for none.
char* CopyText(const char* text)
{
    if (!text)
        return nullptr;
    const std::size_t length = std::strlen(text);
    // One more than the length, for the terminating zero: "abc" takes four characters, and the
    // copy below brings the zero along.
    char* copy = new char[length + 1];
    std::memcpy(copy, text, length + 1);
    return copy;
}

const char* StandardCursorSelector(int type)
{
    switch (type)
    {
    case 1:
        return "pointingHandCursor";
    case 2:
        return "crosshairCursor";
    case 4:
        return "resizeUpCursor";
    case 5:
    case 6:
        return "resizeLeftRightCursor";
    case 7:
        return "resizeUpDownCursor";
    case 10:
        return "operationNotAllowedCursor";
    case 12:
        return "IBeamCursor";
    case 13:
        return "openHandCursor";
    // Unlisted types also get a valid selector name, so GetStandardCursor can send the result
    // without checking it.
    default:
        return "arrowCursor";
    }
}

// -1 stands for "not read yet" and also for "could not be read", so a failed read is tried again
// at the next call.
std::atomic<int> s_HostFlavor(-1);

int ReadHostFlavor()
{
    ProcessSerialNumber process;
    if (GetCurrentProcess(&process) != noErr)
        return -1;
    const CFDictionaryRef information =
        ProcessInformationCopyDictionary(&process, kProcessDictionaryIncludeAllInformationMask);
    if (!information)
        return -1;
    int flavor = -1;
    const CFStringRef key = CFStringCreateWithCString(nullptr, "Flavor", kCFStringEncodingUTF8);
    // CFDictionaryGetValue only lends the number, so its value has to be taken before the
    // dictionary is released below. A missing key gives null and leaves the flavour at -1.
    const CFNumberRef number = static_cast<CFNumberRef>(CFDictionaryGetValue(information, key));
    int32_t value = 0;
    if (number && CFNumberGetValue(number, kCFNumberSInt32Type, &value))
        flavor = value;
    // Both objects come from Create or Copy functions and are ours to release.
    CFRelease(key);
    CFRelease(information);
    return flavor;
}

} // namespace

Core::C2DPoint GetMouseScreenPosition()
{
    CAutoreleasePoolScope pool;
    // Cocoa reports the location with y up, hence the conversion that follows.
    const NSPoint location = ObjCSend<NSPoint>(objc_getClass("NSEvent"), "mouseLocation");
    return PointFromCocoa(ObjCSend(objc_getClass("NSScreen"), "mainScreen"), location);
}

NSCursor* GetCurrentCursor()
{
    return static_cast<NSCursor*>(ObjCSend(objc_getClass("NSCursor"), "currentCursor"));
}

void SetCursor(id cursor)
{
    cursor = AsNSCursor(cursor);
    // A handle that is no cursor has become nil here, and a cursor already in use is not set
    // again.
    if (cursor && cursor != GetCurrentCursor())
        ObjCSend<void>(cursor, "set");
}

NSCursor* GetStandardCursor(int type)
{
    // The class method returns a cursor we do not own; the retain gives the caller a reference of
    // its own.
    return static_cast<NSCursor*>(ObjCSend(ObjCSend(objc_getClass("NSCursor"), StandardCursorSelector(type)), "retain"));
}

NSCursor* LoadCursor(const char*)
{
    return nullptr;
}

void ReleaseCursor(const void* cursor)
{
    ObjCSend<void>(static_cast<id>(const_cast<void*>(cursor)), "release");
}

Core::CRGBColor GetSystemColor(int index)
{
    if (index < 0 || index > 2)
        return Core::CRGBColor();
    CAutoreleasePoolScope pool;
    const id color = ObjCSend(objc_getClass("NSColor"), index == 0 ? "textColor" : "textBackgroundColor");
    unsigned char red = 0, green = 0, blue = 0;
    NSColorToRGB(color, red, green, blue);
    return Core::CRGBColor(red, green, blue);
}

void GetProgramFilesFolder(char*& folder)
{
    // Set first, so that the early return for an empty list leaves none and not an undefined
    // pointer.
    folder = nullptr;
    CAutoreleasePoolScope pool;
    const id folders = NSSearchPathForDirectoriesInDomains(NSApplicationDirectory, NSLocalDomainMask, YES);
    if (ObjCSend<NSUInteger>(folders, "count") == 0)
        return;
    // The characters belong to an autoreleased string and die with the pool, so they are copied
    // before the scope ends.
    folder = CopyText(ObjCSend<const char*>(ObjCSend<id, NSUInteger>(folders, "objectAtIndex:", 0), "UTF8String"));
}

void GetProgramFilesFolderX86(char*& folder)
{
    GetProgramFilesFolder(folder);
}

void GetProgramFilesFolderX64(char*& folder)
{
    GetProgramFilesFolder(folder);
}

void GetTemporaryFolder(char*& folder)
{
    CAutoreleasePoolScope pool;
    folder = CopyText(ObjCSend<const char*>(NSTemporaryDirectory(), "UTF8String"));
}

// The 16 characters are drawn here (the system's template call replaces only six); the file is made with
// O_CREAT | O_EXCL and mode 0600 as that call does, and another name is drawn when one exists already.
bool MakeTemporaryFileName(const char* prefix, char*& path)
{
    path = nullptr;
    char* folder = nullptr;
    GetTemporaryFolder(folder);
    if (!folder)
        return false;
    std::string base = folder;
    delete[] folder;
    // The prefix must start a file name inside the folder: "/tmp" and "ab" give "/tmp/ab", and a
    // folder already ending in a slash gets no second one.
    if (base.empty() || base[base.size() - 1] != '/')
        base += '/';
    base += prefix ? prefix : "";

    static const char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::random_device source;
    // The array holds 62 characters and a terminating zero, so sizeof is 63 and the highest index
    // drawn is 61, the "9". Both bounds are inclusive; with - 1 the zero could be drawn.
    std::uniform_int_distribution<int> pick(0, sizeof(kCharacters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        std::string candidate = base;
        for (int i = 0; i < 16; ++i)
            candidate += kCharacters[pick(source)];
        const int file = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (file >= 0)
        {
            // Only the name is wanted. The empty file stays behind and keeps the name taken until
            // the caller uses it.
            close(file);
            path = CopyText(candidate.c_str());
            return true;
        }
        // Only a name collision is worth another draw; an error such as a missing folder would
        // come back with every name. After 100 collisions the function gives up as well.
        if (errno != EEXIST)
            return false;
    }
    return false;
}

void LoadApplication()
{
    NSApplicationLoad();
}

id GetSharedApplication()
{
    return ObjCSend(objc_getClass("NSApplication"), "sharedApplication");
}

int GetHostProcessFlavor()
{
    int flavor = s_HostFlavor.load();
    // Two threads may both get here and read; each reads the same process's information, so no
    // lock is held.
    if (flavor == -1)
    {
        flavor = ReadHostFlavor();
        s_HostFlavor.store(flavor);
    }
    return flavor;
}

int GetHostKind()
{
    switch (GetHostProcessFlavor())
    {
    case 2:
        return 1;
    case 3:
        return 2;
    // Also covers -1, so an unreadable flavour counts as kind 0.
    default:
        return 0;
    }
}

int GetOSVersionIndex()
{
    const double version = std::floor(NSAppKitVersionNumber);
    const double limits[] = {824, 949, 1038, 1138, 1187, 1265, 1343, 1389};
    int index = 0;
    for (double limit : limits)
    {
        // Each limit is the first version of the next index. For 1138 the tests against 824, 949,
        // 1038 and 1138 all fail, raising the index to 4, and 1138 < 1187 then returns 4. A
        // version of 1389 or more runs through all eight limits and gives 8.
        if (version < limit)
            return index;
        ++index;
    }
    return index;
}

} // namespace GUI
} // namespace Zolva
