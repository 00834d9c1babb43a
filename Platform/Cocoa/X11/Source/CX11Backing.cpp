/*
 * Carries pixels from a Cocoa window to an X11 window, and X11 input back. Reported changes only
 * widen one dirty rectangle; Draw lets the views draw and then sends that rectangle through Put,
 * which flattens the bitmap over white into a private buffer and puts it from there. Handle
 * answers exposures with Put directly and turns buttons, motion and keys into posted Cocoa events.
 * Create has to succeed before anything can be put. Either window may vanish first, which is
 * recorded as a nil m_Window or a zero m_XWindow.
 */
#include "CX11Backing.h"

#include <AppKit/NSEvent.h>
#include <AppKit/NSTextField.h>
#include <CocoaStandIn/Events.h>
#include <CocoaStandIn/MessageSend.h>
#include <CocoaStandIn/Windows.h>

#include <algorithm>

namespace CocoaStandInX11 {

namespace {

// StructureNotifyMask brings the DestroyNotify from which Handle learns that the X11 window is
// gone.
const long kEventMask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask |
                        KeyReleaseMask | StructureNotifyMask | FocusChangeMask;

// A premultiplied pixel over opaque white.
uint32_t OverWhite(uint32_t pixel)
{
    // The complement of alpha is the white that shows through: half-transparent black 0x80000000
    // gives 127 and becomes 0xFF7F7F7F, and a fully transparent 0 becomes white.
    const uint32_t add = 255 - (pixel >> 24);
    uint32_t out = 0xFF000000u;
    // The clamp keeps a channel that is larger than its alpha from carrying into the next channel.
    for (int shift = 0; shift < 24; shift += 8)
        out |= std::min<uint32_t>(255, ((pixel >> shift) & 0xFF) + add) << shift;
    return out;
}

} // namespace

CX11Backing::CX11Backing(Display* display, id window) : m_Display(display), m_Window(window)
{
    const CocoaStandInWindowBacking backing{&CX11Backing::OnChanged, &CX11Backing::OnGone, this};
    CocoaStandInSetWindowBacking(m_Window, &backing);
}

CX11Backing::~CX11Backing()
{
    // Unhooked first, so that no change is reported to an object being destroyed. After OnGone the
    // pointer is nil and there is nothing to unhook.
    if (m_Window)
        CocoaStandInSetWindowBacking(m_Window, nullptr);
    DestroyImage();
    if (m_GC)
        XFreeGC(m_Display, m_GC);
    // Zero when the server has already destroyed the window; destroying it again would raise a
    // BadWindow error.
    if (m_XWindow)
        XDestroyWindow(m_Display, m_XWindow);
}

bool CX11Backing::Create(Window parent, int x, int y, std::string& error, bool overrideRedirect)
{
    const int screen = DefaultScreen(m_Display);
    m_Visual = DefaultVisual(m_Display, screen);
    m_Depth = DefaultDepth(m_Display, screen);
    // OverWhite leaves the channels where they are in the pixel, so the visual has to have red,
    // green and blue at these same positions.
    if ((m_Depth != 24 && m_Depth != 32) || m_Visual->red_mask != 0xFF0000 || m_Visual->green_mask != 0xFF00 ||
        m_Visual->blue_mask != 0xFF)
    {
        error = "the X11 screen's visual is not 24- or 32-bit true colour (depth " + std::to_string(m_Depth) + ")";
        return false;
    }
    int width = 0;
    int height = 0;
    CocoaStandInGetWindowPixels(m_Window, &width, &height);
    // The window has the screen's visual and colour map whatever the parent's are (a host's window of another
    // depth, a 32-bit one with alpha), so that the bitmap is put in the one format it was checked for.
    XSetWindowAttributes attributes{};
    attributes.background_pixel = WhitePixel(m_Display, screen);
    // Border and colour map default to the parent's, and XCreateWindow fails with BadMatch when
    // the parent has another depth or visual, so both are given.
    attributes.border_pixel = BlackPixel(m_Display, screen);
    attributes.colormap = DefaultColormap(m_Display, screen);
    attributes.event_mask = kEventMask;
    // On a resize the server keeps the pixels at the top left instead of discarding them all.
    attributes.bit_gravity = NorthWestGravity;
    attributes.override_redirect = overrideRedirect ? True : False;
    const unsigned long mask =
        CWBackPixel | CWBorderPixel | CWColormap | CWEventMask | CWBitGravity | CWOverrideRedirect;
    // X11 refuses a width or height of 0, so an empty Cocoa window starts as 1 by 1.
    m_XWindow = XCreateWindow(m_Display, parent, x, y, unsigned(std::max(1, width)), unsigned(std::max(1, height)), 0,
                              m_Depth, InputOutput, m_Visual, mask, &attributes);
    if (!m_XWindow)
    {
        error = "the X11 window could not be created";
        return false;
    }
    m_GC = XCreateGC(m_Display, m_XWindow, 0, nullptr);
    SizeImage(width, height);
    AddDirty(0, 0, width, height);
    // Focusing a window that is not yet viewable is an X11 error, so the wish is only noted here
    // and carried out at the first Expose. A window inside a host's window does not take the focus
    // until it is pressed.
    m_FocusWhenShown = parent == DefaultRootWindow(m_Display) && ObjCSend<BOOL>(m_Window, "isKeyWindow");
    if (m_Shown)
        XMapWindow(m_Display, m_XWindow);
    return true;
}

void CX11Backing::SetShown(bool shown)
{
    // CX11Embedding calls this on every drawing pass, so an unchanged state must send no request.
    if (shown == m_Shown)
        return;
    // Stored even without an X11 window, so that a later Create knows whether to map it.
    m_Shown = shown;
    if (!m_XWindow)
        return;
    if (shown)
    {
        XMapWindow(m_Display, m_XWindow);
        // The server need not keep the contents of an unmapped window, so all of it is put again.
        AddDirty(0, 0, m_Width, m_Height);
    }
    else
        XUnmapWindow(m_Display, m_XWindow);
}

void CX11Backing::OnChanged(void* info, int left, int top, int width, int height)
{
    static_cast<CX11Backing*>(info)->AddDirty(left, top, width, height);
}

void CX11Backing::OnGone(void* info)
{
    // The Cocoa window is not retained, so the pointer must be dropped here; the other methods
    // test it before use.
    static_cast<CX11Backing*>(info)->m_Window = nil;
}

void CX11Backing::AddDirty(int left, int top, int width, int height)
{
    // An empty rectangle would otherwise still stretch the union to its position.
    if (width <= 0 || height <= 0)
        return;
    if (!m_Dirty)
    {
        m_DirtyLeft = left;
        m_DirtyTop = top;
        m_DirtyRight = left + width;
        m_DirtyBottom = top + height;
        m_Dirty = true;
        return;
    }
    // Grows to the bounding box, with right and bottom exclusive: 10 by 10 at (0, 0) and 10 by 10
    // at (50, 40) become (0, 0) to (60, 50), unchanged pixels between them included.
    m_DirtyLeft = std::min(m_DirtyLeft, left);
    m_DirtyTop = std::min(m_DirtyTop, top);
    m_DirtyRight = std::max(m_DirtyRight, left + width);
    m_DirtyBottom = std::max(m_DirtyBottom, top + height);
}

// XDestroyImage also frees the memory behind data, which here belongs to the vector, so the
// pointer has to be cleared first.
void CX11Backing::DestroyImage()
{
    if (!m_Image)
        return;
    m_Image->data = nullptr; // the pixels are the buffer's
    XDestroyImage(m_Image);
    m_Image = nullptr;
}

// Makes image, buffer and X11 window match the given size; false when there is no image to put, as
// for an empty size.
bool CX11Backing::SizeImage(int width, int height)
{
    if (m_Image && width == m_Width && height == m_Height)
        return true;
    // The image points into m_Buffer, whose memory may move in the assign below, so it goes first.
    DestroyImage();
    m_Width = width;
    m_Height = height;
    m_Buffer.assign(size_t(std::max(0, width)) * size_t(std::max(0, height)), 0xFFFFFFFFu);
    if (width <= 0 || height <= 0)
        return false;
    m_Image = XCreateImage(m_Display, m_Visual, unsigned(m_Depth), ZPixmap, 0, reinterpret_cast<char*>(m_Buffer.data()),
                           unsigned(width), unsigned(height), 32, width * 4);
    if (m_Image && m_XWindow)
        XResizeWindow(m_Display, m_XWindow, unsigned(width), unsigned(height));
    return m_Image != nullptr;
}

// Asks for the bitmap and its size each time, which is how a resize of the Cocoa window reaches
// the X11 window, through SizeImage.
void CX11Backing::Put(int left, int top, int width, int height)
{
    int bitmapWidth = 0;
    int bitmapHeight = 0;
    const uint32_t* pixels = m_Window ? CocoaStandInGetWindowPixels(m_Window, &bitmapWidth, &bitmapHeight) : nullptr;
    if (!pixels || !m_XWindow || !SizeImage(bitmapWidth, bitmapHeight))
        return;
    // Taken before left and top are clamped: left -5 with width 20 has to end at 15, not at 20.
    const int right = std::min(m_Width, left + width);
    const int bottom = std::min(m_Height, top + height);
    left = std::max(0, left);
    top = std::max(0, top);
    if (left >= right || top >= bottom)
        return;
    for (int y = top; y < bottom; ++y)
    {
        // SizeImage has just made m_Width the bitmap's width, so both buffers have the same row
        // length.
        const uint32_t* source = pixels + size_t(y) * size_t(m_Width);
        uint32_t* target = m_Buffer.data() + size_t(y) * size_t(m_Width);
        for (int x = left; x < right; ++x)
            target[x] = OverWhite(source[x]);
    }
    XPutImage(m_Display, m_XWindow, m_GC, m_Image, left, top, left, top, unsigned(right - left), unsigned(bottom - top));
}

void CX11Backing::Draw()
{
    // While hidden, the dirty rectangle is kept and goes on growing until the window is shown.
    if (!m_Window || !m_XWindow || !m_Shown)
        return;
    // Must come before the dirty test: the views' drawing reports its changes through OnChanged.
    ObjCSend<void>(m_Window, "displayIfNeeded");
    if (!m_Dirty)
        return;
    m_Dirty = false;
    Put(m_DirtyLeft, m_DirtyTop, m_DirtyRight - m_DirtyLeft, m_DirtyBottom - m_DirtyTop);
}

// X11 counts y downwards from the top: in a window 100 high, y = 0 becomes 99.5 and y = 99 becomes
// 0.5.
void CX11Backing::DeliverMouse(unsigned long type, int x, int y, unsigned int state, long clicks)
{
    // Base coordinates: from the bottom left, at the pixel's centre.
    const NSPoint base = NSMakePoint(x + 0.5, m_Height - y - 0.5);
    CocoaStandInPostEvent(CocoaStandInMouseEvent(type, m_Window, base, ModifierFlags(state), clicks));
}

void CX11Backing::DeliverKey(XKeyEvent& event, bool press)
{
    char text[16] = {};
    KeySym key = NoSymbol;
    // One byte is held back because XLookupString does not terminate the text.
    const int length = XLookupString(&event, text, sizeof(text) - 1, &key, nullptr);
    if (const unsigned int modifier = ModifierOfKey(key))
    {
        // The event's state is the one before the key took effect: pressing Shift alone arrives
        // without ShiftMask, so the key's own bit is added on a press and removed on a release.
        m_ModifierState = press ? (event.state | modifier) : (event.state & ~modifier);
        CocoaStandInPostEvent(CocoaStandInKeyEvent(NSFlagsChanged, m_Window, "", "", ModifierFlags(m_ModifierState)));
        return;
    }
    XKeyEvent plain = event;
    // Control turns C into the byte 3; a second lookup without these modifiers finds the plain c.
    // Shift stays in, so capitals remain capitals.
    plain.state &= ~(ControlMask | Mod1Mask | Mod4Mask);
    char plainText[16] = {};
    KeySym plainKey = NoSymbol;
    const int plainLength = XLookupString(&plain, plainText, sizeof(plainText) - 1, &plainKey, nullptr);
    const std::string unmodified = KeyCharacters(plainKey, plainText, plainLength);
    std::string characters = KeyCharacters(key, text, length);
    if (characters.empty())
        characters = unmodified;
    if (characters.empty())
        return;
    // A text field being edited takes printable characters as typed text (as the platform's field editor does);
    // Return ends the edit after the field has seen the key.
    unsigned long selectionStart = 0;
    unsigned long selectionLength = 0;
    // Decided before the key is posted, because handling it may change the first responder.
    // Control and Mod4 are left out so that shortcuts stay key events.
    const bool editing = press && !(event.state & (ControlMask | Mod4Mask)) &&
                         ObjCSend<BOOL>(m_Window, "isKeyWindow") &&
                         CocoaStandInGetTextSelection(ObjCSend(m_Window, "firstResponder"), &selectionStart,
                                                      &selectionLength);
    // Unsigned, since the bytes of non-ASCII UTF-8 text would compare as negative where char is
    // signed.
    const unsigned char first = static_cast<unsigned char>(characters[0]);
    // Delete (0x7F) and control characters go on as key events, and so do arrow and function keys:
    // AppKit gives them characters from U+F700, whose UTF-8 form begins with EF 9C.
    if (editing && first >= 0x20 && first != 0x7F && characters.compare(0, 2, "\xEF\x9C") != 0)
    {
        CocoaStandInTypeText(characters.c_str());
        return;
    }
    CocoaStandInPostEvent(CocoaStandInKeyEvent(press ? NSKeyDown : NSKeyUp, m_Window, characters.c_str(),
                                               unmodified.c_str(), ModifierFlags(event.state)));
    if (editing && characters == "\r")
        CocoaStandInEndEditing();
}

bool CX11Backing::Handle(XEvent& event, bool input)
{
    // Exposure and destruction are handled before the input test, so a window blocked by a modal
    // run still repaints.
    switch (event.type)
    {
    case Expose:
        if (m_FocusWhenShown)
        {
            m_FocusWhenShown = false;
            XSetInputFocus(m_Display, m_XWindow, RevertToParent, CurrentTime);
        }
        if (m_Shown)
            Put(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
        return false;
    case DestroyNotify:
        if (event.xdestroywindow.window == m_XWindow)
            m_XWindow = 0;
        return false;
    default:
        break;
    }
    if (!input || !m_Window)
        return false;
    switch (event.type)
    {
    case ButtonPress:
    {
        const XButtonEvent& button = event.xbutton;
        m_ModifierState = button.state;
        // X11 reports wheel steps as presses of buttons 4 and 5; their releases are dropped below.
        if (button.button == Button4 || button.button == Button5)
        {
            const NSPoint base = NSMakePoint(button.x + 0.5, m_Height - button.y - 0.5);
            CocoaStandInPostEvent(
                CocoaStandInScrollEvent(m_Window, base, button.button == Button4 ? 1.0 : -1.0, ModifierFlags(button.state)));
            return true;
        }
        if (button.button > Button3)
            return false;
        XSetInputFocus(m_Display, m_XWindow, RevertToParent, button.time);
        const long clicks = m_Clicks.Press(button.button, button.time, button.x, button.y);
        DeliverMouse(button.button == Button1 ? NSLeftMouseDown : button.button == Button3 ? NSRightMouseDown
                                                                                           : NSOtherMouseDown,
                     button.x, button.y, button.state, clicks);
        return true;
    }
    case ButtonRelease:
    {
        const XButtonEvent& button = event.xbutton;
        if (button.button > Button3)
            return false;
        // The release repeats the count of its press, so both halves of a double click say 2; it
        // is at least 1 even when no press was counted.
        DeliverMouse(button.button == Button1 ? NSLeftMouseUp : button.button == Button3 ? NSRightMouseUp
                                                                                         : NSOtherMouseUp,
                     button.x, button.y, button.state, std::max(1L, m_Clicks.GetCount()));
        return false;
    }
    case MotionNotify:
    {
        const XMotionEvent& motion = event.xmotion;
        // With several buttons held, the left one decides, then the right, then the middle.
        const unsigned long type = (motion.state & Button1Mask)   ? NSLeftMouseDragged
                                   : (motion.state & Button3Mask) ? NSRightMouseDragged
                                   : (motion.state & Button2Mask) ? NSOtherMouseDragged
                                                                  : NSMouseMoved;
        DeliverMouse(type, motion.x, motion.y, motion.state, 0);
        return false;
    }
    case KeyPress:
    case KeyRelease:
        DeliverKey(event.xkey, event.type == KeyPress);
        return false;
    default:
        return false;
    }
}

} // namespace CocoaStandInX11
