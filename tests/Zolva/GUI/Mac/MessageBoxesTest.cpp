/*
 * Runs modal message boxes without a user. Each test first queues modal steps (a look at the
 * alert, a button press or a wait) and then makes the blocking call that uses them up, so the
 * queueing has to come first. The answer of the call is checked, and where the alert itself
 * matters, Look records its buttons, texts and style in an SSeen of the test. The queue is shared
 * by the whole process, so the fixture empties it around each test and expects no step to be left
 * over.
 */
#include "Zolva/GUI/Mac/MessageBoxes.h"

#include "Zolva/GUI/Mac/AutoreleasePool.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>
#include <CoreFoundation/CFRunLoop.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Zolva::GUI::SMessageBoxDescription;

std::string Text(id string)
{
    // A nil string becomes "(nil)", so the comparisons can tell a text that was never set from an
    // empty one, and std::string is never built from a null pointer.
    return string ? ObjCSend<const char*>(string, "UTF8String") : "(nil)";
}

// What a modal step saw of the alert on the screen.
struct SSeen
{
    std::vector<std::string> m_Buttons;
    std::string m_Title;
    std::string m_Text;
    // Starts at a value that no alert style has, as AppKit's styles are 0 to 2. If Look never ran,
    // the style comparison fails instead of matching by chance.
    NSUInteger m_Style = 99;
};

// Runs as a queued step while ShowMessageBox is still blocking, the only time at which the alert
// can be examined. The info pointer is the SSeen given when queueing, which has to live until the
// box has returned.
void Look(void* info)
{
    SSeen& seen = *static_cast<SSeen*>(info);
    const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
    // A failed ASSERT leaves only this function. The test goes on with an SSeen in its starting
    // state, and its own comparisons then fail as well.
    ASSERT_NE(nil, alert);
    const id buttons = ObjCSend(alert, "buttons");
    for (NSUInteger i = 0; i < ObjCSend<NSUInteger>(buttons, "count"); ++i)
        seen.m_Buttons.push_back(Text(ObjCSend(ObjCSend<id, NSUInteger>(buttons, "objectAtIndex:", i), "title")));
    seen.m_Title = Text(ObjCSend(alert, "messageText"));
    seen.m_Text = Text(ObjCSend(alert, "informativeText"));
    seen.m_Style = ObjCSend<NSUInteger>(alert, "alertStyle");
}

class MessageBoxesTest : public ::testing::Test
{
protected:
    void SetUp() override { CocoaStandInClearModalSteps(); }
    void TearDown() override
    {
        // A step left over means that the box ended earlier than the test planned. The queue is
        // cleared after the check so that the step can't answer a box of the next test.
        EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
        CocoaStandInClearModalSteps();
    }

    // Fills all four titles whatever the count says, so a test can pass a count that doesn't match
    // them, such as 0 or 6.
    SMessageBoxDescription Describe(int buttons, int timeOut = 0, int kind = 0)
    {
        SMessageBoxDescription description;
        description.m_pText = "Some text";
        description.m_pTitle = "A title";
        for (int i = 0; i < 4; ++i)
            description.m_Buttons[i] = m_Titles[i];
        description.m_ButtonCount = buttons;
        description.m_TimeOut = timeOut;
        description.m_Kind = kind;
        return description;
    }

    const char* m_Titles[4] = {"One", "Two", "Three", "Four"};
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
};

TEST_F(MessageBoxesTest, SixButtons_ShowsTheFirstFourAndAnswersThePressedIndex)
{
    SSeen seen;
    CocoaStandInQueueModalStep(&Look, &seen);
    // The look is queued before the press, because the press ends the box and with it the alert to
    // look at.
    CocoaStandInQueueModalButtonPress(2, 0);
    const SMessageBoxDescription description = Describe(6);
    EXPECT_EQ(2, Zolva::GUI::ShowMessageBox(&description));
    EXPECT_EQ((std::vector<std::string>{"One", "Two", "Three", "Four"}), seen.m_Buttons);
    EXPECT_EQ("A title", seen.m_Title);
    EXPECT_EQ("Some text", seen.m_Text);
}

