#include "Zolva/Core/System/CEvent.h"
#include "Zolva/Core/System/CMTEventProvider.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

using Zolva::Core::ICommand;
using Zolva::Core::IEventProvider;
using Zolva::System::CEvent;
using Zolva::System::CMTEventProvider;
using ZolvaTest::CFunctionCommand;

TEST(CMTEventProvider, ListenersMayAddRemoveAndNotifyOnTheNotifyingThread)
{
    CMTEventProvider provider;
    std::string log;
    CFunctionCommand l1([&] { log += '1'; }), l2, l3([&] { log += '3'; }), l4([&] { log += '4'; });
    bool again = true;
    l2.SetBody([&] {
        log += '2';
        if (again)
        {
            again = false;
            provider.Notify(); // the lock is recursive
            provider.RemoveListener(&l3);
            provider.AddListener(l4);
        }
    });
    IEventProvider& face = provider;
    face.AddListener(&l1);
    face.AddListener(l2);
    face.AddListener(l3);
    provider.Notify();
    // The nested pass runs 1 and 3 (2 is busy) and ends the outer one; 4 is added after it.
    EXPECT_EQ("1213", log);
    log.clear();
    provider.Notify();
    EXPECT_EQ("124", log);
    ICommand* pointer = &l4;
    face.RemoveListener(pointer, false);
    provider.RemoveListener(&l4);
    EXPECT_TRUE(provider.HasListeners());
}

TEST(CMTEventProvider, OtherThreadsWaitUntilThePassIsOver)
{
    CMTEventProvider provider;
    CEvent inPass(false), release(false), adderStarted(false);
    std::atomic<bool> added(false);
    std::atomic<int> lateRuns(0);
    CFunctionCommand blocking([&] {
        inPass.Set();
        release.Wait(-1);
    });
    CFunctionCommand late([&] { ++lateRuns; });
    provider.AddListener(blocking);

    std::thread notifier([&] { provider.Notify(); });
    inPass.Wait(-1);
    std::thread adder([&] {
        adderStarted.Set();
        provider.AddListener(late);
        added = true;
    });
    adderStarted.Wait(-1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_FALSE(added.load());
    release.Set();
    notifier.join();
    adder.join();
    EXPECT_TRUE(added.load());
    EXPECT_EQ(0, lateRuns.load()); // added after the pass
    release.Reset();
    release.Set();
    provider.Notify();
    EXPECT_EQ(1, lateRuns.load());
}

TEST(CMTEventProvider, ConcurrentRegistrationAndNotification)
{
    CMTEventProvider provider;
    const int kThreads = 4, kRounds = 500;
    std::atomic<int> runs[kThreads];
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
    {
        runs[t] = 0;
        threads.emplace_back([&, t] {
            CFunctionCommand own([&runs, t] { ++runs[t]; });
            for (int round = 0; round < kRounds; ++round)
            {
                provider.AddListener(own);
                provider.Notify();
                provider.EnableNotifications(true);
                provider.RemoveListener(&own);
            }
        });
    }
    for (auto& thread : threads)
        thread.join();
    for (int t = 0; t < kThreads; ++t)
        EXPECT_GE(runs[t].load(), kRounds) << t; // its own notification always reaches it
    EXPECT_FALSE(provider.HasListeners());
}

TEST(CMTEventProvider, TryNotify_RunsWhenTheLockIsFreeAndGivesUpWhileAnotherThreadHoldsIt)
{
    CMTEventProvider provider;
    CEvent inPass(false), release(false);
    std::atomic<int> runs(0);
    std::atomic<bool> block(false);
    CFunctionCommand listener([&] {
        ++runs;
        if (block.load())
        {
            inPass.Set();
            release.Wait(-1);
        }
    });
    provider.AddListener(listener);

    EXPECT_TRUE(provider.TryNotify());
    EXPECT_EQ(1, runs.load());

    // Another thread inside a pass holds the lock: TryNotify returns at once without running anything.
    block = true;
    std::thread notifier([&] { provider.Notify(); });
    inPass.Wait(-1);
    block = false;
    EXPECT_FALSE(provider.TryNotify());
    EXPECT_EQ(2, runs.load()); // only the other thread's pass
    release.Set();
    notifier.join();

    // The lock is recursive: a listener may try again on the notifying thread, and the nested pass runs.
    provider.RemoveListener(&listener);
    int outerRuns = 0, otherRuns = 0;
    bool nestedResult = false;
    CFunctionCommand outer([&] {
        if (++outerRuns == 1)
            nestedResult = provider.TryNotify();
    });
    CFunctionCommand other([&] { ++otherRuns; });
    provider.AddListener(outer);
    provider.AddListener(other);
    EXPECT_TRUE(provider.TryNotify());
    EXPECT_TRUE(nestedResult);
    EXPECT_EQ(1, outerRuns); // busy, so skipped by the nested pass
    EXPECT_EQ(1, otherRuns); // run by the nested pass, which ends the outer one
}
