#pragma once

#include "Zolva/Core/Core/Geometry/C2DFloatPoint.h"
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"

#include <CoreGraphics/CGContext.h>

#include <cstdint>

namespace Zolva {
namespace Graphics {

class CTextFormat;
class IBitmap;
class IFont;
class IImage;
class ILayer;

// The one drawing interface of the GUI: pen, fill, images, bitmaps, layers, text, translation, clipping and a
// state stack, in integer pixels with the origin at the top left and y downwards. A surface is made for one
// paint pass and deleted by its creator; used on the GUI thread only. No operation reports errors: null or
// empty input draws nothing and measures 0 × 0.
class IDrawSurface
{
public:
    virtual CGContextRef GetNativeContext() const = 0;
    // Colour of lines, points and text.
    virtual void SetPenColor(const Core::CRGBColor& color) = 0;
    // Reserved; does nothing on every surface.
    virtual void ReservedPenSetting() = 0;
    // Dash pattern of lines: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot. Kept for the callers that
    // read it back; the CoreGraphics surfaces draw every style solid.
    virtual void SetPenStyle(int style) = 0;
    virtual int GetPenStyle() const = 0;
    // One-pixel-wide line from one pixel to the other.
    virtual void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) = 0;
    // DrawLine between consecutive points; nothing for fewer than two.
    virtual void DrawPolyline(const Core::C2DPoint* points, int count) = 0;
    virtual void DrawPoint(const Core::C2DPoint& point) = 0;
    virtual void DrawPoints(const Core::C2DPoint* points, int count) = 0;
    // The outline: four lines clockwise from the top-left pixel; nothing for a zero width or height.
    virtual void DrawRectangle(const Core::C2DRectangle& rectangle) = 0;
    virtual void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) = 0;
    virtual void DrawPolyline(const Core::C2DFloatPoint* points, int count) = 0;
    virtual void DrawPoint(const Core::C2DFloatPoint& point) = 0;
    virtual void DrawPoints(const Core::C2DFloatPoint* points, int count) = 0;
    virtual void SetFillColor(const Core::CRGBColor& color) = 0;
    virtual void FillRectangle(const Core::C2DRectangle& rectangle) = 0;
    // Copies the size-sized part of the image at source to destination (with a constant opacity alpha / 255).
    virtual void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                           const Core::C2DSize& size) = 0;
    virtual void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                           const Core::C2DSize& size, uint8_t alpha) = 0;
    // Scales the source part into the destination rectangle.
    virtual void DrawImageStretched(const IImage& image, const Core::C2DRectangle& source,
                                    const Core::C2DRectangle& destination) = 0;
    virtual void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                            const Core::C2DSize& size) = 0;
    virtual void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                            const Core::C2DSize& size, uint8_t alpha) = 0;
    virtual void DrawBitmapStretched(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                     const Core::C2DRectangle& destination) = 0;
    virtual void DrawLayer(const ILayer& layer, const Core::C2DPoint& destination) = 0;
    virtual void DrawLayer(const ILayer& layer, const Core::C2DPoint& destination, uint8_t alpha) = 0;
    virtual void DrawLayerStretched(const ILayer& layer, const Core::C2DRectangle& destination) = 0;
    // One line of UTF-8 text with its top-left corner at the point, in the pen colour and the current font.
    virtual void DrawText(const char* text, const Core::C2DPoint& topLeft) = 0;
    virtual void DrawTextInRectangle(const char* text, const Core::C2DRectangle& box, const CTextFormat& format) = 0;
    // Keeps a copy of the font.
    virtual void SetFont(const IFont& font) = 0;
    // When off, text is drawn over a box filled with the fill colour.
    virtual void SetTransparentMode(bool transparent) = 0;
    // The text's size, enlarged for the font escapement.
    virtual Core::C2DSize GetTextExtent(const char* text) = 0;
    // The same under a format; the maximum width (0: no limit) is for surfaces that break lines.
    virtual Core::C2DSize GetTextExtent(const char* text, const CTextFormat& format, int maxWidth = 0) = 0;
    virtual void Translate(const Core::C2DVector& offset) = 0;
    virtual Core::C2DVector GetTranslation() const = 0;
    virtual Core::C2DRectangle GetClipRectangle() const = 0;
    // Intersects the clip with the rectangle.
    virtual void ClipToRectangle(const Core::C2DRectangle& rectangle) = 0;
    // Saves the native state, the pen colour and the pen style; fill colour and clip come back with the native
    // state, the font and the transparent mode are not saved.
    virtual void SaveState() = 0;
    virtual void RestoreState() = 0;
    // The bitmap the surface draws into (owned by the surface), or null.
    virtual IBitmap* GetBitmap() = 0;
    virtual const IBitmap* GetBitmap() const = 0;
    virtual ~IDrawSurface() {}
};

} // namespace Graphics
} // namespace Zolva
