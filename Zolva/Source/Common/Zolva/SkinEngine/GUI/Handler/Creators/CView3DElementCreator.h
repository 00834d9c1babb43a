#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The 3D elements: VIEW_3D and the 3D objects XY_CURVES_3D, COLOR_SURFACE_3D, GRID_3D and GL_OBJECT_3D.
class CView3DElementCreator : public TSkinElementCreator<CView3DElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[5];

    // The table's pre-pass handlers, then VIEW_3D's: the persistent viewpoint parameters of a view with an "id"
    // and "persistent_viewpoint" "true" become required ids.
    void RegisterPreParseElements(CSkinParser& parser) override;
    bool PreParseView3D(const Containers::IConstNamedAttributes& attributes);

    // 3D views and 3D objects. VIEW_3D is an OpenGL view (a system widget) drawing the tree of the 3D object
    // elements read inside it; each 3D object element becomes a child of the enclosing 3D container (the view's
    // root object, or the enclosing 3D object). Every begin pushes exactly one entry on the 3D container stack -
    // its object, or null when it was refused - and every end pops one, so a refused element takes nothing of
    // its parents with it and the elements after it land where the document puts them; inside a refused element
    // the 3D objects are refused in turn.
    //
    // VIEW_3D: style scope; a viewer inside another is refused (an Error). The axis ratios, the default
    // viewpoint ("transform.tx" .. "transform.rz", degrees, z at -2 unless given) applied at once, "width" and
    // "height" (-1 or absent: stretched). With an "id": id.x_ratio, id.y_ratio, id.z_ratio, the view's drags
    // registered as gestures of the skin, id.transform.rx .. id.transform.tz (which follow the view and report
    // its drags as captures; persistent with "persistent_viewpoint" "true") and the driver's texts id.vendor,
    // id.renderer and id.version (empty until the view has its OpenGL context, never notified). Then the
    // system-widget attributes and the placement. The AND of every registration, the attributes and the placement.
    bool BeginView3D(const Containers::IConstNamedAttributes& attributes);
    // Pops the 3D container entry; after an accepted view also the widget pair and the element scope, after a
    // refused one only the style scope it opened. True.
    bool EndView3D();
    // XY_CURVES_3D: the two curves "x_curve_id" and "y_curve_id", their viewers (prefixes "x_curve." and
    // "y_curve."), "color" (default the text colour) and "positions_count" (default 1024, held within 0 .. 65536
    // from the attribute and from id.positions_count alike).
    bool BeginXYCurves3D(const Containers::IConstNamedAttributes& attributes);
    // COLOR_SURFACE_3D: "surface_id", the three axes ("x_", "y_", "z_"), "low_color", "high_color" and
    // "draw_style" ("points", "wireframe", else solid); id.draw_style (wireframe or solid).
    bool BeginColorSurface3D(const Containers::IConstNamedAttributes& attributes);
    // GRID_3D: the three axes, each configured and connected to prefix + "param_info_id".
    bool BeginGrid3D(const Containers::IConstNamedAttributes& attributes);
    // GL_OBJECT_3D: an object drawn by its "render_script", compiled with the skin's scripts (the OpenGL
    // extension switched on); "this" in the script stands for the element's id. Without a script engine: an
    // Error, nothing created, true; without a script: an Error, false. id.Invalidate runs the script again.
    bool BeginGLObject3D(const Containers::IConstNamedAttributes& attributes);
    // Pops the 3D container entry of the element. True.
    bool End3DObject();
    // The step of every 3D object: "opacity" (1), "visible" (hidden only by "false"), "x_position",
    // "y_position", "z_position" (0), then id.opacity and id.visible; both are attempted. True without an id.
    bool Apply3DObjectAttributes(GUI::OpenGL::I3DObject& object, const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
