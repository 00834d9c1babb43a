#pragma once

#include "Zolva/Graphics/Bitmaps/CBitmap.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"
#include "Zolva/Graphics/Bitmaps/TSharedNativeObject.h"

namespace Zolva {
namespace Graphics {

// A bitmap whose clones share its record and so its pixels.
class CSharedBitmap : public TSharedNativeObject<CSharedBitmap, CBitmap, ISharedBitmap, CGContextRef>
{
public:
    using TSharedNativeObject::TSharedNativeObject;
};

} // namespace Graphics
} // namespace Zolva
