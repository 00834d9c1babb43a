/*
 * Embeds a Cocoa window in a window of an X server and checks pixels, input, visibility and menus
 * from the outside, as a host program would see them. A test host on its own connection creates
 * the parent, sends mouse and keyboard input and reads pixels back; the embedding works only when
 * Idle is called. Input reaches a recording view, which writes each event as text into s_Seen, and
 * a right press opens the menu in s_Menu, whose items report to s_Chosen. Menus are tracked inside
 * Idle, so a second thread plays the person who answers them.
 */
#include "Platform/Cocoa/CocoaTestObjects.h"
#include "Support/X11TestHost.h"
#include "Support/XvfbServer.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Windows.h>
#include <CocoaStandInX11/X11Embedding.h>
#include <CoreGraphics/CoreGraphics.h>

#include <X11/keysym.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using ZolvaTest::CX11TestHost;
using ZolvaTest::CXvfbServer;

// What the recording view saw, as text.
std::vector<std::string> s_Seen;
// The colour the view fills itself with (0xRRGGBB).
uint32_t s_Fill = 0x3366CC;
// The menu the view pops up on a right press, and the item chosen.
id s_Menu = nil;
std::string s_Chosen;

// Positions are cut to whole numbers, so the pixel centre 89.5 reads as 89. The mask keeps bits 16
// to 23 of the flags, where AppKit has its modifier keys; Shift, for example, is 131072.
std::string Describe(const char* what, id event)
{
    const NSPoint at = ObjCSend<NSPoint>(event, "locationInWindow");
    return std::string(what) + " " + std::to_string(int(at.x)) + "," + std::to_string(int(at.y)) + " x" +
           std::to_string(ObjCSend<NSInteger>(event, "clickCount")) + " flags " +
           std::to_string(ObjCSend<NSUInteger>(event, "modifierFlags") & 0xFF0000u);
}

// Registers the class under its name on the first call. The fixture creates its view by that name,
// so this must have run before.
Class RecorderViewClass()
{
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSView"), "X11EmbeddingTest_RecorderView", 0);
        class_addMethod(cls, sel_registerName("drawRect:"), ObjCMethod(+[](id self, SEL, NSRect) {
                            CGContextRef context = static_cast<CGContextRef>(ObjCSend<void*>(
                                ObjCSend(objc_getClass("NSGraphicsContext"), "currentContext"), "graphicsPort"));
                            // Takes the colour apart into bytes and scales them to the range 0 to
                            // 1: 0x3366CC becomes 0.2, 0.4 and 0.8. s_Fill is read at drawing
                            // time, so a change shows only after the next redraw.
                            CGContextSetRGBFillColor(context, ((s_Fill >> 16) & 0xFF) / 255.0,
                                                     ((s_Fill >> 8) & 0xFF) / 255.0, (s_Fill & 0xFF) / 255.0, 1);
                            CGContextFillRect(context, ObjCSend<NSRect>(self, "bounds"));
                        }),
                        "v@:" COCOA_STANDIN_RECT_ENCODING);
        // NSView declines by default, and a view that declines would not get the key events the
        // tests send.
        class_addMethod(cls, sel_registerName("acceptsFirstResponder"),
                        ObjCMethod(+[](id, SEL) -> BOOL { return YES; }), "C@:");
        class_addMethod(cls, sel_registerName("mouseDown:"),
                        ObjCMethod(+[](id, SEL, id event) { s_Seen.push_back(Describe("down", event)); }), "v@:@");
        class_addMethod(cls, sel_registerName("mouseUp:"),
                        ObjCMethod(+[](id, SEL, id event) { s_Seen.push_back(Describe("up", event)); }), "v@:@");
        class_addMethod(cls, sel_registerName("mouseDragged:"),
                        ObjCMethod(+[](id, SEL, id event) { s_Seen.push_back(Describe("drag", event)); }), "v@:@");
        class_addMethod(cls, sel_registerName("scrollWheel:"), ObjCMethod(+[](id, SEL, id event) {
                            s_Seen.push_back("wheel " + std::to_string(int(ObjCSend<CGFloat>(event, "deltaY"))));
                        }),
                        "v@:@");
        // The characters are recorded as they arrive, so the Return key appears as a carriage
        // return.
        class_addMethod(cls, sel_registerName("keyDown:"), ObjCMethod(+[](id, SEL, id event) {
                            s_Seen.push_back("key " + TestText(ObjCSend(event, "characters")));
                        }),
                        "v@:@");
        class_addMethod(cls, sel_registerName("flagsChanged:"), ObjCMethod(+[](id, SEL, id event) {
                            s_Seen.push_back("flags " + std::to_string(ObjCSend<NSUInteger>(event, "modifierFlags") &
                                                                       0xFF0000u));
                        }),
                        "v@:@");
        // The menu is tracked inside performClickWithFrame:inView:, so this handler, and the Idle
        // pass that delivered the press, end only after the menu has closed.
        class_addMethod(cls, sel_registerName("rightMouseDown:"), ObjCMethod(+[](id self, SEL, id) {
                            const id cell = ObjCSend<id, id, BOOL>(ObjCSend(objc_getClass("NSPopUpButtonCell"), "alloc"),
                                                                   "initTextCell:pullsDown:", TestString(""), NO);
                            // Read at the moment of the press, so a test has to set s_Menu before
                            // it clicks.
                            ObjCSend<void, id>(cell, "setMenu:", s_Menu);
                            ObjCSend<void, NSRect, id>(cell, "performClickWithFrame:inView:",
                                                       NSMakeRect(10, 10, 10, 10), self);
                            // Sends messages to the selected item after tracking, so the cell has
                            // to answer with a live object or nil.
                            const id item = ObjCSend(ObjCSend(cell, "selectedItem"), "retain");
                            (void)item;
                            ObjCSend<void>(item, "release");
                            ObjCSend<void>(cell, "release");
                        }),
                        "v@:@");
        objc_registerClassPair(cls);
        return cls;
    }();
    return s_Class;
}

