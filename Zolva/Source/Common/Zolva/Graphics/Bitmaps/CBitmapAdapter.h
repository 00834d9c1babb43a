#pragma once

#include "Zolva/Graphics/Bitmaps/CBitmap.h"

namespace Zolva {
namespace Graphics {

// A bitmap view over a context that belongs to someone else. Its owner detaches it before destroying it, so that
// neither the context nor its pixel buffer is freed by the adapter.
class CBitmapAdapter : public CBitmap
{
public:
    explicit CBitmapAdapter(CGContextRef context);

    // Returns the context and forgets it.
    CGContextRef DetachNativeContext();
};

} // namespace Graphics
} // namespace Zolva
