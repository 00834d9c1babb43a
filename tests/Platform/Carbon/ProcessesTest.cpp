#include <Carbon/Carbon.h>
#include <CarbonStandIn/Settings.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFString.h>

#include <gtest/gtest.h>

namespace {

// The "Flavor" entry of the current process's dictionary, -1 when absent.
int Flavor()
{
    ProcessSerialNumber process;
    EXPECT_EQ(noErr, GetCurrentProcess(&process));
    const CFDictionaryRef information =
        ProcessInformationCopyDictionary(&process, kProcessDictionaryIncludeAllInformationMask);
    EXPECT_NE(nullptr, information);
    // -2 keeps a missing dictionary apart from a missing entry, which gives -1.
    if (!information)
        return -2;
    const CFStringRef key = CFStringCreateWithCString(nullptr, "Flavor", kCFStringEncodingUTF8);
    const CFNumberRef number = static_cast<CFNumberRef>(CFDictionaryGetValue(information, key));
    int32_t value = -1;
    if (number)
        CFNumberGetValue(number, kCFNumberSInt32Type, &value);
    // The number came from a Get call and belongs to the dictionary, so only the key and the
    // copied dictionary are released, after the value is read.
    CFRelease(key);
    CFRelease(information);
    return value;
}

TEST(ProcessesTest, FlavorSetting_ShowsInTheProcessDictionary)
{
    CarbonStandInSetProcessFlavor(-1);
    EXPECT_EQ(-1, Flavor());
    CarbonStandInSetProcessFlavor(3);
    EXPECT_EQ(3, Flavor());
    CarbonStandInSetProcessFlavor(-1);
    EXPECT_EQ(paramErr, GetCurrentProcess(nullptr));
    const ProcessSerialNumber other = {0, 99};
    EXPECT_EQ(nullptr, ProcessInformationCopyDictionary(&other, kProcessDictionaryIncludeAllInformationMask));
}

} // namespace
