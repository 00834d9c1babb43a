#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The tooltip elements PARAM_TOOLTIP and TOOLTIP: tooltips of the enclosing widget.
class CTooltipElementCreator : public TSkinElementCreator<CTooltipElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[2];

    // PARAM_TOOLTIP and TOOLTIP: a tooltip of the enclosing widget (the skin's root widget when none).
    bool BeginParamTooltip(const Containers::IConstNamedAttributes& attributes);
    bool BeginTooltip(const Containers::IConstNamedAttributes& attributes);
    bool EndParamTooltip();
    bool EndTooltip();
};

} // namespace AppEngine
} // namespace Zolva
