/*
 * Checks that a new flag reads true and that holding its lock through CAutoLock makes another
 * thread's TryLock fail until the scope ends.
 */
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/System/CLockableBool.h"

#include <gtest/gtest.h>

#include <thread>

using Zolva::System::CLockableBool;

TEST(CLockableBool, StartsTrue)
{
    CLockableBool flag;
    Zolva::Core::CAutoLock lock(flag);
    EXPECT_TRUE(flag.GetValue());
}

TEST(CLockableBool, IdleSideSkipsWhileTheWorkerHoldsIt)
{
    CLockableBool running;
    {
        Zolva::Core::CAutoLock lock(running); // reached through ILock
        running.SetValue(false);
        bool skipped = false;
        std::thread idle([&] {
            if (running.TryLock())
                running.Unlock();
            else
                skipped = true;
        });
        // Joining before the scope ends keeps the lock held during the whole attempt.
        idle.join();
        EXPECT_TRUE(skipped);
    }
    // Starts true so that a failed TryLock, which leaves it untouched, also fails the test.
    bool seen = true;
    std::thread idle([&] {
        if (running.TryLock())
        {
            seen = running.GetValue();
            running.Unlock();
        }
    });
    idle.join();
    EXPECT_FALSE(seen);
}
