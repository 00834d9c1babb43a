/*
 * Draws lines, images, layers and text through one CoreGraphics context, with coordinates meant
 * for y running down. Boxed text starts in DrawTextInRectangle, which picks DrawTextLine or, after
 * LayOutText, DrawTextLines; these shape text with CreateLine and size it with Measure, as
 * GetTextExtent does, so measuring and drawing rest on the same figures. Pen colour and style are
 * held in members beside the context's own state, which is why SaveState and RestoreState handle
 * both and must be paired. The bitmap view is made on demand and dropped when the context is
 * attached or detached.
 */
#include "Zolva/Graphics/Surfaces/CDrawSurface.h"

#include "Zolva/Graphics/Bitmaps/CBitmapAdapter.h"
#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Fonts/IFont.h"
#include "Zolva/Graphics/Images/IImage.h"
#include "Zolva/Graphics/Surfaces/CTextFormat.h"
#include "Zolva/Graphics/Surfaces/ILayer.h"
#include "Zolva/Graphics/Surfaces/PointSequences.h"
#include "Zolva/Graphics/Surfaces/TextLineBreaks.h"

#include <CoreFoundation/CFAttributedString.h>
#include <CoreFoundation/CFNumber.h>
#include <CoreText/CoreText.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace Zolva {
namespace Graphics {

namespace {

const double kPi = 3.14159265358979323846;

CGFloat Channel(unsigned char value)
{
    // Maps 0 to 255 onto 0.0 to 1.0; the floating divisor keeps the fractions that integer
    // division would drop.
    return value / 255.0;
}

// Where an extent starts in a room: at the start for alignment 0 (left, top), at the end for 2 (right, bottom),
// in the middle for anything else.
double AlignedOffset(int alignment, double room, double extent)
{
    // In a room of 100, an extent of 40 starts at 0, 60 or 30. An extent larger than the room
    // gives a negative offset for the end and middle cases, so it sticks out before the start.
    switch (alignment)
    {
    case 0:
        return 0;
    case 2:
        return room - extent;
    default:
        return (room - extent) / 2;
    }
}

} // namespace

// Takes over one reference to the context, or null, without retaining it; the destructor releases
// it.
CDrawSurface::CDrawSurface(CGContextRef context)
    : m_Context(context), m_pBitmapView(nullptr), m_PenColor(0, 0, 0), m_pFont(nullptr), m_TransparentMode(true),
      m_PenStyle(0)
{
}

CDrawSurface::~CDrawSurface()
{
    // The view only borrows the context, so it is detached before it is deleted, and the surface's
    // single reference is released once, below.
    if (m_pBitmapView)
    {
        m_pBitmapView->DetachNativeContext();
        delete m_pBitmapView;
    }
    if (m_Context)
        CGContextRelease(m_Context);
    delete m_pFont;
}

CGContextRef CDrawSurface::GetNativeContext() const
{
    return m_Context;
}

void CDrawSurface::SetPenColor(const Core::CRGBColor& color)
{
    CGContextSetRGBStrokeColor(m_Context, Channel(color.GetRed()), Channel(color.GetGreen()), Channel(color.GetBlue()), 1.0);
    // The copy is needed besides the stroke colour in the context: CreateLine colours text from
    // it, and SaveState puts it on its stack.
    m_PenColor = color;
}

void CDrawSurface::ReservedPenSetting() {}

void CDrawSurface::SetPenStyle(int style)
{
    m_PenStyle = style;
}

int CDrawSurface::GetPenStyle() const
{
    return m_PenStyle;
}

void CDrawSurface::StrokeSegment(double x0, double y0, double x1, double y1)
{
    if (!m_Context)
        return;
    CGContextBeginPath(m_Context);
    CGContextMoveToPoint(m_Context, x0, y0);
    CGContextAddLineToPoint(m_Context, x1, y1);
    CGContextStrokePath(m_Context);
}

// Lines between pixel centres; a point is the half-pixel stroke from its right edge to its centre.
void CDrawSurface::DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
{
    // Adding one half moves whole coordinates onto pixel centres, so a line one unit wide covers
    // one row or column instead of straddling two.
    StrokeSegment(from.GetX() + 0.5, from.GetY() + 0.5, to.GetX() + 0.5, to.GetY() + 0.5);
}

void CDrawSurface::DrawPolyline(const Core::C2DPoint* points, int count)
{
    DrawEachPair(*this, points, count);
}

void CDrawSurface::DrawPoint(const Core::C2DPoint& point)
{
    StrokeSegment(point.GetX() + 1.0, point.GetY() + 0.5, point.GetX() + 0.5, point.GetY() + 0.5);
}

void CDrawSurface::DrawPoints(const Core::C2DPoint* points, int count)
{
    DrawEachPoint(*this, points, count);
}

void CDrawSurface::DrawRectangle(const Core::C2DRectangle& rectangle)
{
    if (rectangle.GetWidth() <= 0 || rectangle.GetHeight() <= 0)
        return;
    const int left = rectangle.GetX();
    const int top = rectangle.GetY();
    // The right and bottom edges are the last pixels inside the rectangle: x 10 with width 5 ends
    // at column 14. The outline thus stays within the area that FillRectangle covers for the same
    // rectangle.
    const int right = left + rectangle.GetWidth() - 1;
    const int bottom = top + rectangle.GetHeight() - 1;
    DrawLine(Core::C2DPoint(left, top), Core::C2DPoint(right, top));
    DrawLine(Core::C2DPoint(right, top), Core::C2DPoint(right, bottom));
    DrawLine(Core::C2DPoint(right, bottom), Core::C2DPoint(left, bottom));
    DrawLine(Core::C2DPoint(left, bottom), Core::C2DPoint(left, top));
}

void CDrawSurface::DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to)
{
    StrokeSegment(from.GetX() + 0.5, from.GetY() + 0.5, to.GetX() + 0.5, to.GetY() + 0.5);
}

