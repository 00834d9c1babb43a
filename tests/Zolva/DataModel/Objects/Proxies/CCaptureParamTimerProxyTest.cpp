/*
 * Checks the writable proxy, which passes value writes and capture calls on to its source at once
 * and raises its own events within the same call. After a write it shows what the source holds,
 * not what was asked for. The ticks are left with changes the proxy has not yet published, so each
 * test ticks after a call to show that nothing is announced twice. The timer is driven by hand and
 * the event log is emptied by each Take.
 */
#include "Zolva/DataModel/Objects/Proxies/CCaptureParamTimerProxy.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"
#include "Zolva/DataModel/ProxyTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Zolva::DataModel::Objects;
using ZolvaTest::CEventLog;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// A writable proxy over a live parameter with range 0 to 1, its events logged as "begin", "changed", "end".
class CCaptureParamTimerProxyTest : public ::testing::Test
{
protected:
    CCaptureParamTimerProxyTest()
    {
        m_Source.GetParamInfo().SetMax(1.0);
        m_Proxy.reset(new CCaptureParamTimerProxy(m_Source, m_Timers));
        m_Log.Watch(m_Proxy->GetBeginCaptureEvent(), "begin");
        m_Log.Watch(m_Proxy->GetValueChangedEvent(), "changed");
        m_Log.Watch(m_Proxy->GetEndCaptureEvent(), "end");
    }

    // The order matters on destruction, which runs from the last member up: the log goes before
    // the proxy it watches, and the proxy before the source and timers it refers to.
    CCaptureParam m_Source;
    CRecordingTimerProvider m_Timers;
    std::unique_ptr<CCaptureParamTimerProxy> m_Proxy;
    CEventLog m_Log;
};

} // namespace

TEST_F(CCaptureParamTimerProxyTest, SetValue_ShowsWhatTheSourceTook)
{
    // The event depends on the shown value, not the written one: with 1.0 shown, writing 2.0 is
    // limited to 1.0 again and stays silent. -0.0 compares equal to 0.0 and is silent too.
    const struct
    {
        double start;
        double written;
        double shown;
        bool notifies;
    } cases[] = {
        {0.0, 0.5, 0.5, true},  {0.5, 0.5, 0.5, false}, {0.5, 2.0, 1.0, true},
        {1.0, 2.0, 1.0, false}, {0.5, -3.0, 0.0, true}, {0.0, -0.0, 0.0, false},
    };
    for (const auto& c : cases)
    {
        m_Source.SetValue(c.start);
        // Brings the proxy to the start value. Without this tick the change would still be pending
        // and the write would notify even where the value stays equal.
        ASSERT_TRUE(m_Timers.Tick());
        m_Log.Take();

        m_Proxy->SetValue(c.written);
        EXPECT_EQ(c.shown, m_Source.GetValue());
        EXPECT_EQ(c.shown, m_Proxy->GetValue()) << c.start << " <- " << c.written;
        EXPECT_EQ(c.notifies ? "changed " : "", m_Log.Take()) << c.start << " <- " << c.written;
        // The echo of the write is gone: the tick has nothing to publish.
        ASSERT_TRUE(m_Timers.Tick());
        EXPECT_EQ("", m_Log.Take());
    }
}

TEST_F(CCaptureParamTimerProxyTest, SetValue_WhileAChangeIsPendingNotifiesEvenIfEqual)
{
    m_Source.SetValue(0.5);
    // The proxy still shows 0 and writes 0: equal to its copy, but the pending change is taken over.
    m_Proxy->SetValue(0.0);
    EXPECT_EQ("changed ", m_Log.Take());
    EXPECT_EQ(0.0, m_Proxy->GetValue());
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());
}

TEST(CCaptureParamTimerProxy, SetValue_RefusedBySourceIsNotShown)
{
    ZolvaTest::CScriptedParam source;
    // Set before the proxy exists, so that it starts from 0.25 with no change pending.
    source.SetSilently(0.25);
    source.m_Refuse = true;
    CRecordingTimerProvider timers;
    CCaptureParamTimerProxy proxy(source, timers);
    CEventLog log;
    log.Watch(proxy.GetValueChangedEvent(), "changed");

    proxy.SetValue(0.75);
    // The write does reach the source; the proxy keeps 0.25 because the source still holds it.
    EXPECT_EQ(1, source.m_Writes);
    EXPECT_EQ(0.25, proxy.GetValue());
    EXPECT_EQ("", log.Take());
}

TEST_F(CCaptureParamTimerProxyTest, Capture_PublishedAtOnceAndForwarded)
{
    CEventLog sourceLog;
    sourceLog.Watch(m_Source.GetBeginCaptureEvent(), "source-begin");
    sourceLog.Watch(m_Source.GetEndCaptureEvent(), "source-end");

    m_Proxy->BeginCapture();
    // A repeated begin adds no event on either side, and neither does the repeated end below.
    m_Proxy->BeginCapture();
    EXPECT_TRUE(m_Proxy->IsCaptured());
    EXPECT_TRUE(m_Source.IsCaptured());
    EXPECT_EQ("begin ", m_Log.Take());
    EXPECT_EQ("source-begin ", sourceLog.Take());
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());

    m_Proxy->EndCapture();
    m_Proxy->EndCapture();
    EXPECT_FALSE(m_Proxy->IsCaptured());
    EXPECT_FALSE(m_Source.IsCaptured());
    EXPECT_EQ("end ", m_Log.Take());
    EXPECT_EQ("source-end ", sourceLog.Take());
    ASSERT_TRUE(m_Timers.Tick());
    EXPECT_EQ("", m_Log.Take());
}
