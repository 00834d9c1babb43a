#pragma once

#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"
#include "Zolva/Graphics/Images/IImage.h"

namespace Zolva {
namespace Graphics {

// An image object holding one share of a record whose native object is the image.
class CImage : public virtual IImage
{
public:
    // Adopts the image (possibly null) without retaining it: a new record with a count of 1.
    explicit CImage(CGImageRef image);
    // Shares the record (count + 1).
    explicit CImage(CSharedNativeRecord* record);
    // Gives up the share; the last share releases the image.
    ~CImage() override;

    CImage(const CImage&) = delete;
    CImage& operator=(const CImage&) = delete;

    CGImageRef GetNativeImage() override;
    CGImageRef GetNativeImage() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;

protected:
    CSharedNativeRecord* m_pRecord;
};

} // namespace Graphics
} // namespace Zolva
