/*
 * Checks framework windows against the Cocoa windows they create: style, geometry, events, modal
 * runs, ownership, key handling and content widgets. Most tests create a window, act on it
 * directly or through the native side, and compare state or the order of logged events. Modal
 * tests queue their steps before RunModal, since that call returns only when the run ends.
 * Positions count from the top left of the screen while Cocoa counts from the bottom, so resizing
 * also has to move the native window.
 */
#include "Zolva/GUI/Mac/ClassHelpers.h"
#include "Zolva/GUI/Mac/NativeHandleFacade.h"
#include "Zolva/GUI/Mac/NativeLinks.h"
#include "Zolva/GUI/Windows/CFrameWindow.h"

#include "Zolva/GUI/Support/ModalSteps.h"
#include "Zolva/GUI/Support/LightWidgetFixture.h"

#include <CocoaStandIn/Modal.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace WidgetTest;
using Zolva::GUI::CFrameWindow;
using Zolva::GUI::CWindow;

// Records the window's events by name, in order.
struct SEventLog
{
    std::vector<std::string> m_Log;
    // One listener for one event. It carries its own name, because Execute gets no argument that
    // says which event fired.
    struct SEntry : Zolva::Core::ICommand
    {
        SEventLog* m_pLog;
        std::string m_Name;
        void Execute() override { m_pLog->m_Log.push_back(m_Name); }
    };
    // The events are given references to the entries. Each entry is therefore allocated by itself
    // and keeps its address when the vector grows.
    std::vector<std::unique_ptr<SEntry>> m_Entries;
    void Listen(Zolva::Core::IEventProvider& event, const char* name)
    {
        m_Entries.emplace_back(new SEntry);
        m_Entries.back()->m_pLog = this;
        m_Entries.back()->m_Name = name;
        event.AddListener(*m_Entries.back());
    }
    // The listeners are not taken off again, so the log has to be declared before the window it
    // listens to.
    void Listen(CWindow& window)
    {
        Listen(window.GetCloseRequestEvent(), "close-request");
        Listen(window.GetNativeClosedEvent(), "native-closed");
        Listen(window.GetBoundsChangedEvent(), "bounds");
        Listen(window.GetSizeEvent(), "size");
        Listen(window.GetFocusChangedEvent(), "focus");
        Listen(window.GetDeletedEvent(), "deleted");
    }
};

class CWindowTest : public ::testing::Test
{
protected:
    // A known screen height matters because native positions are measured from the bottom of the
    // screen. TearDown sets 1440 x 900 for the tests that follow.
    void SetUp() override { CocoaStandInSetMainScreenSize(1000, 800); }
    void TearDown() override { CocoaStandInSetMainScreenSize(1440, 900); }
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
};

TEST_F(CWindowTest, AFrameWindowIsATitledClosableWindowOfTheCWindowClass)
{
    CFrameWindow window;
    window.SetPosition(C2DPoint(100, 50));
    window.SetSize(C2DSize(300, 200));
    window.SetTitle("Orvy");
    ASSERT_TRUE(window.CreateNative(nullptr));
    NSWindow* native = window.GetNativeHandle();
    // 3 is the titled mask 1 plus the closable mask 2; the window is neither resizable nor can it
    // be miniaturised.
    EXPECT_EQ(3u, ObjCSend<NSUInteger>(native, "styleMask"));
    // The caller owns the returned array, hence the unique_ptr. The runtime class is named after
    // the framework class with the native base class as suffix.
    std::unique_ptr<char[]> name(Zolva::GUI::Private::MakeClassName("CWindow"));
    EXPECT_EQ(std::string(name.get()) + "_NSWindow", class_getName(object_getClass(native)));
    EXPECT_EQ(C2DPoint(100, 50), window.GetPosition());
    EXPECT_EQ(C2DSize(300, 200), window.GetSize());
    // The title bar takes 22 of the 200 points of height.
    EXPECT_EQ(C2DSize(300, 178), window.GetClientSize());
    EXPECT_STREQ("Orvy", window.GetTitle());
    EXPECT_TRUE(window.IsShown());
    EXPECT_EQ(&window, dynamic_cast<CWindow*>(Zolva::GUI::Private::WindowFromNative(native)));
    // A second frame window reuses the class.
    CFrameWindow second;
    ASSERT_TRUE(second.CreateNative(nullptr));
    // Class names are unique in the Objective-C runtime, so the class can be registered once only
    // and has to be found again for later windows.
    EXPECT_EQ(object_getClass(native), object_getClass(second.GetNativeHandle()));
}

