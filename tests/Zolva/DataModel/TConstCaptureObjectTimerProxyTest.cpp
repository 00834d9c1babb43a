/*
 * Checks a proxy that follows a source's value and capture state at timer ticks instead of at
 * once. A change in the source is only marked as pending; a tick then notifies the proxy's
 * listeners and drops the held copy, and the next GetValue copies what the source holds at that
 * moment. The tests fire ticks by hand through a recording timer provider, so none of them waits
 * for real time. The typed tests cover what all kinds share, and the last three look at null text,
 * the number of curve copies and a source written by another thread.
 */
#include "Zolva/DataModel/TConstCaptureObjectTimerProxy.h"

#include "Zolva/Core/System/ThreadingTestDoubles.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/TimerProxyFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Zolva::DataModel;
using ZolvaTest::CEventLog;
using ZolvaTest::HasListeners;
using ZolvaTest::Threading::CRecordingTimerProvider;

namespace {

// The source holds value 1; a test makes the proxy when it needs it (MakeProxy).
template <class Kind>
class TConstCaptureObjectTimerProxyTest
    : public ZolvaTest::TTimerProxyFixture<Kind, TConstCaptureObjectTimerProxy<typename Kind::T, typename Kind::Info>>
{
protected:
    // The value is set before a proxy listens, so a new proxy starts with no change pending and
    // its first tick is silent.
    TConstCaptureObjectTimerProxyTest() { Kind::Set(this->m_Source, 1); }
};

TYPED_TEST_SUITE(TConstCaptureObjectTimerProxyTest, ZolvaTest::TimerProxyKindTypes);

} // namespace

