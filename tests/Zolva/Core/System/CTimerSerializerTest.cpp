/*
 * Drives a timer serializer that shares one registration at a timer provider among clients with
 * different periods. The provider of the tests records each add and remove as text and runs the
 * registered command when Tick is called, so the 10 ms steps need no real clock. Most tests add
 * clients, tick by hand, and compare either the pattern of runs or the recorded log. TakeLog hands
 * over the entries and leaves the log empty, so an expected log holds only what happened since the
 * previous call. The last test uses real threads to check that removal waits for a tick in
 * progress.
 */
#include "Zolva/Core/System/CTimerSerializer.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <thread>
#include <vector>

using namespace Zolva::System;
using Zolva::Core::ICommand;
using namespace ZolvaTest::Threading;

namespace {

typedef std::vector<std::string> Log;

// Counts the notifications of an event.
class CNotificationCounter : public ICommand
{
public:
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

// Ticks the serializer through its provider and writes which clients ran ("a" ran, "-" none) per tick.
std::string TickPattern(CRecordingTimerProvider& provider, int ticks, const std::vector<CCountingCommand*>& clients,
                        const std::string& names)
{
    // The letter names[i] stands for clients[i], so names needs at least as many characters as
    // there are clients.
    std::string pattern;
    for (int tick = 0; tick < ticks; ++tick)
    {
        // The run counts only grow, so a client ran in this tick exactly when its count differs
        // from the one taken here. A client that ran twice in one tick still gives one letter.
        std::vector<int> before;
        for (CCountingCommand* client : clients)
            before.push_back(client->Runs());
        // The text takes the place of a pattern, so the caller's comparison fails and shows the
        // reason.
        if (!provider.Tick())
            return "no single registration";
        std::string ran;
        for (size_t i = 0; i < clients.size(); ++i)
            if (clients[i]->Runs() != before[i])
                ran += names[i];
        // The space is left out after the last tick, so the result compares equal to a pattern
        // without a trailing blank.
        pattern += (ran.empty() ? std::string("-") : ran) + (tick + 1 < ticks ? " " : "");
    }
    return pattern;
}

} // namespace

// Zero and negative requests give 10. INT_MAX is 2147483647, where rounding up would overflow, so
// the result is the largest multiple of ten that fits, 2147483640.
TEST(CTimerSerializer, RoundPeriod_RoundsUpToTenMillisecondsWithTenAtLeast)
{
    const struct
    {
        int requested;
        int rounded;
    } cases[] = {{25, 30}, {30, 30}, {1, 10}, {0, 10}, {-40, 10}, {9, 10}, {10, 10}, {11, 20},
                 {99, 100}, {100, 100}, {INT_MAX, INT_MAX - INT_MAX % 10}};
    for (const auto& c : cases)
        EXPECT_EQ(c.rounded, CTimerSerializer::RoundPeriod(c.requested)) << c.requested;
}

// The period 25 is rounded to 30, and 10 is the greatest common divisor of 30 and 40. Client a is
// therefore due at ticks 3, 6, 9 and 12 and client b at 4, 8 and 12, where both run in the same
// tick.
TEST(CTimerSerializer, ClientsOf25And40RunEveryThirdAndFourthTickOfA10MsBase)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand a;
    CCountingCommand b;
    serializer.AddTimer(25, &a);
    serializer.AddTimer(40, &b);
    EXPECT_EQ(10, serializer.GetBasePeriod());
    EXPECT_EQ(10, provider.PeriodOf(provider.Single()));

    EXPECT_EQ("- - a b - a - b a - - ab", TickPattern(provider, 12, {&a, &b}, "ab"));

    // Drops the entry of the first registration, so that the log below shows only what the removal
    // causes. Without a the common period grows from 10 to 40, which needs a new registration.
    provider.TakeLog();
    serializer.RemoveTimer(&a, false);
    EXPECT_EQ(40, serializer.GetBasePeriod());
    EXPECT_EQ((Log{"remove", "add 40"}), provider.TakeLog());
    // b's elapsed time stood at 0 after its last run: it now runs at every tick of 40 ms.
    EXPECT_EQ("b b", TickPattern(provider, 2, {&a, &b}, "ab"));
}