// The target of the test menu's items: records the chosen title.
Class MenuTargetClass()
{
    static Class s_Class = [] {
        Class cls = objc_allocateClassPair(objc_getClass("NSObject"), "X11EmbeddingTest_MenuTarget", 0);
        // The item that was chosen arrives as the sender, so its title tells which one it was.
        class_addMethod(cls, sel_registerName("choose:"), ObjCMethod(+[](id, SEL, id item) {
                            s_Chosen = TestText(ObjCSend(item, "title"));
                        }),
                        "v@:@");
        objc_registerClassPair(cls);
        return cls;
    }();
    return s_Class;
}

const int kWidth = 200;
const int kHeight = 120;

// Gives each test a fresh parent, Cocoa window, recording view and embedding. m_View is borrowed:
// the content view owns it. The body of a test usually changes something, calls Idle to have it
// handled, and then looks at the result.
class X11Embedding : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string why;
        m_Server = CXvfbServer::Display(&why);
        // Without a server the test is skipped and the set-up ends here, with the remaining
        // members at their initial values. TearDown still runs and has to cope with that.
        if (m_Server.empty())
            GTEST_SKIP() << why;
        m_Host.reset(new CX11TestHost(m_Server));
        ASSERT_NE(nullptr, m_Host->Get());
        m_Parent = m_Host->MakeParent(50, 60, kWidth, kHeight);
        m_Window = NewTestWindow(NSMakeRect(0, 0, kWidth, kHeight), NSBorderlessWindowMask);
        // Called only to register the class, which the next line looks up by name.
        RecorderViewClass();
        m_View = NewTestView("X11EmbeddingTest_RecorderView", NSMakeRect(0, 0, kWidth, kHeight));
        ObjCSend<void, id>(ObjCSend(m_Window, "contentView"), "addSubview:", m_View);
        ObjCSend<void>(m_View, "release");
        // These variables outlive the fixture, so what the test before left in them is reset.
        s_Seen.clear();
        s_Fill = 0x3366CC;
        char error[256] = {};
        // The embedding gets the server's name, not the host's connection. On failure it returns
        // null and puts the reason into error.
        m_Embedding = CocoaStandInX11Embed(m_Window, m_Server.c_str(), m_Parent, error, sizeof(error));
        ASSERT_NE(nullptr, m_Embedding) << error;
        // Lets the embedding show its first picture, so that tests start from a drawn window.
        Idle();
    }

    void TearDown() override
    {
        // The embedding goes first, while the window it shows and the host's connection still
        // exist. The pointer is null if the set-up ended early.
        CocoaStandInX11Close(m_Embedding);
        if (m_Window)
            ObjCSend<void>(m_Window, "release");
        m_Host.reset();
    }

    // A few idle passes, as a host makes them, after the server has everything sent so far.
    int Idle(int passes = 3)
    {
        // The answer of the last pass is returned; with no passes it would be the running state.
        int result = kCocoaStandInX11Running;
        for (int pass = 0; pass < passes; ++pass)
        {
            // XSync sends the host's queued requests and waits until the server has handled them,
            // so the following pass can see their effects.
            XSync(m_Host->Get(), False);
            // A pool for each pass, so objects autoreleased while handling events go away before
            // the next one.
            CocoaTestPool pool;
            result = CocoaStandInX11Idle(m_Embedding);
        }
        return result;
    }

    // Asked anew on each call, since the window becomes 0 once the parent is gone.
    Window Child() const { return CocoaStandInX11WindowOf(m_Embedding); }

    std::string m_Server;
    std::unique_ptr<CX11TestHost> m_Host;
    Window m_Parent = 0;
    id m_Window = nil;
    id m_View = nil;
    CocoaStandInX11Embedding* m_Embedding = nullptr;
};

