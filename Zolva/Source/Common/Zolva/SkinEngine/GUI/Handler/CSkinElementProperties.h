#pragma once

#include "Zolva/SkinEngine/GUI/Handler/SkinElementForwards.h"

namespace Zolva {
namespace AppEngine {

// The published properties of an element's objects and the attribute steps that go with them (the cell's
// geometry, the viewer configurations), in the skin model of the model factory (not owned). One per elements
// handler, used on the thread that loads the skin.
class CSkinElementProperties
{
public:
    explicit CSkinElementProperties(CSkinModelFactory& factory) : m_pFactory(&factory) {}

    // Published properties of the element's objects, in the skin model under the element's "id", ".", a prefix
    // where there is one and the property's suffix. Each property is made only when the "id" is present and not
    // empty and the skin model's required ids contain the property's id; the model owns it, also when it
    // refuses it (an id already in use, which it reports). False when a registration was refused.
    //
    // The common properties of a widget: id.mouse_over (read-only), id.focus and id.opacity (default the
    // widget's opacity now), in this order; the first refusal ends the step.
    bool ExposeWidgetProperties(GUI::IWidgetBase& widget, const Containers::IConstNamedAttributes& attributes);
    // id.visible: the widget-visible flag of a widget's layout cell.
    bool ExposeWidgetCellVisibility(GUI::CBaseWidgetLayoutCell& cell,
                                    const Containers::IConstNamedAttributes& attributes);
    // id.layout_type, id.spacing (range "min_spacing" .. "max_spacing", default -100 .. 100) and id.reflow of a
    // group, in this order; the first refusal ends the step.
    bool ExposeGroupProperties(Layout::CGroupLayoutCell& group, const Containers::IConstNamedAttributes& attributes);
    // id.h_align, id.v_align and id.flex of the options the parent holds for the element's cell, in this order;
    // the first refusal ends the step.
    bool ExposeLayoutOptions(Layout::ILayoutOptions& options, const Containers::IConstNamedAttributes& attributes);
    // Applies the cell's geometry attributes (internal alignment, "display", offset, minimum and maximum size;
    // absent ones reset to their defaults), then publishes the cell's fifteen geometry properties (margins,
    // internal alignment, display, size, size limits, position, offset); the first refusal ends the step.
    bool ParseLayoutCellAttributes(Layout::IGroupLayoutCell& cell, const Containers::IConstNamedAttributes& attributes);
    // Applies the viewer-configuration attributes named with the prefix (null: none) to the configuration -
    // positions count, response curve, reverse (with its property), zoom, offset, positions zoom, scale and use of
    // the parameter curve; absent ones reset to their defaults - then publishes id.<prefix>positions_count,
    // id.<prefix>zoom (range 1 .. "max_zoom", default 10) and id.<prefix>offset. A refusal does not stop the
    // later properties.
    bool ParseParamViewerConfig(DataModel::Controls::IParamViewerConfig& config,
                                const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // ParseParamViewerConfig on the viewer without prefix, then id.value, the viewer's display position
    // (read-only), which follows the viewer's gestures.
    bool ParseParamViewerAttributes(DataModel::Controls::IParamViewer& viewer,
                                    const Containers::IConstNamedAttributes& attributes);
    // id.<prefix>value: the control's normalized value; a gesture on it is a gesture of the control alone (its
    // own capture), the parameter's capture is left to the control's widget.
    bool ExposeControlValue(DataModel::Controls::CParamControl& control,
                            const Containers::IConstNamedAttributes& attributes, const char* prefix);
    // Parameter buttons, switches, menu buttons, knobs, sliders, meters and pads. Each builds its widget on the
    // skin model's placeholder parameters, queues the connection of its controls to the parameters its
    // "param_id" attributes name, applies the control set-up, loads its images and places the widget
    // (mouse-sensitive unless "mouse_sensitive" is "false"; the meters only when it is "true"); EndWidgetElement
    // closes it. The result is the AND of the control set-ups, the published properties and the placement; the
    // widget stays placed when it is false.
    //
    // id.pushed: the pushed flag of a pushable widget, read-only, following the state's pushed-flag event.
    bool ExposePushedState(DataModel::GUIWidgets::CPushableWidgetState& state,
                           const Containers::IConstNamedAttributes& attributes);

private:
    CSkinModelFactory* m_pFactory;
};

} // namespace AppEngine
} // namespace Zolva
