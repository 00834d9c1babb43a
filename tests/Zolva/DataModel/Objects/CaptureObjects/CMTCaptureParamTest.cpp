/*
 * Checks a parameter that one thread writes while others read it and change its listeners.
 * SetValue clamps, stores, and notifies only on a change; if another thread holds the event's lock
 * it returns at once and leaves the notification to a later write. The first tests cover this
 * contract on one thread, and the rest use events and atomics to bring two threads to a known
 * point before checking. CLockHolder provides the busy lock.
 */
#include "Zolva/DataModel/Objects/CaptureObjects/CMTCaptureParam.h"

#include "Support/TestCommands.h"
#include "Zolva/Core/Core/Events/INotify.h"
#include "Zolva/Core/System/CEvent.h"
#include "Support/AllocationCounter.h"
#include "Zolva/DataModel/CaptureTestSupport.h"
#include "Zolva/DataModel/Objects/CaptureObjects/CCaptureParam.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <limits>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

using namespace Zolva::DataModel::Objects;
using Zolva::System::CEvent;
using ZolvaTest::CAllocationCounter;
using ZolvaTest::CEventLog;
using ZolvaTest::CFunctionCommand;

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();
// The bound of a wait for something that must happen; only a failure waits that long.
const int kGenerousWaitMs = 10000;

template <class T, class = void>
struct THasValueSetEvent : std::false_type
{
};
// Chosen when the call to GetValueSetEvent compiles for T. The cast to void makes the type match
// the default argument of the primary template; otherwise substitution fails quietly and
// false_type remains.
template <class T>
struct THasValueSetEvent<T, decltype(void(std::declval<T&>().GetValueSetEvent()))> : std::true_type
{
};

// The plain parameter proves that the trait can find the event, without which the negative check
// below would say nothing.
static_assert(THasValueSetEvent<CCaptureParam>::value, "the plain parameter has a value-set event");
static_assert(!THasValueSetEvent<CMTCaptureParam>::value, "the thread-safe parameter has none");

void Configure(CMTCaptureParam& param, double min, double max, double value)
{
    // The range comes first because SetValue clamps to it: on the empty range of a new object any
    // value would be stored as 0.
    param.GetParamInfo().SetMax(max);
    param.GetParamInfo().SetMin(min);
    param.SetValue(value);
}

// Runs the other thread's notification of the value-changed event, with a listener that holds the pass (and
// so the event's lock) until released: what an addition, removal or notification on another thread does to
// the writer.
class CLockHolder
{
public:
    explicit CLockHolder(CMTCaptureParam& param)
        : m_Param(param), m_InPass(false), m_Release(false), m_Hold(true), m_Listener([this] {
              // Only the first pass blocks. Later notifications, including those made by the
              // thread under test, go straight through.
              if (!m_Hold.exchange(false))
                  return;
              m_InPass.Set();
              m_ReleasedInTime = m_Release.Wait(kGenerousWaitMs);
          })
    {
        m_Param.GetValueChangedEvent().AddListener(m_Listener);
        // The cast to a reference throws if the event cannot be notified from outside, so a wrong
        // type is not passed over.
        Zolva::Core::INotify& notify = dynamic_cast<Zolva::Core::INotify&>(m_Param.GetValueChangedEvent());
        m_Thread = std::thread([&notify] { notify.Notify(); });
        // The constructor returns only when the other thread is inside the pass; otherwise a test
        // could write before the lock is taken.
        m_InPass.Wait(-1);
    }

    // True when the holder was released by the test, not by the time-out.
    bool Release()
    {
        m_Release.Set();
        // The join comes before the flag is read, which makes the plain bool m_ReleasedInTime
        // readable here, and before the listener is removed. Release must be called before the
        // holder is destroyed, since destroying a joinable std::thread ends the program.
        m_Thread.join();
        m_Param.GetValueChangedEvent().RemoveListener(&m_Listener);
        return m_ReleasedInTime;
    }

private:
    CMTCaptureParam& m_Param;
    CEvent m_InPass;
    CEvent m_Release;
    std::atomic<bool> m_Hold;
    bool m_ReleasedInTime = false;
    CFunctionCommand m_Listener;
    std::thread m_Thread;
};

} // namespace