TEST_F(CWindowTest, SizeKeepsTheTopEdgeAndUnchangedSettersNotifyNothing)
{
    SEventLog log; // outlives the window, whose deletion it hears
    CFrameWindow window;
    window.SetPosition(C2DPoint(100, 50));
    window.SetSize(C2DSize(300, 200));
    ASSERT_TRUE(window.CreateNative(nullptr));
    log.Listen(window);
    Zolva::GUI::Private::CAutoreleasePoolScope pool;
    CCounter visibility, opacity, enabled;
    window.GetVisibilityChangedEvent().AddListener(visibility);
    window.GetOpacityChangedEvent().AddListener(opacity);
    window.GetEnabledChangedEvent().AddListener(enabled);
    // These are the values a new window already has, and 1.7 clamps to the current 1.0, so none of
    // the four calls may notify.
    window.SetVisible(true);
    window.SetOpacity(1.0f);
    window.SetEnabled(true);
    window.SetOpacity(1.7f);
    EXPECT_EQ(0, visibility.m_Count + opacity.m_Count + enabled.m_Count);
    // This clamps to 0.0, a real change. Below full opacity the window also reports itself as
    // transparent.
    window.SetOpacity(-0.2f);
    EXPECT_EQ(0.0f, window.GetOpacity());
    EXPECT_TRUE(window.IsTransparent());
    EXPECT_EQ(1, opacity.m_Count);
    // On the 800 high screen the native origin is at 800 - 50 - 200 = 550. With height 150 it has
    // to go to 800 - 50 - 150 = 600; without that second step the top edge would drop by 50.
    window.SetSize(C2DSize(320, 150));
    EXPECT_EQ(C2DPoint(100, 50), window.GetPosition());
    EXPECT_EQ(C2DSize(320, 150), window.GetSize());
    window.Move(C2DVector(0, 10));
    EXPECT_EQ(C2DPoint(100, 60), window.GetPosition());
    // Keeping the top edge moves the origin: resize, then move; then the move.
    EXPECT_EQ((std::vector<std::string>{"bounds", "size", "bounds", "bounds"}), log.m_Log);
    window.GetVisibilityChangedEvent().RemoveListener(&visibility);
    window.GetOpacityChangedEvent().RemoveListener(&opacity);
    window.GetEnabledChangedEvent().RemoveListener(&enabled);
}

TEST_F(CWindowTest, TheCloseButtonEndsTheModalRunAndRequestsBeforeClosing)
{
    SEventLog log;
    CFrameWindow window;
    window.SetSize(C2DSize(200, 100));
    log.Listen(window);
    ASSERT_TRUE(window.CreateNative(nullptr));
    bool shown = false;
    // The step runs inside the modal run. It only records what it sees, and the check follows once
    // the run is over.
    QueueStep([&] {
        shown = window.IsShown() && window.HasFocus();
        CocoaStandInPressCloseButton(window.GetNativeHandle());
    });
    window.RunModal();
    EXPECT_TRUE(shown);
    EXPECT_FALSE(window.IsModalRunning());
    EXPECT_FALSE(window.IsCreated());
    // The queued step was used up, so nothing is left to run in another test's modal run.
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
    // Focus gained with the modal run; the close sequence ends the link before the window resigns key.
    EXPECT_EQ((std::vector<std::string>{"focus", "close-request", "native-closed"}), log.m_Log);
    // Closing through Destroy asks nobody: no close request.
    log.m_Log.clear();
    // The listeners belong to the window object and not to the native window, so the log goes on
    // working after the window is created anew.
    ASSERT_TRUE(window.CreateNative(nullptr));
    window.Destroy();
    EXPECT_EQ((std::vector<std::string>{"native-closed"}), log.m_Log);
    // A panel without close button ignores the button; the window can be created again after closing.
    CWindow* panel = nullptr;
    // Routes CreateNative to the panel variant without close button, so that the ordinary creation
    // call makes such a panel.
    struct SPanel : CWindow
    {
        bool CreateNative(NSWindow* parent) override { return CreateUtilityPanelWithoutClose(parent); }
    } noClose;
    panel = &noClose;
    ASSERT_TRUE(panel->CreateNative(nullptr));
    CocoaStandInPressCloseButton(panel->GetNativeHandle());
    EXPECT_TRUE(panel->IsCreated());
}