void CDrawSurface::DrawPolyline(const Core::C2DFloatPoint* points, int count)
{
    DrawEachPair(*this, points, count);
}

void CDrawSurface::DrawPoint(const Core::C2DFloatPoint& point)
{
    StrokeSegment(point.GetX() + 1.0, point.GetY() + 0.5, point.GetX() + 0.5, point.GetY() + 0.5);
}

void CDrawSurface::DrawPoints(const Core::C2DFloatPoint* points, int count)
{
    DrawEachPoint(*this, points, count);
}

void CDrawSurface::SetFillColor(const Core::CRGBColor& color)
{
    CGContextSetRGBFillColor(m_Context, Channel(color.GetRed()), Channel(color.GetGreen()), Channel(color.GetBlue()), 1.0);
}

void CDrawSurface::FillRectangle(const Core::C2DRectangle& rectangle)
{
    CGContextFillRect(m_Context, CGRectMake(rectangle.GetX(), rectangle.GetY(), rectangle.GetWidth(), rectangle.GetHeight()));
}

void CDrawSurface::DrawNativeImage(CGImageRef part, const Core::C2DRectangle& destination)
{
    // CoreGraphics draws images with y running up, so the axis is flipped for this one call. For y
    // 20 and height 30 the origin moves to 50 and the scale turns local 0 to 30 into 50 to 20,
    // which puts the top of the image at 20. Saving and restoring the state keeps the flip from
    // later drawing.
    CGContextSaveGState(m_Context);
    CGContextTranslateCTM(m_Context, 0, static_cast<CGFloat>(destination.GetY()) + destination.GetHeight());
    CGContextScaleCTM(m_Context, 1, -1);
    CGContextDrawImage(m_Context, CGRectMake(destination.GetX(), 0, destination.GetWidth(), destination.GetHeight()), part);
    CGContextRestoreGState(m_Context);
}

void CDrawSurface::DrawImagePart(CGImageRef image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                                 const Core::C2DSize& size)
{
    if (!m_Context || !image || size.GetWidth() <= 0 || size.GetHeight() <= 0)
        return;
    CGImageRef part;
    // The whole image is retained rather than cropped. Both branches thus end with one owned
    // reference, and the single release below fits either.
    if (source == Core::C2DPoint(0, 0) && size == GetImageSize(image))
        part = CGImageRetain(image);
    else
        part = CGImageCreateWithImageInRect(image, CGRectMake(source.GetX(), source.GetY(), size.GetWidth(), size.GetHeight()));
    if (!part)
        return;
    DrawNativeImage(part, Core::C2DRectangle(destination, size));
    CGImageRelease(part);
}

