#pragma once

#include "Zolva/Core/Core/Geometry/C2DVector.h"

namespace Zolva {
namespace Core {

class C2DRectangle;

// A pixel position; y grows downwards. A plain value.
class C2DPoint
{
public:
    C2DPoint() : m_X(0), m_Y(0) {}
    C2DPoint(int x, int y) : m_X(x), m_Y(y) {}

    bool operator==(const C2DPoint& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(const C2DPoint& other) const { return !(*this == other); }

    C2DPoint& operator+=(const C2DVector& offset)
    {
        m_X += offset.GetDX();
        m_Y += offset.GetDY();
        return *this;
    }

    int GetX() const { return m_X; }
    int GetY() const { return m_Y; }
    void SetX(int x) { m_X = x; }
    void SetY(int y) { m_Y = y; }

    // x ≤ px < x + width and y ≤ py < y + height: the right and bottom edges are outside.
    bool IsInside(const C2DRectangle& rectangle) const;

private:
    int m_X;
    int m_Y;
};

inline C2DVector::C2DVector(const C2DPoint& from, const C2DPoint& to)
    : m_DX(to.GetX() - from.GetX()), m_DY(to.GetY() - from.GetY())
{
}

} // namespace Core
} // namespace Zolva
