/*
 * Runs the HIView calls against a window and against null views. One window goes through a fixed
 * sequence: its root view is fetched and measured, the window is resized, a user pane is made in
 * it, hidden and reframed, and the window is disposed of. Each step works on the state the one
 * before it left, so the order matters. The second test expects the calls to refuse a null view.
 */
#include <Carbon/HIView.h>

#include <gtest/gtest.h>

TEST(HIView, WindowsHaveARootViewThatHoldsTheirViews)
{
    // A Rect lists top, left, bottom, right: 320 - 20 gives the width 300, 240 - 40 the height
    // 200.
    const Rect bounds = {40, 20, 240, 320};
    WindowRef window = nullptr;
    ASSERT_EQ(noErr, CreateNewWindow(kDocumentWindowClass, 0, &bounds, &window));
    HIViewRef root = HIViewGetRoot(window);
    ASSERT_NE(nullptr, root);
    EXPECT_EQ(root, HIViewGetRoot(window));
    HIRect frame;
    ASSERT_EQ(noErr, HIViewGetFrame(root, &frame));
    EXPECT_EQ(300, frame.size.width);
    EXPECT_EQ(200, frame.size.height);
    // The root follows the window's size.
    SizeWindow(window, 100, 50, false);
    ASSERT_EQ(noErr, HIViewGetFrame(HIViewGetRoot(window), &frame));
    EXPECT_EQ(100, frame.size.width);

    // Top 5, left 10, bottom 25, right 70: origin (10, 5), size 60 by 20.
    const Rect paneBounds = {5, 10, 25, 70};
    ControlRef pane = nullptr;
    ASSERT_EQ(noErr, CreateUserPaneControl(window, &paneBounds, 0, &pane));
    EXPECT_EQ(window, HIViewGetWindow(pane));
    ASSERT_EQ(noErr, HIViewGetFrame(pane, &frame));
    EXPECT_EQ(10, frame.origin.x);
    EXPECT_EQ(5, frame.origin.y);
    EXPECT_EQ(60, frame.size.width);
    EXPECT_EQ(20, frame.size.height);
    EXPECT_TRUE(HIViewIsVisible(pane));
    EXPECT_EQ(noErr, HIViewSetVisible(pane, false));
    EXPECT_FALSE(HIViewIsVisible(pane));
    const HIRect larger = {{0, 0}, {400, 300}};
    EXPECT_EQ(noErr, HIViewSetFrame(pane, &larger));
    ASSERT_EQ(noErr, HIViewGetFrame(pane, &frame));
    EXPECT_EQ(300, frame.size.height);
    DisposeWindow(window);
    // The variable still holds the old reference, which must now be refused.
    EXPECT_EQ(nullptr, HIViewGetRoot(window));
    EXPECT_EQ(paramErr, CreateUserPaneControl(window, &paneBounds, 0, &pane));
}

TEST(HIView, UnknownViewsAreRefused)
{
    HIRect frame;
    EXPECT_EQ(errUnknownControl, HIViewGetFrame(nullptr, &frame));
    EXPECT_EQ(errUnknownControl, HIViewSetFrame(nullptr, &frame));
    EXPECT_EQ(errUnknownControl, HIViewSetVisible(nullptr, true));
    EXPECT_FALSE(HIViewIsVisible(nullptr));
    EXPECT_EQ(nullptr, HIViewGetWindow(nullptr));
}