void CDrawSurface::DrawImagePartStretched(CGImageRef image, const Core::C2DRectangle& source,
                                          const Core::C2DRectangle& destination)
{
    if (!m_Context || !image || source.GetWidth() <= 0 || source.GetHeight() <= 0 || destination.GetWidth() <= 0 ||
        destination.GetHeight() <= 0)
        return;
    // Only the source part is cut out here; the scaling comes from drawing it into a destination
    // of another size.
    CGImageRef part = CGImageCreateWithImageInRect(
        image, CGRectMake(source.GetX(), source.GetY(), source.GetWidth(), source.GetHeight()));
    if (!part)
        return;
    DrawNativeImage(part, destination);
    CGImageRelease(part);
}

void CDrawSurface::DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size)
{
    DrawImagePart(image.GetNativeImage(), source, destination, size);
}

void CDrawSurface::DrawImage(const IImage& image, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                             const Core::C2DSize& size, uint8_t alpha)
{
    // The opacity is part of the graphics state, so it is set between SaveState and RestoreState
    // and does not reach later drawing. An alpha of 128 gives about 0.5.
    SaveState();
    CGContextSetAlpha(m_Context, alpha / 255.0);
    DrawImage(image, source, destination, size);
    RestoreState();
}

void CDrawSurface::DrawImageStretched(const IImage& image, const Core::C2DRectangle& source,
                                      const Core::C2DRectangle& destination)
{
    DrawImagePartStretched(image.GetNativeImage(), source, destination);
}

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                              const Core::C2DSize& size)
{
    CGImageRef image = CreateImageFromBitmapContext(bitmap.GetNativeContext(), false, nullptr, nullptr);
    // The image is a temporary that this method releases. A null one does no harm, as
    // DrawImagePart returns at once and CGImageRelease accepts null.
    DrawImagePart(image, source, destination, size);
    CGImageRelease(image);
}

void CDrawSurface::DrawBitmap(const IBitmap& bitmap, const Core::C2DPoint& source, const Core::C2DPoint& destination,
                              const Core::C2DSize& size, uint8_t alpha)
{
    SaveState();
    CGContextSetAlpha(m_Context, alpha / 255.0);
    DrawBitmap(bitmap, source, destination, size);
    RestoreState();
}

void CDrawSurface::DrawBitmapStretched(const IBitmap& bitmap, const Core::C2DRectangle& source,
                                       const Core::C2DRectangle& destination)
{
    CGImageRef image = CreateImageFromBitmapContext(bitmap.GetNativeContext(), false, nullptr, nullptr);
    DrawImagePartStretched(image, source, destination);
    CGImageRelease(image);
}

void CDrawSurface::DrawLayer(const ILayer& layer, const Core::C2DPoint& destination)
{
    CGLayerRef native = layer.GetNativeLayer();
    if (!m_Context || !native)
        return;
    CGContextSaveGState(m_Context);
    // The same flip as in DrawNativeImage, taken about the layer's bottom edge, so that the
    // layer's top lands on the destination's y.
    CGContextTranslateCTM(m_Context, 0, static_cast<CGFloat>(destination.GetY()) + layer.GetSize().GetHeight());
    CGContextScaleCTM(m_Context, 1, -1);
    CGContextDrawLayerAtPoint(m_Context, CGPointMake(destination.GetX(), 0), native);
    CGContextRestoreGState(m_Context);
}

void CDrawSurface::DrawLayer(const ILayer& layer, const Core::C2DPoint& destination, uint8_t alpha)
{
    SaveState();
    CGContextSetAlpha(m_Context, alpha / 255.0);
    DrawLayer(layer, destination);
    RestoreState();
}

