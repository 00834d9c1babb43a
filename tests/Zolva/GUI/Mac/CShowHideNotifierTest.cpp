/*
 * Shows, hides and closes windows and counts how often the notifier's visibility event fires. The
 * fixture puts two windows on screen and adds a counting listener before a window is set, so a
 * notification from SetWindow itself would be counted too. A change is reported when the tracked
 * window gets its update message, which the tests send by hand.
 */
#include "Zolva/GUI/Mac/CShowHideNotifier.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Support/TestViews.h"

#include <gtest/gtest.h>

namespace {

using Zolva::GUI::CShowHideNotifier;

struct SCounter : Zolva::Core::ICommand
{
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

class ShowHideNotifier : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_First = TestViews::NewWindow(NSMakeRect(0, 0, 100, 100));
        m_Second = TestViews::NewWindow(NSMakeRect(0, 0, 100, 100));
        ObjCSend<void, id>(m_First, "orderFront:", nil);
        ObjCSend<void, id>(m_Second, "orderFront:", nil);
        m_Notifier.GetVisibilityChangedEvent().AddListener(m_Changes);
    }
    // The notifier lets go of its window before the windows close. A test that has closed a window
    // itself must set the member to nil, or it would be closed a second time here.
    void TearDown() override
    {
        m_Notifier.SetWindow(nullptr);
        for (id window : {m_First, m_Second})
            if (window)
                ObjCSend<void>(window, "close");
    }

    // Declared first and therefore destroyed last, after the notifier and the counter.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    id m_First = nil;
    id m_Second = nil;
    CShowHideNotifier m_Notifier;
    SCounter m_Changes;
};

TEST_F(ShowHideNotifier, AnOrderedOutWindowNotifiesOnceAtItsNextUpdate)
{
    m_Notifier.SetWindow(static_cast<NSWindow*>(m_First));
    EXPECT_TRUE(m_Notifier.IsVisible());
    ObjCSend<void, id>(m_First, "orderOut:", nil);
    EXPECT_EQ(0, m_Changes.m_Count); // nothing until the window updates
    ObjCSend<void>(m_First, "update");
    EXPECT_EQ(1, m_Changes.m_Count);
    EXPECT_FALSE(m_Notifier.IsVisible());
    // Further updates without a change of visibility leave the count at 1.
    ObjCSend<void>(m_First, "update");
    ObjCSend<void>(m_First, "update");
    EXPECT_EQ(1, m_Changes.m_Count);
    ObjCSend<void, id>(m_First, "orderFront:", nil);
    ObjCSend<void>(m_First, "update");
    EXPECT_EQ(2, m_Changes.m_Count);
}

TEST_F(ShowHideNotifier, OnlyTheLastWindowSetIsTracked)
{
    m_Notifier.SetWindow(static_cast<NSWindow*>(m_First));
    m_Notifier.SetWindow(static_cast<NSWindow*>(m_Second));
    // The second SetWindow replaced this window, so hiding and updating it must not reach the
    // listener.
    ObjCSend<void, id>(m_First, "orderOut:", nil);
    ObjCSend<void>(m_First, "update");
    EXPECT_EQ(0, m_Changes.m_Count);
    ObjCSend<void, id>(m_Second, "orderOut:", nil);
    ObjCSend<void>(m_Second, "update");
    EXPECT_EQ(1, m_Changes.m_Count);
}

TEST_F(ShowHideNotifier, AClosedWindowIsForgottenWithoutNotifying)
{
    m_Notifier.SetWindow(static_cast<NSWindow*>(m_First));
    ObjCSend<void>(m_First, "close");
    m_First = nil;
    EXPECT_EQ(nullptr, m_Notifier.GetWindow());
    EXPECT_FALSE(m_Notifier.IsVisible());
    EXPECT_EQ(0, m_Changes.m_Count);
    // With no window left, an explicit check finds no change to report either.
    m_Notifier.CheckVisibility();
    EXPECT_EQ(0, m_Changes.m_Count);
}

} // namespace
