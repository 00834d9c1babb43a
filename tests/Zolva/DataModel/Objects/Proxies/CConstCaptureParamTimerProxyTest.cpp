/*
 * Checks the read-only proxy, which keeps its own copy of a parameter's value and capture state
 * and refreshes it at timer ticks. A signal from the source only marks a change as pending; the
 * next tick reads the source and raises the proxy's events, so several changes between two ticks
 * merge into one. The poll flag makes each tick read and compare the value instead, while pausing
 * or disabling updates holds changes back without losing them. The tests drive the ticks by hand,
 * and the last one runs them against concurrent writes and switches.
 */
#include "Zolva/DataModel/Objects/Proxies/CConstCaptureParamTimerProxy.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CMTCaptureParam.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;
using ZolvaTest::HasListeners;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();

// A proxy over a scripted parameter, with its three events logged as "begin", "changed" and "end".
class CConstCaptureParamTimerProxyTest : public ::testing::Test
{
protected:
    // Creates the proxy on demand and not in the constructor, so that a test can first put the
    // source into a state, such as a capture in progress, that the proxy has to pick up.
    CConstCaptureParamTimerProxy& MakeProxy()
    {
        m_Proxy.reset(new CConstCaptureParamTimerProxy(m_Source, m_Timers));
        m_Log.Watch(m_Proxy->GetBeginCaptureEvent(), "begin");
        m_Log.Watch(m_Proxy->GetValueChangedEvent(), "changed");
        m_Log.Watch(m_Proxy->GetEndCaptureEvent(), "end");
        return *m_Proxy;
    }

    // Destroyed from the last member up: the log before the proxy it watches, the proxy before the
    // source and timers it refers to.
    ZolvaTest::CScriptedParam m_Source;
    CRecordingTimerProvider m_Timers;
    std::unique_ptr<CConstCaptureParamTimerProxy> m_Proxy;
    CEventLog m_Log;
};

} // namespace

TEST(CConstCaptureParamTimerProxy, Lifetime_ReadsTheSourceRegistersAt50AndLeavesNothingBehind)
{
    CCaptureParam source;
    source.GetParamInfo().SetMax(1.0);
    source.SetValue(0.25);
    CRecordingTimerProvider timers;
    {
        CConstCaptureParamTimerProxy proxy(source, timers);
        EXPECT_EQ(0.25, proxy.GetValue());
        EXPECT_EQ(std::vector<std::string>{"add 50"}, timers.TakeLog());
        EXPECT_EQ(50, timers.PeriodOf(timers.Single()));
        EXPECT_EQ(50, proxy.GetRefreshTime());
        EXPECT_FALSE(proxy.IsPaused());
        // Compared by address: the proxy hands out the source's own info, not a copy.
        EXPECT_EQ(&source.GetInfo(), &proxy.GetInfo());
        EXPECT_TRUE(HasListeners(source.GetValueChangedEvent()));
    }
    // The source and the timers outlive the proxy here, so a registration or listener left behind
    // would call into a destroyed object.
    EXPECT_EQ(std::vector<std::string>{"remove destroy"}, timers.TakeLog());
    EXPECT_EQ(0u, timers.Count());
    EXPECT_FALSE(HasListeners(source.GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(source.GetBeginCaptureEvent()));
    EXPECT_FALSE(HasListeners(source.GetEndCaptureEvent()));
}

TEST_F(CConstCaptureParamTimerProxyTest, Tick_PublishesSignalledChangesOnceEvenWhenEqual)
{
    CConstCaptureParamTimerProxy& proxy = MakeProxy();
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());

    m_Source.SetValue(0.5);
    m_Source.SetValue(0.75);
    // The copy stays at its old value until the tick. The two ticks that follow must give one
    // event for both writes, and 0.5 is never shown.
    EXPECT_EQ(0.0, proxy.GetValue());
    ASSERT_TRUE(m_Timers.Tick());
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("changed ", m_Log.Take());
    EXPECT_EQ(0.75, proxy.GetValue());

    // A signalled change that leaves the value as it was still notifies without the poll flag...
    m_Source.SetValue(0.75);
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("changed ", m_Log.Take());
    // ...and a change that was not signalled is not seen.
    m_Source.SetSilently(0.1);
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());
    EXPECT_EQ(0.75, proxy.GetValue());
}

