/*
 * Checks that a listener stays registered with an event provider for as long as the helper object
 * lives, and that the helper's destructor takes it out completely without deleting it.
 */
#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/CoreUtilities/CCallbackHelper.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

using Zolva::Core::CEventProvider;
using Zolva::CoreUtilities::CCallbackHelper;
using ZolvaTest::CFunctionCommand;

TEST(CCallbackHelper, RegistersForItsLifetime_AndRemovesEveryRegistration)
{
    CEventProvider provider;
    int runs = 0, destroyed = 0;
    CFunctionCommand listener([&] { ++runs; }, &destroyed);
    {
        CCallbackHelper helper(&provider, &listener);
        provider.Notify();
        EXPECT_EQ(1, runs);
        // The provider now holds the listener twice, so the next Notify runs it twice and the
        // count goes from 1 to 3.
        provider.AddListener(listener); // a second registration of the same listener
        provider.Notify();
        EXPECT_EQ(3, runs);
    }
    EXPECT_FALSE(provider.HasListeners());
    provider.Notify();
    EXPECT_EQ(3, runs);
    EXPECT_EQ(0, destroyed); // not owned
}
