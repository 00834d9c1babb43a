/*
 * Runs a menu as a stack of X11 pop-up windows until a person chooses an item or dismisses it.
 * Track opens the first level, then loops, taking events from the connection and giving them to
 * Handle, which passes events of windows outside the stack to the owner's callback and turns the
 * rest into highlighting, painting or a choice. The shared state is m_Levels: index 0 is the first
 * menu, the last entry the deepest sub-menu open. The choice and the grab flag are not reset, so
 * each run takes a new tracker.
 */
#include "CX11MenuTracker.h"

#include <AppKit/AppKit.h>
#include <CocoaStandIn/MessageSend.h>

#include <X11/keysym.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <cmath>
#include <sys/select.h>

namespace CocoaStandInX11 {

namespace {

const int kRowHeight = 20;
const int kSeparatorHeight = 8;
const int kMargin = 22; // left (check mark) and right (sub-menu arrow) columns
const double kFontSize = 13;
const char* const kFont = "DejaVu Sans";

// Open measures titles with this font and Paint draws with it; the row widths fit the text because
// both set it here.
void SetFont(cairo_t* cairo)
{
    cairo_select_font_face(cairo, kFont, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo, kFontSize);
}

} // namespace

CX11MenuTracker::CX11MenuTracker(Display* display, std::function<void(XEvent&)> forward,
                                 std::function<bool()> destroyed)
    : m_Display(display), m_Forward(std::move(forward)), m_Destroyed(std::move(destroyed))
{
}

CX11MenuTracker::~CX11MenuTracker()
{
    // Track closes the levels itself when it ends, but leaves the grab to be released here.
    CloseFrom(0);
    if (m_Grabbed)
    {
        XUngrabPointer(m_Display, CurrentTime);
        XUngrabKeyboard(m_Display, CurrentTime);
    }
    // The connection outlives the tracker, so the ungrab requests are sent now instead of waiting
    // in Xlib's buffer with the grab still in force.
    XFlush(m_Display);
}

// Lays out the rows first, since the window's size follows from them, then pushes the new window
// as the deepest level. The push may move the entries of m_Levels, so a reference to a level must
// not be used after this call. Nothing is painted here; the window's Expose event does that.
void CX11MenuTracker::Open(id menu, int left, int top)
{
    SLevel level{menu, 0, nullptr, left, top, 0, 0, {}, -1};
    // Cairo measures text through a context, and the real surface cannot be made before the width
    // is known, so a one-pixel surface serves for measuring.
    cairo_surface_t* scratch = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
    cairo_t* measure = cairo_create(scratch);
    SetFont(measure);
    int width = 80;
    // Four pixels are kept free above the rows and four below: two items with a separator between
    // them end at 4 + 20 + 8 + 20 = 52, which gives a height of 56.
    int y = 4;
    const long count = ObjCSend<NSInteger>(menu, "numberOfItems");
    for (long index = 0; index < count; ++index)
    {
        const id item = ObjCSend<id, NSInteger>(menu, "itemAtIndex:", index);
        // A separator keeps these defaults, an empty title and not enabled, so Return and the
        // arrow keys treat it as a row that cannot be chosen.
        SRow row{item, "", y, kRowHeight, false, false, false, nil};
        if (ObjCSend<BOOL>(item, "isSeparatorItem"))
        {
            row.m_Separator = true;
            row.m_Height = kSeparatorHeight;
        }
        else
        {
            const id title = ObjCSend(item, "title");
            const char* text = title ? ObjCSend<const char*>(title, "UTF8String") : nullptr;
            row.m_Title = text ? text : "";
            row.m_Enabled = ObjCSend<BOOL>(item, "isEnabled") != NO;
            row.m_Checked = ObjCSend<NSInteger>(item, "state") == NSOnState;
            row.m_Submenu = ObjCSend<BOOL>(item, "hasSubmenu") ? ObjCSend(item, "submenu") : nil;
            cairo_text_extents_t extents;
            cairo_text_extents(measure, row.m_Title.c_str(), &extents);
            // The advance is rounded up so that the title is not cut: 61.3 pixels become 62, plus
            // two margins of 22, which makes 106.
            width = std::max(width, int(std::ceil(extents.x_advance)) + 2 * kMargin);
        }
        y += row.m_Height;
        level.m_Rows.push_back(row);
    }
    cairo_destroy(measure);
    cairo_surface_destroy(scratch);
    level.m_Width = width;
    level.m_Height = y + 4;
    // Kept on the screen where it fits.
    const int screenWidth = DisplayWidth(m_Display, DefaultScreen(m_Display));
    const int screenHeight = DisplayHeight(m_Display, DefaultScreen(m_Display));
    // The outer max wins when the menu is larger than the screen, so its left and top edges stay
    // visible. On a screen 1920 wide, a menu of 106 asked for at 1900 opens at 1814.
    level.m_Left = std::max(0, std::min(level.m_Left, screenWidth - level.m_Width));
    level.m_Top = std::max(0, std::min(level.m_Top, screenHeight - level.m_Height));
    XSetWindowAttributes attributes{};
    // Override-redirect keeps the window manager from moving or decorating the window, so it stays
    // at the position stored in the level.
    attributes.override_redirect = True;
    attributes.background_pixel = WhitePixel(m_Display, DefaultScreen(m_Display));
    attributes.event_mask = ExposureMask | ButtonPressMask | ButtonReleaseMask | PointerMotionMask | KeyPressMask;
    level.m_Window = XCreateWindow(m_Display, DefaultRootWindow(m_Display), level.m_Left, level.m_Top,
                                   unsigned(level.m_Width), unsigned(level.m_Height), 0, CopyFromParent, InputOutput,
                                   CopyFromParent, CWOverrideRedirect | CWBackPixel | CWEventMask, &attributes);
    XStoreName(m_Display, level.m_Window, "menu");
    level.m_Surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, level.m_Width, level.m_Height);
    XMapRaised(m_Display, level.m_Window);
    m_Levels.push_back(level);
}

