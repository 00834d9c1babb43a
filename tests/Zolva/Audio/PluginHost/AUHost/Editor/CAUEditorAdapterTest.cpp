/*
 * Drives the editor adapter with instances of the bundle's test effect and a borderless parent
 * window, and checks which view opens, what size it reports and how often it announces a change. A
 * test usually sets the effect's view flags, has the fixture open a unit and build an editor on
 * it, then opens that editor on the window's content view. Results are read from the editor, from
 * the setups and call record shared with the test bundle, and from a listener that counts size
 * events. Editor, unit and window are taken down in that order.
 */
#include "Zolva/Audio/PluginHost/AUHost/Editor/CAUEditorAdapter.h"

#include <AppKit/NSView.h>
#include <AppKit/NSWindow.h>
#include <Carbon/HIView.h>
#include <CocoaStandIn/MessageSend.h>

#include <cstring>
#include <memory>

#include "Zolva/Audio/PluginHost/AUHost/AUHostTestUnits.h"
#include "Zolva/Audio/PluginHost/AUHost/Module/AUPluginLoading.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/CarbonBridge.h"

using Zolva::Audio::AUHost::CAUEditorAdapter;
using Zolva::Audio::AUHost::HasAUEditor;

namespace {

// Listens to the editor's size event and counts the notices, so a test can tell one announcement
// from several or none.
struct SAUSizeCounter : Zolva::Core::ICommand
{
    void Execute() override { ++m_Count; }
    int m_Count = 0;
};

class AUEditorAdapterFixture : public ZolvaTest::CAUHostTestUnits
{
protected:
    AUEditorAdapterFixture()
    {
        // The two views get different sizes, 300 x 120 for Cocoa and 240 x 90 for Carbon, so the
        // size an editor reports shows which view it opened.
        m_Setups->cocoaViewWidth = 300;
        m_Setups->cocoaViewHeight = 120;
        m_Setups->carbonViewWidth = 240;
        m_Setups->carbonViewHeight = 90;
        const id allocated = ObjCSend(objc_getClass("NSWindow"), "alloc");
        // The first template argument is the result type, the others are the arguments in selector
        // order: rectangle, style mask, backing, defer.
        m_Window = ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(
            allocated, "initWithContentRect:styleMask:backing:defer:", NSMakeRect(100, 100, 400, 300),
            NSBorderlessWindowMask, NSBackingStoreBuffered, YES);
        m_Parent = ObjCSend(m_Window, "contentView");
        // On screen from the start, because a Carbon view's window takes its visibility from this
        // one.
        ObjCSend<void, id>(m_Window, "orderFront:", nil);
    }
    ~AUEditorAdapterFixture() override
    {
        // The editor goes first, while its unit, the window and the size counter still exist. Left
        // to member destruction it would outlive m_SizeChanges, which is declared after it and so
        // destroyed before it.
        m_Editor.reset();
        if (m_Unit)
            CloseComponent(m_Unit);
        ObjCSend<void>(m_Window, "close");
    }

    // Without a second name the class count is 1, so whatever the second slot holds is not
    // counted. The names must fit the setup's character arrays.
    void UseCocoaView(const char* firstClass, const char* secondClass = nullptr)
    {
        Effect().hasCocoaView = true;
        Effect().cocoaClassCount = secondClass ? 2 : 1;
        std::strcpy(Effect().cocoaClassNames[0], firstClass);
        if (secondClass)
            std::strcpy(Effect().cocoaClassNames[1], secondClass);
    }
    AUTestUnitSetup& Effect() { return UnitSetup(kAUTestEffect); }

    // The editor on a new instance of the effect; counts its size changes.
    CAUEditorAdapter& MakeEditor()
    {
        // Replaces m_Unit without closing the one before, so a test that calls this again first
        // resets the editor and closes its unit.
        m_Unit = Open(kAUTestEffect);
        m_Editor.reset(new CAUEditorAdapter(m_Unit));
        m_Editor->GetSizeChangedEvent().AddListener(m_SizeChanges);
        return *m_Editor;
    }
    // Needs an editor that is showing a Carbon view; with a Cocoa view or after Close,
    // GetCarbonWindow gives null.
    WindowRef CarbonWindow() const { return Zolva::GUI::GetWindowRef(m_Editor->GetCarbonWindow()); }

    // Declared first among these members, so it is in place before the constructor body makes the
    // window and is destroyed after the others.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    id m_Window = nil;
    id m_Parent = nil;
    AudioUnit m_Unit = nullptr;
    std::unique_ptr<CAUEditorAdapter> m_Editor;
    SAUSizeCounter m_SizeChanges;
};

} // namespace

