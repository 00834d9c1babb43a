/*
 * Draws points and lines by writing pen values into a bitmap's pixel buffer. A draw call first
 * runs Prepare, which refreshes the translation and clip bounds. Its points are then moved into
 * bitmap coordinates, tested or cut against those bounds, and written through I::Store (solid) or
 * I::Blend (weighted). List calls prepare once and handle their whole list with that state. The
 * pen is kept already converted to the pixel format, so whatever changes the pen colour must end
 * in UpdatePen.
 */
#pragma once

#include "Zolva/Graphics/Bitmaps/CoreGraphicsUtilities.h"
#include "Zolva/Graphics/Surfaces/CBitmapSurface.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace Zolva {
namespace Graphics {

// A bitmap surface that rasterises every pen operation itself, straight into the pixel buffer in the format of
// the iterator I: integer lines are exact Bresenham lines, integer points single pixels, float lines
// anti-aliased Wu lines and float points four weighted pixels. Fills, images and text go to CoreGraphics through
// the base. Pen operations make no CoreGraphics call besides reading the translation and the clip, and allocate
// nothing. Writes never leave the clip rectangle, which is kept inside the bitmap. The pixel buffer belongs to
// the bitmap.
template <class I>
class TDIBSurface : public CBitmapSurface
{
public:
    // The iterator supplies the buffer's element type, the converted pen type and the static
    // functions GetStride, GetPenValue, At, Store and Blend. A new pixel format needs all of
    // these.
    typedef typename I::Unit Unit;
    typedef typename I::Value Value;

    // Initialisers run in the order the members are declared: m_Stride needs m_Width and
    // m_PenValue needs m_Pen, so keep those pairs in order. The stride comes from the iterator and
    // the width, not from the context, so the bitmap's rows must be laid out the same way. Bounds
    // of 0 to -1 hold no pixel until the first Prepare.
    TDIBSurface(CGContextRef drawingContext, CGContextRef bitmapContext)
        : CBitmapSurface(drawingContext, bitmapContext),
          m_pBits(static_cast<Unit*>(GetBitmapContextData(bitmapContext))),
          m_Width(static_cast<int>(CGBitmapContextGetWidth(bitmapContext))),
          m_Height(static_cast<int>(CGBitmapContextGetHeight(bitmapContext))), m_Stride(I::GetStride(m_Width)),
          m_Pen(0, 0, 0), m_PenValue(I::GetPenValue(m_Pen)), m_Left(0), m_Right(-1), m_Top(0), m_Bottom(-1)
    {
    }

    void SetPenColor(const Core::CRGBColor& color) override
    {
        // The base goes first because UpdatePen reads the colour back from it; the other way
        // round, the old pen would be cached.
        CBitmapSurface::SetPenColor(color);
        UpdatePen();
    }

    void RestoreState() override
    {
        // The restored state may carry another pen colour, so the converted value is refreshed
        // after the base has restored it.
        CBitmapSurface::RestoreState();
        UpdatePen();
    }

    CGContextRef DetachNativeContext() override
    {
        // With the pointer cleared, Prepare returns false and later pen operations do nothing
        // instead of writing to a buffer that may be gone.
        m_pBits = nullptr;
        return CBitmapSurface::DetachNativeContext();
    }

    void DrawPoint(const Core::C2DPoint& point) override
    {
        if (Prepare())
            PlotPoint(point);
    }

    void DrawPoints(const Core::C2DPoint* points, int count) override
    {
        // A null list is turned away before Prepare; a count of zero or less simply runs no loop
        // pass.
        if (!points || !Prepare())
            return;
        for (int i = 0; i < count; ++i)
            PlotPoint(points[i]);
    }

    void DrawLine(const Core::C2DPoint& from, const Core::C2DPoint& to) override
    {
        if (Prepare())
            PlotLine(from, to);
    }

    void DrawPolyline(const Core::C2DPoint* points, int count) override
    {
        // Fewer than two points make no segment, so a single point draws nothing here.
        if (!points || count < 2 || !Prepare())
            return;
        for (int i = 1; i < count; ++i)
            PlotLine(points[i - 1], points[i]);
    }

    void DrawLine(const Core::C2DFloatPoint& from, const Core::C2DFloatPoint& to) override
    {
        if (Prepare())
            DrawSmoothLine(from.GetX() + m_FloatDX, from.GetY() + m_FloatDY, to.GetX() + m_FloatDX, to.GetY() + m_FloatDY);
    }