TEST(CMTCaptureParam, NewObject_IsZeroOnAnEmptyRangeAndNotifiesNothingWhenUnchanged)
{
    CMTCaptureParam param;
    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_FALSE(param.IsCaptured());
    const IConstParamInfo& info = param.GetInfo();
    EXPECT_EQ(static_cast<const IConstParamInfo*>(&param.GetParamInfo()), &info);
    EXPECT_EQ(2, info.GetType());
    EXPECT_EQ(0.0, info.GetMin());
    EXPECT_EQ(0.0, info.GetMax());
    EXPECT_EQ(0.0, info.GetDefaultValue());

    CEventLog log;
    log.Watch(param.GetValueChangedEvent(), "changed");
    // The range is 0 to 0, so 5 is clamped to the value already stored and nothing is notified.
    param.SetValue(5.0);
    EXPECT_EQ(0.0, param.GetValue());
    EXPECT_EQ("", log.Take());

    // The pointer form of dynamic_cast gives null on a mismatch, so each of the three events is
    // checked to be a CMTEventProvider.
    for (Zolva::Core::IEventProvider* event :
         {&param.GetValueChangedEvent(), &param.GetBeginCaptureEvent(), &param.GetEndCaptureEvent()})
        EXPECT_NE(nullptr, dynamic_cast<Zolva::System::CMTEventProvider*>(event));
}

TEST(CMTCaptureParam, SetValue_Table)
{
    struct SCase
    {
        double min, max, start, argument, stored;
        const char* log;
    };
    const SCase cases[] = {
        {0.0, 1.0, 0.5, 2.0, 1.0, "changed "},
        {0.0, 1.0, 1.0, 2.0, 1.0, ""},
        {0.0, 1.0, 0.25, kNaN, 1.0, "changed "}, // NaN gives the maximum
        {0.0, 1.0, 0.5, -1.0, 0.0, "changed "},
        {0.0, 1.0, 0.5, 0.5, 0.5, ""},
        {-1.0, 1.0, 0.0, -0.0, 0.0, ""}, // 0.0 equals -0.0
        {2.0, 1.0, 1.0, 0.0, 1.0, ""},   // minimum above maximum: always the maximum
        {2.0, 1.0, 1.0, 7.0, 1.0, ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.max << "] " << c.start << " <- " << c.argument);
        CMTCaptureParam param;
        // Done before the log is attached, so the write of the start value is not logged.
        Configure(param, c.min, c.max, c.start);
        // Lies outside every range in the table, so it shows when the listener has not run.
        double seen = -100;
        CEventLog log;
        log.Watch(param.GetValueChangedEvent(), "changed", [&] { seen = param.GetValue(); });
        param.SetValue(c.argument);
        EXPECT_EQ(c.stored, param.GetValue());
        EXPECT_EQ(c.log, log.Take());
        if (*c.log)
        {
            // The listener read the value during the notification, so the new value must be stored
            // before the listeners are called.
            EXPECT_EQ(c.stored, seen);
        }
    }
}

TEST(CMTCaptureParam, InfoChange_DoesNotMoveTheValueUntilTheNextSet)
{
    CMTCaptureParam param;
    Configure(param, 0.0, 1.0, 0.8);
    CEventLog log;
    log.Watch(param.GetValueChangedEvent(), "changed");

    param.GetParamInfo().SetMax(0.5);
    EXPECT_EQ(0.8, param.GetValue());
    EXPECT_EQ("", log.Take());

    // The argument equals the stored 0.8, but it is clamped to 0.5 first and then compared, so
    // this counts as a change.
    param.SetValue(0.8);
    EXPECT_EQ(0.5, param.GetValue());
    EXPECT_EQ("changed ", log.Take());
}

