#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The action button elements IMAGE_ACTION_BUTTON and INVISIBLE_ACTION_BUTTON.
class CActionButtonElementCreator : public TSkinElementCreator<CActionButtonElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[2];

    // IMAGE_ACTION_BUTTON: "image" and its state variants; fixed to the size of its largest image.
    bool BeginImageActionButton(const Containers::IConstNamedAttributes& attributes);
    // INVISIBLE_ACTION_BUTTON: "width" and "height" (-1 or absent: automatic, below -1: fixed 0).
    bool BeginInvisibleActionButton(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