void CDrawSurface::DrawLayerStretched(const ILayer& layer, const Core::C2DRectangle& destination)
{
    CGLayerRef native = layer.GetNativeLayer();
    if (!m_Context || !native)
        return;
    CGContextDrawLayerInRect(
        m_Context, CGRectMake(destination.GetX(), destination.GetY(), destination.GetWidth(), destination.GetHeight()), native);
}

// Shapes UTF-8 text in the current font into a line that the caller must release; null for null
// text or when a step fails. Colour and underline are added only for drawing, so lines made for
// measuring carry just the font.
CTLineRef CDrawSurface::CreateLine(const char* text, bool forDrawing)
{
    if (!text)
        return nullptr;
    // Only the laid-out part of a text is shaped: what lies beyond it does not show.
    std::string laidOut;
    const std::size_t length = LaidOutTextLength(text);
    // A character at the cut position means that the text goes on beyond it, so a shortened copy
    // is shaped. The copy is declared outside this block because text points into it until the
    // string has been created.
    if (text[length])
    {
        laidOut.assign(text, length);
        text = laidOut.c_str();
    }
    CFStringRef string = CFStringCreateWithCString(kCFAllocatorDefault, text, kCFStringEncodingUTF8);
    // Bytes that are not valid UTF-8 end here, since no string can be made from them.
    if (!string)
        return nullptr;
    // Three slots are enough for the font, the colour and the underline; count tells how many were
    // filled.
    const void* keys[3];
    const void* values[3];
    int count = 0;
    CTFontRef font = m_pFont ? m_pFont->GetNativeFont() : nullptr;
    if (font)
    {
        keys[count] = kCTFontAttributeName;
        values[count++] = font;
    }
    CGColorRef color = nullptr;
    CFNumberRef underline = nullptr;
    if (forDrawing)
    {
        color = CGColorCreateGenericRGB(Channel(m_PenColor.GetRed()), Channel(m_PenColor.GetGreen()),
                                        Channel(m_PenColor.GetBlue()), 1.0);
        keys[count] = kCTForegroundColorAttributeName;
        values[count++] = color;
        const int32_t style = (m_pFont && m_pFont->GetUnderline()) ? 1 : 0;
        underline = CFNumberCreate(kCFAllocatorDefault, kCFNumberSInt32Type, &style);
        keys[count] = kCTUnderlineStyleAttributeName;
        values[count++] = underline;
    }
    // The dictionary's callbacks retain the values, so the colour and the number can be released
    // right after it is made. The font is not released here, being borrowed from m_pFont.
    CFDictionaryRef attributes = CFDictionaryCreate(kCFAllocatorDefault, keys, values, count,
                                                    &kCFTypeDictionaryKeyCallBacks, &kCFTypeDictionaryValueCallBacks);
    CGColorRelease(color);
    ReleaseIfNotNull(underline);
    CFAttributedStringRef attributed = attributes ? CFAttributedStringCreate(kCFAllocatorDefault, string, attributes) : nullptr;
    ReleaseIfNotNull(attributes);
    CFRelease(string);
    if (!attributed)
        return nullptr;
    CTLineRef line = CTLineCreateWithAttributedString(attributed);
    CFRelease(attributed);
    return line;
}

CDrawSurface::SLineMetrics CDrawSurface::Measure(CTLineRef line)
{
    SLineMetrics metrics{0, 0, 0, 0};
    // The width comes back as the function's result, the other three figures through the pointers.
    metrics.m_Width = CTLineGetTypographicBounds(line, &metrics.m_Ascent, &metrics.m_Descent, &metrics.m_Leading);
    return metrics;
}

void CDrawSurface::SetTextAntialiasing()
{
    // Smoothing stays on unless the font asks for none. The drawing methods call this after saving
    // the graphics state, so the setting ends with their text.
    CGContextSetShouldAntialias(m_Context, !(m_pFont && m_pFont->GetQuality() == FontQualityNoAntiAlias));
}

