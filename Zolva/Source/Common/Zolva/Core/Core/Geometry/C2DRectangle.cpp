/*
 * Point containment and set arithmetic on pixel rectangles, with each axis handled as a half-open
 * span. The set operations take x and y as the near edges, so a rectangle with negative extents
 * needs Normalize first.
 */
#include "Zolva/Core/Core/Geometry/C2DRectangle.h"

#include <algorithm>

namespace Zolva {
namespace Core {

namespace {

// Removes from the span [start, start + length) the part covered by [otherStart, otherEnd) when that part is a
// band at one end of the span; a cover strictly inside the span changes nothing.
void SubtractSpan(int& start, int& length, int otherStart, int otherEnd)
{
    if (otherStart <= start)
    {
        if (otherEnd > start)
        {
            // Shortened before start moves, because the difference needs the old start: start 10,
            // length 20 with a cover from 5 to 15 becomes start 15, length 15.
            length -= otherEnd - start;
            start = otherEnd;
        }
    }
    else if (otherEnd >= start + length && otherStart < start + length)
        length = otherStart - start;
}

} // namespace

bool C2DPoint::IsInside(const C2DRectangle& rectangle) const
{
    return rectangle.GetX() <= m_X && m_X < rectangle.GetRight() && rectangle.GetY() <= m_Y &&
           m_Y < rectangle.GetBottom();
}

void C2DRectangle::Normalize()
{
    if (m_Width < 0)
    {
        m_X += m_Width;
        m_Width = -m_Width;
    }
    if (m_Height < 0)
    {
        m_Y += m_Height;
        m_Height = -m_Height;
    }
}

C2DRectangle C2DRectangle::GetIntersection(const C2DRectangle& other) const
{
    const int x = std::max(m_X, other.m_X);
    const int y = std::max(m_Y, other.m_Y);
    // Disjoint spans give a negative difference, which becomes 0.
    const int width = std::max(0, std::min(GetRight(), other.GetRight()) - x);
    const int height = std::max(0, std::min(GetBottom(), other.GetBottom()) - y);
    return C2DRectangle(x, y, width, height);
}

void C2DRectangle::Union(const C2DRectangle& other)
{
    const int x = std::min(m_X, other.m_X);
    const int y = std::min(m_Y, other.m_Y);
    const int right = std::max(GetRight(), other.GetRight());
    const int bottom = std::max(GetBottom(), other.GetBottom());
    m_X = x;
    m_Y = y;
    m_Width = std::max(0, right - x);
    m_Height = std::max(0, bottom - y);
}

void C2DRectangle::Subtract(const C2DRectangle& other)
{
    // Only a cover spanning the full width can leave a single band above or below; otherwise the
    // full height is tried for a left or right band.
    if (other.m_X <= m_X && other.GetRight() >= GetRight())
        SubtractSpan(m_Y, m_Height, other.m_Y, other.GetBottom());
    else if (other.m_Y <= m_Y && other.GetBottom() >= GetBottom())
        SubtractSpan(m_X, m_Width, other.m_X, other.GetRight());
    // A cover reaching past the far end leaves a negative length: start 10, length 20 under 0 to
    // 40 gives 20 − 30 = −10.
    if (m_Width < 0)
        m_Width = 0;
    if (m_Height < 0)
        m_Height = 0;
}

} // namespace Core
} // namespace Zolva