TYPED_TEST(TConstCaptureObjectTimerProxyTest, Lifetime_RegistersTickAt50AndLeavesNothingBehind)
{
    {
        // The proxy is a local here, not one from MakeProxy, so that its destructor runs at the
        // closing brace and the checks after it see what is left.
        typename TestFixture::Proxy proxy(this->m_Source, this->m_Timers);
        // Construction registers exactly one tick, with a period of 50. Taking the log also
        // empties it, so the later check sees only the removal.
        EXPECT_EQ(std::vector<std::string>{"add 50"}, this->m_Timers.TakeLog());
        EXPECT_EQ(1u, this->m_Timers.Count());
        EXPECT_EQ(50, proxy.GetRefreshTime());
        EXPECT_TRUE(HasListeners(this->m_Source.GetValueChangedEvent()));
        EXPECT_TRUE(HasListeners(this->m_Source.GetBeginCaptureEvent()));
        EXPECT_TRUE(HasListeners(this->m_Source.GetEndCaptureEvent()));
        // The descriptor is the source's own.
        EXPECT_EQ(&this->m_Source.GetInfo(), &proxy.GetInfo());
    }
    EXPECT_EQ(std::vector<std::string>{"remove destroy"}, this->m_Timers.TakeLog());
    EXPECT_EQ(0u, this->m_Timers.Count());
    EXPECT_FALSE(HasListeners(this->m_Source.GetValueChangedEvent()));
    EXPECT_FALSE(HasListeners(this->m_Source.GetBeginCaptureEvent()));
    EXPECT_FALSE(HasListeners(this->m_Source.GetEndCaptureEvent()));
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, GetValue_CopiesOnReadNotOnTick)
{
    auto* proxy = this->MakeProxy();
    // This first read makes the copy that the following checks rely on. Without it, the read after
    // the change would fetch 2 directly from the source.
    EXPECT_EQ(1, TypeParam::Read(proxy->GetValue()));

    // A change is neither published nor copied before the tick.
    TypeParam::Set(this->m_Source, 2);
    EXPECT_EQ(1, TypeParam::Read(proxy->GetValue()));
    EXPECT_EQ("", this->m_Log.Take());

    // The tick only drops the copy: the next read copies what the source holds then.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("changed ", this->m_Log.Take());
    TypeParam::Set(this->m_Source, 3);
    // The tick announced the change to 2, but nobody read it before the source moved on to 3, so
    // the read returns 3. Listeners learn that something changed, not which value caused it.
    EXPECT_EQ(3, TypeParam::Read(proxy->GetValue()));
    // That copy is kept until the next tick that finds a change.
    TypeParam::Set(this->m_Source, 4);
    EXPECT_EQ(3, TypeParam::Read(proxy->GetValue()));
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ(4, TypeParam::Read(proxy->GetValue()));
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, GetValue_CopyOutlivesTheSourcesValue)
{
    auto* proxy = this->MakeProxy();
    // For kinds that return a reference or a pointer, this still refers to the proxy's own copy
    // and not to a second one. No tick may run before the check below, because a tick that finds a
    // change drops that copy.
    auto&& held = proxy->GetValue();
    // The source releases the value it held; the proxy's copy is its own.
    TypeParam::Set(this->m_Source, 7);
    TypeParam::Set(this->m_Source, 8);
    EXPECT_EQ(1, TypeParam::Read(held));
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, Tick_PublishesAnyNumberOfChangesOnce)
{
    this->MakeProxy();
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());

    TypeParam::Set(this->m_Source, 2);
    TypeParam::Set(this->m_Source, 3);
    // The proxy does not compare values. Going 1, 2, 3, 1 leaves a pending change although the
    // shown value is the same in the end.
    TypeParam::Set(this->m_Source, 1); // back to the value shown: still a signalled change
    ASSERT_TRUE(this->m_Timers.Tick());
    // The first tick cleared the pending change, so the second adds nothing to the log.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("changed ", this->m_Log.Take());
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, Paused_PublishesNothingThenOnceOnResume)
{
    auto* proxy = this->MakeProxy();
    // The read before pausing matters: with no copy held, a read during the pause would have to
    // ask the source and would not show 1.
    EXPECT_EQ(1, TypeParam::Read(proxy->GetValue())); // the copy shown while paused
    proxy->SetPaused(true);
    EXPECT_TRUE(proxy->IsPaused());

    TypeParam::Set(this->m_Source, 2);
    this->m_Source.BeginCapture();
    TypeParam::Set(this->m_Source, 3);
    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());
    EXPECT_FALSE(proxy->IsCaptured());
    EXPECT_EQ(1, TypeParam::Read(proxy->GetValue()));

    // Resuming publishes nothing by itself; the next tick publishes what accumulated.
    proxy->SetPaused(false);
    EXPECT_EQ("", this->m_Log.Take());
    ASSERT_TRUE(this->m_Timers.Tick());
    // The two changes are merged into one notification, and the begin comes first although the
    // first change was made before the capture started.
    EXPECT_EQ("begin changed ", this->m_Log.Take());
    EXPECT_TRUE(proxy->IsCaptured());
    EXPECT_EQ(3, TypeParam::Read(proxy->GetValue()));
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, UpdatesDisabled_CapturePublishedValueKeptPending)
{
    auto* proxy = this->MakeProxy();
    EXPECT_EQ(1, TypeParam::Read(proxy->GetValue()));
    proxy->EnableProxyValueUpdate(false);
    TypeParam::Set(this->m_Source, 2);
    this->m_Source.BeginCapture();
    // The tick still runs while value updates are off. It publishes the capture and leaves the
    // value change pending, with the copy of 1 still held.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("begin ", this->m_Log.Take());
    // A direct update is refused as well.
    proxy->UpdateProxyValue();
    EXPECT_EQ("", this->m_Log.Take());
    EXPECT_EQ(1, TypeParam::Read(proxy->GetValue()));

    proxy->EnableProxyValueUpdate(true);
    // No new change is needed: the one held back by the earlier tick and by the direct call is
    // still pending and is published now.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("changed ", this->m_Log.Take());
    EXPECT_EQ(2, TypeParam::Read(proxy->GetValue()));
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, UpdateProxyValue_PublishesAPendingChangeBetweenTicks)
{
    auto* proxy = this->MakeProxy();
    proxy->UpdateProxyValue();
    EXPECT_EQ("", this->m_Log.Take());
    TypeParam::Set(this->m_Source, 5);
    proxy->UpdateProxyValue();
    EXPECT_EQ("changed ", this->m_Log.Take());
    EXPECT_EQ(5, TypeParam::Read(proxy->GetValue()));
    // The direct update used up the pending change, so the tick does not announce it a second
    // time.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, Capture_PublishedAroundTheValueWithinOneTick)
{
    auto* proxy = this->MakeProxy();
    this->m_Source.BeginCapture();
    TypeParam::Set(this->m_Source, 2);
    EXPECT_FALSE(proxy->IsCaptured());
    ASSERT_TRUE(this->m_Timers.Tick());
    // Within one tick a begin is published before the value and, further down, an end after it.
    // Listeners therefore see the change inside the gesture in both cases.
    EXPECT_EQ("begin changed ", this->m_Log.Take());
    EXPECT_TRUE(proxy->IsCaptured());

    TypeParam::Set(this->m_Source, 3);
    this->m_Source.EndCapture();
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("changed end ", this->m_Log.Take());
    EXPECT_FALSE(proxy->IsCaptured());
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, Capture_BetweenTwoTicksIsNotPublished)
{
    auto* proxy = this->MakeProxy();
    this->m_Source.BeginCapture();
    this->m_Source.EndCapture();
    // A tick compares the source's present flag with the published one. It was false at the last
    // look and is false now, so the short gesture leaves no trace.
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());

    this->m_Source.BeginCapture();
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("begin ", this->m_Log.Take());
    // Ends and begins again between ticks: the published gesture simply goes on.
    this->m_Source.EndCapture();
    this->m_Source.BeginCapture();
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());
    EXPECT_TRUE(proxy->IsCaptured());
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, Capture_InProgressAtConstructionEndsWithoutBeginning)
{
    this->m_Source.BeginCapture();
    auto* proxy = this->MakeProxy();
    // The proxy takes the flag over at construction, which is not an event, so listeners get an
    // end later without ever having had a begin.
    EXPECT_TRUE(proxy->IsCaptured());
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("", this->m_Log.Take());
    this->m_Source.EndCapture();
    // The source has ended the gesture, but the proxy's flag changes only at the tick, together
    // with the notification.
    EXPECT_TRUE(proxy->IsCaptured());
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("end ", this->m_Log.Take());
}