void CDrawSurface::DrawText(const char* text, const Core::C2DPoint& topLeft)
{
    if (!m_Context || !m_pFont)
        return;
    CTLineRef line = CreateLine(text, true);
    if (!line)
        return;
    const SLineMetrics metrics = Measure(line);
    // In opaque mode the background is painted in the current fill colour, before the glyphs so as
    // not to cover them. Rounding up keeps the last partial pixel inside: a width of 41.2 fills
    // 42.
    if (!m_TransparentMode)
        FillRectangle(Core::C2DRectangle(topLeft, Core::C2DSize(static_cast<int>(std::ceil(metrics.m_Width)),
                                                                static_cast<int>(std::ceil(metrics.m_Ascent + metrics.m_Descent)))));
    CGContextSaveGState(m_Context);
    SetTextAntialiasing();
    // CoreText places text by its baseline, so the ascent is added to the top: a top of 10 and an
    // ascent of 12.5 put the baseline at 22.5.
    CGContextSetTextPosition(m_Context, topLeft.GetX(), topLeft.GetY() + metrics.m_Ascent);
    CTLineDraw(line, m_Context);
    CGContextRestoreGState(m_Context);
    CFRelease(line);
}

void CDrawSurface::DrawTextInRectangle(const char* text, const Core::C2DRectangle& box, const CTextFormat& format)
{
    if (!m_Context || !m_pFont || !text)
        return;
    // Text on a single line without word breaks needs no layout, so it goes straight to the
    // drawing of one line.
    if (format.IsSingleLine() && !format.IsWordBreak())
    {
        DrawTextLine(text, box, format);
        return;
    }
    const std::vector<std::string> lines = LayOutText(text, format, box.GetWidth());
    // A layout that ends in one line is drawn by DrawTextLine, which follows the font's
    // escapement; DrawTextLines draws its lines unrotated.
    if (lines.size() == 1)
        DrawTextLine(lines.front().c_str(), box, format);
    else
        DrawTextLines(lines, box, format);
}

std::vector<std::string> CDrawSurface::LayOutText(const char* text, const CTextFormat& format, int width)
{
    // Only the lines that can show in the tallest fitted text are laid out (a pitch of at least one pixel).
    std::size_t maxLines = kMaxLaidOutTextLines;
    if (CTLineRef probe = CreateLine(" ", false))
    {
        const SLineMetrics metrics = Measure(probe);
        CFRelease(probe);
        const double pitch = std::max(1.0, metrics.m_Ascent + metrics.m_Descent + metrics.m_Leading);
        // If the side were 1000, a pitch of 16 would give 62 after truncation, plus one for a line
        // that shows in part: 63. When the probe cannot be shaped, the general limit set above
        // stays.
        maxLines = static_cast<std::size_t>(kMaxFittedTextSide / pitch) + 1;
    }
    // A line fits when its measured extent does.
    return BreakTextLines(text, format, width, [this](const std::string& piece) {
        CTLineRef line = CreateLine(piece.c_str(), false);
        if (!line)
            return 0.0;
        // Widths are rounded up before they are compared, so a piece of 99.2 counts as 100. A
        // piece that cannot be shaped counts as 0.
        const double extent = std::ceil(Measure(line).m_Width);
        CFRelease(line);
        return extent;
    }, maxLines);
}

// Draws at least one line, since the first is read without a test, and takes the line pitch for
// the whole block from that first line. Each line is aligned across the box by its own width,
// while the block is aligned down the box as a whole.
void CDrawSurface::DrawTextLines(const std::vector<std::string>& lines, const Core::C2DRectangle& box,
                                 const CTextFormat& format)
{
    CTLineRef first = CreateLine(lines.front().c_str(), false);
    if (!first)
        return;
    const SLineMetrics metrics = Measure(first);
    CFRelease(first);
    if (!m_TransparentMode)
        FillRectangle(box);
    const double count = static_cast<double>(lines.size());
    const double pitch = metrics.m_Ascent + metrics.m_Descent + metrics.m_Leading;
    // Leading counts only between lines. Three lines with ascent 10, descent 3 and leading 2 make
    // a block of 3 * 13 + 2 * 2 = 43 at a pitch of 15; centred in a height of 60 it starts at 8.5,
    // with baselines at 18.5, 33.5 and 48.5.
    const double block = count * (metrics.m_Ascent + metrics.m_Descent) + (count - 1) * metrics.m_Leading;
    const double top = AlignedOffset(format.GetVAlign(), box.GetHeight(), block);
    CGContextSaveGState(m_Context);
    SetTextAntialiasing();
    for (std::size_t index = 0; index < lines.size(); ++index)
    {
        CTLineRef line = CreateLine(lines[index].c_str(), true);
        // A line that cannot be shaped leaves its place blank; the others do not move up, because
        // positions follow from the index.
        if (!line)
            continue;
        const double horizontal = AlignedOffset(format.GetHAlign(), box.GetWidth(), Measure(line).m_Width);
        CGContextSetTextPosition(m_Context, box.GetX() + horizontal,
                                 box.GetY() + top + static_cast<double>(index) * pitch + metrics.m_Ascent);
        CTLineDraw(line, m_Context);
        CFRelease(line);
    }
    CGContextRestoreGState(m_Context);
}