    void DrawPolyline(const Core::C2DFloatPoint* points, int count) override
    {
        if (!points || count < 2 || !Prepare())
            return;
        // A segment blends both of its own ends, so an inner point is blended twice, once for each
        // segment that meets there.
        for (int i = 1; i < count; ++i)
            DrawSmoothLine(points[i - 1].GetX() + m_FloatDX, points[i - 1].GetY() + m_FloatDY,
                           points[i].GetX() + m_FloatDX, points[i].GetY() + m_FloatDY);
    }

    void DrawPoint(const Core::C2DFloatPoint& point) override
    {
        if (Prepare())
            DrawSmoothPoint(point.GetX() + m_FloatDX, point.GetY() + m_FloatDY);
    }

    void DrawPoints(const Core::C2DFloatPoint* points, int count) override
    {
        if (!points || count <= 0 || !Prepare())
            return;
        for (int i = 0; i < count; ++i)
            DrawSmoothPoint(points[i].GetX() + m_FloatDX, points[i].GetY() + m_FloatDY);
    }

    // Cohen-Sutherland against the inclusive clip bounds, in integers with truncating division (64-bit
    // intermediates, so that far-away coordinates do not overflow). False when the line misses the clip.
    bool ClipLine(int64_t& x0, int64_t& y0, int64_t& x1, int64_t& y1) const
    {
        // Takes bitmap coordinates, with the translation already added, and uses the bounds left
        // by the last Prepare. On success the ends have been moved onto or inside the clip; on
        // failure they may be partly changed.
        return ClipAgainst<int64_t>(x0, y0, x1, y1, m_Left, m_Right, m_Top, m_Bottom);
    }

    // The same in floats; coordinates are first clamped to the float range.
    bool ClipFloatLine(float& x0, float& y0, float& x1, float& y1) const
    {
        // Infinite values become the largest finite float; a NaN passes through unchanged, so
        // DrawSmoothLine rejects it beforehand.
        x0 = ClampFloat(x0);
        y0 = ClampFloat(y0);
        x1 = ClampFloat(x1);
        y1 = ClampFloat(y1);
        return ClipAgainst<float>(x0, y0, x1, y1, m_FloatLeft, m_FloatRight, m_FloatTop, m_FloatBottom);
    }

private:
    void UpdatePen()
    {
        // m_Pen and m_PenValue change together here, so the pixels written match the base's
        // current pen.
        m_Pen = GetCurrentPenColor();
        m_PenValue = I::GetPenValue(m_Pen);
    }

    // Reads the translation and the clip; false when there is no pixel buffer.
    bool Prepare()
    {
        if (!m_pBits)
            return false;
        m_Translation = GetTranslation();
        m_FloatDX = static_cast<float>(m_Translation.GetDX());
        m_FloatDY = static_cast<float>(m_Translation.GetDY());
        // The clip is shifted by the translation into bitmap coordinates and then limited to the
        // bitmap. For a 100 × 50 bitmap, translation (10, 0) and clip (0, 0, 200, 20), the result
        // starts at 10 with width 90, so m_Right is 10 + 90 - 1 = 99 and m_Bottom is 19.
        Core::C2DRectangle clip = GetClipRectangle();
        clip.Offset(m_Translation);
        m_Clip = clip.GetIntersection(Core::C2DRectangle(0, 0, m_Width, m_Height));
        m_Left = m_Clip.GetX();
        m_Top = m_Clip.GetY();
        m_Right = m_Left + m_Clip.GetWidth() - 1;
        m_Bottom = m_Top + m_Clip.GetHeight() - 1;
        m_FloatLeft = static_cast<float>(m_Left);
        m_FloatRight = static_cast<float>(m_Right);
        m_FloatTop = static_cast<float>(m_Top);
        m_FloatBottom = static_cast<float>(m_Bottom);
        return true;
    }

    // Takes 64-bit values so that translated coordinates can be tested before they are narrowed to
    // int. Both edges are inclusive.
    bool IsInClip(int64_t x, int64_t y) const { return x >= m_Left && x <= m_Right && y >= m_Top && y <= m_Bottom; }

    // Has no bounds test of its own: callers must pass a pixel inside the clip, or the write lands
    // outside the buffer.
    void Store(int x, int y) { I::Store(I::At(m_pBits, m_Stride, x, y), m_PenValue); }

