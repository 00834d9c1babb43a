// The scripted modal steps that act on the modal window's controls: a button by caption, a tab, a check box, a
// text field; a control the window does not have aborts the run.

#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>

#include <gtest/gtest.h>

#include <string>

namespace {

// A window with a push button "Stop" that stops the modal run, two check boxes (the second disabled), a tab view
// of three tabs and a text field.
class ModalScriptSteps : public testing::Test
{
protected:
    void SetUp() override
    {
        // The queue outlives a test, so steps left by an earlier one would run here.
        CocoaStandInClearModalSteps();
        m_Window = NewTestWindow(NSMakeRect(0, 0, 300, 200), NSTitledWindowMask);
        const id content = ObjCSend(m_Window, "contentView");
        m_Stop = AddView("NSButton", NSMakeRect(0, 0, 60, 20));
        ObjCSend<void, id>(m_Stop, "setTitle:", TestString("Stop"));
        ObjCSend<void, id>(m_Stop, "setTarget:", ObjCSend(objc_getClass("NSApplication"), "sharedApplication"));
        // Together with the target this makes a click on the button send stopModal to the
        // application, which ends the run with -1000.
        ObjCSend<void, SEL>(m_Stop, "setAction:", sel_registerName("stopModal"));
        // By reference, so that the views are stored in the member array. The steps address check
        // boxes by index, and the "Stop" button, made earlier, is not counted among them.
        for (id& box : m_Boxes)
        {
            box = AddView("NSButton", NSMakeRect(0, 30, 18, 18));
            ObjCSend<void, NSUInteger>(box, "setButtonType:", NSSwitchButton);
            ObjCSend<void, id>(box, "setTitle:", TestString(""));
        }
        ObjCSend<void, BOOL>(m_Boxes[1], "setEnabled:", NO);
        m_Tabs = AddView("NSTabView", NSMakeRect(0, 60, 200, 80));
        for (int i = 0; i < 3; ++i)
        {
            const id item = ObjCSend<id, id>(ObjCSend(objc_getClass("NSTabViewItem"), "alloc"), "initWithIdentifier:", nil);
            // The item holds the view and the tab view holds the item, so the test gives up its
            // own references to both.
            ObjCSend<void, id>(item, "setView:", ObjCSend(NewTestView("NSView", NSMakeRect(0, 0, 10, 10)), "autorelease"));
            ObjCSend<void, id>(m_Tabs, "addTabViewItem:", item);
            ObjCSend<void>(item, "release");
        }
        // Starting from the first tab makes the later selection of tab 2 a visible change.
        ObjCSend<void, NSInteger>(m_Tabs, "selectTabViewItemAtIndex:", 0);
        m_Field = AddView("NSTextField", NSMakeRect(0, 150, 100, 22));
        ObjCSend<void, id>(m_Field, "setStringValue:", TestString("old text"));
        (void)content;
    }
    void TearDown() override
    {
        // Each test has to use up the steps it queues.
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
        CocoaStandInClearModalSteps();
        // No release follows, because an NSWindow by default releases itself when closed.
        ObjCSend<void>(m_Window, "close");
    }

    // The returned view is borrowed: after the release it is held by the content view and lives as
    // long as that does.
    id AddView(const char* cls, NSRect frame)
    {
        const id view = NewTestView(cls, frame);
        ObjCSend<void, id>(ObjCSend(m_Window, "contentView"), "addSubview:", view);
        ObjCSend<void>(view, "release");
        return view;
    }
    // Returns when a step stops the run (-1000) or a step that cannot be carried out aborts it
    // (-1001).
    NSInteger Run()
    {
        return ObjCSend<NSInteger, id>(ObjCSend(objc_getClass("NSApplication"), "sharedApplication"),
                                       "runModalForWindow:", m_Window);
    }

    // As a member it is in place before SetUp and goes after TearDown, so autoreleased strings and
    // views last for the whole test.
    CocoaTestPool m_Pool;
    id m_Window = nil;
    id m_Stop = nil;
    id m_Boxes[2] = {nil, nil};
    id m_Tabs = nil;
    id m_Field = nil;
};

} // namespace

TEST_F(ModalScriptSteps, EachStepActsOnItsControlAndAClickByCaptionEndsTheRun)
{
    // Queued twice because the step sets a state: if it merely clicked, the second one would turn
    // the box off again.
    CocoaStandInQueueModalSetCheckBox(0, YES);
    CocoaStandInQueueModalSetCheckBox(0, YES);
    CocoaStandInQueueModalSelectTab(2);
    CocoaStandInQueueModalType(0, "typed");
    // This has to be the last step, since it ends the run and anything after it would stay queued.
    CocoaStandInQueueModalClick("Stop");
    EXPECT_EQ(-1000, Run()) << "the click reached the button's action";
    EXPECT_EQ(NSOnState, ObjCSend<NSInteger>(m_Boxes[0], "state")) << "a box already on stays on";
    EXPECT_EQ(2, ObjCSend<NSInteger>(m_Tabs, "indexOfTabViewItem:", ObjCSend(m_Tabs, "selectedTabViewItem")));
    EXPECT_EQ("typed", TestText(ObjCSend(m_Field, "stringValue"))) << "the whole text is replaced";
}

TEST_F(ModalScriptSteps, AControlTheWindowDoesNotOfferAbortsTheRun)
{
    struct SCase
    {
        const char* m_Name;
        void (*m_Queue)();
    };
    // The valid indexes are 0 to 2 for tabs, 0 and 1 for check boxes and 0 for text fields, so 3,
    // 2 and 1 are each the first past the end. Box 1 exists but is disabled.
    const SCase cases[] = {
        {"unknown caption", [] { CocoaStandInQueueModalClick("Nowhere"); }},
        {"tab past the end", [] { CocoaStandInQueueModalSelectTab(3); }},
        {"disabled check box", [] { CocoaStandInQueueModalSetCheckBox(1, YES); }},
        {"check box past the end", [] { CocoaStandInQueueModalSetCheckBox(2, YES); }},
        {"text field past the end", [] { CocoaStandInQueueModalType(1, "x"); }},
    };
    for (const SCase& c : cases)
    {
        c.m_Queue();
        EXPECT_EQ(-1001, Run()) << c.m_Name;
        // The step that failed is taken off the queue too, so the next case starts with an empty
        // one on the same window.
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps()) << c.m_Name;
    }
    // The refused step must not have switched the disabled box on.
    EXPECT_EQ(NSOffState, ObjCSend<NSInteger>(m_Boxes[1], "state"));
}