TEST(CConstCaptureParamTimerProxy, PollFlag_NotifiesOnlyRealChanges)
{
    // With the poll flag the comparison decides, not the signal: 0.5 to 0.7 notifies even
    // unsignalled, 0.5 to 0.5 does not even when signalled. A NaN on either side is no change,
    // although a plain != would report one.
    const struct
    {
        double shown;
        double next;
        bool signalled;
        bool notifies;
    } cases[] = {
        {0.5, 0.5, false, false}, {0.5, 0.5, true, false},  {0.5, 0.7, false, true}, {0.5, 0.7, true, true},
        {0.0, -0.0, true, false}, {0.5, NaN, false, false}, {NaN, 0.5, true, false},
    };
    for (const auto& c : cases)
    {
        ZolvaTest::CScriptedParam source;
        source.SetSilently(c.shown);
        CRecordingTimerProvider timers;
        CConstCaptureParamTimerProxy proxy(source, timers);
        CEventLog log;
        log.Watch(proxy.GetValueChangedEvent(), "changed");
        proxy.SetPollFlag(true);
        if (c.signalled)
            source.SetValue(c.next);
        else
            source.SetSilently(c.next);
        ASSERT_TRUE(timers.Tick());
        EXPECT_EQ(c.notifies ? "changed " : "", log.Take()) << c.shown << " -> " << c.next;
        // The value is read at every tick, changed or not.
        EXPECT_TRUE(proxy.GetValue() == c.next || (std::isnan(c.next) && std::isnan(proxy.GetValue())));
        // A second tick over the same value stays silent. For NaN this matters most, as it differs
        // from itself and would otherwise notify at every tick.
        ASSERT_TRUE(timers.Tick());
        EXPECT_EQ("", log.Take());
    }
}

TEST_F(CConstCaptureParamTimerProxyTest, Paused_PublishesNothingThenOnceOnResume)
{
    CConstCaptureParamTimerProxy& proxy = MakeProxy();
    proxy.SetPaused(true);
    EXPECT_TRUE(proxy.IsPaused());
    for (int i = 1; i <= 5; ++i)
    {
        m_Source.SetValue(0.1 * i);
        ASSERT_TRUE(m_Timers.Tick());
    }
    // Pausing holds back the capture as well as the value.
    m_Source.BeginCapture();
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());
    EXPECT_EQ(0.0, proxy.GetValue());
    EXPECT_FALSE(proxy.IsCaptured());

    proxy.SetPaused(false);
    // Resuming publishes nothing by itself. The next tick does, with one event for the five writes
    // and the last value, 0.1 * 5.
    EXPECT_EQ("", m_Log.Take());
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("begin changed ", m_Log.Take());
    EXPECT_DOUBLE_EQ(0.5, proxy.GetValue());
    EXPECT_TRUE(proxy.IsCaptured());
}

TEST_F(CConstCaptureParamTimerProxyTest, UpdatesDisabled_CapturePublishedValueKeptPending)
{
    CConstCaptureParamTimerProxy& proxy = MakeProxy();
    proxy.SetPollFlag(true);
    // Only the value is held back. Capture events go on at the ticks, and the write of 0.5 stays
    // pending through both of them, even with the poll flag set.
    proxy.EnableProxyValueUpdate(false);
    m_Source.SetValue(0.5);
    m_Source.BeginCapture();
    ASSERT_TRUE(m_Timers.Tick());
    m_Source.EndCapture();
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("begin end ", m_Log.Take());
    EXPECT_EQ(0.0, proxy.GetValue());

    proxy.EnableProxyValueUpdate(true);
    // Publishes the pending value within this call, without waiting for a tick.
    proxy.UpdateProxyValue();
    EXPECT_EQ("changed ", m_Log.Take());
    EXPECT_EQ(0.5, proxy.GetValue());
}