    // A blended write, dropped outside the clip.
    void Blend(int x, int y, int alpha)
    {
        if (IsInClip(x, y))
            I::Blend(I::At(m_pBits, m_Stride, x, y), m_PenValue, alpha);
    }

    void PlotPoint(const Core::C2DPoint& point)
    {
        // Added in 64 bits, because a coordinate near INT_MAX plus a positive translation would
        // overflow an int. The narrowing casts come only after the clip test.
        const int64_t x = static_cast<int64_t>(point.GetX()) + m_Translation.GetDX();
        const int64_t y = static_cast<int64_t>(point.GetY()) + m_Translation.GetDY();
        if (IsInClip(x, y))
            Store(static_cast<int>(x), static_cast<int>(y));
    }

    // INT_MIN becomes INT_MIN + 1; other values pass unchanged.
    static int64_t AvoidSmallest(int value) { return value == INT_MIN ? static_cast<int64_t>(INT_MIN) + 1 : value; }

    void PlotLine(const Core::C2DPoint& from, const Core::C2DPoint& to)
    {
        // Ends stay in 64 bits until ClipLine has brought them inside the bitmap, where the casts
        // to int lose nothing.
        int64_t x0 = AvoidSmallest(from.GetX()) + m_Translation.GetDX();
        int64_t y0 = AvoidSmallest(from.GetY()) + m_Translation.GetDY();
        int64_t x1 = AvoidSmallest(to.GetX()) + m_Translation.GetDX();
        int64_t y1 = AvoidSmallest(to.GetY()) + m_Translation.GetDY();
        if (ClipLine(x0, y0, x1, y1))
            DrawSolidLine(static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1), static_cast<int>(y1));
    }

    // 1 below the bottom, 2 above the top, 4 right of the right edge, 8 left of the left edge.
    template <class T>
    static int OutCode(T x, T y, T left, T right, T top, T bottom)
    {
        // Zero means inside. A point beyond a corner has two bits set, such as 5 for below and to
        // the right.
        int code = 0;
        if (y > bottom)
            code |= 1;
        else if (y < top)
            code |= 2;
        if (x > right)
            code |= 4;
        else if (x < left)
            code |= 8;
        return code;
    }

    // a × b / c, truncating for integers; the product of two coordinate differences needs more than 64 bits.
    static int64_t MulDiv(int64_t a, int64_t b, int64_t c)
    {
        return static_cast<int64_t>(static_cast<__int128>(a) * b / c);
    }
    static float MulDiv(float a, float b, float c) { return a * b / c; }

    // Moves one outside end at a time onto an edge until both are inside or both lie beyond the
    // same edge. With bounds 0 to 9 each way, (-5, 0)-(5, 10) has codes 8 and 1: the first end
    // moves to x = 0, y = 0 + 10 × 5 / 10 = 5, then the second to y = 9, x = 0 + 5 × 4 / 5 = 4,
    // which leaves (0, 5)-(4, 9).
    template <class T>
    static bool ClipAgainst(T& x0, T& y0, T& x1, T& y1, T left, T right, T top, T bottom)
    {
        int code0 = OutCode(x0, y0, left, right, top, bottom);
        int code1 = OutCode(x1, y1, left, right, top, bottom);
        for (;;)
        {
            if ((code0 | code1) == 0)
                return true;
            // A shared bit puts both ends beyond the same edge, so no part of the line can cross
            // the clip.
            if (code0 & code1)
                return false;
            const bool first = code0 != 0;
            const int code = first ? code0 : code1;
            T x, y;
            // The divisor cannot be zero: the other end lacks this code bit, so the two ends
            // differ in the coordinate being cut. Testing for shared bits first is what guarantees
            // this.
            if (code & 3)
            {
                y = (code & 1) ? bottom : top;
                x = x0 + MulDiv(x1 - x0, y - y0, y1 - y0);
            }
            else
            {
                x = (code & 4) ? right : left;
                y = y0 + MulDiv(y1 - y0, x - x0, x1 - x0);
            }
            if (first)
            {
                x0 = x;
                y0 = y;
                // The moved end may still lie beyond a side edge, so its code is worked out anew
                // for the next pass.
                code0 = OutCode(x0, y0, left, right, top, bottom);
            }
            else
            {
                x1 = x;
                y1 = y;
                code1 = OutCode(x1, y1, left, right, top, bottom);
            }
        }
    }

