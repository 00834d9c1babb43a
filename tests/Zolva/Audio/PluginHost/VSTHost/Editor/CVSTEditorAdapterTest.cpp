/*
 * Checks how the host keeps the size, the polling state and the window of a VST 2 plug-in's
 * editor. A test writes the plug-in's answers into m_pSetup, gets the editor from Editor(), which
 * loads the plug-in on first use, and then drives Open, Idle and Close. What reached the plug-in
 * is read back from m_pRecord as text such as "dispatch 15 ", where the number is the VST 2
 * opcode. m_pSetup also carries results back, such as the host's last answer and the target the
 * editor was opened in.
 */
#include <gtest/gtest.h>

#include <CarbonStandIn/Windows.h>

#include "Support/AllocationCounter.h"
#include "VST2/EffectOpcodes.h"
#include "VST2/HostOpcodes.h"
#include "Zolva/Audio/PluginHost/VSTHost/Editor/CVSTEditorAdapter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Module/VSTHostCallback.h"
#include "Zolva/Audio/DSP/CFilterInitParams.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTEventCounter.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/CVSTTestBlock.h"
#include "Zolva/Audio/PluginHost/VSTHost/Support/VSTLoadedPluginFixture.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"
#include "Zolva/GUI/Support/TestViews.h"

using Zolva::Audio::VSTHost::CVSTEditorAdapter;
using ZolvaTest::CVSTEventCounter;

namespace {

// The test plug-in with an editor, loaded, and a headless window with a view to open it in.
class VSTEditorFixture : public ZolvaTest::VSTLoadedPluginFixture
{
protected:
    // The base class goes first because m_pSetup is used right after it. The plug-in is not loaded
    // here, so a test can still change the setup before its first call of Editor().
    void SetUp() override
    {
        VSTLoadedPluginFixture::SetUp();
        m_pSetup->flags |= effFlagsHasEditor;
        m_Window = TestViews::NewWindow(NSMakeRect(100, 300, 600, 400));
        m_View = TestViews::NewView(NSMakeRect(0, 0, 600, 400));
        ObjCSend<void, id>(ObjCSend(m_Window, "contentView"), "addSubview:", m_View);
        // The superview retains the view, so this gives up the creator's reference and leaves the
        // view hierarchy as the owner; m_View is valid as long as it stays in the window.
        ObjCSend<void>(m_View, "release");
        ObjCSend<void, id>(m_Window, "orderFront:", nil);
    }
    void TearDown() override
    {
        // The window is closed last, so an editor that a test left open still has its parent view
        // while the base class tears down.
        VSTLoadedPluginFixture::TearDown();
        ObjCSend<void>(m_Window, "close");
    }
    // Loads on the first call, so flags and answers the plug-in needs at load time must be set
    // before it.
    CVSTEditorAdapter& Editor()
    {
        if (!m_pAdapter)
            Load();
        return *m_pAdapter->GetVSTEditor();
    }
    // Height comes before width: SetRect(300, 400) describes an editor 400 wide and 300 high.
    void SetRect(short bottom, short right)
    {
        m_pSetup->editorRect.top = 0;
        m_pSetup->editorRect.left = 0;
        m_pSetup->editorRect.bottom = bottom;
        m_pSetup->editorRect.right = right;
    }

    // A member, so that objects autoreleased in SetUp, the test body or TearDown live until the
    // fixture is destroyed.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
    id m_View = nil;
};

} // namespace

TEST_F(VSTEditorFixture, TheEditorRectangleGivesTheSizeAndOneNotificationPerChange)
{
    SetRect(300, 400);
    CVSTEditorAdapter& editor = Editor();
    CVSTEventCounter changes(editor.GetSizeChangedEvent());
    EXPECT_EQ(0, editor.GetSize().GetWidth());
    editor.Idle();
    EXPECT_EQ(400, editor.GetSize().GetWidth());
    EXPECT_EQ(300, editor.GetSize().GetHeight());
    EXPECT_EQ(1, changes.m_Count);
    editor.Idle();
    EXPECT_EQ(1, changes.m_Count);
    // A plug-in resizing its editor by itself is followed.
    m_pSetup->editorRect.top = 10;
    m_pSetup->editorRect.left = 20;
    editor.Idle();
    // The size is the difference of the edges, not the right and bottom values: 400 - 20 = 380
    // wide and 300 - 10 = 290 high.
    EXPECT_EQ(380, editor.GetSize().GetWidth());
    EXPECT_EQ(290, editor.GetSize().GetHeight());
    EXPECT_EQ(2, changes.m_Count);
    EXPECT_EQ(&editor.GetSizeEvent(), &editor.GetSizeChangedEvent());
    // Three Idle calls give three of both effIdle (53) and effEditIdle (19). The space after the
    // number keeps a prefix such as "dispatch 1 " from matching opcode 15 too.
    EXPECT_EQ(3, m_pRecord->CountStartingWith("dispatch 53 "));
    EXPECT_EQ(3, m_pRecord->CountStartingWith("dispatch 19 "));
}