TEST_F(X11Embedding, ShowsTheBitmapInAChildOfTheParent)
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Xlib allocates the list of children even though only the parent is of interest, so it has to
    // be freed.
    ASSERT_TRUE(XQueryTree(m_Host->Get(), Child(), &root, &parent, &children, &count));
    if (children)
        XFree(children);
    EXPECT_EQ(m_Parent, parent);
    int width = 0;
    int height = 0;
    // Read through the host's connection, so the pixels are what the server holds and not what the
    // Cocoa side believes it drew.
    const std::vector<uint32_t> pixels = m_Host->ReadPixels(Child(), &width, &height);
    ASSERT_EQ(kWidth, width);
    ASSERT_EQ(kHeight, height);
    for (size_t i = 0; i < pixels.size(); ++i)
        ASSERT_EQ(0x3366CCu, pixels[i]) << "pixel " << i;
}

TEST_F(X11Embedding, PutsWhatTheViewsRedrawAndFollowsTheWindowSize)
{
    s_Fill = 0xCC3300;
    // Changing the colour alone marks nothing as dirty; without this the next passes would have no
    // reason to draw.
    ObjCSend<void, BOOL>(m_View, "setNeedsDisplay:", YES);
    Idle();
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels = m_Host->ReadPixels(Child(), &width, &height);
    ASSERT_FALSE(pixels.empty());
    // The middle pixel: row 60 of 200 columns plus 100 is index 12100.
    EXPECT_EQ(0xCC3300u, pixels[size_t(height / 2) * size_t(width) + size_t(width / 2)]);
    // Resizing the Cocoa window is enough; the X window takes the new size during the idle passes.
    ObjCSend<void, NSSize>(m_Window, "setContentSize:", NSMakeSize(300, 90));
    Idle();
    pixels = m_Host->ReadPixels(Child(), &width, &height);
    EXPECT_EQ(300, width);
    EXPECT_EQ(90, height);
}

TEST_F(X11Embedding, DeliversPressesDragsReleasesAndDoubleClicks)
{
    // X counts y from the top and Cocoa from the bottom: row 30 of 120 has its centre at 120 -
    // 30.5 = 89.5, recorded as 89. Row 40 gives 79 in the same way.
    m_Host->MoveTo(Child(), 20, 30);
    m_Host->Button(1, true);
    m_Host->MoveTo(Child(), 25, 40);
    m_Host->Button(1, false);
    // Too far from the first press at (20, 30) to count as its double click. The next one is a
    // single pixel away from this one and does count.
    m_Host->Click(Child(), 60, 40);
    m_Host->Click(Child(), 61, 41);
    Idle();
    // Base coordinates: y from the bottom, at the pixel's centre. A press near the one before, soon after it, is a
    // double click, and its release says so too.
    EXPECT_EQ((std::vector<std::string>{"down 20,89 x1 flags 0", "drag 25,79 x0 flags 0", "up 25,79 x1 flags 0",
                                        "down 60,79 x1 flags 0", "up 60,79 x1 flags 0", "down 61,78 x2 flags 0",
                                        "up 61,78 x2 flags 0"}),
              s_Seen);
}