    static float ClampFloat(float value)
    {
        const float limit = 3.4028235e38f;
        return value > limit ? limit : (value < -limit ? -limit : value);
    }

    // A line's end points as (major, minor) coordinates along its major axis, the lower major first.
    template <class T>
    static void OrderAlongMajor(bool xMajor, T x0, T y0, T x1, T y1, T& major0, T& minor0, T& major1, T& minor1)
    {
        major0 = xMajor ? x0 : y0;
        minor0 = xMajor ? y0 : x0;
        major1 = xMajor ? x1 : y1;
        minor1 = xMajor ? y1 : x1;
        // Both coordinates swap together. The loops can then count upwards, and the same two ends
        // give the same pixels whichever comes first.
        if (major1 < major0)
        {
            std::swap(major0, major1);
            std::swap(minor0, minor1);
        }
    }

    // Bresenham with both end pixels; ties are x-major. The points are inside the clip.
    void DrawSolidLine(int x0, int y0, int x1, int y1)
    {
        // The longer axis is stepped one pixel at a time, so the line has no gaps.
        const bool xMajor = std::abs(x1 - x0) >= std::abs(y1 - y0);
        int major0, minor0, major1, minor1;
        OrderAlongMajor(xMajor, x0, y0, x1, y1, major0, minor0, major1, minor1);
        const int delta = major1 - major0;
        const int minorDelta = std::abs(minor1 - minor0);
        const int step = minor0 < minor1 ? 1 : -1;
        // The error starts at half the major length to centre the steps. For (0, 0)-(4, 2) it
        // starts at 2 and falls by 2 per pixel; it drops below zero after x = 1 and x = 3, giving
        // rows 0, 0, 1, 1, 2.
        int error = delta / 2;
        int minor = minor0;
        for (int major = major0; major <= major1; ++major)
        {
            if (xMajor)
                Store(major, minor);
            else
                Store(minor, major);
            error -= minorDelta;
            if (error < 0)
            {
                minor += step;
                error += delta;
            }
        }
    }

    void BlendMajorMinor(bool xMajor, int major, int minor, int alpha)
    {
        if (xMajor)
            Blend(major, minor, alpha);
        else
            Blend(minor, major, alpha);
    }

    // (major, i + 1) with b when not 0, (major, i) with alpha − b when not 0.
    void BlendPixelPair(bool xMajor, int major, int i, int b)
    {
        if (b != 0)
            BlendMajorMinor(xMajor, major, i + 1, b);
        if (255 - b != 0)
            BlendMajorMinor(xMajor, major, i, 255 - b);
    }

    // Blends the two pixels across the line at one end, split by the fraction of position and
    // scaled by gap, the share of the end pixel that the line covers lengthwise. Position 3.25
    // with gap 0.5 gives pixel 3 a weight of 95 and pixel 4 a weight of 31.
    void BlendEndpoint(bool xMajor, int major, float position, float gap, int minorUpper)
    {
        const int i = static_cast<int>(position);
        const float f = position - i;
        const int near = static_cast<int>(255.0f * (1.0f - f) * gap);
        const int far = static_cast<int>(255.0f * f * gap);
        if (near != 0)
            BlendMajorMinor(xMajor, major, i, near);
        if (far != 0 && i + 1 <= minorUpper)
            BlendMajorMinor(xMajor, major, i + 1, far);
    }

