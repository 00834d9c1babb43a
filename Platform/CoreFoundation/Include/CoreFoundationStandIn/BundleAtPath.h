#pragma once

// The bundle of a folder given as a UTF-8 path, for the stand-ins that open bundles by path (component bundles,
// NSBundle). Not part of the platform's interface: only stand-in code includes it.

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

// A new reference to the bundle of the folder (CFBundleCreate over a POSIX directory URL), or null when the path
// is null, not UTF-8 or no bundle folder.
inline CFBundleRef CFStandInCreateBundleAtPath(const char* folder)
{
    CFStringRef path = folder ? CFStringCreateWithCString(nullptr, folder, kCFStringEncodingUTF8) : nullptr;
    CFURLRef url = path ? CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true) : nullptr;
    CFBundleRef bundle = url ? CFBundleCreate(nullptr, url) : nullptr;
    if (url)
        CFRelease(url);
    if (path)
        CFRelease(path);
    return bundle;
}
