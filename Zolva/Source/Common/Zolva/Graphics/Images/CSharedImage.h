#pragma once

#include "Zolva/Graphics/Images/CImage.h"
#include "Zolva/Graphics/Images/ISharedImage.h"

namespace Zolva {
namespace Graphics {

// A shareable image: clones share the native image through the record.
class CSharedImage : public CImage, public virtual ISharedImage
{
public:
    explicit CSharedImage(CGImageRef image);
    explicit CSharedImage(CSharedNativeRecord* record);

    ISharedImage* Clone() override;
    ISharedImage* Clone() const override;
    int GetShareCount() const override;
};

} // namespace Graphics
} // namespace Zolva
