// The asynchronous action wrapper posted to the GUI thread's invoker, as the editor uses it: runs happen when the
// thread's run loop runs.

#include "Zolva/DataModel/Objects/Actions/TConstAsyncActionWrapper.h"

#include "Zolva/Core/Core/Commands/ICommand.h"
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/GUI/Mac/COSXThreadInvoker.h"

#include <CocoaStandIn/MessageSend.h>
#include <CoreFoundation/CFRunLoop.h>
#include <Foundation/NSThread.h>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

using Zolva::Core::CEventProvider;
using Zolva::Core::IEventProvider;
using Zolva::DataModel::Objects::IConstAction;
using Zolva::DataModel::Objects::TConstAsyncActionWrapper;
using Zolva::GUI::COSXThreadInvoker;

namespace {

// The invokers below are bound to the test's own thread, so a posted run can happen only while the
// test pumps the run loop.
NSThread* CurrentThread()
{
    return static_cast<NSThread*>(ObjCSend(objc_getClass("NSThread"), "currentThread"));
}

// Runs the calling thread's run loop until the condition holds or two seconds have passed.
bool PumpUntil(const std::function<bool()>& done)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // The last argument makes each pass return once a source has been handled, so the condition is
    // tested again soon after; an idle pass ends after 5 ms. The condition is also tested before
    // the first pass, so nothing is pumped if it already holds.
    while (!done() && std::chrono::steady_clock::now() < end)
        CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.005, true);
    // Tested once more because the last pass may have met the condition just as the time ran out.
    return done();
}

void PumpFor(double seconds)
{
    // With false, the loop goes on handling sources until the time is up. It serves the tests that
    // expect nothing to happen and so have no condition to wait for.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, seconds, false);
}

// Logs its operations and, on request, the running state the action shows while they run.
class COwner
{
public:
    void Load()
    {
        m_Log.push_back("load" + std::to_string(++m_Runs));
        // Comes last, after the run has been counted and logged, because the hook may delete the
        // wrapper that is making this call.
        if (m_OnRun)
            m_OnRun();
    }
    bool CanLoad() const { return m_CanLoad; }
    IEventProvider& GetCanLoadChangedEvent() { return m_CanLoadChanged; }

    int m_Runs = 0;
    bool m_CanLoad = true;
    std::vector<std::string> m_Log;
    std::function<void()> m_OnRun;
    CEventProvider m_CanLoadChanged;
};

typedef TConstAsyncActionWrapper<COwner> CWrapper;

// Appends "running" or "idle" to the owner's log at each running-changed notification.
class CRunningLog : public Zolva::Core::ICommand
{
public:
    // Keeps references to the action and the log, so both must outlive it. The tests declare it
    // after the wrapper and the owner, so it is destroyed first and can still remove itself from
    // the event.
    CRunningLog(IConstAction& action, std::vector<std::string>& log) : m_Action(action), m_Log(log)
    {
        m_Action.GetRunningChangedEvent().AddListener(this);
    }
    ~CRunningLog() override { m_Action.GetRunningChangedEvent().RemoveListener(static_cast<ICommand*>(this)); }
    // Asks the action for its state during the notification, so the log shows what a listener
    // would see at that moment.
    void Execute() override { m_Log.push_back(m_Action.IsRunning() ? "running" : "idle"); }

private:
    IConstAction& m_Action;
    std::vector<std::string>& m_Log;
};

TEST(TConstAsyncActionWrapperTest, TwoExecutionsRunLaterInPostingOrderWithTwoPulsesEach)
{
    COSXThreadInvoker invoker(CurrentThread());
    COwner owner;
    CWrapper wrapper(&invoker, &owner, &COwner::Load);
    CRunningLog running(wrapper, owner.m_Log);

    wrapper.Execute();
    EXPECT_FALSE(wrapper.IsRunning());
    wrapper.Execute();
    // Both calls are only posted so far; no run happens inside Execute.
    EXPECT_EQ(0, owner.m_Runs);
    // The count reaches 2 inside the second Load, but it is tested only after the run loop
    // returns, when the closing "idle" has been logged too.
    ASSERT_TRUE(PumpUntil([&] { return owner.m_Runs == 2; }));
    // The first four entries are one short pulse for each Execute call. The other six are the
    // runs, each load enclosed by its own "running" and "idle".
    const std::vector<std::string> expected = {"running", "idle",  "running", "idle", "running",
                                               "load1",   "idle",  "running", "load2", "idle"};
    EXPECT_EQ(expected, owner.m_Log);
    EXPECT_FALSE(wrapper.IsRunning());
}

