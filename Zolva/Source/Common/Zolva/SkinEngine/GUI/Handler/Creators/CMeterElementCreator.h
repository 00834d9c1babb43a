#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The meter elements IMAGE_PARAM_METER and IMAGE_PARAM_LINEAR_METER: read-only views of a parameter.
class CMeterElementCreator : public TSkinElementCreator<CMeterElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[2];

    // IMAGE_PARAM_METER and IMAGE_PARAM_LINEAR_METER: read-only views of "param_id" (film strips; or a bar with
    // a thumb as the slider's, in two looks), not mouse-sensitive unless "mouse_sensitive" is "true"; the
    // viewer's id.value.
    bool BeginImageParamMeter(const Containers::IConstNamedAttributes& attributes);
    bool BeginImageParamLinearMeter(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