TEST_F(X11Embedding, DeliversTheWheelModifiersAndKeys)
{
    // The click gives the window the keyboard.
    m_Host->Click(Child(), 10, 10);
    Idle();
    // Drops the records of the click that was made only to get the keyboard.
    s_Seen.clear();
    // X reports the wheel as buttons: 4 is a step up and 5 a step down, which arrive as 1 and -1.
    m_Host->Click(Child(), 10, 10, 4);
    m_Host->Click(Child(), 10, 10, 5);
    // Pressing and releasing Shift each make a record of their own, and the a typed in between
    // arrives as a capital.
    m_Host->Key(XK_Shift_L, true);
    m_Host->Type(XK_a);
    m_Host->Key(XK_Shift_L, false);
    m_Host->Type(XK_5);
    m_Host->Type(XK_Return);
    Idle();
    EXPECT_EQ((std::vector<std::string>{"wheel 1", "wheel -1", "flags 131072", "key A", "flags 0", "key 5", "key \r"}),
              s_Seen);
}

TEST_F(X11Embedding, AHiddenEmbeddingIsUnmappedAndShowsAgain)
{
    CocoaStandInX11SetShown(m_Embedding, NO);
    Idle();
    XWindowAttributes attributes;
    ASSERT_TRUE(XGetWindowAttributes(m_Host->Get(), Child(), &attributes));
    EXPECT_EQ(IsUnmapped, attributes.map_state);
    s_Fill = 0x00AA00;
    ObjCSend<void, BOOL>(m_View, "setNeedsDisplay:", YES);
    Idle();
    // Nothing was drawn while hidden.
    EXPECT_EQ(YES, ObjCSend<BOOL>(m_View, "needsDisplay"));
    // Showing it again must also do the drawing left over from the hidden time, since nothing is
    // marked as dirty after this.
    CocoaStandInX11SetShown(m_Embedding, YES);
    Idle();
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = m_Host->ReadPixels(Child(), &width, &height);
    ASSERT_FALSE(pixels.empty());
    EXPECT_EQ(0x00AA00u, pixels[0]);
}

TEST_F(X11Embedding, AParentThatGoesAwayFirstStopsTheEmbeddingWithoutACrash)
{
    // Destroying the parent destroys the windows inside it too, so the embedding loses its own
    // window without having closed it.
    XDestroyWindow(m_Host->Get(), m_Parent);
    XSync(m_Host->Get(), False);
    EXPECT_EQ(kCocoaStandInX11WindowGone, Idle());
    // The embedding object is still valid and can be asked, but it has no window any more.
    EXPECT_EQ(0u, CocoaStandInX11WindowOf(m_Embedding));
    // A redraw request after the loss must not lead to drawing into the missing window; the state
    // simply stays the same.
    ObjCSend<void, BOOL>(m_View, "setNeedsDisplay:", YES);
    EXPECT_EQ(kCocoaStandInX11WindowGone, Idle());
}

