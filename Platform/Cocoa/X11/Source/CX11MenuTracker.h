#pragma once

#include <objc/objc.h>
#include <Foundation/NSGeometry.h>
#include <X11/Xlib.h>

#include <cairo.h>

#include <functional>
#include <string>
#include <vector>

namespace CocoaStandInX11 {

// Tracks a menu with a person in X11 pop-up windows (override-redirect, drawn with cairo): the menu opens below
// the rectangle it is tracked for, sub-menus open beside the item that holds them when the pointer rests on it;
// a click on an enabled item chooses it, a click outside the menus or Escape dismisses them; Up, Down and Return
// choose from the keyboard. The pointer and keyboard are grabbed while it runs (it goes on without the grab when
// the server refuses it). Tracking ends when the owner's X11 window goes away. Sends nothing to the items: the
// caller acts on the choice. GUI thread only; Track runs a loop of its own until the menu closes.
class CX11MenuTracker
{
public:
    // Events for other windows of the connection go to forward (exposures of the editor); destroyed is asked after
    // each event whether the owner is gone.
    CX11MenuTracker(Display* display, std::function<void(XEvent&)> forward, std::function<bool()> destroyed);
    ~CX11MenuTracker();
    CX11MenuTracker(const CX11MenuTracker&) = delete;
    CX11MenuTracker& operator=(const CX11MenuTracker&) = delete;

    // The chosen item, or nil when dismissed. (left, top) is where the menu opens on the root window.
    id Track(id menu, int left, int top);

private:
    struct SRow
    {
        id m_Item;
        std::string m_Title;
        int m_Top;
        int m_Height;
        bool m_Separator;
        bool m_Enabled;
        bool m_Checked;
        id m_Submenu;
    };
    struct SLevel
    {
        id m_Menu;
        Window m_Window;
        cairo_surface_t* m_Surface;
        int m_Left;
        int m_Top;
        int m_Width;
        int m_Height;
        std::vector<SRow> m_Rows;
        int m_Highlighted;
    };

    void Open(id menu, int left, int top);
    // Grabs the pointer and keyboard for the first menu (once it is viewable; nothing when the server refuses).
    void Grab();
    void CloseFrom(size_t level);
    void Paint(SLevel& level);
    // The level and row under the root point (-1 when none).
    bool RowAt(int x, int y, size_t& level, int& row) const;
    void Highlight(size_t level, int row);
    // Handles one event; true when tracking ends.
    bool Handle(XEvent& event);

    Display* m_Display;
    std::function<void(XEvent&)> m_Forward;
    std::function<bool()> m_Destroyed;
    std::vector<SLevel> m_Levels;
    id m_Chosen = nil;
    bool m_Grabbed = false;
};

} // namespace CocoaStandInX11
