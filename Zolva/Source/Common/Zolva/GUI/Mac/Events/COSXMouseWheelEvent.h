#pragma once

#include "Zolva/GUI/Core/Events/IMouseWheelEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// scrollWheel:: the event's deltaY truncated to whole steps.
class COSXMouseWheelEvent : public virtual IMouseWheelEvent
{
public:
    explicit COSXMouseWheelEvent(COSXNativeNSEvent& native) : m_Native(native) {}

    INativeEvent& GetNativeEvent() const override { return m_Native; }
    int GetDelta() const override;
    bool IsModifierDown(int modifier) const override;

private:
    COSXNativeNSEvent& m_Native;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
