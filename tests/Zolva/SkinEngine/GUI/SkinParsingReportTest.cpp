/*
 * Checks which message box, if any, appears for a log of skin parsing messages, and what is added
 * to that log. Showing the box blocks until it is answered, so each test goes through Show, which
 * queues the steps that read and close the box before it asks for the report. The worst kind of
 * message that is visible and included decides the title and style. A log that counts as clean
 * gains a success message, and its box comes up only when information is asked for.
 */
#include "Zolva/SkinEngine/GUI/SkinParsingReport.h"

#include "Zolva/Core/CoreUtilities/CMemMessageLog.h"
#include "Zolva/SkinEngine/GUI/CGUISkinWindow.h"

#include "Zolva/GUI/Support/WidgetFixture.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Modal.h>

#include "Support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <fstream>

#include <string>

using Zolva::AppEngine::CGUISkinWindow;
using Zolva::AppEngine::ShowSkinParsingReport;
using Zolva::Core::IMessageLog;
using Zolva::CoreUtilities::CMemMessageLog;

namespace {

// What the box on the screen showed.
struct SBox
{
    std::string m_Title;
    std::string m_Text;
    // A start value that differs from the styles the tests expect, so a style that was never read
    // cannot pass for a real one.
    NSUInteger m_Style = 99;
    bool m_Shown = false;
};

// A nil string gives an empty text, since building a std::string from a null pointer is not
// allowed.
std::string Text(id string)
{
    return string ? ObjCSend<const char*>(string, "UTF8String") : "";
}

// Runs as a queued step while the box is up; info is the SBox to fill in. If no alert is found,
// the assertion leaves this function early and m_Shown stays false.
void Look(void* info)
{
    SBox& box = *static_cast<SBox*>(info);
    const id alert = CocoaStandInAlertOfWindow(CocoaStandInModalWindow());
    ASSERT_NE(nil, alert);
    box.m_Shown = true;
    box.m_Title = Text(ObjCSend(alert, "messageText"));
    box.m_Text = Text(ObjCSend(alert, "informativeText"));
    box.m_Style = ObjCSend<NSUInteger>(alert, "alertStyle");
}

class SkinParsingReportTest : public WidgetTest::CWidgetFixture
{
protected:
    void SetUp() override
    {
        WidgetTest::CWidgetFixture::SetUp();
        CocoaStandInClearModalSteps();
    }
    void TearDown() override
    {
        CocoaStandInClearModalSteps();
        WidgetTest::CWidgetFixture::TearDown();
    }

    // Shows the report, answering its box (when one comes) with its button; the box seen.
    SBox Show(CMemMessageLog& log, bool warnings, bool information, CGUISkinWindow* window = nullptr)
    {
        SBox box;
        // The steps run in the order they are queued: the box has to be read before the button
        // press closes it.
        CocoaStandInQueueModalStep(&Look, &box);
        CocoaStandInQueueModalButtonPress(0, 0);
        ShowSkinParsingReport(log, window, warnings, information);
        // Without a box neither step has run, so both are still pending. They must be cleared,
        // because the first one points to the local box, which is gone after the return.
        if (!box.m_Shown)
        {
            EXPECT_EQ(2u, CocoaStandInPendingModalSteps());
            CocoaStandInClearModalSteps();
        }
        return box;
    }

