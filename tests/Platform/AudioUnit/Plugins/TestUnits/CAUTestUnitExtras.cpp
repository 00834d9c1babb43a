/*
 * Answers the preset, class info and view properties of a test unit from the set-up that m_Setup
 * refers to; the setter changes that same set-up, so a later read sees what was written.
 * ExtraPropertySize decides whether a property is offered and how many bytes its value takes, and
 * GetExtraProperty fills the caller's buffer by that measure, so the size call has to come first.
 * SetExtraProperty checks the input, updates the set-up, counts the write and adds a line to the
 * call record.
 */
#include "TestUnits/CAUTestUnit.h"

#include <AudioUnit/AUCarbonView.h>
#include <CoreFoundation/CFArray.h>
#include <CoreFoundation/CFDictionary.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreFoundation/CFPropertyList.h>
#include <dlfcn.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "AudioUnitPlugin/AUCallRecord.h"

namespace {

CFStringRef NewTestString(const char* text)
{
    return CFStringCreateWithCString(nullptr, text, kCFStringEncodingUTF8);
}

// The folder of the bundle this code was loaded from.
std::string OwnBundleFolder()
{
    Dl_info info;
    // dladdr maps this function's own address to the image that holds it, so the path is that of
    // the loaded plug-in, not of the host. Failure gives an empty string.
    if (!dladdr(reinterpret_cast<void*>(&OwnBundleFolder), &info) || !info.dli_fname)
        return std::string();
    std::string path = info.dli_fname; // <folder>/Contents/MacOS/<name>
    // Each pass cuts the last path part: /a/T.component/Contents/MacOS/T ends as /a/T.component.
    // With no slash left, rfind gives npos, which min turns into the length, where erase does
    // nothing instead of throwing.
    for (int i = 0; i < 3; ++i)
        path.erase(std::min(path.size(), path.rfind('/')));
    return path;
}

void RecordExtra(const char* text)
{
    AudioUnitPlugin::GetAUCallRecord().Add(text);
}

} // namespace