// Takes effect once, and only with a menu open. The flag is set whatever the server answers, so a
// refused grab is not tried again, and the destructor's ungrab then has nothing to release.
void CX11MenuTracker::Grab()
{
    if (m_Grabbed || m_Levels.empty())
        return;
    m_Grabbed = true;
    const unsigned int mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask;
    // With owner events on, the pointer is still reported to whichever menu window it is over,
    // while a press outside the program's windows is reported to the first menu, where Handle can
    // see it as a dismissal.
    XGrabPointer(m_Display, m_Levels.front().m_Window, True, mask, GrabModeAsync, GrabModeAsync, None, None,
                 CurrentTime);
    // With owner events off, every key goes to the first menu's window, whichever window has the
    // focus.
    XGrabKeyboard(m_Display, m_Levels.front().m_Window, False, GrabModeAsync, GrabModeAsync, CurrentTime);
}

// The argument is the number of levels that stay: 0 closes all, 1 keeps the first menu. Levels go
// from the deepest up, and the entries that stay are not moved, so references to them remain
// valid.
void CX11MenuTracker::CloseFrom(size_t from)
{
    while (m_Levels.size() > from)
    {
        SLevel& level = m_Levels.back();
        cairo_surface_destroy(level.m_Surface);
        XDestroyWindow(m_Display, level.m_Window);
        m_Levels.pop_back();
    }
}

