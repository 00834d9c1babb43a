/*
 * Runs TArgEventProvider through plain passes, nested passes and changes made to the listener list
 * while a pass is under way. The fixture ties one provider and three listeners to a shared log. A
 * test swaps the bodies of single listeners and compares the log text, which shows both the order
 * of the calls and the argument of the pass each call came from. Bodies may call back into the
 * provider, so the expected strings also fix how an outer pass goes on after such a call.
 */
#include "Zolva/Core/Core/Events/TArgEventProvider.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <string>

using Zolva::Core::TArgEventProvider;
using Zolva::Core::TIArgCommand;
using ZolvaTest::TFunctionArgCommand;

namespace {

typedef TFunctionArgCommand<int> Listener;

// Three listeners that log "<name><argument>" when they run.
struct SThreeListeners
{
    SThreeListeners()
    {
        for (int i = 0; i < 3; ++i)
        {
            // The provider refers to the array element itself, so a later SetBody takes effect
            // without registering the listener again.
            SetBody(i, [] {});
            m_Provider.AddListener(m_Listeners[i]);
        }
    }

    template <class F>
    void SetBody(int i, F extra)
    {
        const char name = static_cast<char>('1' + i);
        // extra runs after the entry is written, so the entries of a pass it starts come behind
        // the listener's own.
        m_Listeners[i].SetBody([this, name, extra](int argument) {
            m_Log += name;
            m_Log += std::to_string(argument);
            m_Log += ' ';
            extra();
        });
    }

    // Makes listener i notify again with the argument the first time it runs: a nested pass inside the first.
    void NotifyAgainOnce(int i, int argument)
    {
        SetBody(i, [this, argument] {
            if (!m_NestedPassStarted)
            {
                // Set before the nested Notify and never reset, so later passes run without
                // nesting; other bodies read it to tell that the nested pass has begun.
                m_NestedPassStarted = true;
                m_Provider.Notify(argument);
            }
        });
    }

    std::string NotifyAndTakeLog(int argument)
    {
        m_Log.clear();
        m_Provider.Notify(argument);
        return m_Log;
    }

    TArgEventProvider<int> m_Provider;
    Listener m_Listeners[3];
    std::string m_Log;
    bool m_NestedPassStarted = false;
};

} // namespace

TEST(TArgEventProvider, Notify_PassesTheArgumentInRegistrationOrder)
{
    SThreeListeners l;
    EXPECT_TRUE(l.m_Provider.HasListeners());
    EXPECT_EQ("17 27 37 ", l.NotifyAndTakeLog(7));
}

TEST(TArgEventProvider, ConstReferenceArgument)
{
    TArgEventProvider<const std::string&> provider;
    const std::string* seen = nullptr;
    TFunctionArgCommand<const std::string&> listener([&](const std::string& text) { seen = &text; });
    provider.AddListener(listener);
    const std::string text("abc");
    provider.Notify(text);
    // Equal addresses show that the listener got the caller's own object, not a copy.
    EXPECT_EQ(&text, seen);
}

TEST(TArgEventProvider, ListenerThatNotifiesAgain_ListenersAfterItRunTwice)
{
    SThreeListeners l;
    l.NotifyAgainOnce(1, 2);
    // Listener 2 logs 21 and starts the pass with 2. That pass runs 1 and 3 but skips 2, which is
    // still running; then the outer pass goes on with 31.
    EXPECT_EQ("11 21 12 32 31 ", l.NotifyAndTakeLog(1));
    EXPECT_EQ("15 25 35 ", l.NotifyAndTakeLog(5));
}

TEST(TArgEventProvider, RemovalByReference_TakesEveryRegistrationAndDestroysWhenAsked)
{
    TArgEventProvider<int> provider;
    int runs = 0;
    TIArgCommand<int>* listener = new Listener([&](int) { ++runs; });
    provider.AddListener(listener);
    provider.AddListener(*listener);
    provider.Notify(0);
    EXPECT_EQ(2, runs);
    provider.RemoveListener(listener, true);
    // One call drops both registrations, deletes the listener once and sets the caller's pointer
    // to null.
    EXPECT_EQ(nullptr, listener);
    EXPECT_FALSE(provider.HasListeners());
    provider.Notify(0);
    EXPECT_EQ(2, runs);

    TIArgCommand<int>* none = nullptr;
    provider.RemoveListener(none, true);
}

// A listener that removes itself or another one during a pass: EventProvidersTest.cpp.

TEST(TArgEventProvider, NestedPassRemovesTheListenerOfTheOuterPass)
{
    SThreeListeners l;
    l.NotifyAgainOnce(1, 2);
    // Listener 1 leaves the list alone in the outer pass (11) and removes listener 2 in the nested
    // one (12), while the body of 2 is still running. The outer pass must still find its way to
    // listener 3.
    l.SetBody(0, [&] {
        if (l.m_NestedPassStarted)
            l.m_Provider.RemoveListener(&l.m_Listeners[1]);
    });
    EXPECT_EQ("11 21 12 32 31 ", l.NotifyAndTakeLog(1));
    EXPECT_EQ("13 33 ", l.NotifyAndTakeLog(3));
}

TEST(TArgEventProvider, ListenerAddedDuringAPass_RunsInThatPass)
{
    SThreeListeners l;
    Listener added([&](int argument) { l.m_Log += "4" + std::to_string(argument) + ' '; });
    bool once = true;
    l.SetBody(2, [&] {
        if (once)
            l.m_Provider.AddListener(added);
        once = false;
    });
    EXPECT_EQ("10 20 30 40 ", l.NotifyAndTakeLog(0));
}

// Listener 2 deletes the heap provider, in the outer pass or in a nested one: every pass ends when it returns,
// listener 3 never runs and nothing touches the freed provider.
TEST(TArgEventProvider, ListenerThatDestroysTheProvider_EndsEveryPassWithoutTouchingIt)
{
    for (const bool nested : {false, true})
    {
        std::string log;
        TArgEventProvider<int>* provider = new TArgEventProvider<int>();
        Listener listeners[3];
        bool nestedStarted = false;
        listeners[0].SetBody([&](int argument) {
            log += "1:" + std::to_string(argument) + ' ';
            if (nested && !nestedStarted)
            {
                nestedStarted = true;
                provider->Notify(argument + 1);
            }
        });
        listeners[1].SetBody([&](int argument) {
            log += "2:" + std::to_string(argument) + ' ';
            // Without nesting this happens in the pass with 1; with nesting, in the pass with 2,
            // so the log ends in 2:2 and the outer pass must stop as well.
            delete provider;
            provider = nullptr;
        });
        listeners[2].SetBody([&](int argument) { log += "3:" + std::to_string(argument) + ' '; });
        for (Listener& listener : listeners)
            provider->AddListener(listener);
        provider->Notify(1);
        EXPECT_EQ(nullptr, provider);
        EXPECT_EQ(nested ? "1:1 2:2 " : "1:1 2:1 ", log);
    }
}
