#pragma once

namespace Zolva {
namespace Graphics {

// How an image drawer fills its rectangle with its picture.
enum EImageDrawMode
{
    ImageDrawModeNormal = 0,  // the picture at its own size from the origin
    ImageDrawModeRepeat = 1,  // tiled from the origin ("repeat")
    ImageDrawModeStretch = 2  // scaled to the drawer's size ("stretch")
};

} // namespace Graphics
} // namespace Zolva