TEST(CMTCaptureParam, Destruction_NeitherNotifiesNorDeletesListeners)
{
    int destroyed = 0, runs = 0;
    CFunctionCommand listener([&] { ++runs; }, &destroyed);
    {
        CMTCaptureParam param;
        Configure(param, 0.0, 1.0, 0.5);
        param.GetValueChangedEvent().AddListener(listener);
        param.GetBeginCaptureEvent().AddListener(listener);
        param.GetEndCaptureEvent().AddListener(listener);
        param.BeginCapture();
    }
    // The single run comes from BeginCapture; destroying the parameter while captured sends no end
    // event.
    EXPECT_EQ(1, runs);
    EXPECT_EQ(0, destroyed);
}

TEST(CMTCaptureParam, Writer_AllocatesNothing)
{
    CMTCaptureParam param;
    Configure(param, 0.0, 1.0, 0.0);
    // The listener is created and attached before counting starts, so only the writes are
    // measured.
    int runs = 0;
    CFunctionCommand listener([&] { ++runs; });
    param.GetValueChangedEvent().AddListener(listener);

    {
        CAllocationCounter control; // the counter itself works
        std::vector<int> block(16);
        EXPECT_GE(control.GetCount(), 1);
    }
    int allocations = -1;
    {
        CAllocationCounter counter;
        // The first write repeats the initial 0 and the other 99 change the value, ending at 0.9.
        // The NaN then stores the maximum, 1, as the hundredth change, and writing the value back
        // adds none.
        for (int i = 0; i < 100; ++i)
            param.SetValue((i % 10) / 10.0);
        param.SetValue(kNaN);
        param.SetValue(param.GetValue());
        allocations = counter.GetCount();
    }
    EXPECT_EQ(0, allocations);
    EXPECT_EQ(100, runs); // every write after the first changed the value, the NaN included
    param.GetValueChangedEvent().RemoveListener(&listener);
}

TEST(CMTCaptureParam, Writer_DoesNotWaitForAnotherThreadHoldingTheEventAndNotifiesLater)
{
    CMTCaptureParam param;
    Configure(param, 0.0, 1.0, 0.0);
    // Atomic because the listener runs on the holder's thread as well as on this one.
    std::atomic<int> runs(0);
    std::atomic<double> seen(-1.0);
    CFunctionCommand listener([&] {
        ++runs;
        seen = param.GetValue();
    });
    param.GetValueChangedEvent().AddListener(listener);

    CLockHolder holder(param);
    EXPECT_EQ(1, runs.load()); // the holder's own pass ran the listener once
    // The writer finds the event's lock taken: it stores the value and returns without waiting.
    param.SetValue(0.25);
    EXPECT_EQ(0.25, param.GetValue());
    param.SetValue(0.5);
    EXPECT_EQ(0.5, param.GetValue());
    EXPECT_TRUE(holder.Release()) << "the writer waited for the event's lock";
    // Letting the lock go does not make up for the missed notifications; that is left to the next
    // write.
    EXPECT_EQ(1, runs.load());

    // The next write makes the notification that could not run, once, even without a change.
    param.SetValue(0.5);
    EXPECT_EQ(2, runs.load());
    // The missed changes to 0.25 and 0.5 are merged into one run, which sees the latest value.
    EXPECT_EQ(0.5, seen.load());
    param.SetValue(0.5);
    EXPECT_EQ(2, runs.load());
    param.GetValueChangedEvent().RemoveListener(&listener);
}

