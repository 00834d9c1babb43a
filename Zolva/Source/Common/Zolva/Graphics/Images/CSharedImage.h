#pragma once

#include "Zolva/Graphics/Bitmaps/TSharedNativeObject.h"
#include "Zolva/Graphics/Images/CImage.h"
#include "Zolva/Graphics/Images/ISharedImage.h"

namespace Zolva {
namespace Graphics {

// A shareable image: clones share the native image through the record.
class CSharedImage : public TSharedNativeObject<CSharedImage, CImage, ISharedImage, CGImageRef>
{
public:
    using TSharedNativeObject::TSharedNativeObject;
};

} // namespace Graphics
} // namespace Zolva
