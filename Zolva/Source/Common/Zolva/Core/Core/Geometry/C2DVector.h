#pragma once

namespace Zolva {
namespace Core {

class C2DPoint;

// An offset between two pixel positions. A plain value.
class C2DVector
{
public:
    C2DVector() : m_DX(0), m_DY(0) {}
    C2DVector(int dx, int dy) : m_DX(dx), m_DY(dy) {}
    // to − from.
    C2DVector(const C2DPoint& from, const C2DPoint& to);
    C2DVector(const C2DVector& other) = default;
    C2DVector& operator=(const C2DVector& other) = default;

    bool operator==(const C2DVector& other) const { return m_DX == other.m_DX && m_DY == other.m_DY; }
    bool operator!=(const C2DVector& other) const { return !(*this == other); }

    // Negates both components; returns this vector.
    C2DVector& Negate()
    {
        m_DX = -m_DX;
        m_DY = -m_DY;
        return *this;
    }

    int GetDX() const { return m_DX; }
    int GetDY() const { return m_DY; }
    void SetDX(int dx) { m_DX = dx; }
    void SetDY(int dy) { m_DY = dy; }

private:
    int m_DX;
    int m_DY;
};

} // namespace Core
} // namespace Zolva