TEST_F(AUEditorAdapterFixture, AUnitHasAnEditorWithEitherView)
{
    const struct
    {
        bool cocoa, carbon, expected;
    } cases[] = {{false, false, false}, {true, false, true}, {false, true, true}, {true, true, true}};
    for (const auto& item : cases)
    {
        Effect().hasCocoaView = item.cocoa;
        // The count is 1 in all four cases, so only the two flags decide the outcome.
        Effect().cocoaClassCount = 1;
        Effect().hasCarbonView = item.carbon;
        AudioUnit unit = Open(kAUTestEffect);
        EXPECT_EQ(item.expected, HasAUEditor(unit)) << item.cocoa << item.carbon;
        CloseComponent(unit);
    }
    // The plug-in adapter makes an editor only then.
    Effect().hasCarbonView = true;
    std::unique_ptr<Zolva::Audio::Plugin::IAudioPlugin> plugin(
        Zolva::Audio::AUHost::CreateAUPlugin({0x61756678u, 0x5467616Eu, 0x5A6C7661u}));
    ASSERT_NE(nullptr, plugin);
    // The opposite, a null editor for a unit that shows no view, is checked for each unit opened
    // in the loading tests.
    EXPECT_NE(nullptr, plugin->GetEditor());
}

TEST_F(AUEditorAdapterFixture, AUnitWithBothViewsShowsItsCocoaView)
{
    UseCocoaView("AUTestCocoaViewFactory");
    Effect().hasCarbonView = true;
    CAUEditorAdapter& editor = MakeEditor();
    // Cleared after the editor is made, so the counts below cover only what Open asks of the unit.
    AUTestBundleRecord().Clear();
    ASSERT_TRUE(editor.Open(m_Parent));
    EXPECT_TRUE(editor.IsShowingCocoaView());
    EXPECT_EQ(nullptr, editor.GetCarbonWindow());
    EXPECT_EQ(Zolva::Core::C2DSize(300, 120), editor.GetSize());
    EXPECT_EQ(1, m_SizeChanges.m_Count);
    // The view was asked for at 0 x 0 and placed in the parent.
    EXPECT_EQ(1, AUTestBundleRecord().CountStartingWith("cocoa view unit 0x0"));
    EXPECT_EQ(0, AUTestBundleRecord().CountStartingWith("open carbon view"));
    const id view = ObjCSend(static_cast<id>(m_Setups->cocoaView), "retain"); // the parent holds it until Close
    EXPECT_EQ(m_Parent, ObjCSend(view, "superview"));
    // Closing takes it out and announces 0 x 0 once; a second close does nothing.
    editor.Close();
    EXPECT_EQ(nil, ObjCSend(view, "superview"));
    // Balances the retain above, which kept the view alive so that its superview could still be
    // asked for after Close.
    ObjCSend<void>(view, "release");
    EXPECT_EQ(Zolva::Core::C2DSize(0, 0), editor.GetSize());
    EXPECT_EQ(2, m_SizeChanges.m_Count);
    editor.Close();
    EXPECT_EQ(2, m_SizeChanges.m_Count);
}

TEST_F(AUEditorAdapterFixture, UnusableCocoaClassesAreSkipped)
{
    // A class without the protocol, then the factory: the factory's view.
    UseCocoaView("AUTestCocoaPlainClass", "AUTestCocoaViewFactory");
    CAUEditorAdapter& editor = MakeEditor();
    ASSERT_TRUE(editor.Open(m_Parent));
    EXPECT_TRUE(editor.IsShowingCocoaView());
    editor.Close();
    // Only unusable classes, or a bundle that is not there, and no Carbon view: nothing opens.
    for (const char* path : {"", "/nonexistent/Views.bundle"})
    {
        // The same editor and unit are used again with a changed class list, so a result
        // remembered from the first Open would make this fail. One class lacks the protocol, the
        // other does not exist.
        UseCocoaView("AUTestCocoaPlainClass", "NoSuchClass");
        std::strcpy(Effect().cocoaBundlePath, path);
        EXPECT_FALSE(editor.Open(m_Parent)) << path;
        EXPECT_EQ(Zolva::Core::C2DSize(0, 0), editor.GetSize());
    }
}

TEST_F(AUEditorAdapterFixture, ACocoaViewWhoseFrameChangesIsFollowedOncePerChange)
{
    UseCocoaView("AUTestCocoaViewFactory");
    CAUEditorAdapter& editor = MakeEditor();
    ASSERT_TRUE(editor.Open(m_Parent));
    EXPECT_EQ(1, m_SizeChanges.m_Count);
    const id view = static_cast<id>(m_Setups->cocoaView);
    ObjCSend<void, NSSize>(view, "setFrameSize:", NSMakeSize(310, 150));
    EXPECT_EQ(Zolva::Core::C2DSize(300, 120), editor.GetSize()); // not before the next idle
    editor.Idle();
    EXPECT_EQ(Zolva::Core::C2DSize(310, 150), editor.GetSize());
    EXPECT_EQ(2, m_SizeChanges.m_Count);
    // The frame has not changed since the last idle, so the count stays at 2: one notice from
    // Open, one from the resize.
    editor.Idle();
    editor.Idle();
    EXPECT_EQ(2, m_SizeChanges.m_Count);
    // With autoresizing on, resizing the parent could change the view's frame as well, and the
    // editor would take that for a change made by the view.
    EXPECT_FALSE(ObjCSend<BOOL>(m_Parent, "autoresizesSubviews"));
}

