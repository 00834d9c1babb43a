/*
 * Tests that a mux passes the notifications of two event providers on to one listener, and that
 * taking the listener off leaves neither provider with a listener.
 */
#include "Zolva/SkinEngine/Model/CEventProvidersMux.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

TEST(CEventProvidersMux, NotifiesOncePerSourceNotificationAndLeavesBothSourcesClean)
{
    Zolva::Core::CEventProvider first, second;
    int count = 0;
    ZolvaTest::CFunctionCommand listener([&] { ++count; });
    {
        Zolva::AppEngine::CEventProvidersMux mux(first, second);
        mux.AddListener(&listener);
        first.Notify();
        second.Notify();
        second.Notify();
        EXPECT_EQ(3, count);
        EXPECT_TRUE(first.HasListeners());
        EXPECT_TRUE(second.HasListeners());
        mux.RemoveListener(&listener);
    }
    EXPECT_FALSE(first.HasListeners());
    EXPECT_FALSE(second.HasListeners());
    // One call from the first source and two from the second made 3; this one must no longer
    // arrive.
    first.Notify();
    EXPECT_EQ(3, count);
}

TEST(CEventProvidersMux, OneProviderAsBothSourcesNotifiesTwice)
{
    Zolva::Core::CEventProvider source;
    int count = 0;
    ZolvaTest::CFunctionCommand listener([&] { ++count; });
    Zolva::AppEngine::CEventProvidersMux mux(source, source);
    mux.AddListener(&listener);
    // The provider stands in both places, so a single Notify counts 2.
    source.Notify();
    EXPECT_EQ(2, count);
    mux.RemoveListener(&listener);
}

} // namespace
