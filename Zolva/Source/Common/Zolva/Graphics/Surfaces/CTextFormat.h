#pragma once

#include "Zolva/Core/Core/Geometry/Align.h"

#include <cstdint>

namespace Zolva {
namespace Graphics {

// How a text is laid out in a box: a plain record owned by the text drawer and read by the drawing surfaces.
// The default is one line, centred both ways.
class CTextFormat
{
public:
    enum
    {
        FlagSingleLine = 1 << 0,
        FlagWordBreak = 1 << 1
    };

    CTextFormat() : m_Flags(FlagSingleLine), m_VAlign(Core::Align::VAlignCenter), m_HAlign(Core::Align::HAlignCenter) {}

    bool IsSingleLine() const { return (m_Flags & FlagSingleLine) != 0; }
    void SetSingleLine(bool on) { m_Flags = on ? (m_Flags | FlagSingleLine) : (m_Flags & ~uint32_t(FlagSingleLine)); }
    bool IsWordBreak() const { return (m_Flags & FlagWordBreak) != 0; }
    void SetWordBreak(bool on) { m_Flags = on ? (m_Flags | FlagWordBreak) : (m_Flags & ~uint32_t(FlagWordBreak)); }
    uint32_t GetFlags() const { return m_Flags; }
    void SetFlags(uint32_t flags) { m_Flags = flags; }

    Core::Align::EVAlign GetVAlign() const { return m_VAlign; }
    void SetVAlign(Core::Align::EVAlign align) { m_VAlign = align; }
    Core::Align::EHAlign GetHAlign() const { return m_HAlign; }
    void SetHAlign(Core::Align::EHAlign align) { m_HAlign = align; }

    bool operator==(const CTextFormat& other) const
    {
        return m_Flags == other.m_Flags && m_VAlign == other.m_VAlign && m_HAlign == other.m_HAlign;
    }
    bool operator!=(const CTextFormat& other) const { return !(*this == other); }

private:
    uint32_t m_Flags;
    Core::Align::EVAlign m_VAlign;
    Core::Align::EHAlign m_HAlign;
};

} // namespace Graphics
} // namespace Zolva