// Draws one line in the box, turned by the font's escapement. It first finds an inner box,
// boxWidth along the text and boxHeight across it, whose turned outline fits the given box, then
// moves and turns the axes to that inner box and aligns the text within it. The caller must have
// checked that there are a context and a font.
void CDrawSurface::DrawTextLine(const char* text, const Core::C2DRectangle& box, const CTextFormat& format)
{
    CTLineRef line = CreateLine(text, true);
    if (!line)
        return;
    const SLineMetrics metrics = Measure(line);
    if (!m_TransparentMode)
        FillRectangle(box);
    CGContextSaveGState(m_Context);
    CGContextTranslateCTM(m_Context, box.GetX(), box.GetY());
    const double W = box.GetWidth();
    const double H = box.GetHeight();
    double boxWidth = W;
    double boxHeight = H;
    const double angle = m_pFont->GetEscapement();
    if (angle != 0)
    {
        const double r = angle * kPi / 180.0;
        const double c = std::fabs(std::cos(r));
        const double s = std::fabs(std::sin(r));
        if (std::fabs(c - s) >= 1e-6)
        {
            // Solves W = boxWidth * c + boxHeight * s and H = boxWidth * s + boxHeight * c, the
            // outer size of the turned inner box. For a box of 100 by 20 at 90 degrees c is about
            // 0 and s is 1, so the inner box is 20 long and 100 high.
            boxWidth = (W * c - H * s) / (c * c - s * s);
            boxHeight = (H * c - W * s) / (c * c - s * s);
        }
        else
        {
            // Near 45 degrees and its odd multiples the divisor above goes to zero and the two
            // equations become one. The height is therefore taken from the drawn glyphs and the
            // width from the H equation: H 100 and a height of 14 give 100 / 0.7071 - 14, about
            // 127.4.
            boxHeight = CTLineGetImageBounds(line, m_Context).size.height;
            boxWidth = H / c - boxHeight;
        }
        // Brings angles from -360 up into the range 0 to below 360, so -90 becomes 270. Each
        // quarter then places the inner box's starting corner so that the turned box lies against
        // the edges of the given one.
        const double t = std::fmod(360.0 + angle, 360.0);
        double dx, dy;
        if (t <= 90)
        {
            dx = 0;
            // Here the text climbs to the right, so it starts at the left edge, lowered by its own
            // rise. At 90 degrees in a box of 100 by 20 that is 20, the bottom edge.
            dy = s * boxWidth;
        }
        else if (t <= 180)
        {
            dx = c * boxWidth;
            dy = H;
        }
        else if (t <= 270)
        {
            dx = W;
            dy = H - s * boxWidth;
        }
        else
        {
            dx = W - c * boxWidth;
            dy = 0;
        }
        CGContextTranslateCTM(m_Context, dx, dy);
        // The angle is negated because y runs down: a positive escapement then turns the text
        // counter-clockwise on the screen.
        CGContextRotateCTM(m_Context, -r);
    }
    // This is the distance from the top of the inner box to the baseline, not to the top of the
    // text. With height 40, ascent 12 and descent 4 it is 12 at the top, 36 at the bottom and 24
    // in the middle.
    double vertical;
    switch (format.GetVAlign())
    {
    case Core::Align::VAlignTop:
        vertical = metrics.m_Ascent;
        break;
    case Core::Align::VAlignBottom:
        vertical = boxHeight - metrics.m_Descent;
        break;
    default:
        vertical = (boxHeight - metrics.m_Ascent - metrics.m_Descent) / 2 + metrics.m_Ascent;
        break;
    }
    const double horizontal = AlignedOffset(format.GetHAlign(), boxWidth, metrics.m_Width);
    // Moving the origin to the start of the baseline lets the text be drawn at (0, 0) in the
    // turned axes.
    CGContextTranslateCTM(m_Context, horizontal, vertical);
    SetTextAntialiasing();
    CGContextSetTextPosition(m_Context, 0, 0);
    CTLineDraw(line, m_Context);
    CGContextRestoreGState(m_Context);
    CFRelease(line);
}

