#pragma once

#include "Zolva/Core/Core/Vectors/TDynamicVector.h"
#include "Zolva/Graphics/Surfaces/IAdaptedDrawSurface.h"

#include <CoreText/CTLine.h>

#include <string>
#include <vector>

namespace Zolva {
namespace Graphics {

class CBitmapAdapter;

// The surface that draws into a CoreGraphics context already flipped to the framework's coordinates (window
// contexts, and bitmaps through CBitmapSurface). It owns one reference of the context unless it is detached.
// Text is drawn in the pen colour, one line at a time, or in several lines for multi-line and word-broken formats.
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
    // One line, aligned in the box, which may be turned by the font escapement. A multi-line format, or word break,
    // lays the text out in lines first (BreakTextLines, wrapping at the box's width): when that gives one line it
    // is drawn as one; several lines are drawn one under the other (a line pitch of ascent + descent + leading),
    // the block aligned vertically and each line horizontally in the box, unturned.
    void DrawTextInRectangle(const char* text, const Core::C2DRectangle& box, const CTextFormat& format) override;
    void SetFont(const IFont& font) override;
    void SetTransparentMode(bool transparent) override;
    Core::C2DSize GetTextExtent(const char* text) override;
    // A single-line format without word break (or without a maximum width) measures the text as one line. Otherwise
    // the lines of DrawTextInRectangle within the maximum width: one line measures as one; several are as wide as
    // the widest and as high as the block they make.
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

    // A line of the laid-out part of the text (LaidOutTextLength) with the font (and, for drawing, the pen colour
    // and underline); null when the text is null or not UTF-8.
    CTLineRef CreateLine(const char* text, bool forDrawing);
    static SLineMetrics Measure(CTLineRef line);
    // The lines of the text under the format within the width (0: no wrapping), measured in the current font: as
    // many as can show in kMaxFittedTextSide pixels at the font's line pitch.
    std::vector<std::string> LayOutText(const char* text, const CTextFormat& format, int width);
    // One line in the box (the single-line layout); the caller has checked context and font.
    void DrawTextLine(const char* text, const Core::C2DRectangle& box, const CTextFormat& format);
    // Several lines, one under the other; the caller has checked context and font.
    void DrawTextLines(const std::vector<std::string>& lines, const Core::C2DRectangle& box,
                       const CTextFormat& format);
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