TEST(CTimerSerializer, RegistersOnceAndReregistersWhenTheBaseShrinks)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CNotificationCounter notifications;
    serializer.GetEnabledChangedEvent().AddListener(&notifications);
    CCountingCommand slow;
    CCountingCommand fast;

    serializer.AddTimer(100, &slow);
    EXPECT_EQ((Log{"add 100"}), provider.TakeLog());
    // Replacing a registration goes through the disabled state, so listeners see two changes
    // although the serializer is enabled before and after.
    EXPECT_EQ(2, notifications.m_Count); // disabled and enabled again around the new registration
    serializer.AddTimer(100, &slow);     // a second client of the same command: same base, no registration
    EXPECT_EQ(Log{}, provider.TakeLog());
    // Takes away one of the two clients of slow. The other keeps the base at 100.
    serializer.RemoveTimer(&slow, false);

    serializer.AddTimer(50, &fast);
    EXPECT_EQ((Log{"remove", "add 50"}), provider.TakeLog());
    EXPECT_EQ(4, notifications.m_Count);
    EXPECT_TRUE(serializer.IsEnabled());
    // Starts both clients from zero elapsed time, which makes the pattern independent of what came
    // before: with a base of 50, fast runs at every tick and slow at every second one.
    serializer.ResetCounters();
    EXPECT_EQ("f sf f sf", TickPattern(provider, 4, {&slow, &fast}, "sf"));
}

TEST(CTimerSerializer, RemovingTheLastClientUnregistersAndAddingAgainRegistersOnlyWhenEnabled)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand client;
    serializer.AddTimer(20, &client);
    provider.TakeLog();

    serializer.RemoveTimer(&client, false);
    // A base of -1 means that there are no clients. The serializer stays enabled, which is why the
    // next AddTimer registers without a call of SetEnabled.
    EXPECT_EQ(-1, serializer.GetBasePeriod());
    EXPECT_EQ((Log{"remove"}), provider.TakeLog());
    EXPECT_TRUE(serializer.IsEnabled());

    serializer.AddTimer(20, &client);
    EXPECT_EQ((Log{"add 20"}), provider.TakeLog());

    serializer.SetEnabled(false);
    EXPECT_EQ((Log{"remove"}), provider.TakeLog());
    // Clients can change while disabled. The base follows them, from 20 to 30, and the
    // registration waits until SetEnabled(true).
    serializer.RemoveTimer(&client, false);
    serializer.AddTimer(30, &client);
    EXPECT_EQ(Log{}, provider.TakeLog()); // disabled: the base is kept, nothing is registered
    EXPECT_EQ(30, serializer.GetBasePeriod());
    serializer.SetEnabled(true);
    EXPECT_EQ((Log{"add 30"}), provider.TakeLog());
}

TEST(CTimerSerializer, SetEnabledNotifiesOnlyOnAChange)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CNotificationCounter notifications;
    serializer.GetEnabledChangedEvent().AddListener(&notifications);
    // A new serializer is already enabled, so this call changes nothing and must stay silent.
    serializer.SetEnabled(true);
    EXPECT_EQ(0, notifications.m_Count);
    serializer.SetEnabled(false);
    serializer.SetEnabled(false);
    EXPECT_EQ(1, notifications.m_Count);
    EXPECT_FALSE(serializer.IsEnabled());
    // Enabling without clients registers nothing.
    serializer.SetEnabled(true);
    EXPECT_EQ(2, notifications.m_Count);
    EXPECT_EQ(Log{}, provider.TakeLog());
}

// The serializer is disabled before the first move, so the first provider has nothing to remove.
// Setting a provider enables it again, and the second move shows the full exchange: removal at the
// old provider, then registration at the new one with the same base.
TEST(CTimerSerializer, SetTimerProviderMovesTheRegistrationAndEndsEnabled)
{
    CRecordingTimerProvider first;
    CRecordingTimerProvider second;
    CTimerSerializer serializer(&first);
    CCountingCommand client;
    serializer.AddTimer(40, &client);
    serializer.SetEnabled(false);
    first.TakeLog();

    serializer.SetTimerProvider(&second);
    EXPECT_TRUE(serializer.IsEnabled());
    EXPECT_EQ(Log{}, first.TakeLog());
    EXPECT_EQ((Log{"add 40"}), second.TakeLog());

    serializer.SetTimerProvider(&first);
    EXPECT_EQ((Log{"remove"}), second.TakeLog());
    EXPECT_EQ((Log{"add 40"}), first.TakeLog());
    EXPECT_EQ(0u, second.Count());
}

TEST(CTimerSerializer, ClientsThatRemoveOrAddDuringATickDoNotStopTheTick)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    ITimerProvider& asProvider = serializer;
    std::string ran;
    // Declared ahead of its command because the lambda captures the variable by reference and
    // reads it only when it runs, after the assignment below.
    CFunctionCommand* selfRemover = nullptr;
    CFunctionCommand last([&] { ran += "last "; });
    CFunctionCommand removed([&] { ran += "removed "; });
    CFunctionCommand added([&] { ran += "added "; });
    CFunctionCommand adder([&] {
        ran += "adder ";
        asProvider.RemoveTimer(&removed, false);
        asProvider.AddTimer(10, &added);
    });
    // The command is deleted by its own call, so nothing may follow RemoveTimer in this lambda.
    selfRemover = new CFunctionCommand([&] {
        ran += "self ";
        asProvider.RemoveTimer(selfRemover, true);
    });
    serializer.AddTimer(10, selfRemover);
    serializer.AddTimer(10, &adder);
    serializer.AddTimer(10, &removed);
    serializer.AddTimer(10, &last);

    ASSERT_TRUE(provider.Tick());
    // The removed client was before the cursor's reach; the added one is appended and visited.
    EXPECT_EQ("self adder last added ", ran);
    ran.clear();
    // The adder adds this client at each run. Without the removal it would be in the list twice at
    // the next tick and run twice.
    serializer.RemoveTimer(&added, false);
    ASSERT_TRUE(provider.Tick());
    EXPECT_EQ("adder last added ", ran); // the adder appended it again
    serializer.RemoveTimer(&adder, false);
    serializer.RemoveTimer(&last, false);
    serializer.RemoveTimer(&added, false);
    EXPECT_EQ(0u, provider.Count());
}