OSStatus CAUTestUnit::ExtraPropertySize(AudioUnitPropertyID property, UInt32& size) const
{
    switch (property)
    {
    case kAudioUnitProperty_FactoryPresets:
        // A negative count means the unit has no preset list at all, while zero gives an empty
        // one.
        if (m_Setup.presetCount < 0)
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(CFArrayRef);
        return noErr;
    case kAudioUnitProperty_PresentPreset: size = sizeof(AUPreset); return noErr;
    case kAudioUnitProperty_ClassInfo:
        if (!m_Setup.hasClassInfo)
            return kAudioUnitErr_InvalidProperty;
        size = sizeof(CFPropertyListRef);
        return noErr;
    case kAudioUnitProperty_CocoaUI:
        if (!m_Setup.hasCocoaView)
            return kAudioUnitErr_InvalidProperty;
        // Up to two class names follow the URL: with 8-byte pointers a count of 2 gives 8 + 2 * 8
        // = 24 bytes, and a count of 5 gives the same.
        size = static_cast<UInt32>(sizeof(CFURLRef) +
                                   static_cast<size_t>(std::min(std::max(m_Setup.cocoaClassCount, 0), 2)) *
                                       sizeof(CFStringRef));
        return noErr;
    case kAudioUnitProperty_GetUIComponentList:
        if (!m_Setup.hasCarbonView)
            return kAudioUnitErr_InvalidProperty;
        size = m_Setup.emptyCarbonViewList ? 0 : static_cast<UInt32>(sizeof(ComponentDescription));
        return noErr;
    default: return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus CAUTestUnit::GetExtraProperty(AudioUnitPropertyID property, void* outData, UInt32* ioDataSize)
{
    switch (property)
    {
    case kAudioUnitProperty_FactoryPresets:
    {
        // m_Presets has eight slots, so a count of 12 hands out the first 8.
        const int count = std::min(m_Setup.presetCount, 8);
        const void* values[8];
        for (int i = 0; i < count; ++i)
        {
            // A repeated request rebuilds the slots in place, so the names from the previous one
            // are released first, and arrays handed out earlier then show the new entries.
            if (m_Presets[i].presetName)
                CFRelease(m_Presets[i].presetName);
            m_Presets[i].presetNumber = m_Setup.presetNumbers[i];
            m_Presets[i].presetName = NewTestString(m_Setup.presetNames[i]);
            values[i] = &m_Presets[i];
        }
        // Null callbacks make the array keep bare pointers without retaining anything, so its
        // entries are valid only while this unit lives.
        CFArrayRef array = CFArrayCreate(nullptr, values, count, nullptr);
        std::memcpy(outData, &array, sizeof(array));
        *ioDataSize = sizeof(array);
        return noErr;
    }
    case kAudioUnitProperty_PresentPreset:
    {
        AUPreset preset = {m_Setup.presentPreset, nullptr};
        std::memcpy(outData, &preset, sizeof(preset));
        *ioDataSize = sizeof(preset);
        return noErr;
    }
    case kAudioUnitProperty_ClassInfo:
    {
        CFStringRef keys[2] = {NewTestString("gain"), NewTestString("name")};
        const double gain = m_Setup.gain;
        CFTypeRef values[2] = {CFNumberCreate(nullptr, kCFNumberFloat64Type, &gain), NewTestString(m_Setup.className)};
        // The dictionary retains its keys and values, so the loop below drops the local references
        // and the caller is left with the one reference to the list.
        CFPropertyListRef list =
            CFDictionaryCreate(nullptr, reinterpret_cast<const void**>(keys), values, 2,
                               &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
        for (int i = 0; i < 2; ++i)
        {
            CFRelease(keys[i]);
            CFRelease(values[i]);
        }
        std::memcpy(outData, &list, sizeof(list));
        *ioDataSize = sizeof(list);
        return noErr;
    }
    case kAudioUnitProperty_CocoaUI:
    {
        const std::string folder = m_Setup.cocoaBundlePath[0] ? std::string(m_Setup.cocoaBundlePath) : OwnBundleFolder();
        CFStringRef path = NewTestString(folder.c_str());
        CFURLRef url = CFURLCreateWithFileSystemPath(nullptr, path, kCFURLPOSIXPathStyle, true);
        CFRelease(path);
        unsigned char* bytes = static_cast<unsigned char*>(outData);
        std::memcpy(bytes, &url, sizeof(url));
        // The clamp matches ExtraPropertySize, which keeps the names within the size reported
        // there.
        for (int i = 0; i < std::min(std::max(m_Setup.cocoaClassCount, 0), 2); ++i)
        {
            CFStringRef name = NewTestString(m_Setup.cocoaClassNames[i]);
            std::memcpy(bytes + sizeof(url) + i * sizeof(name), &name, sizeof(name));
        }
        return noErr;
    }
    case kAudioUnitProperty_GetUIComponentList:
    {
        if (!m_Setup.emptyCarbonViewList)
        {
            const ComponentDescription view = {kAudioUnitCarbonViewComponentType, 0x54637677 /* 'Tcvw' */,
                                               0x5A6C7661 /* 'Zlva' */, 0, 0};
            std::memcpy(outData, &view, sizeof(view));
        }
        return noErr;
    }
    default: return kAudioUnitErr_InvalidProperty;
    }
}

OSStatus CAUTestUnit::SetExtraProperty(AudioUnitPropertyID property, const void* inData, UInt32 inDataSize)
{
    switch (property)
    {
    case kAudioUnitProperty_PresentPreset:
    {
        AUPreset preset;
        if (!inData || inDataSize < sizeof(preset))
            return kAudioUnitErr_InvalidPropertyValue;
        std::memcpy(&preset, inData, sizeof(preset));
        m_Setup.presentPreset = preset.presetNumber;
        // Just the presence of a name is noted; the string is neither kept nor released here.
        m_Setup.presentPresetHadName = preset.presetName != nullptr;
        ++m_Setup.presentPresetWrites;
        char text[48];
        std::snprintf(text, sizeof(text), "presentpreset %d", static_cast<int>(preset.presetNumber));
        RecordExtra(text);
        return noErr;
    }
    case kAudioUnitProperty_ClassInfo:
    {
        CFPropertyListRef list = nullptr;
        if (!m_Setup.hasClassInfo)
            return kAudioUnitErr_InvalidProperty;
        if (!inData || inDataSize < sizeof(list))
            return kAudioUnitErr_InvalidPropertyValue;
        std::memcpy(&list, inData, sizeof(list));
        // The null test must come first, as CFGetTypeID needs a real object.
        if (!list || CFGetTypeID(list) != CFDictionaryGetTypeID())
            return kAudioUnitErr_InvalidPropertyValue;
        CFDictionaryRef dictionary = static_cast<CFDictionaryRef>(list);
        CFStringRef gainKey = NewTestString("gain");
        CFStringRef nameKey = NewTestString("name");
        // Looked-up values stay owned by the dictionary, so only the two keys are released.
        CFTypeRef gain = CFDictionaryGetValue(dictionary, gainKey);
        CFTypeRef name = CFDictionaryGetValue(dictionary, nameKey);
        CFRelease(gainKey);
        CFRelease(nameKey);
        double value = 0.0;
        // A missing or wrongly typed entry is passed over and the set-up keeps its earlier value;
        // the write still counts.
        if (gain && CFGetTypeID(gain) == CFNumberGetTypeID() &&
            CFNumberGetValue(static_cast<CFNumberRef>(gain), kCFNumberFloat64Type, &value))
            m_Setup.gain = static_cast<float>(value);
        if (name && CFGetTypeID(name) == CFStringGetTypeID())
            CFStringGetCString(static_cast<CFStringRef>(name), m_Setup.className, sizeof(m_Setup.className),
                               kCFStringEncodingUTF8);
        ++m_Setup.classInfoWrites;
        RecordExtra("classinfo");
        return noErr;
    }
    default: return kAudioUnitErr_InvalidProperty;
    }
}