TEST(TConstAsyncActionWrapperTest, AnInvokerWithoutAThread_GivesOnlyTheShortPulse)
{
    // Bound to no thread, so the posted run has nowhere to go and Load is never reached.
    COSXThreadInvoker unbound;
    COwner owner;
    CWrapper wrapper(&unbound, &owner, &COwner::Load);
    CRunningLog running(wrapper, owner.m_Log);
    wrapper.Execute();
    PumpFor(0.02);
    EXPECT_EQ((std::vector<std::string>{"running", "idle"}), owner.m_Log);
    EXPECT_EQ(0, owner.m_Runs);
}

TEST(TConstAsyncActionWrapperTest, AWrapperDestroyedWithRunsPending_IsNeverCalledBack)
{
    COSXThreadInvoker invoker(CurrentThread());
    COwner owner;
    {
        // The inner scope destroys the wrapper while its two calls still wait in the invoker; the
        // owner and the invoker outlive it.
        CWrapper wrapper(&invoker, &owner, &COwner::Load);
        wrapper.Execute();
        wrapper.Execute();
        EXPECT_TRUE(invoker.HasPendingCalls());
    }
    // The invoker lives on and delivers the two posted calls; they reach neither the wrapper nor the owner.
    ASSERT_TRUE(PumpUntil([&] { return !invoker.HasPendingCalls(); }));
    // Pumps a little longer, so that a run arriving late would still be counted.
    PumpFor(0.02);
    EXPECT_EQ(0, owner.m_Runs);
}

TEST(TConstAsyncActionWrapperTest, ARunMayDestroyItsOwnWrapper)
{
    COSXThreadInvoker invoker(CurrentThread());
    COwner owner;
    CWrapper* wrapper = new CWrapper(&invoker, &owner, &COwner::Load);
    // Load calls this hook while the wrapper is still on the call stack, so after the owner's
    // method returns the wrapper must not touch its own members. Setting the pointer to null lets
    // the test see that the deletion took place.
    owner.m_OnRun = [&] {
        delete wrapper;
        wrapper = nullptr;
    };
    wrapper->Execute();
    ASSERT_TRUE(PumpUntil([&] { return owner.m_Runs == 1; }));
    EXPECT_EQ(nullptr, wrapper);
}

TEST(TConstAsyncActionWrapperTest, EnabledStateFollowsTheOwnersQueryAndEvent)
{
    COSXThreadInvoker invoker(CurrentThread());
    COwner owner;
    // Built without a query, so it stays enabled whatever m_CanLoad says.
    CWrapper always(&invoker, &owner, &COwner::Load);
    EXPECT_TRUE(always.IsEnabled());

    CWrapper queried(&invoker, &owner, &COwner::Load, &COwner::CanLoad, &COwner::GetCanLoadChangedEvent);
    int relayed = 0;
    struct SCounter : Zolva::Core::ICommand
    {
        explicit SCounter(int& count) : m_Count(count) {}
        void Execute() override { ++m_Count; }
        int& m_Count;
    } counter(relayed);
    queried.GetEnabledChangedEvent().AddListener(&counter);
    owner.m_CanLoad = false;
    // The flag alone tells nobody; the wrapper passes this event on to its own listeners, once per
    // notification.
    owner.m_CanLoadChanged.Notify();
    EXPECT_EQ(1, relayed);
    EXPECT_FALSE(queried.IsEnabled());
    EXPECT_TRUE(always.IsEnabled());

    // Disabled, it still runs when executed: widgets and menus decide for themselves.
    queried.Execute();
    ASSERT_TRUE(PumpUntil([&] { return owner.m_Runs == 1; }));
    // The counter was declared after the wrapper and dies first, so it has to be removed or the
    // wrapper's event would keep a dangling pointer.
    queried.GetEnabledChangedEvent().RemoveListener(static_cast<Zolva::Core::ICommand*>(&counter));
    EXPECT_EQ(&invoker, queried.GetInvoker());
}

} // namespace
