/*
 * Checks a template that turns member functions of an owner into an action: an operation and,
 * optionally, an enabled query, a getter of the owner's enabled-changed event and an enabled
 * setter, passed in that order. The owner here counts its calls, so a test can tell whether the
 * wrapper asked the owner or used its own flag. Control runs from the wrapper to the owner through
 * the member pointers, and back through the owner's event, which the wrapper relays to its own
 * listeners. The owner is declared first and outlives the wrapper.
 */
#include "Zolva/DataModel/Objects/Actions/TActionWrapper.h"

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/DataModel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using Zolva::Core::CEventProvider;
using Zolva::Core::IEventProvider;
using Zolva::DataModel::Objects::IAction;
using Zolva::DataModel::Objects::TActionWrapper;
using ZolvaTest::CCountingListener;

namespace {

// An owner with every optional member: an operation, an enabled query, an enabled setter that notifies its own
// event when the flag changes, and the getter of that event. Counts the calls.
class COwner
{
public:
    void Run()
    {
        // Counted before the hook runs, so a hook can recognise the first run by m_Runs being 1.
        ++m_Runs;
        if (m_OnRun)
            m_OnRun();
    }
    bool CanRun() const
    {
        ++m_Queries;
        return m_Enabled;
    }
    void SetCanRun(bool enabled)
    {
        ++m_SetterCalls;
        if (enabled == m_Enabled)
            return;
        // Stored before the notification, so a listener that asks CanRun gets the new state.
        m_Enabled = enabled;
        m_EnabledChanged.Notify();
    }
    IEventProvider& GetCanRunChangedEvent() { return m_EnabledChanged; }

