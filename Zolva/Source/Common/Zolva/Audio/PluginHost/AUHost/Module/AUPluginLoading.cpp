/*
 * Lists the Audio Units in a component bundle and opens one of them as a plug-in. The scan reads
 * identities from the bundle's 'thng' resources, keeps those of a listed type that the Component
 * Manager also finds registered, and derives a display name for each. CreateAUPlugin needs only
 * such an identity: it looks the component up again, splits its name into manufacturer and
 * product, and wraps the opened instance in an adapter. Failures yield an empty list or null.
 */
#include "Zolva/Audio/PluginHost/AUHost/Module/AUPluginLoading.h"

#include <AudioUnit/AUComponent.h>
#include <AudioUnit/Resources.h>
#include <CoreFoundation/CFBundle.h>
#include <CoreFoundation/CFURL.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>

#include "Zolva/Audio/PluginHost/AUHost/Module/CAUPluginAdapter.h"
#include "Zolva/Core/System/CFilePath.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"

namespace Zolva {
namespace Audio {
namespace AUHost {

namespace {

const uint32_t kAUThingResourceType = 0x74686e67; // 'thng'

// Filters the scan only; CreateAUPlugin does not apply it to the identity it is given.
bool IsListedAUType(uint32_t type)
{
    switch (type)
    {
    case kAudioUnitType_Effect:
    case kAudioUnitType_MusicEffect:
    case kAudioUnitType_MIDIProcessor:
    case kAudioUnitType_MusicDevice:
    case kAudioUnitType_Generator:
    case kAudioUnitType_Panner: return true;
    default: return false;
    }
}

// The registered component of the identity (flags and mask 0), or null.
Component FindAUComponent(const AUComponentId& id)
{
    ComponentDescription description = {id.type, id.subType, id.manufacturer, 0, 0};
    return FindNextComponent(nullptr, &description);
}

// The component's length-prefixed name; false when it has none or it is empty.
bool GetAUComponentName(Component component, std::string& name)
{
    name.clear();
    // The starting size hardly matters, since GetComponentInfo resizes the handle to fit the name.
    Handle handle = NewHandle(4);
    if (!handle)
        return false;
    if (GetComponentInfo(component, nullptr, handle, nullptr, nullptr) == noErr && *handle)
    {
        HLock(handle);
        // The first byte is the length: 5 followed by "Synth" needs a handle of at least 6 bytes.
        // A handle too short for its stated length leaves the name empty, and the function answers
        // false.
        const size_t length = static_cast<unsigned char>((*handle)[0]);
        if (GetHandleSize(handle) >= static_cast<Size>(length + 1))
            name.assign(*handle + 1, length);
        HUnlock(handle);
    }
    DisposeHandle(handle);
    return !name.empty();
}

std::string SkipLeadingSpace(const std::string& text)
{
    size_t start = 0;
    // The cast matters: isspace is undefined for negative values, which bytes of non-ASCII text
    // have where char is signed.
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

std::string TrimTrailingSpace(const std::string& text)
{
    size_t end = text.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(text[end - 1])))
        --end;
    return text.substr(0, end);
}

// The bundle's display name: its "CFBundleName", else the path's file name without extension.
std::string GetAUBundleName(CFBundleRef bundle, const char* path)
{
    CFStringRef key = CFStringCreateWithCString(nullptr, "CFBundleName", kCFStringEncodingUTF8);
    // The value is borrowed from the bundle and must not be released; only the key was created
    // here.
    CFTypeRef value = key ? CFBundleGetValueForInfoDictionaryKey(bundle, key) : nullptr;
    if (key)
        CFRelease(key);
    Core::CCharString text;
    // An Info.plist value can have another type, such as a number, so the type is checked before
    // the cast. In that case the file name is used: "/X/Foo.component" gives "Foo".
    if (value && CFGetTypeID(value) == CFStringGetTypeID())
        GUI::CFStringToString(static_cast<CFStringRef>(value), text);
    std::string name = text.GetString();
    if (name.empty())
    {
        std::unique_ptr<char[]> fileName(System::CFilePath(path).GetFileNameWithoutExtension());
        name = fileName ? fileName.get() : "";
    }
    return name;
}

// Reads the 'thng' resource at the index of the current resource file into the identity; false when there is none
// or it is shorter than an identity.
bool ReadAUThingResource(SInt16 index, AUComponentId& id)
{
    Handle resource = Get1IndResource(kAUThingResourceType, index);
    if (!resource)
        return false;
    HLock(resource);
    // At least 12 bytes are needed for the three words. With fewer, the identity is left untouched
    // and the answer is false.
    const bool complete = *resource && GetHandleSize(resource) >= static_cast<Size>(3 * sizeof(uint32_t));
    if (complete)
    {
        uint32_t words[3];
        std::memcpy(words, *resource, sizeof(words));
        id.type = words[0];
        id.subType = words[1];
        id.manufacturer = words[2];
    }
    HUnlock(resource);
    ReleaseResource(resource);
    return complete;
}

} // namespace

const char* GetDefaultPluginsFolder()
{
    return "/Library/Audio/Plug-ins/Components";
}

const char* GetPluginFileExtension()
{
    return "component";
}

// Effects and music effects share one category. A type without a case of its own, including those
// the scan leaves out, gets 11.
int GetAUCategory(uint32_t componentType)
{
    switch (componentType)
    {
    case kAudioUnitType_Effect:
    case kAudioUnitType_MusicEffect: return 2;
    case kAudioUnitType_MusicDevice: return 7;
    case kAudioUnitType_Generator: return 8;
    case kAudioUnitType_MIDIProcessor: return 9;
    case kAudioUnitType_Panner: return 10;
    default: return 11;
    }
}

std::vector<AUComponentEntry> ScanComponentBundle(const char* path)
{
    std::vector<AUComponentEntry> entries;
    if (!path || !*path)
        return entries;
    CFURLRef url = CFURLCreateFromFileSystemRepresentation(kCFAllocatorDefault, reinterpret_cast<const UInt8*>(path),
                                                           static_cast<CFIndex>(std::strlen(path)), true);
    if (!url)
        return entries;
    CFBundleRef bundle = CFBundleCreate(kCFAllocatorDefault, url);
    CFRelease(url);
    if (!bundle)
        return entries;
    // Read once before the loop, as the fallback for each component that ends up without a name.
    const std::string bundleName = GetAUBundleName(bundle, path);
    const ResFileRefNum resources = CFBundleOpenBundleResourceMap(bundle);
    if (resources != kResFileNotOpened)
    {
        // Count1Resources and Get1IndResource look only in the current resource file, so the
        // bundle's map has to be made current first.
        UseResFile(resources);
        const SInt16 count = Count1Resources(kAUThingResourceType);
        // Resource indices start at 1, hence the inclusive upper bound.
        for (SInt16 i = 1; i <= count; ++i)
        {
            AUComponentId id;
            if (!ReadAUThingResource(i, id) || !IsListedAUType(id.type))
                continue;
            // An identity found in the file is not enough: a component that is not registered with
            // the system could not be opened later, so it is not listed.
            Component component = FindAUComponent(id);
            if (!component)
                continue;
            std::string name;
            if (GetAUComponentName(component, name))
            {
                // "Maker: Synth" is listed as "Synth". "Maker:" leaves nothing after the colon and
                // falls back to the bundle's name.
                const std::string::size_type colon = name.find(':');
                if (colon != std::string::npos)
                    name = SkipLeadingSpace(name.substr(colon + 1));
            }
            if (name.empty())
                name = bundleName;
            AUComponentEntry entry;
            entry.id = id;
            entry.name = name.c_str();
            entries.push_back(entry);
        }
        // Closed only after the loop has finished reading from the map; the entries hold copies
        // and do not depend on it.
        CFBundleCloseBundleResourceMap(bundle, resources);
    }
    CFRelease(bundle);
    return entries;
}

Plugin::IAudioPlugin* CreateAUPlugin(const AUComponentId& id)
{
    // Zero fields act as wildcards for FindNextComponent, so an identity of three zeros would
    // otherwise match whichever component comes first.
    if (id.IsNone())
        return nullptr;
    Component component = FindAUComponent(id);
    if (!component)
        return nullptr;
    std::string productName, manufacturer;
    std::string name;
    if (GetAUComponentName(component, name))
    {
        const std::string::size_type colon = name.find(':');
        // The colon needs text before it: "Maker : Synth" gives the manufacturer "Maker" and the
        // product "Synth", while ":Synth" is kept whole as the product with no manufacturer. A
        // component without a name leaves both empty and is still opened.
        if (colon != std::string::npos && colon >= 1)
        {
            productName = SkipLeadingSpace(name.substr(colon + 1));
            manufacturer = TrimTrailingSpace(name.substr(0, colon));
        }
        else
            productName = name;
    }
    ComponentInstance instance = nullptr;
    if (OpenComponent(component, &instance) != noErr || !instance)
        return nullptr;
    // The open instance passes to the adapter and is not closed here; the caller receives the new
    // adapter.
    return new CAUPluginAdapter(instance, productName.c_str(), manufacturer.c_str(), id);
}

} // namespace AUHost
} // namespace Audio
} // namespace Zolva
