/*
 * Turns folders on disk into shared bundle objects, loads their executables with dlopen and reads
 * their Info dictionaries. CFBundleCreate resolves a folder to its canonical path and looks that
 * up in the registry, so callers that name the same folder share one object, and ReleaseBundle
 * takes the object out again when its count reaches zero. The executable and the Info dictionary
 * of a created bundle wait until they are first needed. s_RegistryMutex guards the registry
 * together with the step to a zero count, while the m_LoadMutex of a bundle guards its m_Handle
 * and m_pInfo.
 */
#include "CoreFoundation/CFBundle.h"
#include "Objects.h"
#include "PropertyListNodes.h"
#include "StandIn/BundleExecutablePath.h"

#include <fstream>
#include <iterator>

#include <dlfcn.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <vector>

namespace {

// Held over lookup plus retain and over release plus erase, so that neither pair can be split by
// another thread.
std::mutex s_RegistryMutex;
// The live bundles by canonical folder path. The main bundle is in it too and is never removed.
std::map<std::string, CFStandInBundle*>* s_Registry = new std::map<std::string, CFStandInBundle*>();

// Resolves symbolic links and relative parts, so that different spellings of a folder give the
// same registry key. A path that does not exist gives an empty string.
std::string CanonicalPath(const std::string& path)
{
    char* resolved = realpath(path.c_str(), nullptr);
    if (!resolved)
        return std::string();
    const std::string result(resolved);
    std::free(resolved);
    return result;
}

// Takes m_LoadMutex itself, so a caller must not hold it. A second call finds m_Handle set and
// returns true without another dlopen; after a failure the handle stays null and the next call
// tries again.
bool Load(CFStandInBundle* bundle)
{
    std::lock_guard<std::mutex> lock(bundle->m_LoadMutex);
    if (bundle->m_Handle)
        return true;
    struct stat status;
    // An empty path fails in stat as well, so it is reported here and never reaches dlopen.
    if (stat(bundle->m_Executable.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
    {
        CFStandIn::Report("the bundle %s has no executable %s", bundle->m_Folder.c_str(),
                          bundle->m_Executable.c_str());
        return false;
    }
    // RTLD_NOW brings unresolved symbols to light here rather than at a later call, and RTLD_LOCAL
    // keeps the symbols of one bundle from resolving references in libraries loaded later.
    void* handle = dlopen(bundle->m_Executable.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle)
    {
        const char* error = dlerror();
        CFStandIn::Report("the executable of the bundle %s cannot be loaded: %s", bundle->m_Folder.c_str(),
                          error ? error : "unknown error");
        return false;
    }
    bundle->m_Handle = handle;
    return true;
}

// The Info dictionary of the folder: the file's dictionary, else an empty one.
CFDictionaryRef ReadInfoDictionary(const std::string& folder)
{
    const std::string path = folder + "/Contents/Info.plist";
    std::ifstream file(path, std::ios::binary);
    CFTypeRef list = nullptr;
    // A missing file is not reported: it simply leads to the empty dictionary below.
    if (file)
    {
        const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
        bool binary = false;
        std::string error;
        list = CFStandIn::ParsePropertyList(bytes.data(), bytes.size(), binary, error);
        if (!list)
            CFStandIn::Report("%s is not read: %s", path.c_str(), error.c_str());
        else if (CFGetTypeID(list) != CFDictionaryGetTypeID())
        {
            CFStandIn::Report("%s is not read: it holds no dictionary", path.c_str());
            // The parsed list belongs to this function, so one of another type has to be released
            // before the empty dictionary takes its place.
            CFRelease(list);
            list = nullptr;
        }
    }
    if (!list)
        list = CFDictionaryCreate(nullptr, nullptr, nullptr, 0, &kCFTypeDictionaryKeyCallBacks,
                                  &kCFTypeDictionaryValueCallBacks);
    return static_cast<CFDictionaryRef>(list);
}

} // namespace

// Gives back the cached Info dictionary, which exists only if someone asked for it.
CFStandInBundle::~CFStandInBundle()
{
    if (m_pInfo)
        CFRelease(m_pInfo);
}

namespace CFStandIn {

void ReleaseBundle(CFStandInBundle* bundle)
{
    {
        // The lock covers both the decrement and the erase. Without it CFBundleCreate could find
        // and retain a bundle whose count has just dropped to zero and is about to be deleted.
        std::lock_guard<std::mutex> lock(s_RegistryMutex);
        const long count = bundle->m_RetainCount.fetch_sub(1) - 1;
        if (count < 0)
            Report("CFRelease: bundle released more often than retained");
        if (count != 0)
            return;
        // Must come before the delete, since the key is read from the bundle and no lookup may
        // meet a dead pointer.
        s_Registry->erase(bundle->m_Folder);
    }
    // A loaded executable stays loaded: its handle is dropped on purpose.
    delete bundle;
}

} // namespace CFStandIn

extern "C" CFBundleRef CFBundleCreate(CFAllocatorRef allocator, CFURLRef bundleURL)
{
    if (!CFStandIn::CheckAllocator(allocator, "CFBundleCreate"))
        return nullptr;
    // A null URL is reported, while a path that is missing or is no folder gives null silently.
    if (!bundleURL)
    {
        CFStandIn::Report("CFBundleCreate with a null URL");
        return nullptr;
    }
    const std::string folder = CanonicalPath(bundleURL->m_Path);
    struct stat status;
    if (folder.empty() || stat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode))
        return nullptr;

    std::lock_guard<std::mutex> lock(s_RegistryMutex);
    const auto found = s_Registry->find(folder);
    if (found != s_Registry->end())
    {
        // The caller gets a reference of its own to the existing object and has to release it like
        // a new one.
        found->second->m_RetainCount.fetch_add(1);
        return found->second;
    }
    CFStandInBundle* bundle = new CFStandInBundle(folder, BundleExecutablePath(folder));
    (*s_Registry)[folder] = bundle;
    return bundle;
}

// The static initialiser runs once even if several threads make the first call together. The
// caller receives no reference of its own.
extern "C" CFBundleRef CFBundleGetMainBundle(void)
{
    static CFStandInBundle* s_Main = [] {
        std::string executable = CanonicalPath("/proc/self/exe");
        const std::string::size_type slash = executable.rfind('/');
        // "/opt/app/tool" gives "/opt/app". For "/tool" the slash is at 0 and the folder is "/",
        // which is also the result if the executable path could not be resolved.
        const std::string folder = slash == std::string::npos || slash == 0 ? "/" : executable.substr(0, slash);
        CFStandInBundle* bundle = new CFStandInBundle(folder, executable);
        bundle->m_Immortal = true;
        // A null name gives a handle for the running program, so Load returns at once for this
        // bundle and dlsym searches the program itself. It is set before the bundle enters the
        // registry, where other threads can find it.
        bundle->m_Handle = dlopen(nullptr, RTLD_LAZY);
        std::lock_guard<std::mutex> lock(s_RegistryMutex);
        (*s_Registry)[folder] = bundle;
        return bundle;
    }();
    return s_Main;
}

extern "C" CFURLRef CFBundleCopyBundleURL(CFBundleRef bundle)
{
    if (!bundle)
    {
        CFStandIn::Report("CFBundleCopyBundleURL with a null bundle");
        return nullptr;
    }
    return CFStandIn::NewURL(bundle->m_Folder, true);
}

extern "C" CFURLRef CFBundleCopyExecutableURL(CFBundleRef bundle)
{
    if (!bundle)
    {
        CFStandIn::Report("CFBundleCopyExecutableURL with a null bundle");
        return nullptr;
    }
    struct stat status;
    // The file is checked on each call, so the result follows the disk and not whether the
    // executable was loaded.
    if (bundle->m_Executable.empty() || stat(bundle->m_Executable.c_str(), &status) != 0 || !S_ISREG(status.st_mode))
        return nullptr;
    return CFStandIn::NewURL(bundle->m_Executable, false);
}

extern "C" Boolean CFBundleIsExecutableLoaded(CFBundleRef bundle)
{
    if (!bundle)
        return false;
    std::lock_guard<std::mutex> lock(bundle->m_LoadMutex);
    return bundle->m_Handle != nullptr;
}

extern "C" Boolean CFBundleLoadExecutable(CFBundleRef bundle)
{
    if (!bundle)
    {
        CFStandIn::Report("CFBundleLoadExecutable with a null bundle");
        return false;
    }
    return Load(bundle);
}

extern "C" void* CFBundleGetFunctionPointerForName(CFBundleRef bundle, CFStringRef functionName)
{
    if (!bundle || !functionName)
    {
        CFStandIn::Report("CFBundleGetFunctionPointerForName with a null %s", bundle ? "name" : "bundle");
        return nullptr;
    }
    if (!Load(bundle))
        return nullptr;
    // Load has already dropped this mutex, which is not recursive, so it can be taken again here.
    // The handle is still set, because it is not cleared after a successful load.
    std::lock_guard<std::mutex> lock(bundle->m_LoadMutex);
    return dlsym(bundle->m_Handle, functionName->m_Text.c_str());
}

extern "C" CFDictionaryRef CFBundleGetInfoDictionary(CFBundleRef bundle)
{
    if (!bundle)
    {
        CFStandIn::Report("CFBundleGetInfoDictionary with a null bundle");
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(bundle->m_LoadMutex);
    // Read on the first call and then kept, so later changes to the file go unnoticed, even if the
    // first call found none. The bundle owns the dictionary; the caller must not release it.
    if (!bundle->m_pInfo)
        bundle->m_pInfo = ReadInfoDictionary(bundle->m_Folder);
    return static_cast<CFDictionaryRef>(bundle->m_pInfo);
}

extern "C" CFTypeRef CFBundleGetValueForInfoDictionaryKey(CFBundleRef bundle, CFStringRef key)
{
    CFDictionaryRef info = CFBundleGetInfoDictionary(bundle);
    // The value is borrowed from the cached dictionary. A null key or a key that is absent gives
    // null.
    return info && key ? CFDictionaryGetValue(info, key) : nullptr;
}
