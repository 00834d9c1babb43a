/*
 * Finds component bundles in one folder, opens and closes instances of them, and supplies the
 * memory handles that component names are returned in. The first search after start or after a
 * change of folder scans the folder and builds a record for each resource entry; searches then
 * walk the active records. Opening loads the bundle, gets the plug-in from its factory function
 * and keeps both in an instance record until the instance is closed. One lock guards the folder
 * and the record lists, while open instances are counted in an atomic.
 */
#include "AudioUnit/Components.h"
#include "StandIn/StandInReport.h"
#include "AudioUnitStandIn/Settings.h"
#include "CoreFoundationStandIn/BundleAtPath.h"
#include "ResourceFile.h"
#include "StandIn.h"

#include <CoreFoundation/CFString.h>
#include <CoreFoundation/CFURL.h>
#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

namespace {

const char* const kDefaultComponentsFolder = "/Library/Audio/Plug-ins/Components";

std::mutex s_RegistryLock;
std::string* s_Folder = new std::string(kDefaultComponentsFolder);
// False makes the next FindNextComponent scan; changing the folder only clears this flag, so no
// disk access happens until then.
bool s_Scanned = false;
// Every record ever registered lives for the process (components are plain pointers into it); the active list
// holds the records of the last scan, in folder order (bundles sorted by name) and resource order.
std::vector<std::unique_ptr<ComponentRecord>>* s_AllRecords = new std::vector<std::unique_ptr<ComponentRecord>>;
std::vector<ComponentRecord*>* s_Active = new std::vector<ComponentRecord*>;
std::atomic<long> s_OpenInstances(0);

bool IsFolder(const std::string& path)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// Reads the folder again; under the registry lock.
void Scan()
{
    s_Scanned = true;
    // Only the active list is emptied. Components from an earlier scan stay valid to open or
    // query, but a search can no longer continue from them.
    s_Active->clear();
    std::vector<std::string> bundles;
    if (DIR* folder = opendir(s_Folder->c_str()))
    {
        while (dirent* entry = readdir(folder))
        {
            const std::string name = entry->d_name;
            const std::string extension = ".component";
            // The name has to be longer than the extension, so a folder called just ".component"
            // (10 characters) is passed over while "A.component" is taken.
            if (name.size() > extension.size() &&
                name.compare(name.size() - extension.size(), extension.size(), extension) == 0 &&
                IsFolder(*s_Folder + "/" + name))
                bundles.push_back(*s_Folder + "/" + name);
        }
        closedir(folder);
    }
    // readdir gives no fixed order, so sorting is what makes the search order repeatable.
    std::sort(bundles.begin(), bundles.end());
    for (const std::string& bundle : bundles)
        for (const ComponentRecord& record : AUStandIn::ReadComponentResources(bundle))
        {
            s_AllRecords->emplace_back(new ComponentRecord(record));
            s_Active->push_back(s_AllRecords->back().get());
        }
}

bool Matches(const ComponentDescription& have, const ComponentDescription& want)
{
    // A zero code in the wanted description matches anything. Flags are compared only in the bits
    // of the mask: with mask 0 both sides are 0 and match, with mask 1 and flag 1 a record whose
    // flags are 0 is refused.
    return (!want.componentType || want.componentType == have.componentType) &&
           (!want.componentSubType || want.componentSubType == have.componentSubType) &&
           (!want.componentManufacturer || want.componentManufacturer == have.componentManufacturer) &&
           (have.componentFlags & want.componentFlagsMask) == (want.componentFlags & want.componentFlagsMask);
}

struct HandleBlock
{
    char* m_Data; // first: the handle is the address of this pointer
    Size m_Size;
};

// Works only for handles made by NewHandle: the address of the first member is also the address of
// the block.
HandleBlock* Block(Handle handle)
{
    return reinterpret_cast<HandleBlock*>(handle);
}

} // namespace

namespace AUStandIn {

STANDIN_DEFINE_REPORT("Audio Unit")

} // namespace AUStandIn