TEST_F(CConstCaptureParamTimerProxyTest, Capture_PublishedAtTicksOnlyWhenItOutlastsOne)
{
    CConstCaptureParamTimerProxy& proxy = MakeProxy();
    m_Source.BeginCapture();
    // Begun and ended between two ticks: the capture state is the same at both, so nobody hears of
    // it.
    m_Source.EndCapture();
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());

    m_Source.BeginCapture();
    m_Source.SetValue(0.5);
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("begin changed ", m_Log.Take());
    // The same holds for a gap: captured at the tick before and at the tick after, the proxy
    // reports one unbroken capture.
    m_Source.EndCapture();
    m_Source.BeginCapture();
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());
    m_Source.SetValue(0.25);
    m_Source.EndCapture();
    ASSERT_TRUE(m_Timers.Tick());
    // The value goes out before the end here and after the begin above, so listeners get each
    // change inside the capture it belongs to.
    EXPECT_EQ("changed end ", m_Log.Take());
    EXPECT_FALSE(proxy.IsCaptured());
}

TEST_F(CConstCaptureParamTimerProxyTest, Capture_InProgressAtConstructionEndsWithoutBeginning)
{
    m_Source.BeginCapture();
    CConstCaptureParamTimerProxy& proxy = MakeProxy();
    // The state is taken over at construction, without an event. Listeners must therefore cope
    // with an end that had no begin.
    EXPECT_TRUE(proxy.IsCaptured());
    ASSERT_TRUE(m_Timers.Tick());
    m_Source.EndCapture();
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("end ", m_Log.Take());
}

TEST_F(CConstCaptureParamTimerProxyTest, SetRefreshTime_ReRegistersEveryTimeAtLeast10Ms)
{
    CConstCaptureParamTimerProxy& proxy = MakeProxy();
    // Drops the registration made by the constructor, so that each case sees only its own entries.
    m_Timers.TakeLog();
    // Requested period and the one in effect: anything below 10, zero and negative values
    // included, becomes 10. Asking for the current period still removes the timer and adds a new
    // one.
    const int cases[][2] = {{50, 50}, {50, 50}, {1000, 1000}, {10, 10}, {1, 10}, {0, 10}, {-1, 10}};
    for (const auto& c : cases)
    {
        proxy.SetRefreshTime(c[0]);
        EXPECT_EQ((std::vector<std::string>{"remove destroy", "add " + std::to_string(c[1])}), m_Timers.TakeLog());
        EXPECT_EQ(c[1], proxy.GetRefreshTime());
    }
    // After all the replacements the current timer must still drive the proxy.
    m_Source.SetValue(0.5);
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("changed ", m_Log.Take());
}

// The audio thread writes a thread-safe parameter while the editor's thread ticks the proxy, switches updates
// from a third thread, and creates and destroys further proxies over the same parameter.
TEST(CConstCaptureParamTimerProxy, Threads_WriterUpdateSwitchAndProxyLifetimesRunTogether)
{
    CMTCaptureParam source;
    source.GetParamInfo().SetMax(100000.0);
    CRecordingTimerProvider timers;
    CConstCaptureParamTimerProxy proxy(source, timers);

    // Stays below the maximum of 100000, so no write is limited and the stored values rise
    // strictly. The checks in the loop rely on that.
    const int lastValue = 20000;
    std::atomic<bool> done(false);
    std::thread writer([&] {
        for (int value = 1; value <= lastValue; ++value)
            source.SetValue(value);
        done.store(true);
    });
    std::thread switcher([&] {
        for (int i = 0; !done.load(); ++i)
            proxy.EnableProxyValueUpdate(i % 2 == 0);
        // Ends with updates enabled whatever the last round chose, or the final tick below could
        // not bring in the last value.
        proxy.EnableProxyValueUpdate(true);
    });
    double previous = 0.0;
    CRecordingTimerProvider otherTimers;
    while (!done.load())
    {
        ASSERT_TRUE(timers.Tick());
        // The writer only counts up, so a smaller value would mean that an older one was published
        // after a newer one.
        EXPECT_GE(proxy.GetValue(), previous);
        previous = proxy.GetValue();
        CConstCaptureParamTimerProxy other(source, otherTimers);
        // A new proxy reads the source directly and so is at least as recent as the copy just
        // taken. It is destroyed at the end of each round, while the writer is still signalling.
        EXPECT_GE(other.GetValue(), previous);
    }
    // Both threads must be finished before the final check, so that no write or switch can follow
    // the forced read.
    writer.join();
    switcher.join();
    // The last write may have been signalled later than it was stored (see CMTCaptureParam); force a read.
    proxy.SetPollFlag(true);
    ASSERT_TRUE(timers.Tick());
    EXPECT_EQ(lastValue, proxy.GetValue());
    EXPECT_EQ(0u, otherTimers.Count());
}
