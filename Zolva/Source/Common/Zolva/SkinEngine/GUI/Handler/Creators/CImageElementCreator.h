#pragma once

#include "Zolva/SkinEngine/GUI/Handler/CSkinUIElementsHandler.h"
#include "Zolva/SkinEngine/GUI/Handler/Creators/TSkinElementCreator.h"

namespace Zolva {
namespace AppEngine {

// The picture elements IMAGE_GROUP_BOX, WIDGET and IMAGE.
class CImageElementCreator : public TSkinElementCreator<CImageElementCreator>
{
public:
    using TSkinElementCreator::TSkinElementCreator;

    // The elements: name, begin, end and the attributes the pre-pass records.
    static const SElement kElements[3];

    // IMAGE_GROUP_BOX: a frame of nine images ("image_top_left" to "image_bottom_right"), edges and centre
    // tiled, or stretched with "stretch"; its drawer takes "width" x "height" only when both are given.
    bool BeginImageGroupBox(const Containers::IConstNamedAttributes& attributes);
    // WIDGET: an empty rectangle, hit only with "mouse_sensitive" "true".
    bool BeginWidget(const Containers::IConstNamedAttributes& attributes);
    // IMAGE: one picture, tiled with "repeat", stretched with "stretch" (which wins); without "width" ("height")
    // a tiled picture leaves that dimension to the layout.
    bool BeginImage(const Containers::IConstNamedAttributes& attributes);
};

} // namespace AppEngine
} // namespace Zolva