// Draws the whole menu into the level's surface and copies it to the window in one request, so no
// half-drawn state shows.
void CX11MenuTracker::Paint(SLevel& level)
{
    cairo_t* cairo = cairo_create(level.m_Surface);
    cairo_set_source_rgb(cairo, 0.96, 0.96, 0.96);
    cairo_paint(cairo);
    cairo_set_source_rgb(cairo, 0.55, 0.55, 0.55);
    cairo_set_line_width(cairo, 1);
    // The half-pixel offset puts the one-pixel line on pixel centres; on whole coordinates it
    // would be smeared over two pixels.
    cairo_rectangle(cairo, 0.5, 0.5, level.m_Width - 1, level.m_Height - 1);
    cairo_stroke(cairo);
    SetFont(cairo);
    for (size_t index = 0; index < level.m_Rows.size(); ++index)
    {
        const SRow& row = level.m_Rows[index];
        if (row.m_Separator)
        {
            cairo_set_source_rgb(cairo, 0.8, 0.8, 0.8);
            cairo_move_to(cairo, 4, row.m_Top + row.m_Height / 2 + 0.5);
            cairo_line_to(cairo, level.m_Width - 4, row.m_Top + row.m_Height / 2 + 0.5);
            cairo_stroke(cairo);
            continue;
        }
        // A disabled row can be the highlighted one, but it is drawn without the bar and in grey.
        const bool lit = int(index) == level.m_Highlighted && row.m_Enabled;
        if (lit)
        {
            cairo_set_source_rgb(cairo, 0.22, 0.42, 0.85);
            cairo_rectangle(cairo, 1, row.m_Top, level.m_Width - 2, row.m_Height);
            cairo_fill(cairo);
        }
        if (lit)
            cairo_set_source_rgb(cairo, 1, 1, 1);
        else if (row.m_Enabled)
            cairo_set_source_rgb(cairo, 0.1, 0.1, 0.1);
        else
            cairo_set_source_rgb(cairo, 0.6, 0.6, 0.6);
        const double baseline = row.m_Top + row.m_Height - 6;
        if (row.m_Checked)
        {
            cairo_move_to(cairo, 6, baseline);
            cairo_show_text(cairo, "\xE2\x9C\x93");
        }
        cairo_move_to(cairo, kMargin, baseline);
        cairo_show_text(cairo, row.m_Title.c_str());
        if (row.m_Submenu)
        {
            cairo_move_to(cairo, level.m_Width - kMargin + 8, baseline);
            cairo_show_text(cairo, "\xE2\x96\xB8");
        }
    }
    cairo_destroy(cairo);
    // Cairo must finish its pending drawing before the pixels are read directly below.
    cairo_surface_flush(level.m_Surface);
    // The picture goes to the window as it is (32 bits a pixel, as the screen's true-colour visual takes them).
    const int screen = DefaultScreen(m_Display);
    XImage* image = XCreateImage(m_Display, DefaultVisual(m_Display, screen), unsigned(DefaultDepth(m_Display, screen)),
                                 ZPixmap, 0, reinterpret_cast<char*>(cairo_image_surface_get_data(level.m_Surface)),
                                 unsigned(level.m_Width), unsigned(level.m_Height), 32,
                                 cairo_image_surface_get_stride(level.m_Surface));
    if (!image)
        return;
    GC gc = XCreateGC(m_Display, level.m_Window, 0, nullptr);
    XPutImage(m_Display, level.m_Window, gc, image, 0, 0, 0, 0, unsigned(level.m_Width), unsigned(level.m_Height));
    XFreeGC(m_Display, gc);
    // XDestroyImage frees the data it finds in the image, and these pixels still belong to the
    // cairo surface.
    image->data = nullptr; // the surface's
    XDestroyImage(image);
}

// Searches from the deepest level up, because a sub-menu overlaps its parent by two pixels and
// lies on top. A point inside a menu but on a separator or the padding gives true with row -1;
// outside every menu the result is false and the outputs are left as they were.
bool CX11MenuTracker::RowAt(int x, int y, size_t& level, int& row) const
{
    for (size_t index = m_Levels.size(); index-- > 0;)
    {
        const SLevel& candidate = m_Levels[index];
        if (x < candidate.m_Left || y < candidate.m_Top || x >= candidate.m_Left + candidate.m_Width ||
            y >= candidate.m_Top + candidate.m_Height)
            continue;
        level = index;
        row = -1;
        for (size_t r = 0; r < candidate.m_Rows.size(); ++r)
        {
            const SRow& rowData = candidate.m_Rows[r];
            const int top = candidate.m_Top + rowData.m_Top;
            if (y >= top && y < top + rowData.m_Height && !rowData.m_Separator)
                row = int(r);
        }
        return true;
    }
    return false;
}

void CX11MenuTracker::Highlight(size_t level, int row)
{
    SLevel& target = m_Levels[level];
    // Moving within the same row must change nothing; otherwise each motion event would close and
    // reopen the row's sub-menu.
    if (target.m_Highlighted == row)
        return;
    CloseFrom(level + 1);
    target.m_Highlighted = row;
    Paint(target);
    if (row >= 0 && target.m_Rows[size_t(row)].m_Submenu && target.m_Rows[size_t(row)].m_Enabled)
    {
        const SRow& holder = target.m_Rows[size_t(row)];
        // The sub-menu's first row starts 4 pixels below its top, so taking off 4 lines it up with
        // the holder: parent top 300 and row top 24 give 320, and the first row at 324. Open may
        // move m_Levels, so target and holder end their use here.
        Open(holder.m_Submenu, target.m_Left + target.m_Width - 2, target.m_Top + holder.m_Top - 4);
    }
}

