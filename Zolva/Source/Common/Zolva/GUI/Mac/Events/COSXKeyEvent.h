#pragma once

#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// keyDown: and keyUp:: the key from the key table, the typed character, the modifiers.
class COSXKeyEvent : public virtual IKeyEvent
{
public:
    explicit COSXKeyEvent(COSXNativeNSEvent& native) : m_Native(native) {}

    INativeEvent& GetNativeEvent() const override { return m_Native; }
    EKeyCode GetKeyCode() const override;
    int GetCharacter() const override;
    bool IsModifierDown(int modifier) const override;
    bool IsValid() const override { return true; }

private:
    COSXNativeNSEvent& m_Native;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
