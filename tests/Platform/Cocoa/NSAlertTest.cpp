/*
 * Drives an NSAlert through runModal with no user present: a test first queues steps (a button
 * press or a wait) or registers an answerer, then runs the alert and checks the returned code and
 * how many steps are left. The queue and the answerer lie outside the alert, so the fixture
 * empties the queue around its tests, and the test that registers an answerer takes it out again
 * itself. The code tells the outcomes apart: a pressed button gives its own, a timer callback
 * gives the number it passes, and a run that nothing answers gives -1001. A separate test covers
 * shared, named and current cursors.
 */
#include "CocoaTestObjects.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>
#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Holds one alert per test. The pool is a member, so it is built before SetUp and destroyed after
// TearDown, and autoreleased strings and arrays last for the whole test.
class NSAlertTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CocoaStandInClearModalSteps();
        m_Alert = ObjCSend(ObjCSend(objc_getClass("NSAlert"), "alloc"), "init");
    }
    void TearDown() override
    {
        ObjCSend<void>(m_Alert, "release");
        // Needed because some tests end with a step still queued, which the next alert to run
        // would otherwise take.
        CocoaStandInClearModalSteps();
    }
    // The order matters: the first title added answers with NSAlertFirstButtonReturn, the next
    // with the second code, and so on.
    void AddButtons(std::vector<const char*> titles)
    {
        for (const char* title : titles)
            ObjCSend<id, id>(m_Alert, "addButtonWithTitle:", TestString(title));
    }

    CocoaTestPool m_Pool;
    id m_Alert = nil;
};

TEST_F(NSAlertTest, ButtonPress_StopsTheRunWithTheButtonsTag)
{
    AddButtons({"Yes", "No", "Cancel"});
    const id buttons = ObjCSend(m_Alert, "buttons");
    ASSERT_EQ(3u, ObjCSend<NSUInteger>(buttons, "count"));
    EXPECT_EQ("No", TestText(ObjCSend(ObjCSend<id, NSUInteger>(buttons, "objectAtIndex:", 1), "title")));
    // Button indices count from 0, so 2 presses "Cancel", the third button, and the run returns
    // NSAlertThirdButtonReturn.
    CocoaStandInQueueModalButtonPress(2, 0);
    EXPECT_EQ(NSAlertThirdButtonReturn, ObjCSend<NSInteger>(m_Alert, "runModal"));
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    EXPECT_FALSE(ObjCSend<BOOL>(ObjCSend(m_Alert, "window"), "isVisible"));
}

TEST_F(NSAlertTest, RunWithoutButtons_AddsOK)
{
    // The alert has no button yet when this press on index 0 is queued. It still works because
    // runModal adds "OK" before it takes the step.
    CocoaStandInQueueModalButtonPress(0, 0);
    EXPECT_EQ(NSAlertFirstButtonReturn, ObjCSend<NSInteger>(m_Alert, "runModal"));
    const id buttons = ObjCSend(m_Alert, "buttons");
    ASSERT_EQ(1u, ObjCSend<NSUInteger>(buttons, "count"));
    EXPECT_EQ("OK", TestText(ObjCSend(ObjCSend<id, NSUInteger>(buttons, "objectAtIndex:", 0), "title")));
}

// A script that runs out, or names a button the window lacks, ends the run with a code no button has.
TEST_F(NSAlertTest, ScriptFaults_AbortTheRunAtOnce)
{
    AddButtons({"Yes"});
    EXPECT_EQ(-1001, ObjCSend<NSInteger>(m_Alert, "runModal"));
    // Only index 0 exists, so the press on 3 cannot be carried out. That step is used up and ends
    // the run, and the valid press behind it is never tried, which is why one step stays pending.
    CocoaStandInQueueModalButtonPress(3, 0);
    CocoaStandInQueueModalButtonPress(0, 0);
    EXPECT_EQ(-1001, ObjCSend<NSInteger>(m_Alert, "runModal"));
    EXPECT_EQ(1u, CocoaStandInPendingModalSteps());
}

void StopWithCode(CFRunLoopTimerRef, void*)
{
    ObjCSend<void, NSInteger>(NSApp, "stopModalWithCode:", 7);
}

// The timer's info pointer carries the alert. The code 5 differs from the 7 of StopWithCode, so
// the result of the run shows which callback ended it.
void EndSheet(CFRunLoopTimerRef, void* alert)
{
    ObjCSend<void, id, NSInteger>(NSApp, "endSheet:returnCode:", ObjCSend(static_cast<id>(alert), "window"), 5);
}

// Timers of the modal-panel mode fire while a wait step runs; ending a sheet does not stop the run, a stop does.
TEST_F(NSAlertTest, WaitStep_LetsModalTimersStopTheRun)
{
    AddButtons({"Yes"});
    // The retain and release callbacks are null, so the timer holds a bare pointer to the alert.
    // The fixture keeps the alert alive until after the run.
    CFRunLoopTimerContext context = {0, m_Alert, nullptr, nullptr, nullptr};
    CFRunLoopTimerRef sheet = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + 0.02, 0, 0, 0, &EndSheet,
                                                   &context);
    CFRunLoopTimerRef stop = CFRunLoopTimerCreate(nullptr, CFAbsoluteTimeGetCurrent() + 0.1, 0, 0, 0, &StopWithCode,
                                                  nullptr);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), sheet, NSModalPanelRunLoopMode);
    CFRunLoopAddTimer(CFRunLoopGetCurrent(), stop, NSModalPanelRunLoopMode);
    // The stop timer fires during the wait, so the press queued after it is not reached: the run
    // returns 7 and one step stays pending.
    CocoaStandInQueueModalWait(5);
    CocoaStandInQueueModalButtonPress(0, 0);
    EXPECT_EQ(7, ObjCSend<NSInteger>(m_Alert, "runModal"));
    EXPECT_EQ(1u, CocoaStandInPendingModalSteps());
    CFRelease(sheet);
    CFRelease(stop);
}