TEST_F(AUEditorAdapterFixture, ACarbonViewLivesInAChildWindowThatFollowsTheParentWindow)
{
    Effect().hasCarbonView = true;
    CAUEditorAdapter& editor = MakeEditor();
    AUTestBundleRecord().Clear();
    ASSERT_TRUE(editor.Open(m_Parent));
    EXPECT_FALSE(editor.IsShowingCocoaView());
    ASSERT_NE(nullptr, editor.GetCarbonWindow());
    EXPECT_EQ(m_Window, ObjCSend(reinterpret_cast<id>(editor.GetCarbonWindow()), "parentWindow"));
    // Offered 320 x 200 in the window's root view; the view's own frame gives the size.
    EXPECT_EQ(1, AUTestBundleRecord().CountStartingWith("carbon view create unit root 320x200"));
    EXPECT_EQ(Zolva::Core::C2DSize(240, 90), editor.GetSize());
    const HIViewRef view = static_cast<HIViewRef>(m_Setups->carbonView);
    EXPECT_TRUE(HIViewIsVisible(view));
    EXPECT_TRUE(IsWindowVisible(CarbonWindow()));

    // The view grows in both directions: followed at the next idle.
    HIRect frame = {{0, 0}, {400, 250}};
    // Larger than the 320 x 200 first offered, so the reported size must not be capped at the
    // offer.
    HIViewSetFrame(view, &frame);
    editor.Idle();
    EXPECT_EQ(Zolva::Core::C2DSize(400, 250), editor.GetSize());
    EXPECT_EQ(2, m_SizeChanges.m_Count);

    // Hiding and showing the parent's window hides and shows the Carbon window.
    ObjCSend<void, id>(m_Window, "orderOut:", nil);
    // NSWindow posts its did-update notification from this message. An application's event loop
    // normally sends it; no loop runs here, so the test does.
    ObjCSend<void>(m_Window, "update");
    EXPECT_FALSE(IsWindowVisible(CarbonWindow()));
    ObjCSend<void, id>(m_Window, "orderFront:", nil);
    ObjCSend<void>(m_Window, "update");
    EXPECT_TRUE(IsWindowVisible(CarbonWindow()));

    AUTestBundleRecord().Clear();
    editor.Close();
    EXPECT_EQ(nullptr, editor.GetCarbonWindow());
    EXPECT_EQ(1, AUTestBundleRecord().CountStartingWith("close carbon view"));
    // Open, growth and Close make three; hiding and showing the window announced nothing.
    EXPECT_EQ(3, m_SizeChanges.m_Count);
}

TEST_F(AUEditorAdapterFixture, AHiddenParentWindowKeepsTheCarbonWindowHidden)
{
    Effect().hasCarbonView = true;
    CAUEditorAdapter& editor = MakeEditor();
    // Hidden before Open, so the Carbon window has to take the parent's state at the moment it
    // opens, not only follow later changes.
    ObjCSend<void, id>(m_Window, "orderOut:", nil);
    ASSERT_TRUE(editor.Open(m_Parent));
    EXPECT_FALSE(IsWindowVisible(CarbonWindow()));
}

TEST_F(AUEditorAdapterFixture, AUnitWithoutAUsableViewDoesNotOpen)
{
    const struct
    {
        const char* name;
        bool carbon, emptyList, viewFails;
    } cases[] = {{"neither view", false, false, false},
                 {"an empty Carbon view list", true, true, false},
                 {"a Carbon view that fails", true, false, true}};
    for (const auto& item : cases)
    {
        // The setups are shared by all the cases, so each flag is assigned every time; otherwise
        // the empty list of the second case would hide the failing view of the third.
        Effect().hasCarbonView = item.carbon;
        Effect().emptyCarbonViewList = item.emptyList;
        m_Setups->carbonViewFails = item.viewFails;
        CAUEditorAdapter& editor = MakeEditor();
        EXPECT_FALSE(editor.Open(m_Parent)) << item.name;
        EXPECT_EQ(Zolva::Core::C2DSize(0, 0), editor.GetSize()) << item.name;
        EXPECT_EQ(0, m_SizeChanges.m_Count) << item.name;
        // Closing after a failed Open announces nothing either, since the size never left 0 x 0.
        editor.Close();
        EXPECT_EQ(0, m_SizeChanges.m_Count) << item.name;
        m_Editor.reset();
        CloseComponent(m_Unit);
        // Cleared so that the fixture's destructor does not close the same instance a second time.
        m_Unit = nullptr;
    }
}

TEST_F(AUEditorAdapterFixture, ASecondOpenReplacesTheFirstView)
{
    Effect().hasCarbonView = true;
    CAUEditorAdapter& editor = MakeEditor();
    ASSERT_TRUE(editor.Open(m_Parent));
    ASSERT_TRUE(editor.Open(m_Parent));
    EXPECT_EQ(2, m_Setups->carbonViewsMade);
    // Two views were made but one child window is left, so the second Open took the first one's
    // window down without a call to Close.
    EXPECT_EQ(1, ObjCSend<NSUInteger>(ObjCSend(m_Window, "childWindows"), "count"));
    m_Editor.reset(); // destruction closes
    EXPECT_EQ(0, ObjCSend<NSUInteger>(ObjCSend(m_Window, "childWindows"), "count"));
}
