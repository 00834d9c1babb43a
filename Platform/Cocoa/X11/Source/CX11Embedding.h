#pragma once

#include <objc/objc.h>
#include <X11/Xlib.h>

#include <memory>
#include <string>
#include <vector>

namespace CocoaStandInX11 {

class CX11Backing;

// One connection to an X server showing one Cocoa window inside another program's X11 window, with X11 windows of
// its own for the other windows the editor opens (dialogs, edit boxes, modal windows): a visible Cocoa window that
// no embedding shows goes to the embedding a person pressed last, as a top-level X11 window (override-redirect when
// the Cocoa window is borderless) placed where the stand-in puts it relative to the embedded window, over the
// parent's top-level window; it takes the keyboard when it is the key window. Owns the connection and every
// backing on it. While any of its calls runs, X11 protocol errors on the connection are
// caught (reported on stderr, never passed to the program's handler). GUI thread only; nothing blocks except
// Wait, for the time it is given.
class CX11Embedding
{
public:
    // Null with the reason when the display cannot be opened or the window cannot be shown there.
    static std::unique_ptr<CX11Embedding> Create(id window, const char* displayName, Window parent,
                                                 std::string& error);
    ~CX11Embedding();
    CX11Embedding(const CX11Embedding&) = delete;
    CX11Embedding& operator=(const CX11Embedding&) = delete;

    Display* GetDisplay() const { return m_Display; }
    // The main backing (the embedded window).
    CX11Backing& GetMain() const { return *m_Main; }
    // Whether the embedded X11 window is gone or the connection failed.
    bool IsGone() const;
    // The backing of the Cocoa window, or null.
    CX11Backing* Find(id window) const;

    // Runs the run loop once, delivers pending events, draws: one idle pass.
    void Idle();
    // One step of a modal run of the window: shows it in an X11 window of its own (made at the first step),
    // delivers pending events (input to that window only), draws, and waits up to the seconds for more when none
    // was pending; false once the window or the connection is gone.
    bool PumpModal(id window, double seconds);
    void SetShown(bool shown);

    // Catches the protocol errors of the calls between its construction and destruction (nestable).
    class CTrap
    {
    public:
        explicit CTrap(CX11Embedding& embedding);
        ~CTrap();

    private:
        CX11Embedding& m_Embedding;
    };

private:
    CX11Embedding() = default;
    static int OnError(Display* display, XErrorEvent* error);
    // Delivers what is pending; input reaches only the modal window's backing when one is given.
    void DeliverPending(id modalWindow);
    // Draws every backing, follows the secondary windows' visibility and drops those whose window went away.
    void DrawAll();
    Window TopLevelOf(Window window) const;
    // The backing of another Cocoa window, made on first use.
    CX11Backing* Adopt(id window);
    // Adopts the visible Cocoa windows that no embedding shows, when this embedding was pressed last.
    void AdoptNewWindows();

    Display* m_Display = nullptr;
    std::unique_ptr<CX11Backing> m_Main;
    std::vector<std::unique_ptr<CX11Backing>> m_Secondary;
    bool m_Broken = false;
    // The order of the last press among every embedding's (0: none yet).
    unsigned long m_LastPress = 0;
    int m_TrapDepth = 0;
    XErrorHandler m_PreviousHandler = nullptr;
};

} // namespace CocoaStandInX11
