/*
 * Offers a bundle's 'thng' entries through the classic resource calls: open a map, count or fetch
 * by index, release, close. Opening reads the entries into a map held under a new reference number
 * and makes it current; counting and fetching work on the current map only. Each fetched resource
 * is a separate copy in a handle, so it outlives the map and has to be released by itself. The
 * maps, the current reference and the last error are shared by all threads under one lock.
 */
#include "AudioUnit/Resources.h"
#include "ResourceFile.h"
#include "StandIn.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <vector>

namespace {

struct ResourceMap
{
    // Kept only to compare on closing; no reference to the bundle is taken.
    CFBundleRef m_Bundle;
    // The 'thng' resources, in file order.
    std::vector<std::vector<UInt8>> m_Things;
};

std::mutex s_ResourcesLock;
std::map<ResFileRefNum, ResourceMap>* s_Maps = new std::map<ResFileRefNum, ResourceMap>;
// The handles given out and not yet released, which is how ReleaseResource tells a resource from
// another handle.
std::set<Handle>* s_ResourceHandles = new std::set<Handle>;
ResFileRefNum s_Current = kResFileNotOpened;
ResFileRefNum s_NextReference = 2;
OSErr s_LastError = noErr;

const ResType kThingResource = 0x74686e67; // 'thng'

// Empty when the bundle has no URL or its path does not fit the buffer; opening then fails as if
// the file were absent.
std::string BundleFolder(CFBundleRef bundle)
{
    CFURLRef url = CFBundleCopyBundleURL(bundle);
    UInt8 path[4096];
    std::string folder;
    if (url && CFURLGetFileSystemRepresentation(url, true, path, sizeof(path)))
        folder = reinterpret_cast<const char*>(path);
    if (url)
        CFRelease(url);
    return folder;
}

} // namespace

extern "C" {

ResFileRefNum CFBundleOpenBundleResourceMap(CFBundleRef bundle)
{
    std::string folder = bundle ? BundleFolder(bundle) : std::string();
    std::vector<std::vector<UInt8>> things;
    // The file is read before the lock is taken, so other resource calls do not wait for the disk.
    const bool read = !folder.empty() && AUStandIn::ReadThingResources(folder, things);
    std::lock_guard<std::mutex> lock(s_ResourcesLock);
    if (!read)
    {
        // A failed open leaves the current map as it was.
        s_LastError = resFNotFound;
        return kResFileNotOpened;
    }
    const ResFileRefNum reference = s_NextReference++;
    (*s_Maps)[reference] = ResourceMap{bundle, things};
    s_Current = reference;
    s_LastError = noErr;
    return reference;
}

void CFBundleCloseBundleResourceMap(CFBundleRef bundle, ResFileRefNum refNum)
{
    std::lock_guard<std::mutex> lock(s_ResourcesLock);
    const auto found = s_Maps->find(refNum);
    if (found == s_Maps->end() || found->second.m_Bundle != bundle)
    {
        AUStandIn::Report("CFBundleCloseBundleResourceMap of a map not opened for that bundle");
        s_LastError = resFNotFound;
        return;
    }
    s_Maps->erase(found);
    // Closing the current map leaves none current; an earlier map does not become current again by
    // itself.
    if (s_Current == refNum)
        s_Current = kResFileNotOpened;
    s_LastError = noErr;
}

void UseResFile(ResFileRefNum refNum)
{
    std::lock_guard<std::mutex> lock(s_ResourcesLock);
    const bool known = s_Maps->count(refNum) != 0;
    // An unknown reference also clears the current map, so later counts fail instead of using the
    // former one.
    s_Current = known ? refNum : static_cast<ResFileRefNum>(kResFileNotOpened);
    s_LastError = static_cast<OSErr>(known ? static_cast<int>(noErr) : static_cast<int>(resFNotFound));
}

ResFileRefNum CurResFile(void)
{
    std::lock_guard<std::mutex> lock(s_ResourcesLock);
    return s_Current;
}

OSErr ResError(void)
{
    std::lock_guard<std::mutex> lock(s_ResourcesLock);
    return s_LastError;
}

SInt16 Count1Resources(ResType type)
{
    std::lock_guard<std::mutex> lock(s_ResourcesLock);
    const auto found = s_Maps->find(s_Current);
    if (found == s_Maps->end())
    {
        s_LastError = resFNotFound;
        return 0;
    }
    s_LastError = noErr;
    // Another type counts as 0 without an error, unlike a missing map. The cap keeps the count
    // within SInt16.
    return type == kThingResource ? static_cast<SInt16>(std::min<size_t>(found->second.m_Things.size(), 32767)) : 0;
}

Handle Get1IndResource(ResType type, SInt16 index)
{
    std::lock_guard<std::mutex> lock(s_ResourcesLock);
    const auto found = s_Maps->find(s_Current);
    // Indexes start at 1: with two entries, 1 and 2 are accepted, 0 and 3 give resNotFound.
    if (found == s_Maps->end() || type != kThingResource || index < 1 ||
        static_cast<size_t>(index) > found->second.m_Things.size())
    {
        s_LastError = static_cast<OSErr>(found == s_Maps->end() ? static_cast<int>(resFNotFound) : static_cast<int>(resNotFound));
        return nullptr;
    }
    const std::vector<UInt8>& bytes = found->second.m_Things[static_cast<size_t>(index - 1)];
    Handle handle = NewHandle(static_cast<Size>(bytes.size()));
    if (!bytes.empty())
        std::memcpy(*handle, bytes.data(), bytes.size());
    s_ResourceHandles->insert(handle);
    s_LastError = noErr;
    return handle;
}

void ReleaseResource(Handle resource)
{
    {
        std::lock_guard<std::mutex> lock(s_ResourcesLock);
        // The handle leaves the set before it is freed, because NewHandle may hand out the same
        // address again. A second release while the address is unused is therefore reported, not
        // freed twice.
        if (!resource || s_ResourceHandles->erase(resource) == 0)
        {
            AUStandIn::Report("ReleaseResource of a handle that is not a resource");
            s_LastError = resNotFound;
            return;
        }
        s_LastError = noErr;
    }
    // Freed after the lock is let go, as the handle is no longer in the shared set.
    DisposeHandle(resource);
}

} // extern "C"
