/*
 * Plays the host's part for a plug-in's custom view: a Carbon port is handed to the effect
 * process, and the checks read back the native editor window, the calls the editor recorded and
 * the messages sent to the host. The fixture installs the editor factory, then adds the instance,
 * then makes the host window. From the process the tests reach the view helper and its editor
 * window, which they open themselves first. The last test runs a product without an editor, where
 * opening reports that there is no view.
 */
#include "ZolvaExt/RTASPlugin/Support/AdapterHostTest.h"
#include "ZolvaExt/RTASPlugin/Support/TestEditor.h"

#include "ZolvaExt/RTASPlugin/CMyRTASWindow.h"
#include "ZolvaExt/RTASPlugin/CRTASPluginView.h"
#include "ZolvaExt/RTASPlugin/CRTASPluginViewHelper.h"

#include "Zolva/GUI/Core/Widgets/IWidget.h"
#include "Zolva/GUI/Mac/AutoreleasePool.h"
#include "Zolva/GUI/Mac/NativeViewOperations.h"

#include "RTAS/CCustomView.h"

#include <AppKit/AppKit.h>
#include <CarbonStandIn/Windows.h>
#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Windows.h>

#include <algorithm>

namespace {

using namespace ZolvaTest;
using Zolva::Core::C2DPoint;
using Zolva::Core::C2DSize;
using ZolvaExt::RTASPlugin::CMyRTASWindow;
using ZolvaExt::RTASPlugin::CRTASPluginViewHelper;

// A visible Carbon window of the class with its content at (left, top) and the size, titled.
WindowRef NewCarbonWindow(int left, int top, int width, int height, const char* title,
                          WindowClass windowClass = kDocumentWindowClass)
{
    // A Rect lists top, left, bottom, right, so position and size are reordered here: left 50, top
    // 100, 600 wide and 400 high becomes {100, 50, 500, 650}.
    const Rect bounds = {int16_t(top), int16_t(left), int16_t(top + height), int16_t(left + width)};
    WindowRef window = nullptr;
    EXPECT_EQ(noErr, CreateNewWindow(windowClass, 0, &bounds, &window));
    CFStringRef text = CFStringCreateWithCString(nullptr, title, kCFStringEncodingUTF8);
    SetWindowTitleWithCFString(window, text);
    CFRelease(text);
    ShowWindow(window);
    return window;
}

// Rect is a plain C struct without an equality operator, so the four edges are compared by hand.
bool SameRect(const Rect& a, const Rect& b)
{
    return a.top == b.top && a.left == b.left && a.bottom == b.bottom && a.right == b.right;
}

// Taking the notifications also empties the instance's list, so each call counts what came since
// the last one. A call whose result is dropped resets the count.
int ResizeMessages(RTASHost::CInstance& instance)
{
    const std::vector<SHostNotification> notes = instance.TakeNotifications();
    return static_cast<int>(std::count_if(notes.begin(), notes.end(), [](const SHostNotification& n) {
        return n.fKind == SHostNotification::kWindowResized;
    }));
}

class CRTASPluginViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CocoaStandInSetMainScreenSize(1440, 900);
        // The factory has to be in place before AddInstance, because the editor is made with the
        // instance and not when the view opens. The raw pointer is kept so that tests can resize
        // the editor and read its calls.
        TestProductSetup().editor = [this] {
            m_pEditor = new CTestEditor(C2DSize(300, 200));
            return m_pEditor;
        };
        m_pInstance = &m_Host.AddInstance();
        m_Host_ = NewCarbonWindow(50, 100, 600, 400, "Orvy EQ 5");
        m_Port = GetWindowPort(m_Host_);
        // Same 600 by 400 size as the window, but with the origin at left -20, top -40, as if the
        // host had scrolled its content. The editor window must make up for that offset.
        const Rect scrolled = {-40, -20, 360, 580};
        CarbonStandInSetPortBounds(m_Port, &scrolled);
    }
    void TearDown() override
    {
        // m_Other stays null in tests that need one window, and a window already disposed of is
        // skipped, so nothing is disposed of twice.
        for (WindowRef window : {m_Host_, m_Other})
            if (window && IsValidWindowPtr(window))
                DisposeWindow(window);
    }

    ZolvaExt::RTASPlugin::CRTASEffectProcess& Process() { return CAdapterHost::Process(*m_pInstance); }
    // Dereferences the helper unchecked, which holds here because the fixture's product has an
    // editor. Without one GetViewHelper returns null.
    CRTASPluginViewHelper& Helper() { return *Process().GetViewHelper(); }
    CMyRTASWindow& EditorWindow() { return Helper().GetEditorWindow(); }

    // Members are destroyed in reverse order: the host goes before the product scope, and the pool
    // goes last, after everything that may still autorelease objects.
    Zolva::GUI::Private::CAutoreleasePoolScope m_Pool;
    CTestProductScope m_Scope;
    CAdapterHost m_Host;
    RTASHost::CInstance* m_pInstance = nullptr;
    CTestEditor* m_pEditor = nullptr;
    WindowRef m_Host_ = nullptr;
    WindowRef m_Other = nullptr;
    GrafPtr m_Port = nullptr;
};