TEST_F(CWindowTest, AUtilityPanelHidesItsMiniaturiseAndZoomButtons)
{
    struct SPanel : CWindow
    {
        bool CreateNative(NSWindow* parent) override { return CreateUtilityPanel(parent); }
    } panel;
    ASSERT_TRUE(panel.CreateNative(nullptr));
    NSWindow* native = panel.GetNativeHandle();
    // 19 is titled 1 plus closable 2 plus the utility window mask 16.
    EXPECT_EQ(19u, ObjCSend<NSUInteger>(native, "styleMask"));
    EXPECT_TRUE(ObjCSend<BOOL>(native, "isKindOfClass:", objc_getClass("NSPanel")));
    // Cocoa numbers the standard buttons 0 for close, 1 for miniaturise and 2 for zoom. Only close
    // may stay visible.
    auto hidden = [&](NSUInteger button) {
        return ObjCSend<BOOL>(ObjCSend<id, NSUInteger>(native, "standardWindowButton:", button), "isHidden") != NO;
    };
    EXPECT_FALSE(hidden(0));
    EXPECT_TRUE(hidden(1));
    EXPECT_TRUE(hidden(2));
}

TEST_F(CWindowTest, AWindowIsDestroyedWithTheOwnerItObserves)
{
    CFrameWindow owner, owned;
    ASSERT_TRUE(owner.CreateNative(nullptr));
    // The cast picks the overload that takes an owner window.
    ASSERT_TRUE(owned.CreateOn(static_cast<Zolva::GUI::IWindow&>(owner)));
    // Ownership is kept by the framework alone: the owned window answers its owner, while Cocoa's
    // parentWindow stays nil.
    EXPECT_EQ(owner.GetNativeHandle(), owned.GetParentWindow());
    EXPECT_EQ(owner.GetNativeHandle(), owned.GetNativeWindow());
    EXPECT_EQ(nil, ObjCSend(owned.GetNativeHandle(), "parentWindow")); // no child relation
    EXPECT_EQ(owner.GetNativeHandle(), Zolva::GUI::NativeWindowGetOwner(owned.GetNativeHandle()));
    // Nobody destroys the owned window directly; it has to hear of the owner's end and follow.
    owner.Destroy();
    EXPECT_FALSE(owned.IsCreated());
    // The facade makes a framework window the owner, a foreign one a child.
    ASSERT_TRUE(owner.CreateNative(nullptr));
    ASSERT_TRUE(owned.CreateNative(nullptr));
    Zolva::GUI::NativeWindowSetParent(owned.GetNativeHandle(), owner.GetNativeHandle());
    EXPECT_EQ(owner.GetNativeHandle(), owned.GetParentWindow());
    const id foreign = TestViews::NewWindow(NSMakeRect(0, 0, 10, 10), NSTitledWindowMask);
    // A foreign window has no framework object that could remember an owner, so the relation is
    // made in Cocoa, where parentWindow shows it.
    Zolva::GUI::NativeWindowSetParent(static_cast<NSWindow*>(foreign), owner.GetNativeHandle());
    EXPECT_EQ(static_cast<id>(owner.GetNativeHandle()), ObjCSend(foreign, "parentWindow"));
    ObjCSend<void>(foreign, "close");
}

