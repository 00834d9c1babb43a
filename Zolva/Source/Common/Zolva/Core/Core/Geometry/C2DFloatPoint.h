#pragma once

namespace Zolva {
namespace Core {

// A point in drawing coordinates (curve drawing). A plain value.
class C2DFloatPoint
{
public:
    C2DFloatPoint() : m_X(0.0f), m_Y(0.0f) {}
    C2DFloatPoint(float x, float y) : m_X(x), m_Y(y) {}

    bool operator==(const C2DFloatPoint& other) const { return m_X == other.m_X && m_Y == other.m_Y; }
    bool operator!=(const C2DFloatPoint& other) const { return !(*this == other); }

    float GetX() const { return m_X; }
    float GetY() const { return m_Y; }
    void SetX(float x) { m_X = x; }
    void SetY(float y) { m_Y = y; }

private:
    float m_X;
    float m_Y;
};

} // namespace Core
} // namespace Zolva
