#pragma once

#include "Zolva/GUI/Core/Events/IMouseEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A mouse button or motion message of a view. Position: the event's location in the receiving view's framework
// coordinates ((0, 0) without NSEvent or when the receiver is no view). Buttons: the flags given.
class COSXMouseEvent : public virtual IMouseEvent
{
public:
    COSXMouseEvent(COSXNativeNSEvent& native, bool left, bool middle, bool right)
        : m_Native(native), m_Left(left), m_Middle(middle), m_Right(right)
    {
    }

    INativeEvent& GetNativeEvent() const override { return m_Native; }
    Core::C2DPoint GetPosition() const override;
    bool IsModifierDown(int modifier) const override;
    bool IsButtonDown(int button) const override;
    bool IsAnyButtonDown() const override;

private:
    COSXNativeNSEvent& m_Native;
    bool m_Left;
    bool m_Middle;
    bool m_Right;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
