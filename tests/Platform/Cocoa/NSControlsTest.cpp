/*
 * Checks that controls change their state and report it: a button to its target, a tab view to its
 * delegate, a scroll view and a text field through what they return. A class built at run time
 * adds a line to the shared s_Calls for each message it handles, so one comparison checks the
 * number, order and content of the calls. NewRecorder empties that record, so a test makes its
 * recorder before it triggers anything it wants to count.
 */
#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/MessageSend.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Records the actions and delegate calls it receives.
std::vector<std::string> s_Calls;
// The static initializer runs once per process, which matters because a class name can be
// registered only once. The handlers are lambdas without captures, as they must convert to plain
// function pointers, so they write to a global record.
Class RecorderClass()
{
    static Class cls = [] {
        Class c = objc_allocateClassPair(objc_getClass("NSObject"), "ControlsTestRecorder", 0);
        class_addMethod(c, sel_registerName("act:"), ObjCMethod(+[](id, SEL, id sender) {
                            // Reads the sender's state while the action is being sent, so the
                            // entry shows the state after the click has changed it.
                            s_Calls.push_back("act " + std::to_string(ObjCSend<NSInteger>(sender, "state")));
                        }),
                        "v@:@");
        class_addMethod(c, sel_registerName("tabView:didSelectTabViewItem:"), ObjCMethod(+[](id, SEL, id tabs, id item) {
                            s_Calls.push_back("select " +
                                              std::to_string(ObjCSend<NSInteger, id>(tabs, "indexOfTabViewItem:", item)));
                        }),
                        "v@:@@");
        objc_registerClassPair(c);
        return c;
    }();
    return cls;
}

// A new recorder (owned by the caller), with the record of calls emptied.
id NewRecorder()
{
    s_Calls.clear();
    return ObjCSend(ObjCSend(RecorderClass(), "alloc"), "init");
}

TEST(NSButtonTest, PerformClick_TogglesByTypeAndSendsTheAction)
{
    CocoaTestPool pool;
    const id target = NewRecorder();
    const id button = NewTestView("NSButton", NSMakeRect(0, 0, 80, 25));
    ObjCSend<void, id>(button, "setTarget:", target);
    ObjCSend<void, SEL>(button, "setAction:", sel_registerName("act:"));
    EXPECT_EQ("Button", TestText(ObjCSend(button, "title")));
    ObjCSend<void, id>(button, "performClick:", nil); // momentary: no state change
    ObjCSend<void, NSButtonType>(button, "setButtonType:", NSSwitchButton);
    ObjCSend<void, id>(button, "performClick:", nil);
    ObjCSend<void, id>(button, "performClick:", nil);
    ObjCSend<void, BOOL>(button, "setAllowsMixedState:", YES);
    ObjCSend<void, id>(button, "performClick:", nil); // off -> mixed
    ObjCSend<void, id>(button, "performClick:", nil); // mixed -> on
    // A disabled button ignores the click. Six clicks therefore give five entries: 0 while
    // momentary, then 1 and 0 as a switch, then -1 (mixed) and 1 once the mixed state is allowed.
    ObjCSend<void, BOOL>(button, "setEnabled:", NO);
    ObjCSend<void, id>(button, "performClick:", nil);
    EXPECT_EQ((std::vector<std::string>{"act 0", "act 1", "act 0", "act -1", "act 1"}), s_Calls);
    EXPECT_EQ(button, ObjCSend(ObjCSend(button, "cell"), "controlView"));
    ObjCSend<void>(button, "release");
    ObjCSend<void>(target, "release");
}

TEST(NSTabViewTest, Selection_ShowsTheItemsViewAndTellsTheDelegate)
{
    CocoaTestPool pool;
    const id delegate = NewRecorder();
    const id tabs = NewTestView("NSTabView", NSMakeRect(0, 0, 200, 200));
    ObjCSend<void, id>(tabs, "setDelegate:", delegate);
    id pages[3];
    // Iterates by reference so that the array gets filled. The test keeps its own reference to
    // each page, since it still asks pages for their superview after they leave the tab view.
    for (id& page : pages)
    {
        page = NewTestView("NSView", NSMakeRect(0, 0, 10, 10));
        const id item = ObjCSend<id, id>(ObjCSend(objc_getClass("NSTabViewItem"), "alloc"), "initWithIdentifier:", nil);
        ObjCSend<void, id>(item, "setView:", page);
        ObjCSend<void, id>(tabs, "addTabViewItem:", item);
        EXPECT_EQ(tabs, ObjCSend(item, "tabView"));
        // The tab view holds the item from here on.
        ObjCSend<void>(item, "release");
    }
    // Adding tabs selects none of them, so the delegate has heard nothing yet.
    EXPECT_EQ(nil, ObjCSend(tabs, "selectedTabViewItem"));
    ObjCSend<void, NSInteger>(tabs, "selectTabViewItemAtIndex:", 1);
    // Selecting the tab that is already selected sends nothing, so "select 1" appears once in the
    // record.
    ObjCSend<void, NSInteger>(tabs, "selectTabViewItemAtIndex:", 1);
    EXPECT_EQ(tabs, ObjCSend(pages[1], "superview"));
    ObjCSend<void, NSInteger>(tabs, "selectTabViewItemAtIndex:", 2);
    EXPECT_EQ(nil, ObjCSend(pages[1], "superview"));
    // Removing the selected tab selects the first remaining one.
    ObjCSend<void, id>(tabs, "removeTabViewItem:", ObjCSend(tabs, "selectedTabViewItem"));
    // The last entry comes from the removal: with item 2 gone, the tab view selects index 0 by
    // itself and tells the delegate.
    EXPECT_EQ((std::vector<std::string>{"select 1", "select 2", "select 0"}), s_Calls);
    EXPECT_EQ(2, ObjCSend<NSInteger>(tabs, "numberOfTabViewItems"));
    ObjCSend<void>(tabs, "release");
    for (id page : pages)
        ObjCSend<void>(page, "release");
    ObjCSend<void>(delegate, "release");
}

