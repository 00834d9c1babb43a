#pragma once

#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>

#include "AudioUnitPlugin/AUCallRecord.h"
#include "TestUnits/AUTestUnitsSetup.h"

// For the tests that load the bundle (never built into it). The bundle's control export, reached through the
// CoreFoundation bundle stand-in on the same loaded copy that the Component Manager opens (bundles are unique per
// folder and stay loaded).
inline void* AUTestBundleControl(const char* request)
{
    CFStringRef path = CFStringCreateWithCString(nullptr, AU_TEST_BUNDLE, kCFStringEncodingUTF8);
    CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true);
    CFBundleRef bundle = CFBundleCreate(nullptr, url);
    CFStringRef name = CFStringCreateWithCString(nullptr, "AudioUnitStandInControl", kCFStringEncodingUTF8);
    typedef void* (*Control)(const char*);
    Control control = bundle ? reinterpret_cast<Control>(CFBundleGetFunctionPointerForName(bundle, name)) : nullptr;
    CFRelease(name);
    if (bundle)
        CFRelease(bundle);
    CFRelease(url);
    CFRelease(path);
    return control ? control(request) : nullptr;
}

// The set-ups back at their defaults, the call record emptied.
inline AUTestUnitsSetup& ResetAUTestBundle()
{
    return *static_cast<AUTestUnitsSetup*>(AUTestBundleControl("reset"));
}

inline AudioUnitPlugin::AUCallRecord& AUTestBundleRecord()
{
    return *static_cast<AudioUnitPlugin::AUCallRecord*>(AUTestBundleControl("record"));
}