TEST_F(CRTASPluginViewTest, OpeningTheViewPutsTheEditorWindowOverTheHostContentPlusThePortOffset)
{
    ASSERT_NE(nullptr, m_pEditor);
    // Filled with ones so that the zeros expected for top and left prove that the call wrote them.
    Rect rect = {1, 1, 1, 1};
    ASSERT_EQ(kRTASNoError, Process().HostOpenView(m_Port, &rect));
    EXPECT_TRUE(SameRect(Rect{0, 0, 200, 300}, rect));
    ASSERT_NE(nullptr, dynamic_cast<ZolvaExt::RTASPlugin::CRTASPluginView*>(Process().GetPlugInView()));

    // Opened first in the content view for its size, then in the editor window, and shown.
    EXPECT_EQ((std::vector<std::string>{"open", "open", "show"}), m_pEditor->m_Calls);
    ASSERT_TRUE(Helper().IsAttached());
    CMyRTASWindow& window = EditorWindow();
    ASSERT_TRUE(window.IsCreated());
    EXPECT_STREQ(CMyRTASWindow::kTitle, window.GetTitle());
    EXPECT_EQ(m_pEditor->GetParentView(), static_cast<id>(window.GetContentWidget()->GetNativeHandle()));
    // Kept to compare after the port changes: an equal handle then shows that the window was moved
    // and not made anew.
    const id native = window.GetNativeHandle();
    EXPECT_EQ(static_cast<id>(Helper().GetHostWindow()), ObjCSend(native, "parentWindow"));
    EXPECT_EQ(0u, ObjCSend<NSUInteger>(native, "styleMask"));
    EXPECT_FALSE(ObjCSend<BOOL>(native, "hasShadow"));
    EXPECT_TRUE(ObjCSend<BOOL>(native, "isExcludedFromWindowsMenu"));
    EXPECT_TRUE(window.IsVisible());
    // The host content's screen position (the Carbon window's (50, 100)), plus (20, 40) for the port's origin at
    // (-20, -40).
    const C2DPoint host =
        Zolva::GUI::Private::GetViewScreenPosition(ObjCSend(Helper().GetHostWindow(), "contentView"));
    EXPECT_EQ(50, host.GetX());
    EXPECT_NEAR(100, host.GetY(), 1); // the framework counts screen rows from the top pixel row
    // With the host content at x = 50 and the port's left edge at -20, the editor window lands at
    // x = 50 + 20 = 70.
    EXPECT_EQ(C2DPoint(host.GetX() + 20, host.GetY() + 40), window.GetPosition());
    EXPECT_EQ(C2DSize(300, 200), window.GetClientSize());

    // The opacity goes to the host window.
    m_pEditor->ChangeOpacity(0.5);
    EXPECT_DOUBLE_EQ(0.5, ObjCSend<CGFloat>(Helper().GetHostWindow(), "alphaValue"));

    // A second port on another host window moves the same native window there.
    m_Other = NewCarbonWindow(400, 300, 500, 300, "Orvy EQ 5 #2");
    const id oldHost = Helper().GetHostWindow();
    // The test's own reference keeps the old host window alive for the childWindows query below,
    // whatever the helper lets go of when the port changes.
    ObjCSend(oldHost, "retain");
    Process().SetViewPort(GetWindowPort(m_Other));
    EXPECT_EQ(native, static_cast<id>(window.GetNativeHandle()));
    EXPECT_EQ(static_cast<id>(Helper().GetHostWindow()), ObjCSend(native, "parentWindow"));
    EXPECT_NE(oldHost, static_cast<id>(Helper().GetHostWindow()));
    EXPECT_EQ(0u, ObjCSend<NSUInteger>(ObjCSend(oldHost, "childWindows"), "count"));
    ObjCSend<void>(oldHost, "release");
    // An unscrolled port adds nothing.
    EXPECT_EQ(Zolva::GUI::Private::GetViewScreenPosition(ObjCSend(Helper().GetHostWindow(), "contentView")),
              window.GetPosition());
    EXPECT_EQ(400, window.GetPosition().GetX());

    // Closing the view closes the editor and the editor window.
    m_pEditor->m_Calls.clear();
    ASSERT_EQ(kRTASNoError, Process().HostCloseView());
    EXPECT_EQ((std::vector<std::string>{"close"}), m_pEditor->m_Calls);
    // The helper and its window object outlast the close, so the reference is still good; what has
    // gone is the native window behind it.
    EXPECT_FALSE(window.IsCreated());
    EXPECT_FALSE(Helper().IsAttached());
    EXPECT_EQ(nullptr, Helper().GetHostWindow());
}