TEST(CMTCaptureParam, ListenerAddedDuringANotification_IsAddedAfterItAndCalledByTheNextChange)
{
    CMTCaptureParam param;
    Configure(param, 0.0, 1.0, 0.0);
    CEvent inPass(false), release(false), adderStarted(false);
    std::atomic<bool> hold(true), added(false);
    CFunctionCommand blocking([&] {
        // Blocks the first pass only, so the write of 0.75 near the end does not wait.
        if (!hold.exchange(false))
            return;
        inPass.Set();
        release.Wait(kGenerousWaitMs);
    });
    std::atomic<int> lateRuns(0);
    CFunctionCommand late([&] { ++lateRuns; });
    param.GetValueChangedEvent().AddListener(blocking);

    std::thread writer([&] { param.SetValue(0.5); });
    // The writer must be inside its pass before the adder starts, or the listener could be added
    // before the notification.
    inPass.Wait(-1);
    std::thread adder([&] {
        adderStarted.Set();
        param.GetValueChangedEvent().AddListener(late);
        added = true;
    });
    adderStarted.Wait(-1);
    // The event shows only that the adder's thread is running; the pause gives it time to reach
    // AddListener. A slow adder leaves the flag false too, so it cannot make the check fail.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(added.load()); // still waiting for the writer's pass
    release.Set();
    writer.join();
    adder.join();
    EXPECT_EQ(0, lateRuns.load());

    param.SetValue(0.75);
    EXPECT_EQ(1, lateRuns.load());
    param.GetValueChangedEvent().RemoveListener(&late);
    param.GetValueChangedEvent().RemoveListener(&blocking);
}

TEST(CMTCaptureParam, TwoThreads_ReadersSeeOnlyWrittenValuesWhileListenersComeAndGo)
{
    CMTCaptureParam param;
    Configure(param, 0.0, 1.0, 0.0);
    // Values whose bit patterns differ in both halves, so that a torn read would show as a value never written.
    const double values[] = {0.0, 0.1, 1.0 / 3.0, 0.7, 0.999999999};
    // Exact comparison is right here: all the values lie within 0 to 1, so clamping leaves them as
    // written.
    auto isWritten = [&](double v) {
        for (double w : values)
            if (v == w)
                return true;
        return false;
    };

    std::atomic<int> notifications(0);
    std::atomic<int> badInListener(0);
    CFunctionCommand permanent([&] {
        ++notifications;
        if (!isWritten(param.GetValue()))
            ++badInListener;
    });
    param.GetValueChangedEvent().AddListener(permanent);

    const int kWrites = 20000;
    std::atomic<bool> done(false);
    // A plain int is enough, as only the writer's thread touches it until the join. The same holds
    // for the reader's two counters below.
    int changes = 0;
    std::thread writer([&] {
        for (int i = 1; i <= kWrites; ++i)
        {
            const double before = param.GetValue();
            // Neighbouring entries differ, also from the last back to the first, so each write is
            // a change.
            param.SetValue(values[i % 5]);
            if (param.GetValue() != before)
                ++changes;
        }
        done = true;
    });
    int badReads = 0, reads = 0;
    std::thread reader([&] {
        CFunctionCommand visitor([] {});
        while (!done.load())
        {
            // Adding and removing a listener takes the event's lock again and again, so that the
            // writer can find it busy. The removal at the end of each round means the visitor is
            // not attached when it goes out of scope.
            param.GetValueChangedEvent().AddListener(visitor);
            for (int i = 0; i < 50; ++i, ++reads)
                if (!isWritten(param.GetValue()))
                    ++badReads;
            param.GetValueChangedEvent().RemoveListener(&visitor);
        }
    });
    writer.join();
    reader.join();

    EXPECT_EQ(0, badReads) << "of " << reads;
    EXPECT_EQ(0, badInListener.load());
    // 20000 % 5 = 0, so the last value written is values[0], which is 0.
    EXPECT_EQ(values[kWrites % 5], param.GetValue());
    // Changes that met a busy lock are merged into a later notification; a final write delivers what is left.
    param.SetValue(param.GetValue());
    EXPECT_GT(notifications.load(), 0);
    // Merging can only lower the number of notifications, so it never exceeds the number of
    // changes.
    EXPECT_LE(notifications.load(), changes);
    const int settled = notifications.load();
    // Nothing is left to deliver by now, so one more write of the same value must not notify.
    param.SetValue(param.GetValue());
    EXPECT_EQ(settled, notifications.load());
    param.GetValueChangedEvent().RemoveListener(&permanent);
}