extern "C" {

void AudioUnitStandInSetComponentsFolder(const char* folder)
{
    std::lock_guard<std::mutex> lock(s_RegistryLock);
    *s_Folder = folder ? folder : kDefaultComponentsFolder;
    s_Scanned = false;
}

const char* AudioUnitStandInGetComponentsFolder(void)
{
    std::lock_guard<std::mutex> lock(s_RegistryLock);
    // The pointer goes into the shared string, so it has to be copied before the folder is set
    // again.
    return s_Folder->c_str();
}

long AudioUnitStandInOpenInstanceCount(void)
{
    return s_OpenInstances.load();
}

Component FindNextComponent(Component component, ComponentDescription* looking)
{
    std::lock_guard<std::mutex> lock(s_RegistryLock);
    if (!s_Scanned)
        Scan();
    const ComponentDescription any = {0, 0, 0, 0, 0};
    const ComponentDescription& want = looking ? *looking : any;
    auto position = s_Active->begin();
    // The search resumes just after the given component; null starts at the front. A component
    // outside the active list ends the search.
    if (component)
    {
        position = std::find(s_Active->begin(), s_Active->end(), component);
        if (position == s_Active->end())
            return nullptr;
        ++position;
    }
    for (; position != s_Active->end(); ++position)
        if (Matches((*position)->m_Description, want))
            return *position;
    return nullptr;
}

OSErr GetComponentInfo(Component component, ComponentDescription* description, Handle name, Handle info,
                       Handle icon)
{
    (void)info;
    (void)icon;
    if (!component)
        return paramErr;
    if (description)
        *description = component->m_Description;
    if (name)
    {
        // The name is written as a Pascal string: a length byte, then the text, cut at 255 bytes.
        // "Delay" makes the handle 6 bytes long, starting with 5. The data pointer is read from
        // the handle after resizing, because resizing may move the data.
        const size_t length = std::min<size_t>(component->m_Name.size(), 255);
        SetHandleSize(name, static_cast<Size>(length + 1));
        (*name)[0] = static_cast<char>(length);
        std::memcpy(*name + 1, component->m_Name.data(), length);
    }
    return noErr;
}

OSErr OpenComponent(Component component, ComponentInstance* instance)
{
    if (!instance)
        return paramErr;
    *instance = nullptr;
    if (!component)
        return invalidComponentID;
    CFBundleRef bundle = CFStandInCreateBundleAtPath(component->m_BundleFolder.c_str());
    if (!bundle)
    {
        AUStandIn::Report("the component bundle %s cannot be opened", component->m_BundleFolder.c_str());
        return invalidComponentID;
    }
    CFStringRef entryName =
        CFStringCreateWithCString(nullptr, component->m_EntryFunction.c_str(), kCFStringEncodingUTF8);
    AudioComponentFactoryFunction factory = reinterpret_cast<AudioComponentFactoryFunction>(
        entryName ? CFBundleGetFunctionPointerForName(bundle, entryName) : nullptr);
    if (entryName)
        CFRelease(entryName);
    AudioComponentPlugInInterface* plugIn = factory ? factory(&component->m_Description) : nullptr;
    // Open, Close and Lookup are called later without further checks, so a plug-in lacking one of
    // them is refused here.
    if (!plugIn || !plugIn->Open || !plugIn->Close || !plugIn->Lookup)
    {
        AUStandIn::Report("the component bundle %s gives no plug-in through %s", component->m_BundleFolder.c_str(),
                          component->m_EntryFunction.c_str());
        CFRelease(bundle);
        return invalidComponentID;
    }
    // The record exists before Open runs because the plug-in receives it as its instance. It takes
    // over the bundle reference, which keeps the plug-in's code loaded.
    ComponentInstanceRecord* record = new ComponentInstanceRecord{component, plugIn, bundle};
    const OSStatus result = plugIn->Open(plugIn, record);
    if (result != noErr)
    {
        // A failed Open still gets its Close, before the bundle is released, since Close runs code
        // from that bundle. The open count has not been raised yet.
        plugIn->Close(plugIn);
        CFRelease(bundle);
        delete record;
        return static_cast<OSErr>(result);
    }
    ++s_OpenInstances;
    *instance = record;
    return noErr;
}

OSErr CloseComponent(ComponentInstance instance)
{
    if (!instance)
        return paramErr;
    // Queued events name the unit by its pointer, so they go before the record is deleted; a later
    // instance could get the same address.
    AUStandIn::DropListenerEvents(instance);
    const OSStatus result = instance->m_PlugIn->Close(instance->m_PlugIn);
    CFRelease(instance->m_Bundle);
    delete instance;
    --s_OpenInstances;
    // An error from Close is passed on, but the instance is gone all the same.
    return static_cast<OSErr>(result);
}

Handle NewHandle(Size size)
{
    if (size < 0)
        return nullptr;
    // The extra byte gives even an empty handle a real allocation; the recorded size leaves it
    // out.
    HandleBlock* block = new HandleBlock{static_cast<char*>(std::calloc(static_cast<size_t>(size) + 1, 1)), size};
    return &block->m_Data;
}

void DisposeHandle(Handle handle)
{
    if (!handle)
        return;
    std::free(Block(handle)->m_Data);
    delete Block(handle);
}

Size GetHandleSize(Handle handle)
{
    return handle ? Block(handle)->m_Size : 0;
}

void SetHandleSize(Handle handle, Size size)
{
    if (!handle || size < 0)
        return;
    HandleBlock* block = Block(handle);
    char* data = static_cast<char*>(std::realloc(block->m_Data, static_cast<size_t>(size) + 1));
    // When realloc fails the old data and size stay in force, so callers can tell only by asking
    // for the size.
    if (!data)
        return;
    // Clears the new part and the extra byte: growing from 4 to 10 clears 7 bytes from offset 4.
    if (size > block->m_Size)
        std::memset(data + block->m_Size, 0, static_cast<size_t>(size - block->m_Size) + 1);
    block->m_Data = data;
    block->m_Size = size;
}

void HLock(Handle) {}

void HUnlock(Handle) {}

} // extern "C"
