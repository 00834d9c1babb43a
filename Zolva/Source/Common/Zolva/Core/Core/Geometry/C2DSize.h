#pragma once

namespace Zolva {
namespace Core {

// An extent in pixels. A plain value; not kept non-negative.
class C2DSize
{
public:
    C2DSize() : m_Width(0), m_Height(0) {}
    C2DSize(int width, int height) : m_Width(width), m_Height(height) {}

    bool operator==(const C2DSize& other) const { return m_Width == other.m_Width && m_Height == other.m_Height; }
    bool operator!=(const C2DSize& other) const { return !(*this == other); }

    int GetWidth() const { return m_Width; }
    int GetHeight() const { return m_Height; }
    void SetWidth(int width) { m_Width = width; }
    void SetHeight(int height) { m_Height = height; }

private:
    int m_Width;
    int m_Height;
};

} // namespace Core
} // namespace Zolva
