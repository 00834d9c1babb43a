#pragma once

// Runs a function on a thread of its own with a small stack (512 KB by default: the smallest default thread stack
// of the supported platforms; see below for sanitizer builds), so that a test can show that deep input does not
// exhaust a real thread's stack. The stack is painted before the run; StackBytesUsed tells how much of it the
// function touched.

#include "Support/Sanitizers.h"

#include <pthread.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstring>
#include <functional>

class SmallStackThread
{
public:
    static const size_t DefaultStackSize = 512 * 1024;
    // AddressSanitizer surrounds every local of every frame with red zones, and an unoptimised clang build keeps
    // each local in a slot of its own: there a deep recursion through large frames takes nearly three times the
    // stack that GCC's sanitizer build takes (about 7 KB a level of the skin parser's template replays). A test of
    // such a recursion multiplies its stack by this factor; 1 in every other build, GCC's sanitizer build among them.
#if ZOLVA_TEST_ADDRESS_SANITIZER && defined(__clang__)
    static const size_t SanitizerFactor = 4;
#else
    static const size_t SanitizerFactor = 1;
#endif

    // Runs the function to its end on a new thread with the given stack; false when the thread could not be made.
    static bool Run(const std::function<void()>& function, size_t stackSize = DefaultStackSize,
                    size_t* stackBytesUsed = nullptr)
    {
        // A guard page below the stack, so that running past the stack crashes at once instead of writing over
        // whatever lies below it.
        const size_t guard = static_cast<size_t>(sysconf(_SC_PAGESIZE));
        void* mapping = mmap(nullptr, stackSize + guard, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_STACK,
                             -1, 0);
        if (mapping == MAP_FAILED)
            return false;
        if (mprotect(mapping, guard, PROT_NONE) != 0)
        {
            munmap(mapping, stackSize + guard);
            return false;
        }
        void* stack = static_cast<char*>(mapping) + guard;
        std::memset(stack, kPaint, stackSize);
        pthread_attr_t attributes;
        pthread_attr_init(&attributes);
        bool ran = pthread_attr_setstack(&attributes, stack, stackSize) == 0;
        pthread_t thread;
        std::function<void()> copy(function);
        ran = ran && pthread_create(&thread, &attributes, &Body, &copy) == 0;
        if (ran)
            pthread_join(thread, nullptr);
        pthread_attr_destroy(&attributes);
        if (ran && stackBytesUsed)
        {
            // The stack grows down: the untouched paint lies at its low end.
            const unsigned char* bytes = static_cast<const unsigned char*>(stack);
            size_t untouched = 0;
            while (untouched < stackSize && bytes[untouched] == kPaint)
                ++untouched;
            *stackBytesUsed = stackSize - untouched;
        }
        munmap(mapping, stackSize + guard);
        return ran;
    }

private:
    static const unsigned char kPaint = 0xA5;

    static void* Body(void* argument)
    {
        (*static_cast<std::function<void()>*>(argument))();
        return nullptr;
    }
};