TEST_F(CWindowTest, EscapeClosesAndOtherKeysReachTheOwnerOnce)
{
    // The owner: a foreign window whose content view counts the keys it gets.
    static int s_OwnerKeys = 0;
    // The class is built once per process, since registering the same name a second time would
    // fail. Only keyDown: counts, so key-up events leave the number alone.
    static Class s_Counting = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "CWindowTest_KeyCounter", 0);
        class_addMethod(cls, sel_registerName("keyDown:"), ObjCMethod(+[](id, SEL, id) { ++s_OwnerKeys; }), "v@:@");
        class_addMethod(cls, sel_registerName("acceptsFirstResponder"),
                        ObjCMethod(+[](id, SEL) -> BOOL { return YES; }), "C@:");
        objc_registerClassPair(cls);
        return cls;
    }();
    const id owner = TestViews::NewWindow(NSMakeRect(0, 0, 100, 100), NSTitledWindowMask);
    const id counter = ObjCSend<id, NSRect>(ObjCSend(s_Counting, "alloc"), "initWithFrame:", NSMakeRect(0, 0, 10, 10));
    ObjCSend<void, id>(ObjCSend(owner, "contentView"), "addSubview:", counter);
    ObjCSend<void>(counter, "release");
    // Keys handed to the owner go to its first responder, so the counter has to hold that place.
    // It can, since its class accepts first responder status.
    ObjCSend<BOOL, id>(owner, "makeFirstResponder:", counter);

    CFrameWindow dialog;
    dialog.SetCloseOnEscape(true);
    ASSERT_TRUE(dialog.CreateNative(static_cast<NSWindow*>(owner)));
    // The static count would survive into a repeated run of the test, so it starts from 0 here.
    s_OwnerKeys = 0;
    // The dialog has no use for this key and passes it to its owner, exactly once. A count of 2
    // would mean it arrived by two routes.
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, dialog.GetNativeHandle(), "a", nullptr, 0));
    EXPECT_EQ(1, s_OwnerKeys);
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyUp, dialog.GetNativeHandle(), "a", nullptr, 0));
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, dialog.GetNativeHandle(), "b", nullptr, 0));
    EXPECT_EQ(2, s_OwnerKeys);
    // Escape closes the dialog and is used up by that, so the owner's count stays at 2.
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, dialog.GetNativeHandle(), "\x1b", nullptr, 0));
    EXPECT_FALSE(dialog.IsCreated());
    EXPECT_EQ(2, s_OwnerKeys);
    ObjCSend<void>(owner, "close");
}

TEST_F(CWindowTest, ContentWidgetsAreReplacedFittedAndDeletedWhenOwned)
{
    CFrameWindow window;
    window.SetSize(C2DSize(300, 200));
    ASSERT_TRUE(window.CreateNative(nullptr));
    // The first content: an isolation widget over the native content view.
    int deleted = 0;
    // Counts its own destruction, which shows when the window deletes content it owns.
    struct SCounted : CTestWidget
    {
        int* m_pDeleted;
        explicit SCounted(int* deleted) : m_pDeleted(deleted) {}
        ~SCounted() override { ++*m_pDeleted; }
    };
    auto* first = new SCounted(&deleted);
    first->SetSize(C2DSize(120, 80));
    ASSERT_TRUE(first->CreateNativeView(static_cast<NSView*>(ObjCSend(window.GetNativeHandle(), "contentView")),
                                        objc_getClass("NSView"), "CWidget"));
    // The second argument hands the widget over to the window. Setting content also fits the
    // window to it, so the client size becomes 120 x 80.
    window.SetContentWidget(first, true);
    EXPECT_EQ(first, window.GetContentWidget());
    EXPECT_EQ(C2DSize(120, 80), window.GetClientSize());
    // Replacing content deletes the owned widget, so passing the same one again must not go down
    // that path, or the window would keep a deleted widget.
    window.SetContentWidget(first, true); // the same again: kept
    EXPECT_EQ(0, deleted);
    // The window follows the content's size.
    first->SetSize(C2DSize(150, 90));
    EXPECT_EQ(C2DSize(150, 90), window.GetClientSize());
    // Another widget created on the window replaces (and deletes) the owned one.
    auto* second = new SCounted(&deleted);
    second->SetSize(C2DSize(60, 40));
    // Creating a widget on a window makes it the content, without a call to SetContentWidget. The
    // first widget is deleted in the process.
    EXPECT_TRUE(second->CreateOn(static_cast<Zolva::GUI::IWindow&>(window)));
    EXPECT_EQ(1, deleted);
    EXPECT_EQ(second, window.GetContentWidget());
    // The second widget is the content already. This call makes the window own it, which the
    // deletion at the end relies on.
    window.SetContentWidget(second, true);
    window.FitToContent();
    EXPECT_EQ(C2DSize(60, 40), window.GetClientSize());
    // The false belongs to the new content, which is none. Whether the old widget is deleted
    // follows from how it was handed over, so the count becomes 2.
    window.SetContentWidget(nullptr, false);
    EXPECT_EQ(2, deleted);
}

