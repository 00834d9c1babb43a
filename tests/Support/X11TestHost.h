#pragma once

// The X11 side of the tests that show windows on a virtual server: a connection of the test's own, parent windows
// as a host makes them, pixels read back from the server, and input made with XTest as a person makes it (the
// pointer moved on the root window, buttons and keys pressed and released). One connection per thread.

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace ZolvaTest {

class CX11TestHost
{
public:
    // Windows come and go under the test's queries (a menu closes while it is listed): protocol errors on the
    // test's connections are ignored rather than ending the process, as Xlib's default handler does.
    explicit CX11TestHost(const std::string& display) : m_Display(XOpenDisplay(display.c_str()))
    {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
    }
    ~CX11TestHost()
    {
        if (m_Display)
            XCloseDisplay(m_Display);
    }
    CX11TestHost(const CX11TestHost&) = delete;
    CX11TestHost& operator=(const CX11TestHost&) = delete;

    Display* Get() const { return m_Display; }

    // A mapped top-level window at (x, y) of the root, as a host's editor window.
    Window MakeParent(int x, int y, int width, int height)
    {
        XSetWindowAttributes attributes{};
        attributes.background_pixel = BlackPixel(m_Display, DefaultScreen(m_Display));
        attributes.override_redirect = True;
        const Window window = XCreateWindow(m_Display, DefaultRootWindow(m_Display), x, y, unsigned(width),
                                            unsigned(height), 0, CopyFromParent, InputOutput, CopyFromParent,
                                            CWBackPixel | CWOverrideRedirect, &attributes);
        XMapWindow(m_Display, window);
        XSync(m_Display, False);
        return window;
    }

    // The window's pixels as 0x00RRGGBB, row by row (empty when it cannot be read).
    std::vector<uint32_t> ReadPixels(Window window, int* width, int* height)
    {
        XWindowAttributes attributes;
        if (!XGetWindowAttributes(m_Display, window, &attributes))
            return {};
        XImage* image = XGetImage(m_Display, window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                                  AllPlanes, ZPixmap);
        if (!image)
            return {};
        std::vector<uint32_t> pixels(size_t(attributes.width) * size_t(attributes.height));
        for (int y = 0; y < attributes.height; ++y)
            for (int x = 0; x < attributes.width; ++x)
                pixels[size_t(y) * size_t(attributes.width) + size_t(x)] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
        XDestroyImage(image);
        *width = attributes.width;
        *height = attributes.height;
        return pixels;
    }

    // Moves the pointer to (x, y) of the window.
    void MoveTo(Window window, int x, int y)
    {
        int rootX = 0;
        int rootY = 0;
        Window child = 0;
        XTranslateCoordinates(m_Display, window, DefaultRootWindow(m_Display), x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_Display, DefaultScreen(m_Display), rootX, rootY, CurrentTime);
        XSync(m_Display, False);
    }
    void Button(unsigned int button, bool press)
    {
        XTestFakeButtonEvent(m_Display, button, press ? True : False, CurrentTime);
        XSync(m_Display, False);
    }
    void Click(Window window, int x, int y, unsigned int button = 1)
    {
        MoveTo(window, x, y);
        Button(button, true);
        Button(button, false);
    }
    void Key(KeySym key, bool press)
    {
        XTestFakeKeyEvent(m_Display, XKeysymToKeycode(m_Display, key), press ? True : False, CurrentTime);
        XSync(m_Display, False);
    }
    void Type(KeySym key)
    {
        Key(key, true);
        Key(key, false);
    }

    // The mapped override-redirect windows on the root (pop-up menus), front last.
    std::vector<Window> PopUps() { return TopLevels(true); }
    // The mapped top-level windows that are not override-redirect (dialogs), front last.
    std::vector<Window> Dialogs() { return TopLevels(false); }

    // Waits (up to the seconds) until the predicate holds; whether it did.
    template <class Predicate>
    static bool WaitUntil(Predicate predicate, double seconds = 10)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (!predicate())
        {
            if (std::chrono::steady_clock::now() > end)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return true;
    }

private:
    std::vector<Window> TopLevels(bool overrideRedirect)
    {
        std::vector<Window> found;
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(m_Display, DefaultRootWindow(m_Display), &root, &parent, &children, &count))
            return found;
        for (unsigned int i = 0; i < count; ++i)
        {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(m_Display, children[i], &attributes) && attributes.map_state == IsViewable &&
                bool(attributes.override_redirect) == overrideRedirect)
                found.push_back(children[i]);
        }
        if (children)
            XFree(children);
        return found;
    }

    Display* m_Display;
};

} // namespace ZolvaTest
