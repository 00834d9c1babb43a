/*
 * Gives access to the pixels, size and format of the bitmap context in a shared record, and
 * decides when the pixel buffer is deleted. Queries go from the record to its context and on to
 * the CoreGraphics helpers, which answer null, 0 or a default size when there is no context.
 * Images made here can hold a share of the same record, so the buffer is deleted only by the last
 * sharer, and before that share is given up.
 */
#include "Zolva/Graphics/Bitmaps/CBitmap.h"

#include "Zolva/Graphics/Bitmaps/CDIB16BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB24BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB32BGRIterator.h"
#include "Zolva/Graphics/Bitmaps/CDIB8MonoIterator.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Bitmaps/TDIBPixelAccess.h"
#include "Zolva/Graphics/Images/CSharedImage.h"
#include "Zolva/Graphics/Surfaces/CreateBitmapSurface.h"

#include <cstring>

namespace Zolva {
namespace Graphics {

namespace {

// Deletes the pixel buffer of a context the framework allocated.
void DeleteBuffer(CGContextRef context)
{
    delete[] static_cast<unsigned char*>(GetBitmapContextData(context));
}

template <class I>
IRGBPixelAccess* NewPixelAccess(void* bits, const Core::C2DSize& size)
{
    return new TDIBPixelAccess<I>(bits, size.GetWidth(), size.GetHeight(), I::GetStride(size.GetWidth()));
}

} // namespace

CBitmap::CBitmap(CGContextRef context) : m_pRecord(new CSharedNativeRecord(context, true)) {}

CBitmap::CBitmap(CSharedNativeRecord* record) : m_pRecord(CSharedNativeRecord::Share(record)) {}

CBitmap::~CBitmap()
{
    // Other sharers still use the buffer, so it goes only at a count of 1. This must precede
    // Release, which may delete the record that leads to the buffer.
    if (m_pRecord && m_pRecord->GetShareCount() == 1 && m_pRecord->IsOwner())
        DeleteBuffer(GetNativeContext());
    CSharedNativeRecord::Release(m_pRecord);
}

CGContextRef CBitmap::GetNativeContext() const
{
    return CSharedNativeRecord::GetNativeAs<CGContextRef>(m_pRecord);
}

Core::C2DSize CBitmap::GetSize() const
{
    return GetBitmapContextSize(GetNativeContext());
}

int CBitmap::GetBitsPerPixel() const
{
    return GetBitmapContextBitsPerPixel(GetNativeContext());
}

const void* CBitmap::GetBits() const
{
    return GetBitmapContextData(GetNativeContext());
}

void* CBitmap::GetBits()
{
    return GetBitmapContextData(GetNativeContext());
}

IDrawSurface* CBitmap::GetSurface() const
{
    CGContextRef context = GetNativeContext();
    if (!context)
        return nullptr;
    // The extra reference is meant for the surface and is given back below when none is made.
    CGContextRetain(context);
    IDrawSurface* surface = CreateBitmapSurface(context);
    if (!surface)
        CGContextRelease(context);
    return surface;
}

IDrawSurface* CBitmap::GetSurface()
{
    // The cast selects the const overload; without it the method would call itself.
    return static_cast<const CBitmap*>(this)->GetSurface();
}

void CBitmap::Clear()
{
    void* bits = GetBits();
    if (!bits)
        return;
    const Core::C2DSize size = GetSize();
    const size_t width = static_cast<size_t>(size.GetWidth());
    size_t bytesPerRow;
    switch (GetBitsPerPixel())
    {
    case 8:
        // Rows fill whole 32-bit words: a width of 5 gives (40 + 31) >> 5 = 2 words, so 8 bytes.
        bytesPerRow = ((width * 8 + 31) >> 5) * 4;
        break;
    case 16:
        bytesPerRow = (width + (width & 1)) * 2;
        break;
    case 24:
        bytesPerRow = ((width * 24 + 31) >> 5) * 4;
        break;
    case 32:
        bytesPerRow = width * 4;
        break;
    default:
        return;
    }
    std::memset(bits, 0, static_cast<size_t>(size.GetHeight()) * bytesPerRow);
}

ISharedImage* CBitmap::CreateImage() const
{
    return new CSharedImage(CreateImageFromSharedRecord(m_pRecord));
}

IRGBPixelAccess* CBitmap::GetPixelAccess()
{
    // The access object gets the bare buffer address and no share of the record, so it must not be
    // used once the buffer is gone.
    void* bits = GetBits();
    if (!bits)
        return nullptr;
    const Core::C2DSize size = GetSize();
    switch (GetBitsPerPixel())
    {
    case 8:
        return NewPixelAccess<CDIB8MonoIterator>(bits, size);
    case 16:
        return NewPixelAccess<CDIB16BGRIterator>(bits, size);
    case 24:
        return NewPixelAccess<CDIB24BGRIterator>(bits, size);
    case 32:
        return NewPixelAccess<CDIB32BGRIterator>(bits, size);
    default:
        return nullptr;
    }
}

const IRGBPixelAccess* CBitmap::GetPixelAccess() const
{
    return const_cast<CBitmap*>(this)->GetPixelAccess();
}

void CBitmap::SetNativeContext(CGContextRef context)
{
    // With other sharers the old record and its buffer stay with them, and this bitmap alone moves
    // to a new record. Do not pass the context already held: it may be released here before the
    // new record takes it.
    if (m_pRecord && m_pRecord->GetShareCount() == 1)
        DeleteBuffer(GetNativeContext());
    CSharedNativeRecord::Release(m_pRecord);
    m_pRecord = new CSharedNativeRecord(context, true);
}

} // namespace Graphics
} // namespace Zolva
