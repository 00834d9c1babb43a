/*
 * Finds the binary file that holds a given code address and keeps its load address with an owned
 * copy of its path. For an address that is not null the dynamic linker is asked through dladdr;
 * when that yields no file name, the path of the main bundle's executable is taken and the base
 * address stays null. Construction, copying and assignment store the path through SetPath.
 */
#include "Zolva/Core/System/CModuleInfo.h"

#include <CoreFoundation/CoreFoundation.h>

#include <dlfcn.h>

#include <cstring>
#include <vector>

namespace Zolva {
namespace System {

namespace {

// The path of the process's main executable, from its bundle; empty when unknown.
std::vector<char> MainExecutablePath()
{
    std::vector<char> path;
    const CFBundleRef mainBundle = CFBundleGetMainBundle();
    if (!mainBundle)
        return path;
    const CFURLRef url = CFBundleCopyExecutableURL(mainBundle);
    if (!url)
        return path;
    // The size also bounds the call below: a path that does not fit makes it fail, and the emptied
    // vector then tells the caller that nothing was found.
    path.resize(4096);
    if (!CFURLGetFileSystemRepresentation(url, true, reinterpret_cast<UInt8*>(path.data()),
                                          static_cast<CFIndex>(path.size())))
        path.clear();
    // The URL comes from a Copy function, so it is owned here and released on success and failure
    // alike.
    CFRelease(url);
    return path;
}

// An address inside this very code.
void Anchor()
{
}

} // namespace

CModuleInfo::CModuleInfo(const void* address) : m_pBaseAddress(nullptr), m_pPath(nullptr)
{
    Dl_info info;
    if (address && dladdr(address, &info) != 0 && info.dli_fname && *info.dli_fname)
    {
        m_pBaseAddress = info.dli_fbase;
        SetPath(info.dli_fname);
        return;
    }
    const std::vector<char> path = MainExecutablePath();
    if (!path.empty())
        SetPath(path.data());
}

CModuleInfo::CModuleInfo() : CModuleInfo(nullptr)
{
}

CModuleInfo::CModuleInfo(const CModuleInfo& other) : m_pBaseAddress(other.m_pBaseAddress), m_pPath(nullptr)
{
    // SetPath deletes the old m_pPath, which is why the initialiser sets it to null first.
    SetPath(other.m_pPath);
}

CModuleInfo& CModuleInfo::operator=(const CModuleInfo& other)
{
    if (this != &other)
    {
        m_pBaseAddress = other.m_pBaseAddress;
        SetPath(other.m_pPath);
    }
    return *this;
}

CModuleInfo::~CModuleInfo()
{
    delete[] m_pPath;
}

CModuleInfo CModuleInfo::GetModuleOf(const void* address)
{
    // Without this, a null address would select the main executable; Anchor's address selects the
    // module this code is linked into.
    if (!address)
        address = reinterpret_cast<const void*>(&Anchor);
    return CModuleInfo(address);
}

const char* CModuleInfo::GetFileName() const
{
    const char* path = GetPath();
    const char* slash = std::strrchr(path, '/');
    return slash ? slash + 1 : path;
}

void CModuleInfo::SetPath(const char* path)
{
    // The copy is complete before the old text is freed, so path may point into the held text, and
    // a failed allocation leaves the old path in place.
    char* copy = nullptr;
    if (path)
    {
        const size_t size = std::strlen(path) + 1;
        copy = new char[size];
        std::memcpy(copy, path, size);
    }
    delete[] m_pPath;
    m_pPath = copy;
}

} // namespace System
} // namespace Zolva