TEST(NSScrollViewTest, ContentViewHoldsTheDocumentAndGoesWithIt)
{
    CocoaTestPool pool;
    const id scroll = NewTestView("NSScrollView", NSMakeRect(0, 0, 100, 80));
    const id clip = ObjCSend(scroll, "contentView");
    EXPECT_TRUE((ObjCSend<BOOL, Class>(clip, "isKindOfClass:", objc_getClass("NSClipView"))));
    EXPECT_EQ(10.0, ObjCSend<CGFloat>(scroll, "verticalLineScroll"));
    const id document = NewTestView("NSView", NSMakeRect(5, 5, 300, 300));
    ObjCSend<void, id>(scroll, "setDocumentView:", document);
    EXPECT_EQ(clip, ObjCSend(document, "superview"));
    // The document was made at (5, 5), and becoming the document view moved it to the clip view's
    // origin.
    EXPECT_EQ(0.0, ObjCSend<NSRect>(document, "frame").origin.x);
    // This clip view has no document, so swapping it in leaves the scroll view without one. It is
    // also resized from its own width of 1 to the scroll view's 100.
    const id other = NewTestView("NSClipView", NSMakeRect(0, 0, 1, 1));
    ObjCSend<void, id>(scroll, "setContentView:", other);
    EXPECT_EQ(nil, ObjCSend(scroll, "documentView"));
    EXPECT_EQ(100.0, ObjCSend<NSRect>(other, "frame").size.width);
    ObjCSend<void>(other, "release");
    ObjCSend<void>(document, "release");
    ObjCSend<void>(scroll, "release");
}

TEST(NSTextFieldTest, TypingReplacesTheSelectionAndEndsWhenFocusLeaves)
{
    CocoaTestPool pool;
    const id window = NewTestWindow(NSMakeRect(0, 0, 200, 100), NSTitledWindowMask);
    ObjCSend<void>(window, "makeKeyWindow");
    const id field = NewTestView("NSTextField", NSMakeRect(10, 10, 100, 22));
    ObjCSend<void, id>(ObjCSend(window, "contentView"), "addSubview:", field);
    ObjCSend<void, id>(field, "setStringValue:", TestString("héllo"));
    // No field is being edited yet, so there is nowhere for the text to go.
    EXPECT_FALSE(CocoaStandInTypeText("x"));
    ObjCSend<void, id>(field, "selectText:", nil);
    // Starts with values that the selection cannot have, so the checks show that the call wrote
    // both.
    unsigned long location = 9, length = 9;
    ASSERT_TRUE(CocoaStandInGetTextSelection(field, &location, &length));
    EXPECT_EQ(0u, location);
    // Counts characters, not bytes: "héllo" has 5 characters but takes 6 bytes in UTF-8.
    EXPECT_EQ(5u, length);
    EXPECT_TRUE(CocoaStandInTypeText("ab"));
    EXPECT_EQ("ab", TestText(ObjCSend(field, "stringValue")));
    ObjCSend<void, id>(field, "selectAll:", nil);
    ObjCSend<void, id>(field, "copy:", nil);
    // The first paste replaces the selected "ab" with the copied "ab" and leaves nothing selected.
    // The second then inserts after it, which gives "abab".
    ObjCSend<void, id>(field, "paste:", nil);
    ObjCSend<void, id>(field, "paste:", nil);
    EXPECT_EQ("abab", TestText(ObjCSend(field, "stringValue")));
    EXPECT_TRUE(CocoaStandInEndEditing());
    // The first call ended the editing, so the second finds none to end.
    EXPECT_FALSE(CocoaStandInEndEditing());
    ObjCSend<void>(field, "release");
    ObjCSend<void>(window, "close");
}

} // namespace