void CDrawSurface::SetFont(const IFont& font)
{
    font.GetNativeFont();
    delete m_pFont;
    // The surface keeps its own clone, which stays in use until the next SetFont or the destructor
    // deletes it.
    m_pFont = font.Clone();
}

void CDrawSurface::SetTransparentMode(bool transparent)
{
    m_TransparentMode = transparent;
}

Core::C2DSize CDrawSurface::MeasureText(const char* text)
{
    if (!text)
        return Core::C2DSize();
    CTLineRef line = CreateLine(text, false);
    if (!line)
        return Core::C2DSize();
    const SLineMetrics metrics = Measure(line);
    CFRelease(line);
    // Both sides are rounded up so that the text fits inside the reported size. The escapement is
    // not considered here; GetTextExtent adds it.
    return Core::C2DSize(static_cast<int>(std::ceil(metrics.m_Width)),
                         static_cast<int>(std::ceil(metrics.m_Ascent + metrics.m_Descent)));
}

Core::C2DSize CDrawSurface::GetTextExtent(const char* text)
{
    const Core::C2DSize size = MeasureText(text);
    if (!m_pFont || m_pFont->GetEscapement() == 0)
        return size;
    const double r = m_pFont->GetEscapement() * kPi / 180.0;
    const double c = std::fabs(std::cos(r));
    const double s = std::fabs(std::sin(r));
    const double w = size.GetWidth();
    const double h = size.GetHeight();
    // This is the outer size of the turned text, rounded to the nearest pixel. Text of 100 by 20
    // at 30 degrees gives 20 * 0.5 + 100 * 0.866 = 96.6, so 97 wide, and 17.3 + 50 = 67.3, so 67
    // high.
    return Core::C2DSize(static_cast<int>(h * s + w * c + 0.5), static_cast<int>(h * c + w * s + 0.5));
}

Core::C2DSize CDrawSurface::GetTextExtent(const char* text, const CTextFormat& format, int maxWidth)
{
    // Word breaks matter only with a positive width to break at; otherwise single-line text is
    // measured as it stands.
    if (format.IsSingleLine() && !(format.IsWordBreak() && maxWidth > 0))
        return GetTextExtent(text);
    if (!text)
        return Core::C2DSize();
    const std::vector<std::string> lines = LayOutText(text, format, maxWidth);
    // One line is measured with the font's escapement, matching the choice that
    // DrawTextInRectangle makes.
    if (lines.size() == 1)
        return GetTextExtent(lines.front().c_str());
    CTLineRef first = CreateLine(lines.front().c_str(), false);
    if (!first)
        return Core::C2DSize();
    const SLineMetrics metrics = Measure(first);
    CFRelease(first);
    int width = 0;
    for (const std::string& piece : lines)
        width = std::max(width, MeasureText(piece.c_str()).GetWidth());
    const double count = static_cast<double>(lines.size());
    // The same block height as in DrawTextLines, so a box of the returned height holds the lines
    // drawn into it.
    const double height = count * (metrics.m_Ascent + metrics.m_Descent) + (count - 1) * metrics.m_Leading;
    return Core::C2DSize(width, static_cast<int>(std::ceil(height)));
}

void CDrawSurface::Translate(const Core::C2DVector& offset)
{
    // Offsets add up with earlier ones; only restoring a saved state takes them back.
    CGContextTranslateCTM(m_Context, offset.GetDX(), offset.GetDY());
}

