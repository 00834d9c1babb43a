#pragma once

// The objects behind the CoreFoundation stand-in's references (not part of its interface).

#include "CoreFoundation/CFBase.h"
#include "CoreFoundation/CFURL.h"
#include "CoreFoundationStandIn/Object.h"

#include <atomic>
#include <mutex>
#include <string>

struct CFStandInString : CFStandInObject
{
    explicit CFStandInString(const char* text) : CFStandInObject(kString), m_Text(text) {}
    bool IsEqualTo(const CFStandInObject& other) const override
    {
        return other.m_Kind == kString && static_cast<const CFStandInString&>(other).m_Text == m_Text;
    }
    const std::string m_Text;
};

struct CFStandInURL : CFStandInObject
{
    CFStandInURL(const std::string& path, bool isDirectory)
        : CFStandInObject(kURL), m_Path(path), m_IsDirectory(isDirectory)
    {
    }
    // Absolute POSIX path.
    const std::string m_Path;
    const bool m_IsDirectory;
};

struct CFStandInBundle : CFStandInObject
{
    CFStandInBundle(const std::string& folder, const std::string& executable)
        : CFStandInObject(kBundle), m_Folder(folder), m_Executable(executable)
    {
    }
    // Canonical path of the bundle folder, the key of the bundle registry.
    const std::string m_Folder;
    const std::string m_Executable;
    std::mutex m_LoadMutex;
    ~CFStandInBundle() override;
    // The loader handle once the executable is loaded; never closed.
    void* m_Handle = nullptr;
    // The Info dictionary once read (under the load mutex).
    const void* m_pInfo = nullptr;
};

namespace CFStandIn {

// Prints "CoreFoundation stand-in: <message>" and a new line on the standard error.
void Report(const char* format, ...)
#if defined(__GNUC__)
    __attribute__((format(printf, 1, 2)))
#endif
    ;

// True for the default allocator; otherwise reports that the allocator is not implemented.
bool CheckAllocator(CFAllocatorRef allocator, const char* function);

// Drops one reference of a bundle under the registry's lock; the last one removes it from the registry.
void ReleaseBundle(CFStandInBundle* bundle);

// The type id of objects of the kind (CFStandInObject::Kind).
CFTypeID TypeIDOf(int kind);

// Whether an array (CFArrayRef) holds CoreFoundation objects (false: plain pointers).
bool ArrayHoldsObjects(const void* array);

// A new URL object for an absolute path.
CFURLRef NewURL(const std::string& absolutePath, bool isDirectory);

} // namespace CFStandIn
