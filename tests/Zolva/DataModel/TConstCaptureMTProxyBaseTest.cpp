// The behaviour that every multi-thread proxy shares, run over all five kinds with invokers that run on the test
// thread: the source invoker runs commands inline, the proxy invoker keeps posted commands until the test runs them.

#include "Zolva/DataModel/TConstCaptureMTProxyBase.h"

#include "Zolva/Core/System/CMessageLoop.h"
#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/MTProxyFixture.h"

#include <gtest/gtest.h>

#include <memory>

using ZolvaTest::CEventLog;
using ZolvaTest::HasListeners;

namespace {

// The source holds value 3.
template <class Kind>
class TConstCaptureMTProxyBaseTest : public ZolvaTest::TMTProxyFixture<Kind, 3>
{
protected:
    // One log takes all three events, so a string such as "changed begin " also checks the order
    // in which they arrived. Each entry is the name followed by a space, and Take empties the log,
    // so each check covers only what came since the last one.
    void WatchAll(CEventLog& log, typename ZolvaTest::TMTProxiesOf<Kind>::R& events)
    {
        log.Watch(events.GetBeginCaptureEvent(), "begin");
        log.Watch(events.GetValueChangedEvent(), "changed");
        log.Watch(events.GetEndCaptureEvent(), "end");
    }

    // True as soon as one of the three events has a listener. A false answer therefore proves that
    // the proxy left all of them, while a true answer proves only that it is connected to at least
    // one.
    bool SourceHasListeners()
    {
        return HasListeners(this->m_Source.GetValueChangedEvent()) ||
               HasListeners(this->m_Source.GetBeginCaptureEvent()) || HasListeners(this->m_Source.GetEndCaptureEvent());
    }
};

// Each test below runs once per kind. TypeParam::Set and TypeParam::Read turn plain integers into
// the kind's own value and back, which lets one test body serve all five.
typedef ::testing::Types<ZolvaTest::SParamKind, ZolvaTest::SStringKind, ZolvaTest::SCurveKind,
                         ZolvaTest::SSurfaceKind, ZolvaTest::SPropertyKind>
    Kinds;
TYPED_TEST_SUITE(TConstCaptureMTProxyBaseTest, Kinds);

} // namespace

