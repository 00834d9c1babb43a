/*
 * Checks that the main event loop is one stable object on the main CFRunLoop, and that null yields
 * null.
 */
#include <Carbon/CarbonEvents.h>
#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

TEST(CarbonEvents, MainEventLoopRunsOnTheMainRunLoop)
{
    EventLoopRef loop = GetMainEventLoop();
    ASSERT_NE(nullptr, loop);
    EXPECT_EQ(loop, GetMainEventLoop());
    EXPECT_EQ(static_cast<CFTypeRef>(CFRunLoopGetMain()), GetCFRunLoopFromEventLoop(loop));
    EXPECT_EQ(nullptr, GetCFRunLoopFromEventLoop(nullptr));
}