// Moves the same Cocoa window into a parent of each other true-colour depth the server offers. The
// picture must keep its exact colour, even where the parent's own depth could not hold it.
TEST_F(X11Embedding, AParentOfAnotherVisualShowsTheBitmapAsTheScreensVisualDoes)
{
    Display* display = m_Host->Get();
    const int screen = DefaultScreen(display);
    int tried = 0;
    for (const int depth : {32, 30, 16, 15, 8})
    {
        XVisualInfo visual{};
        // The screen's default depth is left out, since this test is about parents that differ
        // from it.
        if (!XMatchVisualInfo(display, screen, depth, TrueColor, &visual) ||
            visual.depth == DefaultDepth(display, screen))
            continue;
        SCOPED_TRACE("parent of depth " + std::to_string(depth));
        ++tried;
        XSetWindowAttributes attributes{};
        // A window whose visual differs from its parent's needs a colour map of that visual and a
        // border pixel of its own; otherwise the server refuses it with BadMatch.
        attributes.colormap = XCreateColormap(display, DefaultRootWindow(display), visual.visual, AllocNone);
        attributes.border_pixel = 0;
        attributes.background_pixel = 0;
        attributes.override_redirect = True;
        const Window parent = XCreateWindow(display, DefaultRootWindow(display), 300, 60, kWidth, kHeight, 0,
                                            visual.depth, InputOutput, visual.visual,
                                            CWColormap | CWBorderPixel | CWBackPixel | CWOverrideRedirect, &attributes);
        XMapWindow(display, parent);
        // The parent has to exist on the server before the embedding is asked to use it.
        XSync(display, False);
        // The embedding from the set-up, or from the round before, is closed first, so the window
        // is embedded in one place at a time. The new one goes into the member so that TearDown
        // closes it.
        CocoaStandInX11Close(m_Embedding);
        char error[256] = {};
        m_Embedding = CocoaStandInX11Embed(m_Window, m_Server.c_str(), parent, error, sizeof(error));
        ASSERT_NE(nullptr, m_Embedding) << error;
        // The views were drawn before this embedding existed, so a redraw is requested explicitly.
        ObjCSend<void, BOOL>(m_View, "setNeedsDisplay:", YES);
        EXPECT_EQ(kCocoaStandInX11Running, Idle());
        int width = 0;
        int height = 0;
        const std::vector<uint32_t> pixels = m_Host->ReadPixels(Child(), &width, &height);
        ASSERT_EQ(size_t(kWidth) * size_t(kHeight), pixels.size());
        EXPECT_EQ(0x3366CCu, pixels[size_t(height / 2) * size_t(width) + size_t(width / 2)]);
        XDestroyWindow(display, parent);
        XFreeColormap(display, attributes.colormap);
        XSync(display, False);
    }
    // Without this a server with a single depth would count as a pass though nothing had been
    // tested.
    if (tried == 0)
        GTEST_SKIP() << "the X server offers no true-colour visual of another depth";
}

TEST_F(X11Embedding, ANonExistentParentIsRefusedWithItsReason)
{
    char error[256] = {};
    // Kept in a local variable, so the fixture's own embedding stays in its member for TearDown.
    CocoaStandInX11Embedding* embedding =
        CocoaStandInX11Embed(m_Window, m_Server.c_str(), 0x7FFFFF01ul, error, sizeof(error));
    EXPECT_EQ(nullptr, embedding);
    EXPECT_NE(std::string::npos, std::string(error).find("does not exist")) << error;
}

TEST_F(X11Embedding, TracksAMenuInAPopUpWindowThatAPersonClicks)
{
    CocoaTestPool pool;
    // Menu items do not retain their target, so the test has to hold it until the menu is
    // released.
    const id target = ObjCSend(ObjCSend(MenuTargetClass(), "alloc"), "init");
    s_Menu = ObjCSend<id, id>(ObjCSend(objc_getClass("NSMenu"), "alloc"), "initWithTitle:", TestString("Test"));
    // Keeps AppKit from enabling and disabling items by itself, so they stay as the test made
    // them.
    ObjCSend<void, BOOL>(s_Menu, "setAutoenablesItems:", NO);
    for (const char* title : {"First", "Second", "Third"})
    {
        const id item = ObjCSend<id, id, SEL, id>(ObjCSend(objc_getClass("NSMenuItem"), "alloc"),
                                                  "initWithTitle:action:keyEquivalent:", TestString(title),
                                                  sel_registerName("choose:"), TestString(""));
        ObjCSend<void, id>(item, "setTarget:", target);
        ObjCSend<void, id>(s_Menu, "addItem:", item);
        ObjCSend<void>(item, "release");
    }
    s_Chosen.clear();
    // The pop-ups that exist already, so that the new one can be told from them.
    const std::vector<Window> before = m_Host->PopUps();
    // A person on another connection: waits for the pop-up, then clicks its second row.
    std::atomic<bool> clicked(false);
    // The main thread is held inside Idle while the menu is open, so the answer has to come from
    // another thread. That thread opens a connection of its own and does not share the host's.
    std::thread person([&] {
        CX11TestHost hand(m_Server);
        Window popUp = 0;
        // The wait can end without a pop-up. Then popUp stays 0, nothing is clicked and the check
        // of clicked fails.
        CX11TestHost::WaitUntil([&] {
            for (Window window : hand.PopUps())
                if (std::find(before.begin(), before.end(), window) == before.end())
                    popUp = window;
            return popUp != 0;
        });
        if (popUp)
        {
            // The sum is 34 pixels from the top of the pop-up, a point that has to fall into the
            // second row. It depends on how the menu lays out its rows, so the two must change
            // together.
            hand.MoveTo(popUp, 30, 4 + 20 + 10);
            hand.Click(popUp, 30, 4 + 20 + 10);
            clicked = true;
        }
    });
    // Only sends the right press; the menu opens when the idle pass below delivers it.
    m_Host->Click(Child(), 30, 30, 3);
    Idle();
    // The thread uses local variables by reference and has to end before they go away. Joining
    // first also makes the result in clicked final.
    person.join();
    EXPECT_TRUE(clicked);
    EXPECT_EQ("Second", s_Chosen);
    // The pop-up is gone.
    EXPECT_EQ(before, m_Host->PopUps());
    // The variable is cleared after the release, so a later right press cannot reach a freed menu.
    ObjCSend<void>(s_Menu, "release");
    s_Menu = nil;
    ObjCSend<void>(target, "release");
}

