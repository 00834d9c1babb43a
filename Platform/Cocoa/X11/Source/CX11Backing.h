#pragma once

#include "X11Input.h"

#include <objc/objc.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <vector>

namespace CocoaStandInX11 {

// One Cocoa window shown in one X11 window: the window's backing bitmap is put into the X11 window (over white,
// where it is transparent) on exposure and when the window's views draw, the X11 window follows the bitmap's size,
// and the X11 window's input reaches the Cocoa window as injected events. The backing does not retain the Cocoa
// window; it hooks itself into it as its outside backing and lets go when the window goes away. The connection
// belongs to the caller. GUI thread only; no call blocks.
class CX11Backing
{
public:
    CX11Backing(Display* display, id window);
    // Destroys the X11 window unless it is gone, and unhooks from the Cocoa window.
    ~CX11Backing();
    CX11Backing(const CX11Backing&) = delete;
    CX11Backing& operator=(const CX11Backing&) = delete;

    // Makes the X11 window, of the Cocoa window's content size, at (x, y) of the parent (override-redirect when
    // asked: placed exactly, never decorated) and maps it when shown; false with the reason (the screen's visual
    // cannot show the bitmap). A window that is the key window takes the keyboard once it shows.
    bool Create(Window parent, int x, int y, std::string& error, bool overrideRedirect = false);

    Window GetXWindow() const { return m_XWindow; }
    // Nil once the Cocoa window went away.
    id GetWindow() const { return m_Window; }
    // Whether the X11 window was destroyed (with its parent) or never made.
    bool IsGone() const { return m_XWindow == 0; }
    bool IsShown() const { return m_Shown; }
    void SetShown(bool shown);
    // The X11 window was destroyed by someone else (its parent went away): nothing more is sent to it.
    void ForgetXWindow() { m_XWindow = 0; }

    // Handles an event of its X11 window; input only when input is true (a modal run elsewhere blocks it).
    // Answers whether the event was a button press (the person acted on this window).
    bool Handle(XEvent& event, bool input);
    // Has the Cocoa window draw what needs it, follows its size and puts the changed pixels; nothing while hidden.
    void Draw();

private:
    static void OnChanged(void* info, int left, int top, int width, int height);
    static void OnGone(void* info);
    void AddDirty(int left, int top, int width, int height);
    bool SizeImage(int width, int height);
    void Put(int left, int top, int width, int height);
    void DeliverMouse(unsigned long type, int x, int y, unsigned int state, long clicks);
    void DeliverKey(XKeyEvent& event, bool press);
    void DestroyImage();

    Display* m_Display;
    id m_Window;
    Window m_XWindow = 0;
    GC m_GC = nullptr;
    Visual* m_Visual = nullptr;
    int m_Depth = 0;
    XImage* m_Image = nullptr;
    std::vector<uint32_t> m_Buffer;
    int m_Width = 0;
    int m_Height = 0;
    bool m_Shown = true;
    bool m_Dirty = false;
    int m_DirtyLeft = 0;
    int m_DirtyTop = 0;
    int m_DirtyRight = 0;
    int m_DirtyBottom = 0;
    CClickCounter m_Clicks;
    unsigned int m_ModifierState = 0;
    bool m_FocusWhenShown = false;
};

} // namespace CocoaStandInX11