TEST_F(CWindowTest, DeletingAWindowInItsModalRunStopsTheRun)
{
    // Allocated on the heap, because a step deletes it while its own RunModal is still on the
    // stack.
    auto* window = new CFrameWindow;
    ASSERT_TRUE(window->CreateNative(nullptr));
    bool ranOn = false;
    QueueStep([&] { delete window; });
    // This step must not run in the first modal run: the deletion before it ends the run, so it
    // stays in the queue and the pending count is 1.
    QueueStep([&] { ranOn = true; });
    window->RunModal(); // returns into a deleted window, touching nothing of it
    EXPECT_FALSE(ranOn);
    EXPECT_EQ(1u, CocoaStandInPendingModalSteps());
    // The leftover step runs in the next modal run, which it does not end: a close does.
    CFrameWindow other;
    ASSERT_TRUE(other.CreateNative(nullptr));
    // Queued behind the leftover step. The next run therefore executes the leftover first, which
    // sets ranOn, and then this one, which ends the run.
    QueueStep([&] { other.Destroy(); });
    other.RunModal();
    EXPECT_TRUE(ranOn);
    EXPECT_EQ(0u, CocoaStandInPendingModalSteps());
}

TEST_F(CWindowTest, TheFacadeAsksFrameworkWindows)
{
    CFrameWindow window;
    window.SetSize(C2DSize(200, 100));
    ASSERT_TRUE(window.CreateNative(nullptr));
    NSWindow* native = window.GetNativeHandle();
    using namespace Zolva::GUI;
    CCounter visibility;
    window.GetVisibilityChangedEvent().AddListener(visibility);
    // Only the native handle is passed, yet the window's own event has to fire, so the call must
    // go through the framework window.
    NativeWindowSetVisible(native, false);
    EXPECT_EQ(1, visibility.m_Count);
    EXPECT_FALSE(NativeWindowIsVisible(native));
    NativeWindowSetPosition(native, C2DPoint(40, 30));
    EXPECT_EQ(C2DPoint(40, 30), window.GetPosition());
    // Moving is relative: (40, 30) plus (1, 2) gives (41, 32).
    NativeWindowMove(native, C2DVector(1, 2));
    EXPECT_EQ(C2DPoint(41, 32), NativeWindowGetPosition(native));
    NativeWindowSetAlpha(native, 0.5f);
    EXPECT_EQ(0.5f, window.GetOpacity());
    // An alpha below 1 lets the background through, so the window no longer counts as opaque.
    EXPECT_FALSE(NativeWindowIsOpaque(native));
    window.SetTitle("Title");
    Zolva::Core::CCharString title;
    NativeWindowGetTitle(native, title);
    EXPECT_STREQ("Title", title.GetString());
    window.GetVisibilityChangedEvent().RemoveListener(&visibility);
    // Closing by handle also has to end the framework window's link to it.
    NativeWindowClose(native);
    EXPECT_FALSE(window.IsCreated());
}

class CWindowOnLightWidgetTest : public CLightWidgetFixture
{
};

TEST_F(CWindowOnLightWidgetTest, AWindowCreatedOnALightWidgetIsOwnedByTheHostsWindowOnlyOnceTheTreeIsHosted)
{
    CFrameWindow window;
    window.SetPosition(C2DPoint(100, 50));
    window.SetSize(C2DSize(120, 80));
    Zolva::GUI::IChildCreate& creatable = window;

    // A light widget out of any tree has no host: nothing is moved or created.
    CRecordedLightWidget loose(nullptr, "loose", Zolva::Core::C2DRectangle(30, 20, 20, 20));
    EXPECT_FALSE(creatable.CreateOn(loose));
    EXPECT_FALSE(window.IsCreated());
    // Creation shifts the window by the light widget's position. A refused one must not leave that
    // shift behind.
    EXPECT_EQ(C2DPoint(100, 50), window.GetPosition());

    // Hosted by the adapter: owned by the adapter's window and moved by the knob's position in the adapter.
    CRecordedLightWidget* panel = Add("panel", Zolva::Core::C2DRectangle(20, 10, 100, 60));
    CRecordedLightWidget* knob = Add("knob", Zolva::Core::C2DRectangle(30, 20, 20, 20),
                                     Zolva::Core::CRGBColor(0, 0, 255), false, panel);
    ASSERT_TRUE(creatable.CreateOn(*knob));
    EXPECT_EQ(static_cast<NSWindow*>(m_Window), window.GetParentWindow());
    // The start (100, 50) is shifted by the panel's (20, 10) and the knob's (30, 20) inside it,
    // which gives (150, 80). The size is not touched.
    EXPECT_EQ(C2DPoint(150, 80), window.GetPosition());
    EXPECT_EQ(C2DSize(120, 80), window.GetSize());
    window.Destroy();
}

} // namespace