    int m_Runs = 0;
    mutable int m_Queries = 0;
    int m_SetterCalls = 0;
    bool m_Enabled = true;
    std::function<void()> m_OnRun;
    CEventProvider m_EnabledChanged;
};

typedef TActionWrapper<COwner> CWrapper;

TEST(TActionWrapperTest, WithoutQuerySetterOrEvent_KeepsItsOwnFlagAndStillExecutesWhenDisabled)
{
    COwner owner;
    CWrapper wrapper(&owner, &COwner::Run);
    IAction& action = wrapper;
    CCountingListener enabledChanged(action.GetEnabledChangedEvent());
    EXPECT_TRUE(action.IsEnabled());
    EXPECT_FALSE(action.IsRunning());
    EXPECT_STREQ("", action.GetInfo().GetName());
    EXPECT_EQ(nullptr, action.GetInfo().GetIcon());

    action.SetEnabled(false);
    EXPECT_EQ(1, enabledChanged.Count());
    EXPECT_FALSE(action.IsEnabled());
    action.SetEnabled(false);
    EXPECT_EQ(1, enabledChanged.Count());

    // The enabled state is not consulted by Execute.
    action.Execute();
    EXPECT_EQ(1, owner.m_Runs);
    EXPECT_EQ(0, owner.m_Queries);
    EXPECT_EQ(0, owner.m_SetterCalls);
}

// The test writes m_Enabled directly, so the owner notifies nothing and each IsEnabled has to ask
// it. The wrapper remembers the last answer, and SetEnabled compares with it: true after true is
// ignored, false after true notifies once.
TEST(TActionWrapperTest, WithAQuery_ReflectsTheOwnerAndIgnoresTheValueLastAnswered)
{
    COwner owner;
    CWrapper wrapper(&owner, &COwner::Run, &COwner::CanRun);
    CCountingListener enabledChanged(wrapper.GetEnabledChangedEvent());
    owner.m_Enabled = false;
    EXPECT_FALSE(wrapper.IsEnabled());
    owner.m_Enabled = true;
    EXPECT_TRUE(wrapper.IsEnabled());
    EXPECT_EQ(2, owner.m_Queries);

    // True was the last answer: nothing happens.
    wrapper.SetEnabled(true);
    EXPECT_EQ(0, enabledChanged.Count());
    // Without a setter the wrapper only notifies; the owner's answer wins at the next query.
    wrapper.SetEnabled(false);
    EXPECT_EQ(1, enabledChanged.Count());
    EXPECT_TRUE(wrapper.IsEnabled());
}

// The four combinations of setter and event getter decide who notifies the wrapper's enabled-changed event.
TEST(TActionWrapperTest, SetEnabled_NotifiesOnceWhicheverSideOwnsTheEvent)
{
    struct SCase
    {
        const char* m_Name;
        bool m_Setter;
        bool m_Event;
        int m_SetterCalls;
    };
    const SCase cases[] = {
        {"neither", false, false, 0},
        {"setter only", true, false, 1},
        {"event only", false, true, 0},
        {"setter and event", true, true, 1},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        COwner owner;
        std::unique_ptr<CWrapper> wrapper;
        // The query is null in all four cases, so the wrapper judges from its own flag whether the
        // state changes.
        if (c.m_Setter && c.m_Event)
            wrapper.reset(new CWrapper(&owner, &COwner::Run, nullptr, &COwner::GetCanRunChangedEvent,
                                       &COwner::SetCanRun));
        else if (c.m_Setter)
            wrapper.reset(new CWrapper(&owner, &COwner::Run, nullptr, nullptr, &COwner::SetCanRun));
        else if (c.m_Event)
            wrapper.reset(new CWrapper(&owner, &COwner::Run, nullptr, &COwner::GetCanRunChangedEvent));
        else
            wrapper.reset(new CWrapper(&owner, &COwner::Run));
        CCountingListener enabledChanged(wrapper->GetEnabledChangedEvent());

        wrapper->SetEnabled(false);
        EXPECT_EQ(1, enabledChanged.Count());
        EXPECT_EQ(c.m_SetterCalls, owner.m_SetterCalls);
        EXPECT_EQ(!c.m_Setter, owner.m_Enabled);
        wrapper->SetEnabled(false);
        EXPECT_EQ(1, enabledChanged.Count());

        // The owner's own event is relayed whenever it fires.
        owner.m_EnabledChanged.Notify();
        // One notification came from SetEnabled. The owner's event adds a second when its getter
        // was given; otherwise the wrapper does not hear it and the count stays 1.
        EXPECT_EQ(c.m_Event ? 2 : 1, enabledChanged.Count());
    }
}

// The first SetCanRun leaves the flag false, so the later SetCanRun(true) is a real change and
// does fire the event. An unchanged value would return early and prove nothing about the removed
// relay.
TEST(TActionWrapperTest, Destruction_RemovesTheRelayFromTheOwnersEvent)
{
    COwner owner;
    int relayed = 0;
    {
        CWrapper wrapper(&owner, &COwner::Run, &COwner::CanRun, &COwner::GetCanRunChangedEvent);
        CCountingListener enabledChanged(wrapper.GetEnabledChangedEvent());
        owner.SetCanRun(false);
        relayed = enabledChanged.Count();
    }
    EXPECT_EQ(1, relayed);
    // The relay is gone: notifying the owner's event reaches nothing destroyed (ASan).
    owner.SetCanRun(true);
    EXPECT_TRUE(owner.m_Enabled);
}

// The nested Execute starts from inside the operation, on the first run only. IsRunning must hold
// at both levels, and the recorded states are just true, then false, although the operation ran
// twice.
TEST(TActionWrapperTest, NestedExecute_NotifiesRunningOnlyAtTheOutermostStartAndEnd)
{
    COwner owner;
    CWrapper wrapper(&owner, &COwner::Run);
    std::vector<bool> running;
    CCountingListener runningChanged(wrapper.GetRunningChangedEvent(),
                                     [&] { running.push_back(wrapper.IsRunning()); });
    owner.m_OnRun = [&] {
        EXPECT_TRUE(wrapper.IsRunning());
        if (owner.m_Runs == 1)
            wrapper.Execute();
    };
    wrapper.Execute();
    EXPECT_EQ(2, owner.m_Runs);
    EXPECT_EQ((std::vector<bool>{true, false}), running);
    EXPECT_FALSE(wrapper.IsRunning());
}

// The operation deletes the wrapper while its Execute is still on the stack, so Execute must not
// touch its members after the operation returns unless it knows the object still exists. The owner
// and the hook live outside the wrapper and survive it.
TEST(TActionWrapperTest, AnOperationMayDestroyItsOwnAction)
{
    COwner owner;
    CWrapper* wrapper = new CWrapper(&owner, &COwner::Run);
    owner.m_OnRun = [&] { delete wrapper; };
    wrapper->Execute();
    EXPECT_EQ(1, owner.m_Runs);
}

TEST(TActionWrapperTest, TheInfoIsNamedByTheOwner)
{
    COwner owner;
    CWrapper wrapper(&owner, &COwner::Run);
    // Set through the wrapper and read back through the IConstAction interface: both lead to the
    // same descriptor.
    wrapper.GetInfo().SetName("Save As...");
    const Zolva::DataModel::Objects::IConstAction& action = wrapper;
    EXPECT_STREQ("Save As...", const_cast<Zolva::DataModel::Objects::IConstAction&>(action).GetInfo().GetName());
    EXPECT_EQ(&owner, wrapper.GetOwner());
}

} // namespace