TEST_F(VSTEditorFixture, APluginSizingItsEditorIsNoLongerPolled)
{
    SetRect(300, 400);
    CVSTEditorAdapter& editor = Editor();
    CVSTEventCounter changes(editor.GetSizeChangedEvent());
    m_pSetup->sizeWidth = 500;
    m_pSetup->sizeHeight = 350;
    // Makes the plug-in ask the host for the size set above; the host's answer comes back in
    // hostResult.
    m_Bundle.Control("sizeWindow");
    EXPECT_EQ(1, m_pSetup->hostResult);
    EXPECT_EQ(500, editor.GetSize().GetWidth());
    EXPECT_EQ(350, editor.GetSize().GetHeight());
    EXPECT_EQ(1, changes.m_Count);
    EXPECT_FALSE(editor.IsPollingSize());
    m_pRecord->Clear();
    // The rectangle still says 400 by 300. Asking for it again (effEditGetRect, 13) would undo the
    // size the plug-in requested.
    editor.Idle();
    EXPECT_EQ(0, m_pRecord->CountStartingWith("dispatch 13 "));
    EXPECT_EQ(500, editor.GetSize().GetWidth());
}

// A plug-in asking for a size from inside a block: the audio thread only leaves the request, the editor's next
// idle call makes it the size.
TEST_F(VSTEditorFixture, ASizeRequestFromInsideABlockWaitsForTheNextIdle)
{
    SetRect(300, 400);
    CVSTEditorAdapter& editor = Editor();
    // Takes over 400 by 300 before the counter exists, so the counter sees just the change caused
    // by the request.
    editor.Idle();
    CVSTEventCounter changes(editor.GetSizeChangedEvent());
    Zolva::Audio::DSP::CFilterInitParams params;
    params.maxBlockSize = 32;
    m_pPlugin->GetAudioProcessor().Init(44100.0, params);
    m_pPlugin->GetAudioProcessor().Start();
    m_pSetup->sizeWindowInProcess = true;
    m_pSetup->sizeWidth = 640;
    m_pSetup->sizeHeight = 480;
    ZolvaTest::CVSTTestBlock block(2, 2, 32);
    {
        // The test block is built before the counter starts, so what is counted is the processing
        // and the size request made within it.
        ZolvaTest::CAllocationCounter counter;
        m_pPlugin->GetAudioProcessor().Process(block.Block());
        EXPECT_EQ(0, counter.GetCount());
    }
    // The plug-in is told at once that the request succeeded and polling ends at once; the size
    // and its notification are what wait for Idle.
    EXPECT_EQ(1, m_pSetup->hostResult);
    EXPECT_EQ(0, changes.m_Count);
    EXPECT_EQ(400, editor.GetSize().GetWidth());
    EXPECT_FALSE(editor.IsPollingSize());
    editor.Idle();
    EXPECT_EQ(640, editor.GetSize().GetWidth());
    EXPECT_EQ(480, editor.GetSize().GetHeight());
    EXPECT_EQ(1, changes.m_Count);
    // The request was used up by the previous idle call, so it is not applied or notified twice.
    editor.Idle();
    EXPECT_EQ(1, changes.m_Count);
    m_pPlugin->GetAudioProcessor().Stop();
}

TEST_F(VSTEditorFixture, AskingWhetherTheHostSizesWindowsEndsPolling)
{
    CVSTEditorAdapter& editor = Editor();
    EXPECT_TRUE(editor.IsPollingSize());
    // The question alone is enough: the plug-in has not sized anything yet, but one that asks is
    // expected to report its sizes itself.
    EXPECT_EQ(1, Zolva::Audio::VSTHost::HostCallback(m_pAdapter->GetEffect(), audioMasterCanDo, 0, 0,
                                                     const_cast<char*>("sizeWindow"), 0.0f));
    EXPECT_FALSE(editor.IsPollingSize());
}

