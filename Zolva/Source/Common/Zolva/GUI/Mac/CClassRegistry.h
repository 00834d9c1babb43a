#pragma once

#include "Zolva/Core/CoreUtilities/CCharEquals.h"
#include "Zolva/Core/System/CCriticalSection.h"

#include <objc/runtime.h>

#include <cstdint>
#include <unordered_map>

namespace Zolva {
namespace GUI {
namespace Private {

// The run-time classes this image registered, by name. One per image, created on first use; when the image
// unloads it disposes every recorded class and frees the names. Any thread; each call holds the lock for its
// own lookup, insertion or removal only.
class CClassRegistry
{
public:
    static CClassRegistry& GetInstance();

    ~CClassRegistry();
    CClassRegistry(const CClassRegistry&) = delete;
    CClassRegistry& operator=(const CClassRegistry&) = delete;

    // Records the class under a copy of its name (a class already recorded under that name is replaced).
    void Record(Class cls);
    // Disposes the class recorded under the name and forgets it; nothing for an unknown name.
    void Dispose(const char* name);
    Class Lookup(const char* name) const;

private:
    CClassRegistry();

    // 32-bit FNV-1a of the zero-terminated text.
    struct SHash
    {
        std::size_t operator()(const char* text) const;
    };
    typedef std::unordered_map<const char*, Class, SHash, CoreUtilities::CCharEquals> Map;

    mutable System::CCriticalSection m_Lock;
    Map m_Classes;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
