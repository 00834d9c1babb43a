/*
 * Counts the file and thread calls made while the watch is armed. The C library functions defined
 * at the end take the place of the real ones for calls the dynamic linker binds to this
 * executable; each notes the call, then forwards it to the next definition. Arm the watch, do the
 * work to be observed, then disarm it to get the counts and the first path. When it is not armed,
 * calls are forwarded without being counted.
 */
#include "LoadWatch.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/stat.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace OrvyEQBundleTests {

namespace {

// Atomic, as the functions below can be called from any thread.
std::atomic<bool> s_Armed(false);
std::atomic<int> s_Files(0);
std::atomic<int> s_Threads(0);
char s_FirstPath[256];

void NoteFile(const char* path)
{
    if (!s_Armed.load())
        return;
    // fetch_add returns the old value, so just one caller sees 0 and writes the path. A path
    // longer than 255 characters is cut.
    if (s_Files.fetch_add(1) == 0)
        std::snprintf(s_FirstPath, sizeof(s_FirstPath), "%s", path ? path : "(null)");
}

// The next definition of a C library function after this executable's own.
template <class F>
F Next(const char* name)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The mode argument of open and openat, present only when a file may be created.
bool TakesMode(int flags)
{
#ifdef O_TMPFILE
    // O_TMPFILE contains the O_DIRECTORY bit, so all its bits are compared; testing for any of
    // them would take a plain directory open for one with a mode.
    if ((flags & O_TMPFILE) == O_TMPFILE)
        return true;
#endif
    return (flags & O_CREAT) != 0;
}

} // namespace

void ArmLoadWatch()
{
    // The counts are cleared before arming; the other way round, a call in between could be
    // counted and then erased.
    s_Files = 0;
    s_Threads = 0;
    s_FirstPath[0] = '\0';
    s_Armed = true;
}

CLoadWatchCounts DisarmLoadWatch()
{
    s_Armed = false;
    CLoadWatchCounts counts;
    counts.files = s_Files.load();
    counts.threads = s_Threads.load();
    std::memcpy(counts.firstPath, s_FirstPath, sizeof(counts.firstPath));
    return counts;
}

int CountProcessThreads()
{
    // This reaches the opendir defined below, so calling it while armed adds one to the file
    // count. Each entry not starting with a dot is one thread, the caller included.
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks)
        return -1;
    int count = 0;
    while (const dirent* entry = readdir(tasks))
        if (entry->d_name[0] != '.')
            ++count;
    closedir(tasks);
    return count;
}

} // namespace OrvyEQBundleTests

using OrvyEQBundleTests::NoteFile;
using OrvyEQBundleTests::Next;
using OrvyEQBundleTests::TakesMode;

// Declares mode: the mode argument of an open call whose flags say it has one (flags is its last named argument),
// else 0. A macro, because only the variadic function itself can read its arguments.
#define LOAD_WATCH_OPEN_MODE(flags, mode)                                                                        \
    mode_t mode = 0;                                                                                             \
    if (TakesMode(flags))                                                                                        \
    {                                                                                                            \
        va_list arguments;                                                                                       \
        va_start(arguments, flags);                                                                              \
        mode = va_arg(arguments, mode_t);                                                                        \
        va_end(arguments);                                                                                       \
    }

extern "C" {

int open(const char* path, int flags, ...)
{
    LOAD_WATCH_OPEN_MODE(flags, mode);
    NoteFile(path);
    // Looked up on the first call and kept, so later calls skip dlsym.
    static const auto next = Next<int (*)(const char*, int, ...)>("open");
    // The mode is passed even when the caller gave none; open reads it only if the flags call for
    // it, so the 0 has no effect.
    return next(path, flags, mode);
}

int open64(const char* path, int flags, ...)
{
    // A separate symbol from open, so it needs its own wrapper or calls to it would go uncounted.
    LOAD_WATCH_OPEN_MODE(flags, mode);
    NoteFile(path);
    static const auto next = Next<int (*)(const char*, int, ...)>("open64");
    return next(path, flags, mode);
}

int openat(int folder, const char* path, int flags, ...)
{
    LOAD_WATCH_OPEN_MODE(flags, mode);
    // Notes the path as given; a relative one is not joined to its folder.
    NoteFile(path);
    static const auto next = Next<int (*)(int, const char*, int, ...)>("openat");
    return next(folder, path, flags, mode);
}

FILE* fopen(const char* path, const char* mode)
{
    // Noted before forwarding, so an attempt that fails still counts.
    NoteFile(path);
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen");
    return next(path, mode);
}

FILE* fopen64(const char* path, const char* mode)
{
    NoteFile(path);
    static const auto next = Next<FILE* (*)(const char*, const char*)>("fopen64");
    return next(path, mode);
}

DIR* opendir(const char* path)
{
    NoteFile(path);
    static const auto next = Next<DIR* (*)(const char*)>("opendir");
    return next(path);
}

int mkdir(const char* path, mode_t mode)
{
    // Creating a folder counts as a file access, in the same counter as the opens.
    NoteFile(path);
    static const auto next = Next<int (*)(const char*, mode_t)>("mkdir");
    return next(path, mode);
}

int pthread_create(pthread_t* thread, const pthread_attr_t* attributes, void* (*start)(void*), void* argument)
{
    // Counts the request, whether or not the thread is then created.
    if (OrvyEQBundleTests::s_Armed.load())
        ++OrvyEQBundleTests::s_Threads;
    static const auto next =
        Next<int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*)>("pthread_create");
    return next(thread, attributes, start, argument);
}

} // extern "C"
