// What both listener lists (CEventProvider, and TArgEventProvider with an argument) do alike: a listener that
// removes itself or another one during a pass.

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Events/TArgEventProvider.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// The list without an argument; a listener logs its name.
struct PlainEvents
{
    typedef Zolva::Core::CEventProvider Provider;
    typedef Zolva::Core::ICommand Command;
    typedef ZolvaTest::CFunctionCommand Listener;

    // A new listener that logs its name, then runs then (when set); deleting it counts in destroyed.
    static Listener* MakeListener(std::string& log, char name, int* destroyed, std::function<void()> then = {})
    {
        return new Listener(
            [&log, name, then] {
                log += name;
                if (then)
                    then();
            },
            destroyed);
    }
    static void Notify(Provider& provider) { provider.Notify(); }
    // What the listeners named in names write when they run in that order.
    static std::string Log(const char* names) { return names; }
};

// The list with an int argument (0 here); a listener logs its name and the argument it received.
struct ArgEvents
{
    typedef Zolva::Core::TArgEventProvider<int> Provider;
    typedef Zolva::Core::TIArgCommand<int> Command;
    typedef ZolvaTest::TFunctionArgCommand<int> Listener;

    static Listener* MakeListener(std::string& log, char name, int* destroyed, std::function<void()> then = {})
    {
        return new Listener(
            [&log, name, then](int argument) {
                log += name;
                log += std::to_string(argument) + ' ';
                if (then)
                    then();
            },
            destroyed);
    }
    static void Notify(Provider& provider) { provider.Notify(0); }
    static std::string Log(const char* names)
    {
        std::string log;
        for (const char* name = names; *name; ++name)
            log += std::string(1, *name) + "0 ";
        return log;
    }
};

template <class Kind>
class EventProvidersTest : public ::testing::Test
{
};

typedef ::testing::Types<PlainEvents, ArgEvents> EventProviderKinds;
TYPED_TEST_SUITE(EventProvidersTest, EventProviderKinds);

// Three listeners 1, 2, 3; in the first pass the remover (0-based) removes one (itself included) and may destroy it.
TYPED_TEST(EventProvidersTest, ListenerThatRemovesOneDuringAPass)
{
    typedef typename TypeParam::Command Command;
    const struct
    {
        int remover, removed;
        bool destroy;
        const char* firstPass;
        const char* secondPass;
    } cases[] = {
        {1, 1, true, "123", "13"},  // itself, deleted while it runs
        {1, 1, false, "123", "13"}, // itself
        {0, 1, false, "13", "13"},  // the next one: it does not run, the rest do
        {0, 1, true, "13", "13"},   // the next one, deleted
        {0, 2, true, "12", "12"},   // one further on
        {0, 2, false, "12", "12"},
        {1, 0, false, "123", "23"}, // one that already ran
        {2, 0, true, "123", "23"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.remover) + " removes " + std::to_string(c.removed) +
                     (c.destroy ? ", destroying it" : ""));
        typename TypeParam::Provider provider;
        std::string log;
        int destroyed = 0;
        Command* listeners[3];
        bool done = false;
        for (int i = 0; i < 3; ++i)
        {
            std::function<void()> then;
            if (i == c.remover)
                then = [&, c] {
                    if (!done)
                    {
                        done = true;
                        provider.RemoveListener(listeners[c.removed], c.destroy); // may delete this very listener
                    }
                };
            listeners[i] = TypeParam::MakeListener(log, static_cast<char>('1' + i), &destroyed, then);
            provider.AddListener(listeners[i]);
        }
        TypeParam::Notify(provider);
        EXPECT_EQ(TypeParam::Log(c.firstPass), log);
        log.clear();
        TypeParam::Notify(provider);
        EXPECT_EQ(TypeParam::Log(c.secondPass), log);
        EXPECT_EQ(c.destroy ? 1 : 0, destroyed);
        for (Command* listener : listeners)
            delete listener; // null when destroyed by the removal
    }
}

} // namespace