TEST_F(X11Embedding, ChoosesAMenuItemFromTheKeyboard)
{
    struct SCase
    {
        // Typed in this order once the menu is open.
        std::vector<KeySym> m_Keys;
        const char* m_Chosen;
    };
    // No item is marked when the menu opens, so the first Down marks the first item and the first
    // Up the last. Moves wrap around: Down then Up goes from "First" to "Third". Escape ends the
    // menu without running an action.
    const SCase cases[] = {{{XK_Down, XK_Return}, "First"},
                           {{XK_Down, XK_Down, XK_Return}, "Second"},
                           {{XK_Up, XK_Return}, "Third"},
                           {{XK_Up, XK_Up, XK_Return}, "Second"},
                           {{XK_Down, XK_Up, XK_Return}, "Third"},
                           {{XK_Escape}, ""}};
    CocoaTestPool pool;
    const id target = ObjCSend(ObjCSend(MenuTargetClass(), "alloc"), "init");
    s_Menu = ObjCSend<id, id>(ObjCSend(objc_getClass("NSMenu"), "alloc"), "initWithTitle:", TestString("Test"));
    ObjCSend<void, BOOL>(s_Menu, "setAutoenablesItems:", NO);
    for (const char* title : {"First", "Second", "Third"})
    {
        const id item = ObjCSend<id, id, SEL, id>(ObjCSend(objc_getClass("NSMenuItem"), "alloc"),
                                                  "initWithTitle:action:keyEquivalent:", TestString(title),
                                                  sel_registerName("choose:"), TestString(""));
        ObjCSend<void, id>(item, "setTarget:", target);
        ObjCSend<void, id>(s_Menu, "addItem:", item);
        ObjCSend<void>(item, "release");
    }
    for (const SCase& test : cases)
    {
        SCOPED_TRACE(std::string("expecting \"") + test.m_Chosen + "\"");
        // One menu serves all the cases, so the previous choice has to be removed, or a case that
        // chooses nothing would show the old one.
        s_Chosen.clear();
        const std::vector<Window> before = m_Host->PopUps();
        std::thread person([&] {
            CX11TestHost hand(m_Server);
            // The keys are typed only after a new pop-up has appeared; sent earlier they would not
            // go to the menu.
            if (CX11TestHost::WaitUntil([&] { return hand.PopUps().size() > before.size(); }))
                for (KeySym key : test.m_Keys)
                    hand.Type(key);
            // Should the keys not end the menu, a click away from it does, so that the test ends either way.
            if (!CX11TestHost::WaitUntil([&] { return hand.PopUps().size() == before.size(); }, 3))
                hand.Click(DefaultRootWindow(hand.Get()), 1500, 1100);
        });
        m_Host->Click(Child(), 30, 30, 3);
        // Returns only when the menu has ended, through the keys or through the click away from
        // it.
        Idle();
        // The thread reads before and test by reference, so it has to finish within this round of
        // the loop.
        person.join();
        EXPECT_EQ(test.m_Chosen, s_Chosen);
        EXPECT_EQ(before, m_Host->PopUps());
    }
    ObjCSend<void>(s_Menu, "release");
    s_Menu = nil;
    ObjCSend<void>(target, "release");
}

} // namespace
