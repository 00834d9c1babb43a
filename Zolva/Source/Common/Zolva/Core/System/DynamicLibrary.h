#pragma once

namespace Zolva {
namespace System {

// Thin wrappers over the POSIX dynamic loader for plain shared libraries. Any thread; the error text is that of
// the calling thread's last failure.

// Opens the library with lazy binding; null on failure, and for a null or empty path (which would otherwise
// name the main program).
void* OpenLibrary(const char* path);
// The address of a symbol of an open library; null on failure and for a null handle or name (a null handle
// would otherwise search every loaded module).
void* GetLibrarySymbol(void* handle, const char* name);
// Closes a handle; the loader's status (0 on success). A null handle answers -1 without calling the loader.
int CloseLibrary(void* handle);
// The loader's explanation of the last failed OpenLibrary or GetLibrarySymbol as a new[] text (freed by the
// caller with delete[]), or null when there is none. Reading it clears it.
void GetLibraryError(char*& error);

} // namespace System
} // namespace Zolva
