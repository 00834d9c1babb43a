/*
 * Guards the dlopen family against null arguments and hands out the loader's error text as a copy
 * the caller owns.
 */
#include "Zolva/Core/System/DynamicLibrary.h"

#include <dlfcn.h>

#include <cstring>

namespace Zolva {
namespace System {

void* OpenLibrary(const char* path)
{
    if (!path || !*path)
        return nullptr;
    return dlopen(path, RTLD_LAZY);
}

void* GetLibrarySymbol(void* handle, const char* name)
{
    if (!handle || !name)
        return nullptr;
    return dlsym(handle, name);
}

int CloseLibrary(void* handle)
{
    if (!handle)
        return -1;
    return dlclose(handle);
}

void GetLibraryError(char*& error)
{
    error = nullptr;
    const char* text = dlerror();
    if (!text)
        return;
    // Copied with its terminator, because a later loader call may overwrite the text dlerror
    // returned.
    const size_t size = std::strlen(text) + 1;
    error = new char[size];
    std::memcpy(error, text, size);
}

} // namespace System
} // namespace Zolva
