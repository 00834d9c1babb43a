#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The slider element IMAGE_PARAM_SLIDER.
class CSliderElementCreator : public TSkinElementCreator<CSliderElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[1];

    // IMAGE_PARAM_SLIDER: empty track, filled track ("_selected") and thumb in four looks, "orientation",
    // "margin_before", "margin_after", the track and thumb centres, "positions_count" (always applied, -1
    // continuous), "pixel_range"; the optimal size, a given "width" or "height" replacing its dimension;
    // id.value, id.pushed.
    bool BeginImageParamSlider(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
