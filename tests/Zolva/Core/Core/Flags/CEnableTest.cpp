/*
 * Checks that CEnable raises its changed event on a real change of the flag only, from either
 * starting value.
 */
#include "Zolva/Core/Core/Flags/CEnable.h"

#include "Support/TestCommands.h"

#include <gtest/gtest.h>

using Zolva::Core::CEnable;
using Zolva::Core::IEnable;
using ZolvaTest::CFunctionCommand;

TEST(CEnable, NotifiesOnlyWhenTheFlagChanges)
{
    for (bool initial : {true, false})
    {
        CEnable enable(initial);
        IEnable& face = enable;
        EXPECT_EQ(initial, face.IsEnabled());
        int runs = 0;
        CFunctionCommand listener([&] { ++runs; });
        face.GetEnabledChangedEvent().AddListener(listener);
        // runsAfter is the running total. Starting from true, the steps set true, false, false,
        // true, true and the total goes 0, 1, 1, 2, 2: repeating a value adds nothing.
        const struct
        {
            bool set;
            int runsAfter;
        } steps[] = {{initial, 0}, {!initial, 1}, {!initial, 1}, {initial, 2}, {initial, 2}};
        for (const auto& step : steps)
        {
            face.SetEnabled(step.set);
            EXPECT_EQ(step.set, face.IsEnabled());
            EXPECT_EQ(step.runsAfter, runs) << "initial " << initial << ", set " << step.set;
        }
    }
    EXPECT_TRUE(CEnable().IsEnabled());
}
