#pragma once

#include "Zolva/Graphics/Bitmaps/IBitmap.h"

namespace Zolva {
namespace Graphics {

// A bitmap whose pixels are shared by its clones.
class ISharedBitmap : public virtual IBitmap
{
public:
    // A new bitmap sharing the pixels (caller owns).
    virtual ISharedBitmap* Clone() = 0;
    virtual ISharedBitmap* Clone() const = 0;
    virtual int GetShareCount() const = 0;
};

} // namespace Graphics
} // namespace Zolva
