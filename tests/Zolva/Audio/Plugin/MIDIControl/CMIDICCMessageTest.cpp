/*
 * Checks how a MIDI CC message reports its updates, and how a timer proxy turns a stream of such
 * updates into a few notifications per tick. The message has two events: change, for a difference
 * or a forced set, and message, for every set. The proxy listens to a source message, remembers
 * what happened and fires its own events when the timer ticks, while its getters read the source
 * directly. A recording timer provider stands in for the real timer, so the tests decide when a
 * tick happens.
 */
#include "Zolva/Audio/Plugin/MIDIControl/CConstMIDICCMessageTimerProxy.h"
#include "Zolva/Audio/Plugin/MIDIControl/CMIDICCMessage.h"

#include "Support/AllocationCounter.h"
#include "Support/TestCommands.h"
#include "Zolva/Audio/Plugin/EventBlocker.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using Zolva::Audio::Plugin::CConstMIDICCMessageTimerProxy;
using Zolva::Audio::Plugin::CMIDICCMessage;
using namespace ZolvaTest;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// Records "change" and "message" notifications of one message, in order.
class CMessageLog
{
public:
    // The commands capture this and are registered by address, so a log must stay where it was
    // built and must not be copied.
    explicit CMessageLog(Zolva::Audio::Plugin::IConstMIDICCMessage& message)
        : m_Message(message), m_Change([this] { m_Entries.push_back("change"); }),
          m_MessageListener([this] { m_Entries.push_back("message"); })
    {
        m_Message.GetChangeEvent().AddListener(&m_Change);
        m_Message.GetMessageEvent().AddListener(&m_MessageListener);
    }
    // Removing both listeners keeps a message that lives longer than the log from calling
    // destroyed commands.
    ~CMessageLog()
    {
        m_Message.GetChangeEvent().RemoveListener(&m_Change);
        m_Message.GetMessageEvent().RemoveListener(&m_MessageListener);
    }
    // Swapping leaves the log empty, so each call returns only what was recorded since the
    // previous one.
    std::vector<std::string> Take()
    {
        std::vector<std::string> entries;
        entries.swap(m_Entries);
        return entries;
    }

private:
    // Held by reference and used again in the destructor, so the message must be declared before
    // the log.
    Zolva::Audio::Plugin::IConstMIDICCMessage& m_Message;
    CFunctionCommand m_Change;
    CFunctionCommand m_MessageListener;
    std::vector<std::string> m_Entries;
};

typedef std::vector<std::string> Log;

TEST(CMIDICCMessage, SettersFireChangeOnlyOnADifferenceThenMessageAlways)
{
    CMIDICCMessage message;
    CMessageLog log(message);
    EXPECT_EQ(0, message.GetChannel());
    EXPECT_EQ(0, message.GetNumber());
    EXPECT_EQ(0, message.GetValue());

    // The value is already 0, so there is nothing to report as a change, yet the set itself is
    // still announced.
    message.SetValue(0);
    EXPECT_EQ(Log({"message"}), log.Take());
    message.SetValue(64);
    EXPECT_EQ(Log({"change", "message"}), log.Take());
    message.SetChannel(3);
    message.SetNumber(7);
    EXPECT_EQ(Log({"change", "message", "change", "message"}), log.Take());
    EXPECT_EQ(3, message.GetChannel());
    EXPECT_EQ(7, message.GetNumber());
    EXPECT_EQ(64, message.GetValue());
}

// Channel, number and value all differ at first, but Set stores them together and reports a single
// change. Repeating the same block gives only a message, unless the second argument forces the
// change.
TEST(CMIDICCMessage, SetFiresOneChangeForAnyDifferenceOrWhenForced)
{
    CMIDICCMessage message;
    CMIDICCMessage block;
    block.SetChannel(2);
    block.SetNumber(11);
    block.SetValue(99);
    CMessageLog log(message);

    message.Set(block, false);
    EXPECT_EQ(Log({"change", "message"}), log.Take());
    EXPECT_EQ(2, message.GetChannel());
    EXPECT_EQ(11, message.GetNumber());
    EXPECT_EQ(99, message.GetValue());

    message.Set(block, false);
    EXPECT_EQ(Log({"message"}), log.Take());
    message.Set(block, true);
    EXPECT_EQ(Log({"change", "message"}), log.Take());
}

