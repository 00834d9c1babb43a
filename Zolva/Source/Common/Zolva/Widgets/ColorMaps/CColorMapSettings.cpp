/*
 * Holds the look that the colour-map drawers share and reports changes to it through one event.
 * The setters compare first, leave on an equal value, store, and notify last, so a listener that
 * reads the settings back sees the new value. Orientation differs: its caller learns whether it
 * changed and decides the reaction.
 */
#include "Zolva/Widgets/ColorMaps/CColorMapSettings.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

CColorMapSettings::CColorMapSettings()
    : m_LowColor(0, 0, 0), m_HighColor(255, 255, 255), m_SampleRate(1.0f), m_AntiAlias(false), m_Orientation(0)
{
}

// The member passed in must match the high flag, because the flag alone picks the gradient end.
void CColorMapSettings::SetGradientColor(Core::CRGBColor& member, const Core::CRGBColor& color, bool high)
{
    if (member == color)
        return;
    member = color;
    if (high)
        m_Gradient.SetHighColor(color);
    else
        m_Gradient.SetLowColor(color);
    m_PropertiesEvent.Notify();
}

void CColorMapSettings::SetLowColor(const Core::CRGBColor& color)
{
    SetGradientColor(m_LowColor, color, false);
}

void CColorMapSettings::SetHighColor(const Core::CRGBColor& color)
{
    SetGradientColor(m_HighColor, color, true);
}

void CColorMapSettings::SetSampleRate(float sampleRate)
{
    if (sampleRate == m_SampleRate)
        return;
    m_SampleRate = sampleRate;
    m_PropertiesEvent.Notify();
}

void CColorMapSettings::SetAntiAlias(bool antiAlias)
{
    if (antiAlias == m_AntiAlias)
        return;
    m_AntiAlias = antiAlias;
    m_PropertiesEvent.Notify();
}

bool CColorMapSettings::StoreOrientation(int orientation)
{
    if (orientation == m_Orientation)
        return false;
    m_Orientation = orientation;
    return true;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
