#pragma once

#include "Zolva/Graphics/Images/CImageCatalog.h"

namespace Zolva {
namespace Graphics {

// A catalog whose number of slots can change.
class CDynamicImageCatalog : public CImageCatalog
{
public:
    explicit CDynamicImageCatalog(int count);

    // Deletes the elements past the new count; new slots are empty. A negative count is 0.
    void SetCount(int count);
};

} // namespace Graphics
} // namespace Zolva