Core::C2DVector CDrawSurface::GetTranslation() const
{
    const CGAffineTransform transform = CGContextGetCTM(m_Context);
    return Core::C2DVector(TruncateToInt(-static_cast<double>(RoundToInt(transform.tx))),
                           TruncateToInt(-static_cast<double>(RoundToInt(transform.ty))));
}

Core::C2DRectangle CDrawSurface::GetClipRectangle() const
{
    if (!m_Context)
        return Core::C2DRectangle();
    // The box is given in the present user space, so it shifts against any translation: after
    // moving by 10 to the right, the same clip area starts 10 further left.
    const CGRect box = CGContextGetClipBoundingBox(m_Context);
    return Core::C2DRectangle(TruncateToInt(box.origin.x), TruncateToInt(box.origin.y), TruncateToInt(box.size.width + 0.5),
                              TruncateToInt(box.size.height + 0.5));
}

void CDrawSurface::ClipToRectangle(const Core::C2DRectangle& rectangle)
{
    // CoreGraphics intersects the rectangle with the current clip, so clipping can only narrow the
    // area. To widen it again, save the state before and restore it after.
    CGContextClipToRect(m_Context, CGRectMake(rectangle.GetX(), rectangle.GetY(), rectangle.GetWidth(), rectangle.GetHeight()));
}

// CoreGraphics saves its own colours, clip and transform, but not the pen members, so these go
// onto stacks of their own. The font and the transparent mode are not saved, and changes to them
// outlast RestoreState.
void CDrawSurface::SaveState()
{
    CGContextSaveGState(m_Context);
    m_PenStack.Add(m_PenColor);
    m_PenStyleStack.Add(m_PenStyle);
}

void CDrawSurface::RestoreState()
{
    CGContextRestoreGState(m_Context);
    const int count = m_PenStack.GetCount();
    // With nothing on the stack the pen members keep their present values.
    if (count > 0)
    {
        m_PenColor = m_PenStack[count - 1];
        m_PenStack.Resize(count - 1, false);
    }
    const int styles = m_PenStyleStack.GetCount();
    if (styles > 0)
    {
        m_PenStyle = m_PenStyleStack[styles - 1];
        m_PenStyleStack.Resize(styles - 1, false);
    }
}

IBitmap* CDrawSurface::GetBitmap()
{
    // A context without bitmap data, such as one that draws to a window, has no pixels to view.
    if (!GetBitmapContextData(m_Context))
        return nullptr;
    if (m_pBitmapView)
    {
        // An existing view is pointed at the current context rather than replaced, so a pointer
        // handed out earlier stays valid. The view belongs to the surface, and callers must not
        // delete it.
        if (m_pBitmapView->GetNativeContext() != m_Context)
        {
            m_pBitmapView->DetachNativeContext();
            m_pBitmapView->SetNativeContext(m_Context);
        }
    }
    else
        m_pBitmapView = new CBitmapAdapter(m_Context);
    return m_pBitmapView;
}

const IBitmap* CDrawSurface::GetBitmap() const
{
    // The view is created on first use, which changes a member even though the surface looks the
    // same to the caller.
    return const_cast<CDrawSurface*>(this)->GetBitmap();
}

// Hands the surface's reference to the caller, who must release it. Clearing m_Context keeps the
// destructor from releasing it again, and bitmap views handed out before are no longer valid.
CGContextRef CDrawSurface::DetachNativeContext()
{
    CGContextRef context = m_Context;
    m_Context = nullptr;
    if (m_pBitmapView)
    {
        m_pBitmapView->DetachNativeContext();
        delete m_pBitmapView;
        m_pBitmapView = nullptr;
    }
    return context;
}

// Takes over the caller's reference without retaining it and releases the one held before. The old
// view goes first, as it still refers to the context about to be released.
void CDrawSurface::AttachNativeContext(CGContextRef context)
{
    if (m_pBitmapView)
    {
        m_pBitmapView->DetachNativeContext();
        delete m_pBitmapView;
        m_pBitmapView = nullptr;
    }
    if (m_Context)
        CGContextRelease(m_Context);
    m_Context = context;
}

} // namespace Graphics
} // namespace Zolva
