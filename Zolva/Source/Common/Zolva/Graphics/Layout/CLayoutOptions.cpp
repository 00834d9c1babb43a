/*
 * Stores one child's placement wishes and reports each real change through a single event, by
 * which a listening parent learns that its layout is out of date. Setters compare first, so
 * repeating a value costs no new layout. Positions carry a separate flag, because every integer is
 * a possible position.
 */
#include "Zolva/Graphics/Layout/CLayoutOptions.h"

namespace Zolva {
namespace Layout {

// A ratio of -1 means none, since users of the options test for zero or more; a ratio of 0 is
// therefore a real one and gives size 0.
CLayoutOptions::CLayoutOptions()
    : m_HAlign(Core::Align::HAlignCenter), m_VAlign(Core::Align::VAlignCenter), m_Position(0, 0),
      m_HPositionSet(false), m_VPositionSet(false), m_WidthRatio(-1.0f), m_HeightRatio(-1.0f), m_Flex(0.0f)
{
}

CLayoutOptions::CLayoutOptions(const ILayoutOptions& other)
    : m_HAlign(other.GetHAlign()), m_VAlign(other.GetVAlign()), m_Position(other.GetHPosition(), other.GetVPosition()),
      m_HPositionSet(other.IsHPositionSet()), m_VPositionSet(other.IsVPositionSet()),
      m_WidthRatio(other.GetWidthRatio()), m_HeightRatio(other.GetHeightRatio()), m_Flex(other.GetFlex())
{
}

// Goes through the interface constructor, so the values are copied but the event is built anew.
CLayoutOptions::CLayoutOptions(const CLayoutOptions& other) : CLayoutOptions(static_cast<const ILayoutOptions&>(other))
{
}

CLayoutOptions::~CLayoutOptions() {}

void CLayoutOptions::SetVAlign(Core::Align::EVAlign align)
{
    if (align == m_VAlign)
        return;
    m_VAlign = align;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetHAlign(Core::Align::EHAlign align)
{
    if (align == m_HAlign)
        return;
    m_HAlign = align;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetHPosition(int position)
{
    // On a new record the position is 0 but not set, so SetHPosition(0) still counts as a change:
    // it sets the flag and notifies.
    if (m_HPositionSet && position == m_Position.GetX())
        return;
    m_Position.SetX(position);
    m_HPositionSet = true;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetVPosition(int position)
{
    if (m_VPositionSet && position == m_Position.GetY())
        return;
    m_Position.SetY(position);
    m_VPositionSet = true;
    m_ChangedEvent.Notify();
}

// Shared by both ratios and the flex. Setting a ratio from 0.25 back to -1 is a change like any
// other and switches it off.
void CLayoutOptions::SetFloat(float& field, float value)
{
    if (!(value < field || value > field))
        return;
    field = value;
    m_ChangedEvent.Notify();
}

void CLayoutOptions::SetWidthRatio(float ratio)
{
    SetFloat(m_WidthRatio, ratio);
}

void CLayoutOptions::SetHeightRatio(float ratio)
{
    SetFloat(m_HeightRatio, ratio);
}

void CLayoutOptions::SetFlex(float flex)
{
    SetFloat(m_Flex, flex);
}

Core::Align::EVAlign CLayoutOptions::GetVAlign() const
{
    return m_VAlign;
}

Core::Align::EHAlign CLayoutOptions::GetHAlign() const
{
    return m_HAlign;
}

int CLayoutOptions::GetHPosition() const
{
    return m_Position.GetX();
}

int CLayoutOptions::GetVPosition() const
{
    return m_Position.GetY();
}

float CLayoutOptions::GetWidthRatio() const
{
    return m_WidthRatio;
}

float CLayoutOptions::GetHeightRatio() const
{
    return m_HeightRatio;
}

float CLayoutOptions::GetFlex() const
{
    return m_Flex;
}

Core::IEventProvider& CLayoutOptions::GetChangedEvent()
{
    return m_ChangedEvent;
}

bool CLayoutOptions::IsHPositionSet() const
{
    return m_HPositionSet;
}

bool CLayoutOptions::IsVPositionSet() const
{
    return m_VPositionSet;
}

} // namespace Layout
} // namespace Zolva
