#pragma once

#include "Zolva/GUI/Core/Events/IMouseEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A mouse event seen from another origin: the wrapped event (not owned) with its position moved by the offset.
// Built on the stack for one delivery.
class CTranslatedMouseEvent : public virtual IMouseEvent
{
public:
    CTranslatedMouseEvent(const IMouseEvent& event, const Core::C2DVector& offset)
        : m_Offset(offset), m_Event(event)
    {
    }

    INativeEvent& GetNativeEvent() const override { return m_Event.GetNativeEvent(); }
    Core::C2DPoint GetPosition() const override
    {
        Core::C2DPoint position = m_Event.GetPosition();
        position += m_Offset;
        return position;
    }
    bool IsModifierDown(int modifier) const override { return m_Event.IsModifierDown(modifier); }
    bool IsButtonDown(int button) const override { return m_Event.IsButtonDown(button); }
    bool IsAnyButtonDown() const override { return m_Event.IsAnyButtonDown(); }

private:
    Core::C2DVector m_Offset;
    const IMouseEvent& m_Event;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