// Set must not block or allocate when another thread holds the change event's lock. It stores the
// value, fires the message event and remembers the change notification it could not make.
TEST(CMIDICCMessage, SetNeverWaitsAndMakesABlockedChangeNotificationLater)
{
    CMIDICCMessage message;
    CMIDICCMessage block;
    block.SetValue(5);
    // Another thread inside a pass of the change event holds its lock.
    CEventBlocker blocker(message.GetChangeEvent());

    std::atomic<int> messages(0);
    CFunctionCommand messageListener([&] { ++messages; });
    message.GetMessageEvent().AddListener(&messageListener);
    // The count is copied out while the counter is alive, so allocations made by the checks below
    // do not add to it. The initial -1 would fail the check if the count were never read.
    int allocations = -1;
    {
        CAllocationCounter counter;
        message.Set(block, true);
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(1, messages.load());
    EXPECT_EQ(5, message.GetValue());

    blocker.Release();
    CMessageLog log(message);
    // The next Set, with nothing new, still makes the change notification that could not run.
    message.Set(block, false);
    EXPECT_EQ(Log({"change", "message"}), log.Take());
    // The owed notification is made once and then forgotten, so a further Set with equal values is
    // back to a message alone.
    message.Set(block, false);
    EXPECT_EQ(Log({"message"}), log.Take());
    message.GetMessageEvent().RemoveListener(&messageListener);
}

TEST(CConstMIDICCMessageTimerProxy, CollapsesSourceEventsIntoOneOfEachPerTickMessageFirst)
{
    CMIDICCMessage source;
    CRecordingTimerProvider timers;
    CConstMIDICCMessageTimerProxy proxy(source, timers);
    // Construction alone registers one timer, with the default period of 50.
    EXPECT_EQ(std::vector<std::string>({"add 50"}), timers.TakeLog());
    EXPECT_EQ(50, proxy.GetRefreshTime());
    CMessageLog log(proxy);

    for (int i = 0; i < 10; ++i)
        source.SetValue(i < 2 ? 10 + i : 11); // 2 changes, 10 messages
    // Source events only mark the proxy; its own listeners hear nothing until a tick.
    EXPECT_EQ(Log(), log.Take());
    // The getters read through at once.
    EXPECT_EQ(11, proxy.GetValue());

    ASSERT_TRUE(timers.Tick());
    EXPECT_EQ(Log({"message", "change"}), log.Take());
    // A tick clears what it has reported, so one without new source events fires nothing.
    ASSERT_TRUE(timers.Tick());
    EXPECT_EQ(Log(), log.Take());

    source.SetChannel(0); // a message without change
    ASSERT_TRUE(timers.Tick());
    EXPECT_EQ(Log({"message"}), log.Take());
}

TEST(CConstMIDICCMessageTimerProxy, RefreshTimeRestartsTheTickAndDestructionRemovesEverything)
{
    CMIDICCMessage source;
    CRecordingTimerProvider timers;
    {
        CConstMIDICCMessageTimerProxy proxy(source, timers);
        // Drops the entry made by construction, so the log below holds only what SetRefreshTime
        // causes.
        timers.TakeLog();
        proxy.SetRefreshTime(20);
        EXPECT_EQ(20, proxy.GetRefreshTime());
        EXPECT_EQ(20, timers.PeriodOf(timers.Single()));
        // Setting the same time again still removes the timer and adds a new one, which is why the
        // expected log holds the pair twice.
        proxy.SetRefreshTime(20);
        EXPECT_EQ(std::vector<std::string>({"remove destroy", "add 20", "remove destroy", "add 20"}), timers.TakeLog());
    }
    EXPECT_EQ(std::vector<std::string>({"remove destroy"}), timers.TakeLog());
    EXPECT_EQ(0u, timers.Count());
    // Later source events reach nothing.
    source.SetValue(3);
    source.SetNumber(4);
}

TEST(CConstMIDICCMessageTimerProxy, Threads_AudioThreadSetsWhileTheTimerThreadTicks)
{
    CMIDICCMessage source;
    CRecordingTimerProvider timers;
    CConstMIDICCMessageTimerProxy proxy(source, timers);
    // A plain int is enough, because the listener runs inside Tick and only this thread calls
    // Tick.
    int messages = 0;
    CFunctionCommand listener([&] { ++messages; });
    proxy.GetMessageEvent().AddListener(&listener);
    std::atomic<bool> done(false);
    std::thread audio([&] {
        CMIDICCMessage block;
        for (int i = 0; i < 5000; ++i)
        {
            block.SetValue(i % 128);
            source.Set(block, true);
        }
        done.store(true);
    });
    while (!done.load())
        timers.Tick();
    audio.join();
    // Events set after the loop's last tick are still waiting, and the loop may not have run at
    // all. This tick, made after the join, delivers them and guarantees at least one message.
    timers.Tick();
    // The number of ticks that fall between the sets varies from run to run and each tick
    // collapses its events, so only a lower bound can be checked.
    EXPECT_GE(messages, 1);
    // The last block carries 4999 % 128 = 7, which the proxy reads straight from the source.
    EXPECT_EQ(4999 % 128, proxy.GetValue());
    proxy.GetMessageEvent().RemoveListener(&listener);
}

} // namespace
