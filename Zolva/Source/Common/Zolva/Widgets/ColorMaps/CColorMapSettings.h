#pragma once

#include "Zolva/Core/Core/Events/CEventProvider.h"
#include "Zolva/Core/Core/Geometry/CRGBColor.h"
#include "Zolva/Graphics/Colors/CHSVColorGradient.h"

namespace Zolva {
namespace DataModel {
namespace GUIWidgets {

// The settings the colour-map drawers share: the low and high colours with the HSV gradient between them (low
// colour at position 0, high colour at 1), the sample rate (cells per pixel), the anti-alias flag, the orientation
// and the properties event. Starts black to white, one cell per pixel, not anti-aliased, orientation 0
// (horizontal). A setter given a different value stores it (a colour also goes to the gradient) and notifies the
// properties event; an equal value changes nothing. The orientation is stored by the drawer's own setter, which
// decides what a change redraws. A base of the drawers only; GUI thread only.
class CColorMapSettings
{
public:
    CColorMapSettings(const CColorMapSettings&) = delete;
    CColorMapSettings& operator=(const CColorMapSettings&) = delete;

    void SetLowColor(const Core::CRGBColor& color);
    void SetHighColor(const Core::CRGBColor& color);
    // Compared as float.
    void SetSampleRate(float sampleRate);
    void SetAntiAlias(bool antiAlias);

    Core::CRGBColor GetLowColor() const { return m_LowColor; }
    Core::CRGBColor GetHighColor() const { return m_HighColor; }
    float GetSampleRate() const { return m_SampleRate; }
    bool IsAntiAliased() const { return m_AntiAlias; }
    int GetOrientation() const { return m_Orientation; }
    Core::IEventProvider& GetPropertiesChangedEvent() { return m_PropertiesEvent; }

protected:
    CColorMapSettings();
    ~CColorMapSettings() = default;

    // Stores a different orientation and returns true; an equal one returns false. Notifies nothing.
    bool StoreOrientation(int orientation);
    const Graphics::CHSVColorGradient& GetGradient() const { return m_Gradient; }

private:
    void SetGradientColor(Core::CRGBColor& member, const Core::CRGBColor& color, bool high);

    Core::CRGBColor m_LowColor;
    Core::CRGBColor m_HighColor;
    Core::CEventProvider m_PropertiesEvent;
    float m_SampleRate;
    bool m_AntiAlias;
    Graphics::CHSVColorGradient m_Gradient;
    int m_Orientation;
};

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Zolva
