#include "Zolva/Core/Core/Events/CEventProvider.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Zolva::Core::CEventProvider;
using Zolva::Core::ICommand;
using ZolvaTest::CFunctionCommand;

namespace {

// Three listeners that append their names to one log when they run.
struct SThreeListeners
{
    SThreeListeners()
    {
        for (int i = 0; i < 3; ++i)
        {
            const char name = static_cast<char>('1' + i);
            m_Listeners[i].SetBody([this, name] { m_Log += name; });
            m_Provider.AddListener(m_Listeners[i]);
        }
    }

    // Makes listener i (0-based) run its name, then the extra step.
    template <class F>
    void Extend(int i, F extra)
    {
        const char name = static_cast<char>('1' + i);
        m_Listeners[i].SetBody([this, name, extra] {
            m_Log += name;
            extra();
        });
    }

    // Makes listener i notify again the first time it runs: a nested pass inside the first pass.
    void NotifyAgainOnce(int i)
    {
        Extend(i, [this] {
            if (!m_NestedPassStarted)
            {
                m_NestedPassStarted = true;
                m_Provider.Notify();
            }
        });
    }

    std::string NotifyAndTakeLog()
    {
        m_Log.clear();
        m_Provider.Notify();
        return m_Log;
    }

    CEventProvider m_Provider;
    CFunctionCommand m_Listeners[3];
    std::string m_Log;
    bool m_NestedPassStarted = false;
};

} // namespace

TEST(CEventProvider, Notify_RunsListenersInRegistrationOrder)
{
    CEventProvider empty;
    EXPECT_FALSE(empty.HasListeners());
    EXPECT_TRUE(empty.AreNotificationsEnabled());
    empty.Notify(); // nothing to run

    SThreeListeners l;
    EXPECT_TRUE(l.m_Provider.HasListeners());
    EXPECT_EQ("123", l.NotifyAndTakeLog());
    EXPECT_EQ("123", l.NotifyAndTakeLog());
}

TEST(CEventProvider, Disabled_RunsNothing_AndEnablingDoesNotReplay)
{
    SThreeListeners l;
    l.m_Provider.EnableNotifications(false);
    EXPECT_FALSE(l.m_Provider.AreNotificationsEnabled());
    EXPECT_EQ("", l.NotifyAndTakeLog());
    l.m_Log.clear();
    l.m_Provider.EnableNotifications(true);
    EXPECT_EQ("", l.m_Log);
    EXPECT_EQ("123", l.NotifyAndTakeLog());
}

TEST(CEventProvider, ListenerRegisteredTwice_RunsTwice_RemovalByReferenceTakesOneRegistration)
{
    int runs = 0;
    CFunctionCommand listener([&] { ++runs; });
    CEventProvider provider;
    provider.AddListener(&listener);
    provider.AddListener(listener);
    provider.Notify();
    EXPECT_EQ(2, runs);

    ICommand* pointer = &listener;
    provider.RemoveListener(pointer, false);
    EXPECT_EQ(&listener, pointer); // not destroyed, pointer kept
    runs = 0;
    provider.Notify();
    EXPECT_EQ(1, runs);

    provider.AddListener(&listener);
    provider.RemoveListener(&listener); // every registration
    EXPECT_FALSE(provider.HasListeners());
    runs = 0;
    provider.Notify();
    EXPECT_EQ(0, runs);
}

TEST(CEventProvider, RemoveListenerWithDestroy_DeletesAndNullsEvenWhenNotRegistered)
{
    CEventProvider provider;
    ICommand* none = nullptr;
    provider.RemoveListener(none, true); // nothing happens

    int destroyed = 0;
    ICommand* registered = new CFunctionCommand({}, &destroyed);
    ICommand* unregistered = new CFunctionCommand({}, &destroyed);
    provider.AddListener(registered);
    provider.RemoveListener(registered, true);
    provider.RemoveListener(unregistered, true);
    EXPECT_EQ(2, destroyed);
    EXPECT_EQ(nullptr, registered);
    EXPECT_EQ(nullptr, unregistered);
    EXPECT_FALSE(provider.HasListeners());
    provider.Notify();
}

TEST(CEventProvider, ListenerThatNotifiesAgain_RunsL1L2L1L3)
{
    SThreeListeners l;
    l.NotifyAgainOnce(1);
    EXPECT_EQ("1213", l.NotifyAndTakeLog());
    // The busy flags are all cleared after the nested pass.
    EXPECT_EQ("123", l.NotifyAndTakeLog());
}

