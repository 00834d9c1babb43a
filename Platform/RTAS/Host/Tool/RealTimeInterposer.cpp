// Routes the calls that a real-time thread must never make to CRealTimeWatch, so that the validation battery can
// prove that a plug-in's render call neither allocates nor blocks. Every function here only counts and forwards.
//
// Allocation: under a sanitizer its allocator owns malloc, free and operator new, and tells us of each call through
// its hooks; otherwise this program defines the C allocation functions itself and forwards them to the C library's
// allocator (operator new and delete of the C++ library allocate through them). Locks: the blocking mutex and
// read-write lock calls are defined here and forwarded to the next definition (the C library's, or a sanitizer's).
// The program exports these definitions, so bundles it loads bind to them.

#include "RTASHost/CRealTimeWatch.h"

#include <dlfcn.h>
#include <errno.h>
#include <pthread.h>

#include <atomic>
#include <cstddef>
#include <cstdint>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define RTAS_HOST_SANITIZER_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
#define RTAS_HOST_SANITIZER_ALLOCATOR 1
#endif
#endif

using RTASHost::CRealTimeWatch;

#if defined(RTAS_HOST_SANITIZER_ALLOCATOR)

extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, size_t),
                                                        void (*freeHook)(const volatile void*));

namespace {

void OnSanitizerMalloc(const volatile void*, size_t)
{
    CRealTimeWatch::OnAllocation();
}

void OnSanitizerFree(const volatile void*)
{
    CRealTimeWatch::OnRelease();
}

bool InstallAllocationWatch()
{
    return __sanitizer_install_malloc_and_free_hooks(OnSanitizerMalloc, OnSanitizerFree) != 0;
}

} // namespace

#else

extern "C" {

void* __libc_malloc(size_t size);
void __libc_free(void* memory);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* memory, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
void* __libc_valloc(size_t size);
void* __libc_pvalloc(size_t size);

void* malloc(size_t size)
{
    CRealTimeWatch::OnAllocation();
    return __libc_malloc(size);
}

void free(void* memory)
{
    if (memory)
        CRealTimeWatch::OnRelease();
    __libc_free(memory);
}

void* calloc(size_t count, size_t size)
{
    CRealTimeWatch::OnAllocation();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, size_t size)
{
    CRealTimeWatch::OnAllocation();
    return __libc_realloc(memory, size);
}

void* reallocarray(void* memory, size_t count, size_t size)
{
    size_t bytes;
    if (__builtin_mul_overflow(count, size, &bytes))
    {
        errno = ENOMEM;
        return nullptr;
    }
    return realloc(memory, bytes);
}

void* memalign(size_t alignment, size_t size)
{
    CRealTimeWatch::OnAllocation();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(size_t alignment, size_t size)
{
    CRealTimeWatch::OnAllocation();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, size_t alignment, size_t size)
{
    CRealTimeWatch::OnAllocation();
    if (alignment % sizeof(void*) != 0 || (alignment & (alignment - 1)) != 0 || alignment == 0)
        return EINVAL;
    void* allocated = __libc_memalign(alignment, size);
    if (!allocated)
        return ENOMEM;
    *memory = allocated;
    return 0;
}

void* valloc(size_t size)
{
    CRealTimeWatch::OnAllocation();
    return __libc_valloc(size);
}

void* pvalloc(size_t size)
{
    CRealTimeWatch::OnAllocation();
    return __libc_pvalloc(size);
}

} // extern "C"

namespace {

bool InstallAllocationWatch()
{
    return true;
}

} // namespace

#endif

namespace {

// The definition after this program's: looked up once, on the first call (the lookup of a present symbol takes
// no lock and allocates nothing).
template <typename TFunction>
TFunction Next(std::atomic<TFunction>& cache, const char* name)
{
    TFunction function = cache.load(std::memory_order_acquire);
    if (!function)
    {
        function = reinterpret_cast<TFunction>(dlsym(RTLD_NEXT, name));
        cache.store(function, std::memory_order_release);
    }
    return function;
}

std::atomic<int (*)(pthread_mutex_t*)> s_MutexLock{nullptr};
std::atomic<int (*)(pthread_rwlock_t*)> s_ReadLock{nullptr};
std::atomic<int (*)(pthread_rwlock_t*)> s_WriteLock{nullptr};

struct SInstall
{
    SInstall() { CRealTimeWatch::SetInstalled(InstallAllocationWatch()); }
} s_Install;

} // namespace

extern "C" {

int pthread_mutex_lock(pthread_mutex_t* mutex)
{
    CRealTimeWatch::OnLock();
    return Next(s_MutexLock, "pthread_mutex_lock")(mutex);
}

int pthread_rwlock_rdlock(pthread_rwlock_t* lock)
{
    CRealTimeWatch::OnLock();
    return Next(s_ReadLock, "pthread_rwlock_rdlock")(lock);
}

int pthread_rwlock_wrlock(pthread_rwlock_t* lock)
{
    CRealTimeWatch::OnLock();
    return Next(s_WriteLock, "pthread_rwlock_wrlock")(lock);
}

} // extern "C"
