#pragma once

#include "Zolva/Graphics/Images/IImage.h"

namespace Zolva {
namespace Graphics {

// An image whose native image is shared by every clone; the last one to go releases it.
class ISharedImage : public virtual IImage
{
public:
    // A new image object sharing the same native image (caller owns).
    virtual ISharedImage* Clone() = 0;
    virtual ISharedImage* Clone() const = 0;
    // The number of image objects sharing it.
    virtual int GetShareCount() const = 0;
};

} // namespace Graphics
} // namespace Zolva