TEST_F(MessageBoxesTest, KindAndNoButtons_GiveTheStyleAndTheDefaultButton)
{
    struct Case
    {
        int m_Kind;
        NSUInteger m_Style;
    };
    // Kinds 2 and 3 have a style of their own; 0 and the unmapped 7 both end as informational.
    for (const Case& c : {Case{2, NSCriticalAlertStyle}, Case{3, NSWarningAlertStyle},
                          Case{0, NSInformationalAlertStyle}, Case{7, NSInformationalAlertStyle}})
    {
        // A new SSeen for each case, because Look appends: a shared one would hold "OK" twice in
        // the second round.
        SSeen seen;
        CocoaStandInQueueModalStep(&Look, &seen);
        CocoaStandInQueueModalButtonPress(0, 0);
        SMessageBoxDescription description = Describe(0, 0, c.m_Kind);
        // With no text the alert has to show an empty string, not nil, which Text would report as
        // "(nil)".
        description.m_pText = nullptr;
        EXPECT_EQ(0, Zolva::GUI::ShowMessageBox(&description)) << c.m_Kind;
        EXPECT_EQ(c.m_Style, seen.m_Style) << c.m_Kind;
        EXPECT_EQ((std::vector<std::string>{"OK"}), seen.m_Buttons);
        EXPECT_EQ("", seen.m_Text);
    }
}

TEST_F(MessageBoxesTest, TimeOut_ClosesTheBoxWithMinusOne)
{
    // The wait is far longer than the 2 s time-out below, so only the time-out can end the box in
    // time.
    CocoaStandInQueueModalWait(10);
    const SMessageBoxDescription description = Describe(2, 2);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(-1, Zolva::GUI::ShowMessageBox(&description));
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // The lower bound leaves 0.1 s for timer tolerance. The upper one lies below the 10 s wait, so
    // a box that ended only with the wait would fail.
    EXPECT_GE(seconds, 1.9);
    EXPECT_LT(seconds, 9.0);
}

// Without a time-out nothing closes the box: a wait ends without answer, and the later press answers.
TEST_F(MessageBoxesTest, NoTimeOut_StaysOpenUntilAButtonIsPressed)
{
    CocoaStandInQueueModalWait(0.3);
    CocoaStandInQueueModalButtonPress(1, 0.1);
    const SMessageBoxDescription description = Describe(2, 0);
    EXPECT_EQ(1, Zolva::GUI::ShowMessageBox(&description));
}

// A button pressed before the time-out wins, and the time-out's timer never fires on the released alert.
TEST_F(MessageBoxesTest, PressBeforeTimeOut_AnswersTheButtonAndRemovesTheTimer)
{
    CocoaStandInQueueModalButtonPress(0, 0.05);
    const SMessageBoxDescription description = Describe(2, 1);
    EXPECT_EQ(0, Zolva::GUI::ShowMessageBox(&description));
    // The timer would fire in these modes after 1 s.
    CFRunLoopRunInMode(NSModalPanelRunLoopMode, 1.2, false);
    // A timer left in the default mode would already be due after the 1.2 s above, so a very short
    // run is enough to make it fire.
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0.01, false);
}

TEST_F(MessageBoxesTest, PlainBoxes_HaveTheirStyleAndTexts)
{
    struct Case
    {
        // The three functions share one signature, so a pointer to each can go through the same
        // checks.
        void (*m_Show)(NSView*, const char*, const char*);
        NSUInteger m_Style;
    };
    for (const Case& c : {Case{&Zolva::GUI::ShowInfoMessageBox, NSInformationalAlertStyle},
                          Case{&Zolva::GUI::ShowWarningMessageBox, NSWarningAlertStyle},
                          Case{&Zolva::GUI::ShowErrorMessageBox, NSCriticalAlertStyle}})
    {
        SSeen seen;
        CocoaStandInQueueModalStep(&Look, &seen);
        CocoaStandInQueueModalButtonPress(0, 0);
        // The null title has to arrive as an empty message text, while the message itself goes
        // into the informative text.
        c.m_Show(nullptr, "Loading failed.", nullptr);
        EXPECT_EQ(c.m_Style, seen.m_Style);
        EXPECT_EQ("Loading failed.", seen.m_Text);
        EXPECT_EQ("", seen.m_Title);
        EXPECT_EQ((std::vector<std::string>{"OK"}), seen.m_Buttons);
    }
}

// A run that the script cannot answer ends at once; the box answers -1, as for a closed box.
TEST_F(MessageBoxesTest, NoScript_ReturnsMinusOneAtOnce)
{
    const SMessageBoxDescription description = Describe(2);
    EXPECT_EQ(-1, Zolva::GUI::ShowMessageBox(&description));
    // A null description gives the same answer as a box that closed without a button.
    EXPECT_EQ(-1, Zolva::GUI::ShowMessageBox(nullptr));
}

} // namespace
