#pragma once

#include "Zolva/Core/Core/Geometry/C2DPoint.h"
#include "Zolva/Core/Core/Geometry/C2DSize.h"
#include "Zolva/Core/Core/Geometry/C2DVector.h"

namespace Zolva {
namespace Core {

// The pixels x ≤ px < x + width, y ≤ py < y + height: right and bottom edges are exclusive; empty when the
// width or the height is 0. The constructors keep the width and height as given (possibly negative);
// Normalize makes them non-negative and the set operations clamp their results at 0. A plain value.
class C2DRectangle
{
public:
    C2DRectangle() : m_X(0), m_Y(0), m_Width(0), m_Height(0) {}
    C2DRectangle(const C2DPoint& position, const C2DSize& size)
        : m_X(position.GetX()), m_Y(position.GetY()), m_Width(size.GetWidth()), m_Height(size.GetHeight())
    {
    }
    C2DRectangle(int x, int y, int width, int height) : m_X(x), m_Y(y), m_Width(width), m_Height(height) {}
    // Both corners are inside: width = right − left + 1, height = bottom − top + 1.
    C2DRectangle(const C2DPoint& topLeft, const C2DPoint& bottomRight)
        : m_X(topLeft.GetX()), m_Y(topLeft.GetY()), m_Width(bottomRight.GetX() - topLeft.GetX() + 1),
          m_Height(bottomRight.GetY() - topLeft.GetY() + 1)
    {
    }

    bool operator==(const C2DRectangle& other) const
    {
        return m_X == other.m_X && m_Y == other.m_Y && m_Width == other.m_Width && m_Height == other.m_Height;
    }
    bool operator!=(const C2DRectangle& other) const { return !(*this == other); }

    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    // The exclusive edges x + width and y + height.
    int GetRight() const { return m_X + m_Width; }
    int GetBottom() const { return m_Y + m_Height; }
    C2DPoint GetPosition() const { return C2DPoint(m_X, m_Y); }
    C2DSize GetSize() const { return C2DSize(m_Width, m_Height); }
    bool IsEmpty() const { return m_Width == 0 || m_Height == 0; }

    void SetX(int x) { m_X = x; }
    void SetY(int y) { m_Y = y; }
    void SetWidth(int width) { m_Width = width; }
    void SetHeight(int height) { m_Height = height; }
    void SetPosition(const C2DPoint& position)
    {
        m_X = position.GetX();
        m_Y = position.GetY();
    }
    void SetSize(const C2DSize& size)
    {
        m_Width = size.GetWidth();
        m_Height = size.GetHeight();
    }

    // Moves the position by the offset.
    void Offset(const C2DVector& offset)
    {
        m_X += offset.GetDX();
        m_Y += offset.GetDY();
    }

    // A negative width w becomes −w with x moved by w; likewise the height and y.
    void Normalize();

    // The overlap of both rectangles; disjoint rectangles give width or height 0 at the overlap's position.
    C2DRectangle GetIntersection(const C2DRectangle& other) const;

    // Grows this rectangle to the bounds of both; an empty rectangle still extends the bounds by its position.
    void Union(const C2DRectangle& other);

    // Removes the part covered by other only when what remains is one rectangle (a band along one side);
    // otherwise nothing changes. A rectangle covered entirely becomes empty at other's far edge.
    void Subtract(const C2DRectangle& other);

private:
    int m_X;
    int m_Y;
    int m_Width;
    int m_Height;
};

} // namespace Core
} // namespace Zolva