TEST_F(VSTEditorFixture, ACocoaViewPluginGetsTheParentViewAndNoWindow)
{
    // This answer makes the host pass the parent view itself to the plug-in instead of a Carbon
    // window.
    m_pSetup->cocoaViewAnswer = static_cast<VstIntPtr>(0xBEEF0000);
    SetRect(200, 300);
    CVSTEditorAdapter& editor = Editor();
    EXPECT_TRUE(editor.Open(m_View));
    EXPECT_EQ(static_cast<void*>(m_View), m_pSetup->editorTarget);
    EXPECT_EQ(nullptr, editor.GetCarbonWindow());
    // Open reads the rectangle itself; no Idle call has been made.
    EXPECT_EQ(300, editor.GetSize().GetWidth());
}

TEST_F(VSTEditorFixture, OtherPluginsGetACarbonChildWindowThatFollowsItsOwnersVisibility)
{
    SetRect(200, 300);
    CVSTEditorAdapter& editor = Editor();
    EXPECT_TRUE(editor.Open(m_View));
    NSWindow* child = editor.GetCarbonWindow();
    ASSERT_NE(nullptr, child);
    WindowRef carbon = Zolva::GUI::GetWindowRef(child);
    ASSERT_NE(nullptr, carbon);
    EXPECT_EQ(static_cast<void*>(carbon), m_pSetup->editorTarget);
    EXPECT_EQ(m_Window, ObjCSend(reinterpret_cast<id>(child), "parentWindow"));
    EXPECT_TRUE(IsWindowVisible(carbon));
    Rect bounds;
    GetWindowBounds(carbon, kWindowContentRgn, &bounds);
    // The plug-in's rectangle is 300 by 200, so 600 by 400 can only come from the view.
    EXPECT_EQ(600, bounds.right - bounds.left); // fitted to the view
    EXPECT_EQ(400, bounds.bottom - bounds.top);

    ObjCSend<void, id>(m_Window, "orderOut:", nil);
    // The child's visibility is expected to follow at the owner's update, which the test sends by
    // hand after ordering the window out or in.
    ObjCSend<void>(m_Window, "update");
    EXPECT_FALSE(IsWindowVisible(carbon));
    ObjCSend<void, id>(m_Window, "orderFront:", nil);
    ObjCSend<void>(m_Window, "update");
    EXPECT_TRUE(IsWindowVisible(carbon));

    CVSTEventCounter changes(editor.GetSizeChangedEvent());
    editor.Close();
    EXPECT_EQ(nullptr, editor.GetCarbonWindow());
    EXPECT_EQ(0, editor.GetSize().GetWidth());
    EXPECT_EQ(0, editor.GetSize().GetHeight());
    EXPECT_EQ(1, changes.m_Count);
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 15 "));
    // Closing a closed editor neither reaches the plug-in nor notifies again.
    editor.Close();
    EXPECT_EQ(1, m_pRecord->CountStartingWith("dispatch 15 "));
    EXPECT_EQ(1, changes.m_Count);
}

TEST_F(VSTEditorFixture, OpeningAnOpenEditorClosesItFirst)
{
    m_pSetup->cocoaViewAnswer = static_cast<VstIntPtr>(0xBEEF0000);
    CVSTEditorAdapter& editor = Editor();
    editor.Open(m_View);
    // Drops the first opening from the record, so that the effEditOpen (14) found below is the
    // second one.
    m_pRecord->Clear();
    editor.Open(m_View);
    const int close = m_pRecord->Find("dispatch 15 ");
    const int open = m_pRecord->Find("dispatch 14 ");
    // Find gives a negative value when nothing matches, which would pass the order check below
    // without any close having happened.
    ASSERT_GE(close, 0);
    EXPECT_LT(close, open);
    EXPECT_EQ(2, m_pSetup->editorOpens);
}

TEST_F(VSTEditorFixture, AnEditorWithoutARectangleKeepsItsSize)
{
    // The plug-in then supplies no rectangle. That is no reason for Open to fail; the size stays 0
    // and no change is notified, neither by Open nor by Idle.
    m_pSetup->noEditorRect = true;
    m_pSetup->cocoaViewAnswer = static_cast<VstIntPtr>(0xBEEF0000);
    CVSTEditorAdapter& editor = Editor();
    CVSTEventCounter changes(editor.GetSizeChangedEvent());
    EXPECT_TRUE(editor.Open(m_View));
    editor.Idle();
    EXPECT_EQ(0, editor.GetSize().GetWidth());
    EXPECT_EQ(0, changes.m_Count);
}