TEST(CEventProvider, ListenerThatRemovesItselfDuringAPass_IsNotTouchedAgain)
{
    // Each way of removing: one registration (destroying the listener, so any later touch is caught), one
    // registration without destroying, every registration.
    const int kWays = 3;
    for (int way = 0; way < kWays; ++way)
    {
        CEventProvider provider;
        std::string log;
        CFunctionCommand first([&] { log += '1'; }), last([&] { log += '3'; });
        int destroyed = 0;
        ICommand* self = new CFunctionCommand({}, &destroyed);
        static_cast<CFunctionCommand*>(self)->SetBody([&, way] {
            log += '2';
            if (way == 0)
                provider.RemoveListener(self, true); // deletes the running listener; it touches nothing after
            else if (way == 1)
                provider.RemoveListener(self, false);
            else
                provider.RemoveListener(self);
        });
        provider.AddListener(first);
        provider.AddListener(self);
        provider.AddListener(last);
        provider.Notify();
        EXPECT_EQ("123", log) << "way " << way;
        log.clear();
        provider.Notify();
        EXPECT_EQ("13", log) << "way " << way;
        if (way == 0)
            EXPECT_EQ(1, destroyed);
        else
            delete self;
    }
}

// A listener that removes another one during a pass: EventProvidersTest.cpp.

TEST(CEventProvider, NestedPassRemovesTheListenerOfTheOuterPass)
{
    // L2 notifies again; in the nested pass L1 removes L2, whose run in the outer pass is still going on.
    SThreeListeners l;
    l.NotifyAgainOnce(1);
    l.Extend(0, [&] {
        if (l.m_NestedPassStarted)
            l.m_Provider.RemoveListener(&l.m_Listeners[1]);
    });
    EXPECT_EQ("1213", l.NotifyAndTakeLog());
    EXPECT_EQ("13", l.NotifyAndTakeLog());
}

TEST(CEventProvider, ListenerAddedDuringAPass_RunsInThatPassUnlessThePassReachedTheEnd)
{
    CFunctionCommand added;
    {
        SThreeListeners l;
        added.SetBody([&] { l.m_Log += '4'; });
        bool once = true;
        l.Extend(0, [&] {
            if (once)
                l.m_Provider.AddListener(added);
            once = false;
        });
        EXPECT_EQ("1234", l.NotifyAndTakeLog());
    }
    {
        SThreeListeners l;
        added.SetBody([&] { l.m_Log += '4'; });
        bool once = true;
        l.Extend(2, [&] {
            if (once)
                l.m_Provider.AddListener(added);
            once = false;
        });
        EXPECT_EQ("123", l.NotifyAndTakeLog()); // added by the last listener: the pass has reached the end
        EXPECT_EQ("1234", l.NotifyAndTakeLog());
    }
}

TEST(CEventProvider, NullListenerIsNotRegistered)
{
    CEventProvider provider;
    provider.AddListener(static_cast<ICommand*>(nullptr));
    EXPECT_FALSE(provider.HasListeners());
    provider.Notify();
}

TEST(CEventProvider, DestructionLeavesListenersAlive)
{
    int destroyed = 0;
    CFunctionCommand listener({}, &destroyed);
    {
        CEventProvider provider;
        provider.AddListener(listener);
        provider.AddListener(listener);
    }
    EXPECT_EQ(0, destroyed);
}

// The provider lives on the heap here; listener 2 deletes it, in the outer pass or in a nested one. Every pass of
// it ends when listener 2 returns: listener 3 never runs and nothing touches the freed provider (the sanitizer
// build reports any read).
TEST(CEventProvider, ListenerThatDestroysTheProvider_EndsEveryPassWithoutTouchingIt)
{
    for (const bool nested : {false, true})
    {
        std::string log;
        CEventProvider* provider = new CEventProvider();
        CFunctionCommand listeners[3];
        bool nestedStarted = false;
        listeners[0].SetBody([&] {
            log += '1';
            if (nested && !nestedStarted)
            {
                nestedStarted = true;
                provider->Notify();
            }
        });
        listeners[1].SetBody([&] {
            log += '2';
            delete provider;
            provider = nullptr;
        });
        listeners[2].SetBody([&] { log += '3'; });
        for (CFunctionCommand& listener : listeners)
            provider->AddListener(listener);
        provider->Notify();
        EXPECT_EQ(nullptr, provider) << (nested ? "nested" : "outer");
        // Nested: the outer pass runs 1, the nested pass skips it and runs 2, which ends both.
        EXPECT_EQ("12", log);
    }
}
