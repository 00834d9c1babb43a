/*
 * Describes the current process through a fixed serial number and a dictionary built anew on each
 * request. The only shared state is an atomic flavour number.
 */
#include "Carbon/Processes.h"
#include "CarbonStandIn/Settings.h"

#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFString.h>

#include <atomic>

namespace {

// -1 means no flavour is set; the setter stores every negative value as -1.
std::atomic<int> s_Flavor(-1);

} // namespace

extern "C" {

void CarbonStandInSetProcessFlavor(int flavor)
{
    s_Flavor.store(flavor < 0 ? -1 : flavor);
}

int CarbonStandInGetProcessFlavor(void)
{
    return s_Flavor.load();
}

OSErr GetCurrentProcess(ProcessSerialNumber* psn)
{
    if (!psn)
        return paramErr;
    psn->highLongOfPSN = 0;
    psn->lowLongOfPSN = kCurrentProcess;
    return noErr;
}

CFDictionaryRef ProcessInformationCopyDictionary(const ProcessSerialNumber* psn, UInt32)
{
    if (!psn || psn->highLongOfPSN != 0 || psn->lowLongOfPSN != kCurrentProcess)
        return nullptr;
    // Read once, so the test and the stored value agree even if another thread changes the setting
    // in between.
    const int flavor = s_Flavor.load();
    if (flavor < 0)
        return CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                  &kCFTypeDictionaryValueCallBacks);
    const int32_t value = flavor;
    const CFStringRef key = CFStringCreateWithCString(nullptr, "Flavor", kCFStringEncodingUTF8);
    const CFNumberRef number = CFNumberCreate(nullptr, kCFNumberSInt32Type, &value);
    const void* keys[] = {key};
    const void* values[] = {number};
    const CFDictionaryRef dictionary =
        CFDictionaryCreate(nullptr, keys, values, 1, &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    // The dictionary's type callbacks retained both objects, so the local references are given
    // back and the caller owns just the dictionary.
    CFRelease(number);
    CFRelease(key);
    return dictionary;
}

} // extern "C"
