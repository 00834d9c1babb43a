#pragma once

namespace Zolva {
namespace Core {

// An opaque colour: three bytes red, green and blue. The colour of skin attributes, pens, fills and text. A
// plain value.
class CRGBColor
{
public:
    CRGBColor() : m_Red(0), m_Green(0), m_Blue(0) {}
    CRGBColor(unsigned char red, unsigned char green, unsigned char blue) : m_Red(red), m_Green(green), m_Blue(blue)
    {
    }

    bool operator==(const CRGBColor& other) const
    {
        return m_Red == other.m_Red && m_Green == other.m_Green && m_Blue == other.m_Blue;
    }
    bool operator!=(const CRGBColor& other) const { return !(*this == other); }

    unsigned char GetRed() const { return m_Red; }
    unsigned char GetGreen() const { return m_Green; }
    unsigned char GetBlue() const { return m_Blue; }
    void SetRed(unsigned char red) { m_Red = red; }
    void SetGreen(unsigned char green) { m_Green = green; }
    void SetBlue(unsigned char blue) { m_Blue = blue; }

private:
    unsigned char m_Red;
    unsigned char m_Green;
    unsigned char m_Blue;
};

} // namespace Core
} // namespace Zolva
