#pragma once

#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Graphics/Surfaces/IAdaptedDrawSurface.h"

#include <CoreText/CTLine.h>

namespace Zolva {
namespace Graphics {

class CBitmapAdapter;

// The surface that draws into a CoreGraphics context already flipped to the framework's coordinates (window
// contexts, and bitmaps through CBitmapSurface). It owns one reference of the context unless it is detached.
// Text is drawn and measured one line at a time, in the pen colour.
class CDrawSurface : public virtual IAdaptedDrawSurface
{
public:
    explicit CDrawSurface(CGContextRef context);
    ~CDrawSurface() override;

    CDrawSurface(const CDrawSurface&) = delete;
    CDrawSurface& operator=(const CDrawSurface&) = delete;

    CGContextRef GetNativeContext() const override;
    void SetPenColor(const Core::CRGBColor& color) override;
    void ReservedPenSetting() override;
    // Stored only: lines are drawn solid whatever the style.
    void SetPenStyle(int style) override;
    int GetPenStyle() const override;
    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override;
    void DrawPolyline(const Core::C2DPoint* points, int count) override;
    void DrawPoint(const Core::C2DPoint& point) override;
    // Plots each pixel as DrawPoint does (a zero-length line would leave no mark on CoreGraphics).
    void DrawPoints(const Core::C2DPoint* points, int count) override;
    void DrawRectangle(const Core::C2DRectangle& rectangle) override;
    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override;
    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override;
    void DrawPoint(const Core::C2DFloatPoint& point) override;
    void DrawPoints(const Core::C2DFloatPoint* points, int count) override;
    void SetFillColor(const Core::CRGBColor& color) override;
    void FillRectangle(const Core::C2DRectangle& rectangle) override;
    void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size) override;
    void DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                   const Core::C2DSize& size, uint8_t alpha) override;
    void DrawImageStretched(const IImage& image, const Core::C2DRectangle& source,
                            const Core::C2DRectangle& destination) override;
    void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                    const Core::C2DSize& size) override;
    void DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                    const Core::C2DSize& size, uint8_t alpha) override;
    void DrawBitmapStretched(const IBitmap& bitmap, const Core::C2DRectangle& source,
                             const Core::C2DRectangle& destination) override;
    void DrawLayer(const ILayer& layer, const Core::C2DPoint& destination) override;
    void DrawLayer(const ILayer& layer, const Core::C2DPoint& destination, uint8_t alpha) override;
    void DrawLayerStretched(const ILayer& layer, const Core::C2DRectangle& destination) override;
    void DrawText(const char* text, const Core::C2DPoint& topLeft) override;
    // Single-line formats only; the box may be turned by the font escapement.
    void DrawTextInRectangle(const char* text, const Core::C2DRectangle& box, const CTextFormat& format) override;
    void SetFont(const IFont& font) override;
    void SetTransparentMode(bool transparent) override;
    Core::C2DSize GetTextExtent(const char* text) override;
    // (0, 0) unless the format is single line; the maximum width is not used.
    Core::C2DSize GetTextExtent(const char* text, const CTextFormat& format, int maxWidth = 0) override;
    void Translate(const Core::C2DVector& offset) override;
    // The CTM's translation, rounded and negated.
    Core::C2DVector GetTranslation() const override;
    Core::C2DRectangle GetClipRectangle() const override;
    void ClipToRectangle(const Core::C2DRectangle& rectangle) override;
    void SaveState() override;
    void RestoreState() override;
    // A view of the context when it is a bitmap context (owned by the surface), else null.
    IBitmap* GetBitmap() override;
    const IBitmap* GetBitmap() const override;
    CGContextRef DetachNativeContext() override;
    Core::C2DSize MeasureText(const char* text) override;

protected:
    // Detaches and deletes the bitmap view, releases the current context and keeps the new one.
    void AttachNativeContext(CGContextRef context);
    const Core::CRGBColor& GetCurrentPenColor() const { return m_PenColor; }

private:
    struct SLineMetrics
    {
        double m_Width;
        CGFloat m_Ascent;
        CGFloat m_Descent;
        CGFloat m_Leading;
    };

    // A line of the text with the font (and, for drawing, the pen colour and underline); null when the text is
    // null or not UTF-8.
    CTLineRef CreateLine(const char* text, bool forDrawing);
    static SLineMetrics Measure(CTLineRef line);
    void StrokeSegment(double x0, double y0, double x1, double y1);
    void SetTextAntialiasing();
    void DrawImagePart(CGImageRef image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                       const Core::C2DSize& size);
    void DrawImagePartStretched(CGImageRef image, const Core::C2DRectangle& source,
                                const Core::C2DRectangle& destination);
    void DrawNativeImage(CGImageRef part, const Core::C2DRectangle& destination);

    CGContextRef m_Context;
    CBitmapAdapter* m_pBitmapView;
    Core::TDynamicVector<Core::CRGBColor> m_PenStack;
    Core::TDynamicVector<int> m_PenStyleStack;
    Core::CRGBColor m_PenColor;
    IFont* m_pFont;
    bool m_TransparentMode;
    int m_PenStyle;
};

} // namespace Graphics
} // namespace Zolva