bool CX11MenuTracker::Handle(XEvent& event)
{
    const bool ours = std::any_of(m_Levels.begin(), m_Levels.end(),
                                  [&](const SLevel& level) { return level.m_Window == event.xany.window; });
    if (!ours)
    {
        m_Forward(event);
        return false;
    }
    switch (event.type)
    {
    case Expose:
        // The first menu can be grabbed once it shows.
        Grab();
        for (SLevel& level : m_Levels)
            if (level.m_Window == event.xexpose.window && event.xexpose.count == 0)
                Paint(level);
        return false;
    case MotionNotify:
    {
        size_t level = 0;
        int row = -1;
        if (RowAt(event.xmotion.x_root, event.xmotion.y_root, level, row))
            Highlight(level, row);
        return false;
    }
    case ButtonPress:
    {
        // Pressing only highlights, which also opens a sub-menu; the choice is made at the
        // release.
        size_t level = 0;
        int row = -1;
        if (!RowAt(event.xbutton.x_root, event.xbutton.y_root, level, row))
            return true; // outside every menu: dismissed
        Highlight(level, row);
        return false;
    }
    case ButtonRelease:
    {
        size_t level = 0;
        int row = -1;
        // A release away from the rows (that of the press that opened the menu) chooses nothing.
        if (!RowAt(event.xbutton.x_root, event.xbutton.y_root, level, row) || row < 0)
            return false;
        const SRow& chosen = m_Levels[level].m_Rows[size_t(row)];
        // A release on a sub-menu's holder or a disabled row leaves the menus open.
        if (!chosen.m_Enabled || chosen.m_Submenu)
            return false;
        m_Chosen = chosen.m_Item;
        return true;
    }
    case KeyPress:
    {
        const KeySym key = XLookupKeysym(&event.xkey, 0);
        if (key == XK_Escape)
            return true;
        // Keys act on the deepest open menu.
        SLevel& level = m_Levels.back();
        const int count = int(level.m_Rows.size());
        if (key == XK_Return || key == XK_KP_Enter)
        {
            if (level.m_Highlighted < 0)
                return false;
            const SRow& chosen = level.m_Rows[size_t(level.m_Highlighted)];
            if (!chosen.m_Enabled || chosen.m_Submenu)
                return false;
            m_Chosen = chosen.m_Item;
            return true;
        }
        if ((key == XK_Down || key == XK_Up) && count > 0)
        {
            // With no row highlighted, Down starts at the first row and Up at the last.
            int row = level.m_Highlighted >= 0 ? level.m_Highlighted : key == XK_Down ? -1 : count;
            for (int step = 0; step < count; ++step)
            {
                // Adding count - 1 steps back without a negative operand. With three rows, Up from
                // row 0 gives (0 + 2) % 3 = 2. If no row is enabled, the loop ends after count
                // steps on a valid index that Return refuses.
                row = key == XK_Down ? (row + 1) % count : (row + count - 1) % count;
                if (!level.m_Rows[size_t(row)].m_Separator && level.m_Rows[size_t(row)].m_Enabled)
                    break;
            }
            level.m_Highlighted = row;
            Paint(level);
        }
        return false;
    }
    default:
        return false;
    }
}

id CX11MenuTracker::Track(id menu, int left, int top)
{
    if (!menu || ObjCSend<NSInteger>(menu, "numberOfItems") <= 0)
        return nil;
    Open(menu, left, top);
    XFlush(m_Display);
    const int fd = ConnectionNumber(m_Display);
    for (;;)
    {
        // Xlib may already hold events it has read from the socket, so its queue is checked before
        // select, which would see only new data.
        if (XPending(m_Display) == 0)
        {
            fd_set read;
            FD_ZERO(&read);
            FD_SET(fd, &read);
            // The time limit of 50 ms lets the loop ask whether the owner is gone even when no
            // event comes.
            timeval timeout{0, 50000};
            select(fd + 1, &read, nullptr, nullptr, &timeout);
            if (m_Destroyed())
                break;
            continue;
        }
        XEvent event;
        XNextEvent(m_Display, &event);
        if (Handle(event) || m_Destroyed())
            break;
        XFlush(m_Display);
    }
    const id chosen = m_Chosen;
    CloseFrom(0);
    return chosen;
}

} // namespace CocoaStandInX11
