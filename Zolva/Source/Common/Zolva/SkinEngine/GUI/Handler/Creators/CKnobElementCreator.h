#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The knob element IMAGE_PARAM_KNOB.
class CKnobElementCreator : public TSkinElementCreator<CKnobElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[1];

    // IMAGE_PARAM_KNOB: film strips as the image button's, "pixel_range" (default 60; -1 keeps it),
    // "orientation" of the drag, "reset_modifier_key"; id.value, id.pushed.
    bool BeginImageParamKnob(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
