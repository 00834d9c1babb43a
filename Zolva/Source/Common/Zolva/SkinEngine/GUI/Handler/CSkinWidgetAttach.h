#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"

namespace Zolva {
namespace AppEngine {

// The attach step of the elements: the widget attributes, the layout cell of a widget element, its place in
// the open cell and in the widget tree, and the queued opening of its view. It works on the document's stacks
// of its elements handler (not owned), which owns it; used on the thread that loads the skin.
class CSkinWidgetAttach
{
public:
    typedef CSkinUIElementsHandler::SWidgetPair SWidgetPair;

    explicit CSkinWidgetAttach(CSkinUIElementsHandler& handler) : m_pHandler(&handler) {}

    // Adds the cell, owned, to the open cell (else the base state's container) and applies the element's layout
    // options to what the parent stored; pushes the cell on the open-cell stack in every case. A cell that has no
    // parent afterwards (no container, or a table without a row yet) or whose parent is the base container is
    // registered with the skin data as a root cell. The layout-options result (true without parent).
    bool AttachToCurrentGroup(Layout::ILayoutCell* cell, const Containers::IConstNamedAttributes& attributes);
    // The element's place in its parent: "h_align", "v_align", "h_position", "v_position", "width" and "height"
    // ending in "%" (relative sizes), "flex"; then id.h_align, id.v_align and id.flex. Null options: true, nothing.
    bool ApplyLayoutOptions(Layout::ILayoutOptions* options, const Containers::IConstNamedAttributes& attributes);
    // The group's geometry attributes and properties, "reflow" (exactly "true"), then id.layout_type, id.spacing
    // and id.reflow when the geometry step succeeded. The geometry step's result, false also when a property was
    // refused.
    bool ApplyGroupAttributes(Layout::CGroupLayoutCell& group, const Containers::IConstNamedAttributes& attributes);
    // Queues the creation of the widget's view (or of the window's, for tooltips and menus) under the top widget
    // pair, else the base state's: under its light widget when it has one, else under its system widget, else
    // nowhere. The command goes to the open list.
    void QueueOpenWidget(GUI::IChildCreate* widget);
    void QueueOpenWindow(GUI::IChildCreate* window);
    // The widget attributes of a system widget, in order: "cursor", "visible" (only "false" hides),
    // "auto_focus" (only "false" turns it off), "offscreen_type" (card 1, none 0, else 2) with "anti_flicker" and
    // "buffered" other than "true" giving 0, redraw at invalidation for a skin of refresh priority 2 or more,
    // "enabled", "opacity" (a real, or a percentage, clamped to 0 .. 1; empty: unchanged), then the common
    // properties. False when a property was refused.
    bool ApplySystemWidgetAttributes(GUI::IWidget& widget, const Containers::IConstNamedAttributes& attributes);
    // The same for a light widget, with "buffered" (else "anti_flicker") "true" turning buffering on instead of
    // the offscreen attributes.
    bool ApplyLightWidgetAttributes(GUI::ILightWidget& widget, const Containers::IConstNamedAttributes& attributes);
    // The common step of a light-widget element. Without a windowless parent, with windowless mode off or with
    // "system_widget" "true", the widget goes into an adapter of its own (registered, system-widget attributes,
    // widget cell, queued opening, pushed with its root); otherwise it becomes an owned light child of the parent
    // (light-widget attributes, light widget cell, registered, pushed). The widget is mouse-sensitive by default
    // unless "mouse_sensitive" is "false", or otherwise only when it is "true". True when the attributes
    // succeeded and a cell was made. The widget is owned by the adapter or the parent.
    bool AttachLightWidget(GUI::ILightWidget* widget, const Containers::IConstNamedAttributes& attributes,
                           bool mouseSensitive, const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                           bool useSize);
    // The common step of a system-widget element whose attributes have been applied: widget cell, queued
    // opening, registration with the skin data, pushed. Whether a cell was made.
    bool AttachSystemWidget(GUI::CWidget* widget, const Containers::IConstNamedAttributes& attributes,
                            const Core::C2DSize& size, bool autoWidth, bool autoHeight, bool useSize);
    // The layout cell of a widget element: "layout_type", margins and "spacing" for its own children, the auto
    // size flags, the size as fixed size when an auto flag is off and useSize is on (with useSize off the cell
    // follows the widget's own size changes), the group attributes, the attachment (it becomes the open cell) and
    // id.visible. Null when a step failed; the cell is attached and open all the same.
    GUI::CWidgetLayoutCell* CreateWidgetLayoutCell(GUI::CWidget& widget,
                                                   const Containers::IConstNamedAttributes& attributes,
                                                   const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                                   bool useSize);
    GUI::CLightWidgetLayoutCell* CreateLightWidgetLayoutCell(GUI::ILightWidget& widget,
                                                             const Containers::IConstNamedAttributes& attributes,
                                                             const Core::C2DSize& size, bool autoWidth, bool autoHeight,
                                                             bool useSize);
    // The top widget pair, else the base state's.
    const SWidgetPair& GetParentWidgets() const;
    // The system widget that hosts the windowless parent of the next widget: the nearest pair from the top of
    // the stack (then the base state's) with a system widget; null without windowless parent.
    GUI::IWidget* GetHostOfLightParent() const;
    // Cursor, "visible", "auto_focus"; then, after the caller's own steps, "enabled" and "opacity".
    void ApplyWidgetBaseAttributes(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
    bool ApplyWidgetEnableAndOpacity(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);

private:
    CSkinUIElementsHandler* m_pHandler;
};

} // namespace AppEngine
} // namespace Zolva