TYPED_TEST(TConstCaptureObjectTimerProxyTest, SetRefreshTime_ReRegistersEveryTimeAtLeast10Ms)
{
    auto* proxy = this->MakeProxy();
    // Throws away the "add 50" entry from MakeProxy so that every case starts with an empty log.
    this->m_Timers.TakeLog();
    // Asking twice for 50 still registers anew each time. Requests of 9, 0 and -40 are all raised
    // to 10, and 10 itself passes unchanged.
    const struct
    {
        int requested;
        int registered;
    } cases[] = {{50, 50}, {50, 50}, {200, 200}, {10, 10}, {9, 10}, {0, 10}, {-40, 10}};
    for (const auto& c : cases)
    {
        proxy->SetRefreshTime(c.requested);
        // The old tick is removed before the new one is added, so two ticks of this proxy are
        // never registered together.
        EXPECT_EQ((std::vector<std::string>{"remove destroy", "add " + std::to_string(c.registered)}),
                  this->m_Timers.TakeLog())
            << c.requested;
        EXPECT_EQ(c.registered, proxy->GetRefreshTime());
        EXPECT_EQ(c.registered, this->m_Timers.PeriodOf(this->m_Timers.Single()));
    }
    // The new tick is the proxy's.
    TypeParam::Set(this->m_Source, 6);
    ASSERT_TRUE(this->m_Timers.Tick());
    EXPECT_EQ("changed ", this->m_Log.Take());
}

