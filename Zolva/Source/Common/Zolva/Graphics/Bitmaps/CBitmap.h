#pragma once

#include "Zolva/Graphics/Bitmaps/CSharedNativeRecord.h"
#include "Zolva/Graphics/Bitmaps/IBitmap.h"

namespace Zolva {
namespace Graphics {

// A bitmap holding one share of a record whose native object is the bitmap context. The pixel buffer belongs to
// the record and is deleted by whoever drops its last use (the last bitmap, or the last image made from it).
class CBitmap : public virtual IBitmap
{
public:
    // The record takes the context (owned, count 1).
    explicit CBitmap(CGContextRef context);
    // Shares the record (count + 1).
    explicit CBitmap(CSharedNativeRecord* record);
    // With the last share, deletes the pixel buffer; then gives up the share.
    ~CBitmap() override;

    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;

    CGContextRef GetNativeContext() const override;
    Core::C2DSize GetSize() const override;
    int GetBitsPerPixel() const override;
    const void* GetBits() const override;
    void* GetBits() override;
    IDrawSurface* GetSurface() const override;
    IDrawSurface* GetSurface() override;
    void Clear() override;
    ISharedImage* CreateImage() const override;
    IRGBPixelAccess* GetPixelAccess() override;
    const IRGBPixelAccess* GetPixelAccess() const override;
    void SetNativeContext(CGContextRef context) override;

protected:
    CSharedNativeRecord* m_pRecord;
};

} // namespace Graphics
} // namespace Zolva