TEST(CTimerSerializer, RemoveTimerDestroysOnRequestAndIgnoresNull)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    std::atomic<bool> unknownDeleted(false);
    // The command was never added. The request to destroy it is honoured all the same, so a caller
    // may hand over ownership without knowing whether the command is a client.
    serializer.RemoveTimer(new CCountingCommand(&unknownDeleted), true);
    EXPECT_TRUE(unknownDeleted);

    std::atomic<bool> clientDeleted(false);
    CCountingCommand* client = new CCountingCommand(&clientDeleted);
    serializer.AddTimer(10, client);
    serializer.AddTimer(10, nullptr); // ignored
    serializer.RemoveTimer(nullptr, true);
    EXPECT_EQ(10, serializer.GetBasePeriod());
    serializer.RemoveTimer(client, true);
    EXPECT_TRUE(clientDeleted);
    EXPECT_EQ(-1, serializer.GetBasePeriod());
}

TEST(CTimerSerializer, RemoveTimerWithDestroyTakesEveryClientOfACommandAddedTwice)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CCountingCommand other;
    serializer.AddTimer(10, &other);

    // Without destroy only the first of two clients goes; the command keeps running through the second.
    CCountingCommand kept;
    serializer.AddTimer(10, &kept);
    serializer.AddTimer(20, &kept);
    // The client of 10 ms was added first and goes. The one of 20 ms remains and runs once in two
    // ticks of 10 ms, where the other would have run twice.
    serializer.RemoveTimer(&kept, false);
    ASSERT_TRUE(provider.Tick());
    ASSERT_TRUE(provider.Tick());
    EXPECT_EQ(1, kept.Runs());
    serializer.RemoveTimer(&kept, false);

    // With destroy both go before the command is deleted: the next ticks run only the other client (a second
    // client left behind would run the deleted command, which AddressSanitizer reports).
    std::atomic<bool> deleted(false);
    CCountingCommand* twice = new CCountingCommand(&deleted);
    serializer.AddTimer(10, twice);
    serializer.AddTimer(30, twice);
    serializer.RemoveTimer(twice, true);
    EXPECT_TRUE(deleted);
    const int before = other.Runs();
    for (int tick = 0; tick < 3; ++tick)
        ASSERT_TRUE(provider.Tick());
    EXPECT_EQ(before + 3, other.Runs());
    serializer.RemoveTimer(&other, false);
    EXPECT_EQ(-1, serializer.GetBasePeriod());
    EXPECT_EQ(0u, provider.Count());
}

// Removal with destroy must not return, nor delete the command, while another thread is still
// inside it. The latch running shows that the tick has entered the client, and gate holds it there
// until the test lets go.
TEST(CTimerSerializer, RemoveTimerFromAnotherThreadWaitsForTheRunningTick)
{
    CRecordingTimerProvider provider;
    CTimerSerializer serializer(&provider);
    CLatch running;
    CLatch gate;
    std::atomic<bool> finished(false);
    std::atomic<bool> deleted(false);
    CFunctionCommand* client = new CFunctionCommand(
        [&] {
            running.CountUp();
            gate.WaitFor(1);
            finished = true;
        },
        &deleted);
    serializer.AddTimer(10, client);
    // Fetches the registered command itself, so that the second thread can execute it directly.
    ICommand* tick = provider.Single();
    ASSERT_NE(nullptr, tick);

    std::thread ticker([&] { tick->Execute(); });
    ASSERT_TRUE(running.WaitFor(1));
    std::atomic<bool> finishedWhenRemoved(false);
    std::thread remover([&] {
        serializer.RemoveTimer(client, true);
        // Read right after RemoveTimer returns: true only if the client had reached its end by
        // then.
        finishedWhenRemoved = finished.load();
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20)); // coverage only
    EXPECT_FALSE(deleted);
    // Has to come before the joins: the client waits for the gate and the remover waits for the
    // client.
    gate.CountUp();
    remover.join();
    ticker.join();
    EXPECT_TRUE(finishedWhenRemoved);
    EXPECT_TRUE(deleted);
}