TYPED_TEST(TConstCaptureMTProxyBaseTest, Lifetime_ConnectsAndDisconnectsThroughTheSourceThread)
{
    // The capture begins before the proxy exists, so no begin event can tell the proxy about it.
    // It has to take the flag from the source while connecting.
    this->m_Source.BeginCapture();
    {
        typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
        // The count stands at 1 after connecting and at 2 after destruction, so the reads in
        // between made no call on the source's thread: the proxy answered them from what it took
        // when it connected.
        EXPECT_EQ(1, this->m_SourceThread.m_Invokes);
        EXPECT_TRUE(this->SourceHasListeners());
        EXPECT_EQ(3, TypeParam::Read(proxy.GetValue()));
        // A proxy created while its source is captured starts captured.
        EXPECT_TRUE(proxy.IsCaptured());
        EXPECT_EQ(&this->m_Source.GetInfo(), &proxy.GetInfo());
    }
    EXPECT_EQ(2, this->m_SourceThread.m_Invokes);
    EXPECT_FALSE(this->SourceHasListeners());
    EXPECT_EQ(0, this->m_ProxyThread.PostedCount());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, PushMode_KeepsTheOldValueUntilThePostedUpdateRuns)
{
    typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    this->WatchAll(log, proxy);

    // The change posts one command to the proxy's invoker and leaves the shown value at 3. Only
    // running that command moves the proxy to 4 and notifies its listeners.
    TypeParam::Set(this->m_Source, 4);
    EXPECT_EQ(1, this->m_ProxyThread.PostedCount());
    EXPECT_EQ(3, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("", log.Take());

    this->m_ProxyThread.RunPosted();
    EXPECT_EQ(4, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("changed ", log.Take());
    // Nothing pending: a further update does nothing.
    proxy.UpdateProxyValue();
    EXPECT_EQ("", log.Take());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, PullMode_ReadsNotifyBeforeReturningAndNothingIsPosted)
{
    // A null proxy invoker selects pull mode. There is nowhere to post, so the proxy catches up
    // inside its own read calls.
    typename TestFixture::ReadOnly proxy(this->m_Source, nullptr, this->m_SourceThread);
    CEventLog log;
    int seenInNotification = -1;
    // The listener reads the proxy again from within the notification. It must see 5, which
    // requires the new value to be stored before listeners are called; -1 would show that the
    // listener never ran.
    log.Watch(proxy.GetValueChangedEvent(), "changed",
              [&] { seenInNotification = TypeParam::Read(proxy.GetValue()); });
    log.Watch(proxy.GetBeginCaptureEvent(), "begin");

    TypeParam::Set(this->m_Source, 5);
    this->m_Source.BeginCapture();
    EXPECT_EQ("", log.Take());
    // Value and capture are pulled separately: GetValue brings only "changed", and "begin" waits
    // until IsCaptured is asked.
    EXPECT_EQ(5, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("changed ", log.Take());
    EXPECT_EQ(5, seenInNotification);
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ("begin ", log.Take());
    EXPECT_EQ(0, this->m_ProxyThread.PostedCount());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, Capture_PublishedOnTheProxyThreadAndNotWhenOverBeforeTheUpdate)
{
    typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    this->WatchAll(log, proxy);

    this->m_Source.BeginCapture();
    EXPECT_FALSE(proxy.IsCaptured());
    this->m_ProxyThread.RunPosted();
    EXPECT_TRUE(proxy.IsCaptured());
    this->m_Source.EndCapture();
    this->m_ProxyThread.RunPosted();
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ("begin end ", log.Take());

    // A gesture that begins and ends before the capture command runs is not published.
    this->m_Source.BeginCapture();
    // By the time the posted command runs, the source's flag is false again and equals the
    // proxy's, so there is no difference to publish.
    this->m_Source.EndCapture();
    this->m_ProxyThread.RunPosted();
    EXPECT_FALSE(proxy.IsCaptured());
    EXPECT_EQ("", log.Take());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, UpdatesDisabled_KeepPendingValueButPublishCapture)
{
    typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    this->WatchAll(log, proxy);

    // Switching updates off holds back the value only. The posted commands still run, so the
    // capture is published while the value stays at 3 and remains pending.
    proxy.EnableProxyValueUpdate(false);
    TypeParam::Set(this->m_Source, 6);
    this->m_Source.BeginCapture();
    this->m_ProxyThread.RunPosted();
    EXPECT_EQ(3, TypeParam::Read(proxy.GetValue()));
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ("begin ", log.Take());

    proxy.EnableProxyValueUpdate(true);
    EXPECT_EQ("", log.Take());
    // The skin model's call to all its proxies brings the value.
    proxy.UpdateProxyValue();
    EXPECT_EQ(6, TypeParam::Read(proxy.GetValue()));
    EXPECT_EQ("changed ", log.Take());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, Destruction_WithUpdatesStillQueued_TheyRunHarmlessly)
{
    {
        typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
        TypeParam::Set(this->m_Source, 7);
        this->m_Source.BeginCapture();
    }
    // One command is for the value and one for the capture. Destroying the proxy does not take
    // them out of the queue, so they must cope with a proxy that is gone when they run.
    EXPECT_EQ(2, this->m_ProxyThread.PostedCount());
    // Under AddressSanitizer a posted command that reached the destroyed proxy fails here.
    this->m_ProxyThread.RunPosted();
    EXPECT_FALSE(this->SourceHasListeners());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, Writable_GesturesRunOnTheSourceThreadAndNotifyOnlyAChange)
{
    typename TestFixture::Writable proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    this->WatchAll(log, proxy);
    CEventLog sourceLog;
    sourceLog.Watch(this->m_Source.GetBeginCaptureEvent(), "source-begin");
    sourceLog.Watch(this->m_Source.GetEndCaptureEvent(), "source-end");
    // Connecting has already used the source invoker, so the gesture calls are counted from here.
    const int invokesBefore = this->m_SourceThread.m_Invokes;

    // A gesture made through the proxy is notified before the call returns, without waiting for a
    // posted command.
    proxy.BeginCapture();
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_TRUE(this->m_Source.IsCaptured());
    EXPECT_EQ("begin ", log.Take());
    // Already captured: the source is called again, nothing is notified.
    proxy.BeginCapture();
    EXPECT_EQ("", log.Take());
    proxy.EndCapture();
    // One end clears two begins: capture is a flag here, not a nesting count.
    EXPECT_FALSE(this->m_Source.IsCaptured());
    EXPECT_EQ("end ", log.Take());
    proxy.EndCapture();
    EXPECT_EQ("", log.Take());
    // All four gesture calls went to the source's thread, including the repeated begin and end,
    // which changed nothing.
    EXPECT_EQ(invokesBefore + 4, this->m_SourceThread.m_Invokes);
    EXPECT_EQ("source-begin source-end ", sourceLog.Take());
    // The source's own capture events found the proxy's flag equal and posted nothing.
    EXPECT_EQ(0, this->m_ProxyThread.PostedCount());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, StoppedSourceLoop_ConnectsInlineAndRefusesWrites)
{
    Zolva::System::CMessageLoop stopped; // never started: Invoke answers false at once
    this->m_Source.BeginCapture();
    {
        // Since the loop refuses the connecting call, the proxy connects on the calling thread
        // instead and still takes over value 3 and the running capture.
        typename TestFixture::Writable proxy(this->m_Source, &this->m_ProxyThread, stopped);
        EXPECT_TRUE(this->SourceHasListeners());
        EXPECT_EQ(3, TypeParam::Read(proxy.GetValue()));
        EXPECT_TRUE(proxy.IsCaptured());
        CEventLog log;
        this->WatchAll(log, proxy);

        // A refused write must leave no trace in the proxy. If it kept 8 while the source stayed
        // at 3, the two would disagree with no later event to bring them together.
        TypeParam::Set(proxy, 8);
        proxy.EndCapture();
        EXPECT_EQ(3, TypeParam::Read(proxy.GetValue()));
        EXPECT_EQ(3, TypeParam::Read(this->m_Source.GetValue()));
        EXPECT_TRUE(proxy.IsCaptured());
        EXPECT_TRUE(this->m_Source.IsCaptured());
        EXPECT_EQ("", log.Take());
    }
    EXPECT_FALSE(this->SourceHasListeners());
}

TYPED_TEST(TConstCaptureMTProxyBaseTest, ChangeOnAnotherThread_PostsNothingAndIsTakenAtTheNextUpdate)
{
    typename TestFixture::ReadOnly proxy(this->m_Source, &this->m_ProxyThread, this->m_SourceThread);
    CEventLog log;
    this->WatchAll(log, proxy);

    // The source is now notified by a thread that is not its invoker's (a writer such as the audio thread).
    this->m_SourceThread.m_Current = false;
    TypeParam::Set(this->m_Source, 9);
    this->m_Source.BeginCapture();
    EXPECT_EQ(0, this->m_ProxyThread.PostedCount());
    EXPECT_EQ(3, TypeParam::Read(proxy.GetValue()));

    const int invokesBefore = this->m_SourceThread.m_Invokes;
    // The changes were only marked as pending, so the update fetches value and capture together in
    // a single invoke and then notifies the value first. The second call finds nothing pending and
    // makes no invoke.
    proxy.UpdateProxyValue();
    EXPECT_EQ(invokesBefore + 1, this->m_SourceThread.m_Invokes); // one read on the source's thread
    EXPECT_EQ(9, TypeParam::Read(proxy.GetValue()));
    EXPECT_TRUE(proxy.IsCaptured());
    EXPECT_EQ("changed begin ", log.Take());
    proxy.UpdateProxyValue();
    EXPECT_EQ(invokesBefore + 1, this->m_SourceThread.m_Invokes);
}
