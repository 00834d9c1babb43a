#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The parameter button elements: image and invisible buttons, toggle switches and menu buttons.
class CButtonElementCreator : public TSkinElementCreator<CButtonElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[6];

    // IMAGE_PARAM_BUTTON: a film strip per state of "images_count" frames (default 2, at least 1, also the
    // control's positions), "image_orientation", "loop", "reset_modifier_key"; id.value, id.pushed, id.loop.
    bool BeginImageParamButton(const Containers::IConstNamedAttributes& attributes);
    // INVISIBLE_PARAM_BUTTON: "loop", "width" and "height" (-1 or absent: automatic, below -1: fixed 0).
    bool BeginInvisibleParamButton(const Containers::IConstNamedAttributes& attributes);
    // IMAGE_PARAM_TOGGLE_SWITCH and INVISIBLE_PARAM_TOGGLE_SWITCH: momentary switches; id.value, id.pushed.
    bool BeginImageParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
    bool BeginInvisibleParamToggleSwitch(const Containers::IConstNamedAttributes& attributes);
    // IMAGE_PARAM_MENU_BUTTON and INVISIBLE_PARAM_MENU_BUTTON: a pop-up menu of the parameter's positions, their
    // texts in the element's value format; id.value, id.pushed.
    bool BeginImageParamMenuButton(const Containers::IConstNamedAttributes& attributes);
    bool BeginInvisibleParamMenuButton(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