    // A log with one message of each kind around an error, and a plain message.
    static void FillMixed(CMemMessageLog& log)
    {
        log.AddMessage(IMessageLog::kInfo, "I1", 0);
        log.AddMessage(IMessageLog::kError, "E1", 0);
        log.AddMessage(IMessageLog::kWarning, "W1", 0);
        // Type 5 is none of the three named kinds, and "M1" appears in none of the expected texts.
        log.AddMessage(5, "M1", 0);
        log.AddMessage(IMessageLog::kError, "E2", 0);
    }
};

TEST_F(SkinParsingReportTest, Errors_ShowTheErrorLinesAndTheIncludedKinds)
{
    const struct
    {
        bool warnings;
        bool information;
        const char* lines;
    } cases[] = {
        {false, false, "\n- error: E1\n- error: E2"},
        {true, false, "\n- error: E1\n- warning: W1\n- error: E2"},
        {false, true, "\n- info: I1\n- error: E1\n- error: E2"},
        {true, true, "\n- info: I1\n- error: E1\n- warning: W1\n- error: E2"},
    };
    for (const auto& c : cases)
    {
        CMemMessageLog log;
        FillMixed(log);
        const SBox box = Show(log, c.warnings, c.information);
        EXPECT_EQ("Skin Parsing Error", box.m_Title);
        EXPECT_EQ(std::string("There were errors while parsing the skin:") + c.lines, box.m_Text);
        EXPECT_EQ(static_cast<NSUInteger>(NSCriticalAlertStyle), box.m_Style);
        // With errors in the log no success message is added, so the five records stay five.
        EXPECT_EQ(5, log.GetRecordCount());
    }
}

TEST_F(SkinParsingReportTest, WarningsWithoutErrors_ShowAWarningBoxWhenIncluded)
{
    CMemMessageLog log;
    log.AddMessage(IMessageLog::kWarning, "W1", 0);
    log.AddMessage(IMessageLog::kInfo, "I1", 0);
    SBox box = Show(log, true, true);
    EXPECT_EQ("Skin Parsing Warning", box.m_Title);
    EXPECT_EQ("There were warnings while parsing the skin:\n- warning: W1\n- info: I1", box.m_Text);
    EXPECT_EQ(static_cast<NSUInteger>(NSWarningAlertStyle), box.m_Style);
    box = Show(log, true, false);
    EXPECT_EQ("There were warnings while parsing the skin:\n- warning: W1", box.m_Text);

    // Warnings excluded: the log counts as clean.
    box = Show(log, false, true);
    // This call comes last because it adds the success message to the log. In the information box
    // the lines carry no "info: " prefix.
    EXPECT_EQ("Skin Parsing Info", box.m_Title);
    EXPECT_EQ("Information logged during skin parsing:\n- I1\n- Skin parsing successful", box.m_Text);
    EXPECT_EQ(static_cast<NSUInteger>(NSInformationalAlertStyle), box.m_Style);
}

TEST_F(SkinParsingReportTest, CleanLog_GainsTheSuccessInfoAndShowsItOnlyWithInformation)
{
    CMemMessageLog log;
    SBox box = Show(log, true, false);
    EXPECT_FALSE(box.m_Shown);
    ASSERT_EQ(1, log.GetRecordCount());
    EXPECT_STREQ("Skin parsing successful", log.GetRecord(0).m_Text.GetString());
    EXPECT_EQ(IMessageLog::kInfo, log.GetRecord(0).m_Type);

    // Removes the success message added by the first report, which would otherwise be listed a
    // second time.
    log.Clear();
    log.AddMessage(IMessageLog::kInfo, "Skipping 'FOO': unknown tag", 0);
    box = Show(log, true, true);
    EXPECT_EQ("Information logged during skin parsing:\n- Skipping 'FOO': unknown tag\n- Skin parsing successful",
              box.m_Text);
}

TEST_F(SkinParsingReportTest, HiddenMessages_DoNotCount)
{
    CMemMessageLog log;
    log.AddMessage(IMessageLog::kError, "deep", 3);
    log.AddMessage(IMessageLog::kInfo, "shown", 0);
    // The error has level 3, above the limit of 1, so it is left out and the log is treated as
    // clean.
    log.SetMaxLevel(1);
    const SBox box = Show(log, true, true);
    EXPECT_EQ("Information logged during skin parsing:\n- shown\n- Skin parsing successful", box.m_Text);
}

TEST_F(SkinParsingReportTest, SkinWindow_IsTheParentOfTheBox)
{
    TemporaryFolder folder;
    const std::string path = folder / "skin.xml";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // the window reads it.
    std::ofstream(path) << "<SKIN width='50' height='50'/>";
    CGUISkinWindow window;
    window.SetShowReport(false);
    ASSERT_TRUE(window.CreateWithSkin(m_Root, path.c_str(), true));
    EXPECT_NE(nullptr, window.GetNativeHandle());
    CMemMessageLog log;
    log.AddMessage(IMessageLog::kError, "E1", 0);
    const SBox box = Show(log, false, false, &window);
    EXPECT_EQ("There were errors while parsing the skin:\n- error: E1", box.m_Text);
    // Destroyed here, while the fixture's root still exists.
    window.Destroy();
}

} // namespace
