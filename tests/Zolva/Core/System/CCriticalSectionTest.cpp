/*
 * Tests CCriticalSection as a recursive lock: the holder may take it again, and another thread
 * gets it only once each hold has been given back. TryLockOnOtherThread asks from a second thread,
 * since an attempt by the holder itself would succeed. The last two tests run threads against each
 * other, one for waiting and one for exclusion.
 */
#include "Zolva/Core/Core/CAutoLock.h"
#include "Zolva/Core/System/CCriticalSection.h"
#include "Zolva/Core/System/LockProbe.h"
#include "Zolva/Core/System/CEvent.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

using Zolva::Core::CAutoLock;
using Zolva::System::CCriticalSection;
using Zolva::System::CEvent;
using ZolvaTest::TryLockOnOtherThread;


TEST(CCriticalSection, TryLock_FreeOrHeldByCaller_Succeeds_HeldByOther_Fails)
{
    CCriticalSection section;
    EXPECT_TRUE(TryLockOnOtherThread(section)); // free
    ASSERT_TRUE(section.TryLock());             // free, on this thread
    EXPECT_TRUE(section.TryLock());             // held by the caller: recursive
    EXPECT_FALSE(TryLockOnOtherThread(section));
    section.Unlock();
    section.Unlock();
    EXPECT_TRUE(TryLockOnOtherThread(section));
}

TEST(CCriticalSection, OtherThreadGetsItOnlyAfterEveryHoldIsGivenBack)
{
    CCriticalSection section;
    section.Lock();
    section.Lock();
    ASSERT_TRUE(section.TryLock()); // three holds
    // Three holds need three unlocks: the other thread is refused with 3, 2 and 1 left and
    // succeeds at 0.
    for (int holds = 3; holds > 0; --holds)
    {
        EXPECT_FALSE(TryLockOnOtherThread(section)) << holds << " holds left";
        section.Unlock();
    }
    EXPECT_TRUE(TryLockOnOtherThread(section));
}

TEST(CCriticalSection, LockWaitsUntilTheHolderUnlocks)
{
    CCriticalSection section;
    CEvent waiting(false);
    std::atomic<bool> obtained(false);
    section.Lock();
    std::thread other([&] {
        waiting.Set();
        section.Lock();
        obtained = true;
        section.Unlock();
    });
    waiting.Wait(-1);
    // The other thread is known to be running by now; the pause gives it time to reach Lock and
    // block there.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(obtained.load());
    section.Unlock();
    other.join();
    EXPECT_TRUE(obtained.load());
}

TEST(CCriticalSection, SerialisesThreadsThatUpdateSharedData)
{
    CCriticalSection section;
    int counter = 0; // plain data: only the lock keeps the threads apart
    const int kThreads = 4, kIncrements = 20000;
    std::thread threads[kThreads];
    for (auto& t : threads)
        t = std::thread([&] {
            for (int i = 0; i < kIncrements; ++i)
            {
                CAutoLock lock(section);
                // Nested, so each increment also takes and gives back a second hold.
                CAutoLock again(section);
                ++counter;
            }
        });
    for (auto& t : threads)
        t.join();
    // 4 * 20000 = 80000; a lost update would leave the counter lower.
    EXPECT_EQ(kThreads * kIncrements, counter);
}
