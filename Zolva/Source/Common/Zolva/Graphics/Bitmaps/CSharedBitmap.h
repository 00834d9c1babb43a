#pragma once

#include "Zolva/Graphics/Bitmaps/CBitmap.h"
#include "Zolva/Graphics/Bitmaps/ISharedBitmap.h"

namespace Zolva {
namespace Graphics {

// A bitmap whose clones share its record and so its pixels.
class CSharedBitmap : public CBitmap, public virtual ISharedBitmap
{
public:
    explicit CSharedBitmap(CGContextRef context);
    explicit CSharedBitmap(CSharedNativeRecord* record);

    ISharedBitmap* Clone() override;
    ISharedBitmap* Clone() const override;
    int GetShareCount() const override;
};

} // namespace Graphics
} // namespace Zolva
