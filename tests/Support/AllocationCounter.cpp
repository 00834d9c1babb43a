/*
 * Replaces the global new and delete for the whole binary so that a thread's allocations can be
 * counted or made to fail. The throwing forms go through Allocate and the nothrow forms through
 * AllocateNoThrow. Both read thread-local state that the two guard classes switch, so other
 * threads are not affected.
 */
#include "Support/AllocationCounter.h"

#include <cstdlib>
#include <new>

namespace {

thread_local bool t_Counting = false;
thread_local int t_Count = 0;
thread_local bool t_FailNoThrow = false;

void* Allocate(std::size_t size)
{
    if (t_Counting)
        ++t_Count;
    // malloc(0) may return null, which would look like a failure, so an empty request takes one
    // byte.
    void* memory = std::malloc(size ? size : 1);
    if (!memory)
        throw std::bad_alloc();
    return memory;
}

void* AllocateNoThrow(std::size_t size) noexcept
{
    // Counted before the forced failure, so a refused attempt counts too.
    if (t_Counting)
        ++t_Count;
    if (t_FailNoThrow)
        return nullptr;
    return std::malloc(size ? size : 1);
}

} // namespace

// The replaceable global forms without alignment; all of them go through malloc and free, so allocation and
// release always match.
void* operator new(std::size_t size)
{
    return Allocate(size);
}

void* operator new[](std::size_t size)
{
    return Allocate(size);
}

void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return AllocateNoThrow(size);
}

void operator delete(void* memory) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

void operator delete[](void* memory, const std::nothrow_t&) noexcept
{
    std::free(memory);
}

namespace ZolvaTest {

CAllocationCounter::CAllocationCounter()
{
    // Each instance restarts the thread's count, so a nested one would wipe the outer count and
    // stop it on leaving.
    t_Count = 0;
    t_Counting = true;
}

CAllocationCounter::~CAllocationCounter()
{
    t_Counting = false;
}

int CAllocationCounter::GetCount() const
{
    return t_Count;
}

CNoThrowAllocationFailure::CNoThrowAllocationFailure()
{
    t_FailNoThrow = true;
}

CNoThrowAllocationFailure::~CNoThrowAllocationFailure()
{
    t_FailNoThrow = false;
}

} // namespace ZolvaTest