TEST(TConstCaptureObjectTimerProxy, NullText_IsNotCopiedAndAskedAgainAtEveryRead)
{
    ZolvaTest::CScriptedString source;
    CRecordingTimerProvider timers;
    TConstCaptureObjectTimerProxy<const char*, Objects::IConstStringInfo> proxy(source, timers);
    EXPECT_EQ(nullptr, proxy.GetValue());
    EXPECT_EQ(nullptr, proxy.GetValue());
    // Two reads reached the source twice: a null is not kept as a copy, so the proxy goes on
    // asking.
    EXPECT_EQ(2, source.m_Reads);

    char text[] = "abc";
    source.m_pText = text; // changed without telling
    // No tick has run, yet the new text appears, because there was no held copy to return.
    EXPECT_STREQ("abc", proxy.GetValue());
    // Now held as a copy of its own: neither read again nor touched by the source's buffer.
    EXPECT_NE(text, proxy.GetValue());
    text[0] = 'x';
    EXPECT_STREQ("abc", proxy.GetValue());
    // Two reads gave null and one fetched the text; the later reads came from the copy.
    EXPECT_EQ(3, source.m_Reads);
}

TEST(TConstCaptureObjectTimerProxy, Curve_CopiedOncePerChangeHoweverOftenRead)
{
    Objects::CCaptureCurve source;
    CRecordingTimerProvider timers;
    TConstCaptureObjectTimerProxy<const Zolva::Math::IFunction&, Objects::IConstCurveInfo> proxy(source, timers);
    source.SetValue(ZolvaTest::CLinearFunction(2.0));
    ASSERT_TRUE(timers.Tick());

    // The counter is shared by all linear functions and storing a value may clone too, so only the
    // difference from here on counts.
    const int before = ZolvaTest::CLinearFunction::s_Clones.load();
    // With slope 2.0 the function gives 6.0 at 3.0. All five reads are served by a single clone.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(6.0, proxy.GetValue().GetValue(3.0));
    EXPECT_EQ(before + 1, ZolvaTest::CLinearFunction::s_Clones.load());
    // A change nobody reads is never copied.
    source.SetValue(ZolvaTest::CLinearFunction(4.0));
    // Taken after SetValue, so that a clone made by the source itself is not blamed on the proxy.
    // The two ticks that follow must leave the number unchanged.
    const int afterSourceCopy = ZolvaTest::CLinearFunction::s_Clones.load();
    ASSERT_TRUE(timers.Tick());
    ASSERT_TRUE(timers.Tick());
    EXPECT_EQ(afterSourceCopy, ZolvaTest::CLinearFunction::s_Clones.load());
}

// A writer thread replaces the curve under its value lock while the proxy's thread ticks and copies it: every
// copy is a whole function that the writer wrote, and none is read after the writer freed it.
TEST(TConstCaptureObjectTimerProxy, Threads_CopyUnderTheSourcesValueLock)
{
    ZolvaTest::CLockedCurve source;
    CRecordingTimerProvider timers;
    TConstCaptureObjectTimerProxy<const Zolva::Math::IFunction&, Objects::IConstCurveInfo> proxy(source, timers);

    const int lastSlope = 2000;
    std::atomic<bool> done(false);
    // The writer only replaces the source's value. Ticks and reads stay on the test's thread, as
    // the proxy has no timer thread here.
    std::thread writer([&] {
        for (int slope = 1; slope <= lastSlope; ++slope)
            source.SetValue(ZolvaTest::CLinearFunction(slope));
        done.store(true);
    });
    double previous = 0.0;
    while (!done.load())
    {
        ASSERT_TRUE(timers.Tick());
        // A linear function read at 1.0 gives its slope, which tells which write the copy came
        // from.
        const double slope = proxy.GetValue().GetValue(1.0);
        // Slopes are written in rising order from 1 to 2000, so a later copy can never show a
        // smaller one. Equal is allowed, since a tick may come before the next write.
        EXPECT_GE(slope, previous);
        EXPECT_LE(slope, lastSlope);
        previous = slope;
    }
    writer.join();
    // The loop can end before the last write was picked up. One more tick after the join makes the
    // proxy drop any older copy and read 2000.
    ASSERT_TRUE(timers.Tick());
    EXPECT_EQ(lastSlope, proxy.GetValue().GetValue(1.0));
}