struct SAnswered
{
    std::vector<std::string> m_Texts; // title, text, then the buttons, of each alert answered
    // The default lies below the first button index, so an unchanged answer ends the run with
    // -1001.
    long m_Answer = -1;
};

// Copies the strings, so the record does not depend on the passed pointers after the return.
// Entries pile up over the calls, which lets the test count how often it was asked.
long RecordAndAnswer(const char* title, const char* text, const char* const* buttons, unsigned long count, void* info)
{
    SAnswered& answered = *static_cast<SAnswered*>(info);
    answered.m_Texts.push_back(title);
    answered.m_Texts.push_back(text);
    for (unsigned long i = 0; i < count; ++i)
        answered.m_Texts.push_back(buttons[i]);
    return answered.m_Answer;
}

// The standing answerer sees an alert that no scripted step answers, with its texts and buttons, and its answer
// presses a button or, out of range, ends the run as a run without steps ends; a scripted step comes first.
TEST_F(NSAlertTest, AlertAnswerer_AnswersTheAlertsThatNoStepAnswers)
{
    SAnswered answered;
    // The answerer now holds the address of a local variable, so it has to be unregistered before
    // this test returns.
    CocoaStandInSetAlertAnswerer(&RecordAndAnswer, &answered);
    ObjCSend<void, id>(m_Alert, "setMessageText:", TestString("Title"));
    ObjCSend<void, id>(m_Alert, "setInformativeText:", TestString("Why\n\nwhere"));
    AddButtons({"Keep", "Load"});
    answered.m_Answer = 1;
    EXPECT_EQ(NSAlertSecondButtonReturn, ObjCSend<NSInteger>(m_Alert, "runModal"));
    EXPECT_EQ((std::vector<std::string>{"Title", "Why\n\nwhere", "Keep", "Load"}), answered.m_Texts);
    // With two buttons the valid indices are 0 and 1, so 2 is one past the end and -1 lies before
    // the start.
    answered.m_Answer = 2;
    EXPECT_EQ(-1001, ObjCSend<NSInteger>(m_Alert, "runModal"));
    answered.m_Answer = -1;
    EXPECT_EQ(-1001, ObjCSend<NSInteger>(m_Alert, "runModal"));
    // Each of the three runs recorded a title, a text and two buttons: 3 * 4 = 12.
    EXPECT_EQ(12u, answered.m_Texts.size());
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());

    CocoaStandInQueueModalButtonPress(0, 0);
    EXPECT_EQ(NSAlertFirstButtonReturn, ObjCSend<NSInteger>(m_Alert, "runModal"));
    EXPECT_EQ(12u, answered.m_Texts.size()) << "the scripted step answered";
    CocoaStandInSetAlertAnswerer(nullptr, nullptr);
    EXPECT_EQ(-1001, ObjCSend<NSInteger>(m_Alert, "runModal"));
    EXPECT_EQ(12u, answered.m_Texts.size());
}

TEST_F(NSAlertTest, WindowAndTexts_AreTheAlerts)
{
    const id window = ObjCSend(m_Alert, "window");
    EXPECT_TRUE((ObjCSend<BOOL, Class>(window, "isKindOfClass:", objc_getClass("NSPanel"))));
    EXPECT_EQ(m_Alert, CocoaStandInAlertOfWindow(window));
    EXPECT_EQ(nil, CocoaStandInAlertOfWindow(nil));
    EXPECT_EQ("", TestText(ObjCSend(m_Alert, "messageText")));
    ObjCSend<void, id>(m_Alert, "setMessageText:", TestString("Title"));
    ObjCSend<void, NSUInteger>(m_Alert, "setAlertStyle:", NSCriticalAlertStyle);
    EXPECT_EQ("Title", TestText(ObjCSend(m_Alert, "messageText")));
    EXPECT_EQ(NSCriticalAlertStyle, ObjCSend<NSUInteger>(m_Alert, "alertStyle"));
}

TEST(NSCursorTest, StandardCursors_AreSharedAndSetMakesCurrent)
{
    const id arrow = ObjCSend(objc_getClass("NSCursor"), "arrowCursor");
    const id beam = ObjCSend(objc_getClass("NSCursor"), "IBeamCursor");
    EXPECT_EQ(arrow, ObjCSend(objc_getClass("NSCursor"), "arrowCursor"));
    EXPECT_STREQ("arrowCursor", CocoaStandInCursorName(arrow));
    EXPECT_STREQ("IBeamCursor", CocoaStandInCursorName(beam));
    ObjCSend<void>(beam, "set");
    EXPECT_EQ(beam, ObjCSend(objc_getClass("NSCursor"), "currentCursor"));
    const id own = ObjCSend(ObjCSend(objc_getClass("NSCursor"), "alloc"), "init");
    // An unnamed cursor gives an empty string, while an object that is no cursor gives a null
    // pointer, as checked below.
    EXPECT_STREQ("", CocoaStandInCursorName(own));
    ObjCSend<void>(own, "set");
    ObjCSend<void>(own, "release"); // still current, so still alive
    EXPECT_EQ(own, ObjCSend(objc_getClass("NSCursor"), "currentCursor"));
    // Replaces the cursor whose last reference was the one held for being current, so "own" must
    // not be used from here on.
    ObjCSend<void>(arrow, "set");
    const id object = ObjCSend(ObjCSend(objc_getClass("NSObject"), "alloc"), "init");
    EXPECT_EQ(nullptr, CocoaStandInCursorName(object));
    ObjCSend<void>(object, "release");
}

} // namespace
