#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The scale elements RULER and COLOR_SCALE over a parameter descriptor.
class CRulerElementCreator : public TSkinElementCreator<CRulerElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[2];

    // RULER: the graduations and value labels of the descriptor "param_info_id"; its height is the label text's.
    bool BeginRuler(const Containers::IConstNamedAttributes& attributes);
    // COLOR_SCALE: the colour gradient over the descriptor "param_info_id"; 0 x 0 unless sized.
    bool BeginColorScale(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
