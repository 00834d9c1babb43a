/*
 * Serves one X server connection for an embedded Cocoa window and the further windows opened
 * beside it. Idle runs the run loop once, passes pending X events to the backing whose window they
 * name, and draws. PumpModal serves a modal run in the same way, but waits a limited time for
 * input and blocks that of other windows. DrawAll also adopts newly visible Cocoa windows as X11
 * windows on the root. The embeddings share s_Alive and a press counter, which settle who adopts.
 * CTrap keeps protocol errors from the program's own handler.
 */
#include "CX11Embedding.h"

#include "CX11Backing.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>
#include <CoreFoundation/CFRunLoop.h>

#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sys/select.h>

namespace CocoaStandInX11 {

namespace {

// Protocol errors reported on stderr per process: enough to tell what went wrong without flooding the host's log
// when a window went away under a running editor.
const int kReportedErrors = 8;
int s_ReportedErrors = 0;
// Counts presses over every embedding, so that the one pressed last is known.
unsigned long s_Presses = 0;
// Not owning: Create enters an embedding once it is complete, and the destructor takes it out.
std::vector<CX11Embedding*> s_Alive;

} // namespace

std::unique_ptr<CX11Embedding> CX11Embedding::Create(id window, const char* displayName, Window parent,
                                                     std::string& error)
{
    std::unique_ptr<CX11Embedding> embedding(new CX11Embedding);
    embedding->m_Display = XOpenDisplay(displayName);
    if (!embedding->m_Display)
    {
        error = std::string("cannot open the X11 display ") + (displayName ? displayName : "named by $DISPLAY");
        return nullptr;
    }
    // Has to be in place before the parent is queried, since a bad window number raises a protocol
    // error. Declared after embedding, it is destroyed first on an early return, while the
    // connection it syncs is still open.
    CTrap trap(*embedding);
    XWindowAttributes attributes;
    if (!parent || !XGetWindowAttributes(embedding->m_Display, parent, &attributes))
    {
        error = "the host's parent window " + std::to_string(parent) + " does not exist";
        return nullptr;
    }
    embedding->m_Main.reset(new CX11Backing(embedding->m_Display, window));
    if (!embedding->m_Main->Create(parent, 0, 0, error))
        return nullptr;
    XFlush(embedding->m_Display);
    s_Alive.push_back(embedding.get());
    return embedding;
}

CX11Embedding::~CX11Embedding()
{
    s_Alive.erase(std::remove(s_Alive.begin(), s_Alive.end(), this), s_Alive.end());
    // Without a display, opening failed in Create and there is nothing to close.
    if (!m_Display)
        return;
    {
        // The backings need the connection to destroy their windows, and the trap syncs on it at
        // the end of this block, so both must finish before XCloseDisplay.
        CTrap trap(*this);
        m_Secondary.clear();
        m_Main.reset();
    }
    XCloseDisplay(m_Display);
}

CX11Embedding::CTrap::CTrap(CX11Embedding& embedding) : m_Embedding(embedding)
{
    // Traps nest, as when Adopt runs inside a pass. Only the outermost one saves the handler; an
    // inner one would save OnError and lose the program's.
    if (m_Embedding.m_TrapDepth++ == 0)
        m_Embedding.m_PreviousHandler = XSetErrorHandler(&CX11Embedding::OnError);
}

CX11Embedding::CTrap::~CTrap()
{
    if (--m_Embedding.m_TrapDepth > 0)
        return;
    // Every error of the calls made meanwhile arrives before the program's handler is back.
    XSync(m_Embedding.m_Display, False);
    XSetErrorHandler(m_Embedding.m_PreviousHandler);
    m_Embedding.m_PreviousHandler = nullptr;
}

int CX11Embedding::OnError(Display* display, XErrorEvent* error)
{
    if (s_ReportedErrors < kReportedErrors)
    {
        ++s_ReportedErrors;
        char text[128] = {};
        XGetErrorText(display, error->error_code, text, sizeof(text));
        std::fprintf(stderr, "Cocoa stand-in: X11 error ignored: %s (request %d, resource 0x%lx)\n", text,
                     int(error->request_code), error->resourceid);
    }
    // Xlib ignores the value and carries on; its default handler would end the program.
    return 0;
}

bool CX11Embedding::IsGone() const
{
    return m_Broken || !m_Main || m_Main->IsGone();
}

CX11Backing* CX11Embedding::Find(id window) const
{
    // A backing whose Cocoa window went away also holds nil, so looking for nil could find a dead
    // one.
    if (!window)
        return nullptr;
    if (m_Main && m_Main->GetWindow() == window)
        return m_Main.get();
    for (const auto& backing : m_Secondary)
        if (backing->GetWindow() == window)
            return backing.get();
    return nullptr;
}

void CX11Embedding::SetShown(bool shown)
{
    CTrap trap(*this);
    m_Main->SetShown(shown);
    XFlush(m_Display);
}

// A nil modalWindow lets input through to all windows; otherwise the others get only exposure and
// destruction.
void CX11Embedding::DeliverPending(id modalWindow)
{
    while (XPending(m_Display) > 0)
    {
        XEvent event;
        XNextEvent(m_Display, &event);
        // Motion comes faster than anyone draws: of moves that follow each other directly, only the last counts.
        while (event.type == MotionNotify && XEventsQueued(m_Display, QueuedAlready) > 0)
        {
            // QueuedAlready counted an event that is already in memory, so this peek cannot block.
            XEvent next;
            XPeekEvent(m_Display, &next);
            // A changed state means that a button or modifier changed, so a drag is not merged
            // with a plain move.
            if (next.type != MotionNotify || next.xmotion.window != event.xmotion.window ||
                next.xmotion.state != event.xmotion.state)
                break;
            XNextEvent(m_Display, &event);
        }
        CX11Backing* target = nullptr;
        // For DestroyNotify, xany.window is the window the event was reported to, which may differ
        // from the one destroyed, so that one is compared too.
        if (m_Main && (m_Main->GetXWindow() == event.xany.window ||
                       (event.type == DestroyNotify && event.xdestroywindow.window == m_Main->GetXWindow())))
            target = m_Main.get();
        for (const auto& backing : m_Secondary)
            if (backing->GetXWindow() == event.xany.window)
                target = backing.get();
        if (!target)
            continue;
        const bool input = !modalWindow || target->GetWindow() == modalWindow;
        // The counter is common to all embeddings, so the numbers order them: after a press in A
        // (1) and then in B (2), B is the latest.
        if (target->Handle(event, input))
            m_LastPress = ++s_Presses;
    }
}

void CX11Embedding::DrawAll()
{
    // Done first, so that the messages below go only to windows that still exist.
    m_Secondary.erase(std::remove_if(m_Secondary.begin(), m_Secondary.end(),
                                     [](const std::unique_ptr<CX11Backing>& backing) {
                                         return !backing->GetWindow() || backing->IsGone();
                                     }),
                      m_Secondary.end());
    // Before the drawing, so that a new window is painted in this same pass.
    AdoptNewWindows();
    // The main window is left out: its owner shows and hides it through SetShown.
    for (const auto& backing : m_Secondary)
        backing->SetShown(ObjCSend<BOOL>(backing->GetWindow(), "isVisible") != NO);
    if (m_Main)
        m_Main->Draw();
    for (const auto& backing : m_Secondary)
        backing->Draw();
}

void CX11Embedding::Idle()
{
    if (IsGone())
        return;
    // Objects autoreleased during the pass are freed at its end, even if the host's thread has no
    // pool.
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    CFRunLoopRunInMode(kCFRunLoopDefaultMode, 0, false);
    {
        CTrap trap(*this);
        DeliverPending(nil);
        DrawAll();
        XFlush(m_Display);
    }
    ObjCSend<void>(pool, "release");
}

// Climbs to the ancestor directly below the root; 0 when a query fails or 64 levels do not
// suffice. Each level costs a round trip to the server.
Window CX11Embedding::TopLevelOf(Window window) const
{
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    for (int depth = 0; window && depth < 64; ++depth)
    {
        if (!XQueryTree(m_Display, window, &root, &parent, &children, &count))
            return 0;
        // Xlib allocates the list of children even though only the parent is wanted.
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
    return 0;
}

CX11Backing* CX11Embedding::Adopt(id window)
{
    if (CX11Backing* found = Find(window))
        return found;
    // Where the stand-in puts the window relative to the embedded one, clamped to the X11 screen.
    const id main = m_Main ? m_Main->GetWindow() : nil;
    const NSRect content = ObjCSend<NSRect, NSRect>(window, "contentRectForFrameRect:", ObjCSend<NSRect>(window, "frame"));
    NSRect mainContent = NSMakeRect(0, 0, 0, 0);
    if (main)
        mainContent = ObjCSend<NSRect, NSRect>(main, "contentRectForFrameRect:", ObjCSend<NSRect>(main, "frame"));
    int x = int(std::lround(content.origin.x - mainContent.origin.x));
    // Cocoa's y grows upwards, X11's downwards, so this is the distance between the top edges: a
    // main content at y 100, 400 high, and a window at y 250, 100 high, give 500 - 350 = 150.
    int y = int(std::lround(mainContent.origin.y + mainContent.size.height - content.origin.y - content.size.height));
    Window child = 0;
    if (m_Main && !m_Main->IsGone())
        XTranslateCoordinates(m_Display, m_Main->GetXWindow(), DefaultRootWindow(m_Display), x, y, &x, &y, &child);
    const int screen = DefaultScreen(m_Display);
    // The lower bound is applied last, so a window larger than the screen keeps its top left
    // corner visible. On a screen 1920 wide, a 300 wide window meant for 1800 moves to 1620.
    x = std::max(0, std::min(x, DisplayWidth(m_Display, screen) - int(content.size.width)));
    y = std::max(0, std::min(y, DisplayHeight(m_Display, screen) - int(content.size.height)));
    std::unique_ptr<CX11Backing> made(new CX11Backing(m_Display, window));
    std::string error;
    const bool borderless = ObjCSend<NSUInteger>(window, "styleMask") == NSBorderlessWindowMask;
    if (!made->Create(DefaultRootWindow(m_Display), x, y, error, borderless))
    {
        std::fprintf(stderr, "Cocoa stand-in: a window of the editor cannot be shown: %s\n", error.c_str());
        return nullptr;
    }
    if (const id title = ObjCSend(window, "title"))
        XStoreName(m_Display, made->GetXWindow(), ObjCSend<const char*>(title, "UTF8String"));
    // Tells the window manager that the window belongs to the host's, so that it can keep it in
    // front.
    if (m_Main && !m_Main->IsGone())
        if (const Window top = TopLevelOf(m_Main->GetXWindow()))
            XSetTransientForHint(m_Display, made->GetXWindow(), top);
    // Taken before the move; it stays valid when the vector grows, because the vector holds
    // pointers.
    CX11Backing* backing = made.get();
    m_Secondary.push_back(std::move(made));
    return backing;
}

void CX11Embedding::AdoptNewWindows()
{
    // All embeddings see the same application windows, so one pressed later than this one takes
    // precedence. At equal counts, as before any press, the first to get here adopts.
    for (CX11Embedding* other : s_Alive)
        if (other != this && other->m_LastPress > m_LastPress)
            return;
    const id windows = ObjCSend(NSApp, "windows");
    const NSUInteger count = windows ? ObjCSend<NSUInteger>(windows, "count") : 0;
    for (NSUInteger i = 0; i < count; ++i)
    {
        const id window = ObjCSend<id, NSUInteger>(windows, "objectAtIndex:", i);
        if (!ObjCSend<BOOL>(window, "isVisible"))
            continue;
        // Looks through all embeddings, so that a window shown by another one does not get a
        // second X11 window.
        const bool shown = std::any_of(s_Alive.begin(), s_Alive.end(),
                                       [window](CX11Embedding* embedding) { return embedding->Find(window); });
        if (!shown)
            Adopt(window);
    }
}

bool CX11Embedding::PumpModal(id window, double seconds)
{
    if (!window || m_Broken)
        return false;
    CTrap trap(*this);
    CX11Backing* backing = Adopt(window);
    if (!backing)
        return false;
    const id pool = ObjCSend(ObjCSend(objc_getClass("NSAutoreleasePool"), "alloc"), "init");
    // Events that Xlib has already read no longer make the socket readable, so select would wait
    // out its time with input at hand. Requests still buffered must be sent first, or the window
    // may not appear during the wait.
    if (XPending(m_Display) == 0)
    {
        XFlush(m_Display);
        const int fd = ConnectionNumber(m_Display);
        fd_set read;
        FD_ZERO(&read);
        FD_SET(fd, &read);
        // Whole seconds and microseconds: 1.5 becomes 1 and 500000.
        timeval timeout{long(seconds), long((seconds - std::floor(seconds)) * 1e6)};
        // The result does not matter: after input, a timeout or a signal, the pass goes on and
        // draws.
        select(fd + 1, &read, nullptr, nullptr, &timeout);
    }
    DeliverPending(window);
    DrawAll();
    XFlush(m_Display);
    ObjCSend<void>(pool, "release");
    return Find(window) != nullptr && !backing->IsGone();
}

} // namespace CocoaStandInX11