    // Xiaolin Wu's line with an opaque pen (alpha 255).
    void DrawSmoothLine(float x0, float y0, float x1, float y1)
    {
        // A NaN compares false with every edge, so OutCode would take it as inside and the casts
        // to int below would be undefined.
        if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1))
            return;
        if (!ClipFloatLine(x0, y0, x1, y1))
            return;
        const bool xMajor = std::fabs(y1 - y0) <= std::fabs(x1 - x0);
        float major0, minor0, major1, minor1;
        OrderAlongMajor(xMajor, x0, y0, x1, y1, major0, minor0, major1, minor1);
        const float majorDelta = major1 - major0;
        const float minorDelta = minor1 - minor0;
        // A zero-length line would divide by zero, so it gets gradient 0. Otherwise the gradient
        // lies between -1 and 1, as the major axis is the longer one.
        const float gradient = majorDelta == 0 ? 0.0f : minorDelta / majorDelta;
        const int minorUpper = xMajor ? m_Bottom : m_Right;

        // Ends are rounded to the nearest pixel and weighted by coverage. For (1, 3)-(4, 3), m0 is
        // 1 with gap (1 - 1.5) + 1 = 0.5 and m1 is 4 with gap 4.5 - 4 = 0.5, so both end pixels
        // get weight 127 and pixels 2 and 3 are solid.
        const int m0 = static_cast<int>(major0 + 0.5f);
        const float p = minor0 + gradient * (m0 - major0);
        BlendEndpoint(xMajor, m0, p, (m0 - (major0 + 0.5f)) + 1.0f, minorUpper);

        const float last = major1 + 0.5f;
        const int m1 = static_cast<int>(last);
        const float q = minor1 + gradient * (m1 - major1);
        BlendEndpoint(xMajor, m1, q, last - m1, minorUpper);

        if (std::fabs(minorDelta) >= 1.0f / 255.0f)
        {
            // The ends are already drawn, so the walk covers only the pixels between them. For (0,
            // 0)-(4, 2) the gradient is 0.5: at x = 1, y is 0.5, so row 1 gets 127 and row 0 gets
            // 128.
            float y = p + gradient;
            for (int major = m0 + 1; major <= m1 - 1; ++major)
            {
                const int i = static_cast<int>(y);
                BlendPixelPair(xMajor, major, i, static_cast<int>(255.0f * (y - i)));
                y += gradient;
            }
            return;
        }
        // The line is level along its major axis here. If it also lies on a pixel row or column,
        // the inner pixels are stored solid without blending.
        const int r = static_cast<int>(minor0 + 0.5f);
        if (std::fabs(minor0 - r) < 1.0f / 255.0f)
        {
            for (int major = m0 + 1; major <= m1 - 1; ++major)
            {
                const int x = xMajor ? major : r, y = xMajor ? r : major;
                if (IsInClip(x, y))
                    Store(x, y);
            }
            return;
        }
        // A level line between two rows has the same weights along its length, worked out once:
        // minor0 = 3.25 gives pixel 4 a weight of 63 and pixel 3 a weight of 192.
        const int i = static_cast<int>(minor0);
        const int b = static_cast<int>(255.0f * (minor0 - i));
        for (int major = m0 + 1; major <= m1 - 1; ++major)
            BlendPixelPair(xMajor, major, i, b);
    }

    // Four weighted pixels; only pixels strictly inside the clip bounds are touched, each also with weight 0.
    void DrawSmoothPoint(float x, float y)
    {
        // Converting a float beyond the int range is undefined, so far-away and non-finite points
        // are dropped before the casts.
        if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 2e9f || std::fabs(y) > 2e9f)
            return;
        const int ix = static_cast<int>(x), iy = static_cast<int>(y);
        const float fx = x - ix, fy = y - iy;
        const int64_t columns[4] = {ix, static_cast<int64_t>(ix) + 1, ix, static_cast<int64_t>(ix) + 1};
        const int64_t rows[4] = {iy, iy, static_cast<int64_t>(iy) + 1, static_cast<int64_t>(iy) + 1};
        const int weights[4] = {static_cast<int>(255.0f * fx * fy), static_cast<int>((1.0f - fx) * 255.0f * fy),
                                static_cast<int>((1.0f - fy) * 255.0f * fx),
                                static_cast<int>((1.0f - fy) * (1.0f - fx) * 255.0f)};
        for (int k = 0; k < 4; ++k)
            if (columns[k] > m_Left && columns[k] < m_Right && rows[k] > m_Top && rows[k] < m_Bottom)
                I::Blend(I::At(m_pBits, m_Stride, static_cast<int>(columns[k]), static_cast<int>(rows[k])), m_PenValue,
                         weights[k]);
    }

    Unit* m_pBits;
    int m_Width;
    int m_Height;
    int m_Stride;
    Core::CRGBColor m_Pen;
    Value m_PenValue;
    // Prepare rewrites the translation, clip and bounds from here down, so drawing helpers must
    // run after it.
    Core::C2DVector m_Translation;
    float m_FloatDX = 0;
    float m_FloatDY = 0;
    Core::C2DRectangle m_Clip;
    // Inclusive pixel bounds; a right edge one less than the left means no columns.
    int m_Left;
    int m_Right;
    int m_Top;
    int m_Bottom;
    float m_FloatLeft = 0;
    float m_FloatRight = -1;
    float m_FloatTop = 0;
    float m_FloatBottom = -1;
};

} // namespace Graphics
} // namespace Zolva