TEST_F(CRTASPluginViewTest, OnlyARealEditorSizeChangeUpdatesTheViewAndTellsTheHostOnce)
{
    Rect rect;
    ASSERT_EQ(kRTASNoError, Process().HostOpenView(m_Port, &rect));
    // Drops whatever opening the view reported, so the counts below come from the resizes alone.
    ResizeMessages(*m_pInstance);
    m_pEditor->Resize(C2DSize(300, 200));
    EXPECT_EQ(0, ResizeMessages(*m_pInstance));
    m_pEditor->Resize(C2DSize(420, 250));
    EXPECT_EQ(1, ResizeMessages(*m_pInstance));
    Process().GetPlugInView()->GetRect(&rect);
    // The new height of 250 shows up as bottom and the width of 420 as right, since the view's
    // rectangle starts at 0, 0.
    EXPECT_TRUE(SameRect(Rect{0, 0, 250, 420}, rect));
    EXPECT_EQ(C2DSize(420, 250), EditorWindow().GetClientSize());
    m_pEditor->Resize(C2DSize(420, 250));
    EXPECT_EQ(0, ResizeMessages(*m_pInstance));

    // Without the view attached nothing is told.
    Process().HostCloseView();
    m_pEditor->Resize(C2DSize(100, 100));
    EXPECT_EQ(0, ResizeMessages(*m_pInstance));
}

TEST_F(CRTASPluginViewTest, AKeyDownReachesTheHostDocumentWindowBehindNotAHigherPalette)
{
    // The host's session window, behind the plug-in window.
    m_Other = NewCarbonWindow(0, 0, 800, 600, "Session");
    // The session window was created last and so came up in front; this puts the plug-in window
    // over it, the order the key forwarding has to search through.
    BringToFront(m_Host_);
    Rect rect;
    ASSERT_EQ(kRTASNoError, Process().HostOpenView(m_Port, &rect));
    // A floating palette of the host above everything.
    const id palette = ObjCSend<id, NSRect, NSUInteger, NSUInteger, BOOL>(
        ObjCSend(objc_getClass("NSWindow"), "alloc"), "initWithContentRect:styleMask:backing:defer:",
        NSMakeRect(0, 0, 100, 300), NSTitledWindowMask, NSBackingStoreBuffered, NO);
    // A window of a higher level stays in front of those of lower levels whatever their order, so
    // the palette is the first one a search from the front would meet.
    ObjCSend<void, NSInteger>(palette, "setLevel:", 3);
    ObjCSend<void, id>(palette, "orderFront:", nil);
    CMyRTASWindow& window = EditorWindow();
    const id native = window.GetNativeHandle();
    // True means that the window is no target for a forwarded key. That covers the palette, the
    // editor window itself, a window whose title can't be read, and null.
    EXPECT_TRUE(window.IsOwnOrHigherWindow(ObjCSend<WindowRef>(palette, "windowRef")));
    EXPECT_TRUE(window.IsOwnOrHigherWindow(ObjCSend<WindowRef>(native, "windowRef")));
    EXPECT_FALSE(window.IsOwnOrHigherWindow(m_Other));
    CarbonStandInSetTitleUnreadable(m_Other, true);
    EXPECT_TRUE(window.IsOwnOrHigherWindow(m_Other));
    // The title must be readable again, or the session window would be passed over in the key
    // checks below as well.
    CarbonStandInSetTitleUnreadable(m_Other, false);
    EXPECT_TRUE(window.IsOwnOrHigherWindow(nullptr));

    // With the session window hidden only the editor and the palette (and the plug-in window at the editor's
    // level) are left: nothing is activated.
    HideWindow(m_Other);
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, native, "a", "a", 0));
    EXPECT_FALSE(IsWindowActive(m_Other));
    ShowWindow(m_Other);
    // A key-up is not forwarded.
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyUp, native, "a", "a", 0));
    EXPECT_FALSE(IsWindowActive(m_Other));
    // A key-down reaches the session window, once (the event sent on to the application does not come back).
    CocoaStandInPostEvent(CocoaStandInKeyEvent(NSKeyDown, native, "a", "a", 0));
    EXPECT_TRUE(IsWindowActive(m_Other));

    // An NSWindow made in code releases itself on close by default, which balances the alloc
    // above.
    ObjCSend<void>(palette, "close");
    Process().HostCloseView();
}

} // namespace

namespace {

using CRTASPluginViewWithoutEditor = ZolvaTest::CAdapterHostTest;

// This fixture installs no editor factory, so the process has no view helper. Opening must then
// fail with the host's own error code, even with a null port, and leave no view object behind.
TEST_F(CRTASPluginViewWithoutEditor, TheHostLearnsThatThereIsNoView)
{
    RTASHost::CInstance& instance = AddInstance();
    auto& process = ZolvaTest::CAdapterHost::Process(instance);
    EXPECT_EQ(nullptr, process.GetViewHelper());
    Rect rect;
    EXPECT_EQ(kRTASErrNoView, process.HostOpenView(nullptr, &rect));
    EXPECT_EQ(nullptr, process.GetPlugInView());
}

} // namespace
