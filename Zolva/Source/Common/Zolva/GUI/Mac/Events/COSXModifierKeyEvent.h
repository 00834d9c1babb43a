#pragma once

#include "Zolva/GUI/Core/Events/IKeyEvent.h"
#include "Zolva/GUI/Mac/Events/CDummyEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeNSEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// flagsChanged: as a key (Shift or Option): the given key code, no character, the modifiers of the event. Its
// native event is its own empty part, so default processing does nothing.
class COSXModifierKeyEvent : public virtual IKeyEvent, public CDummyEvent
{
public:
    COSXModifierKeyEvent(COSXNativeNSEvent& native, EKeyCode code) : m_Native(native), m_Code(code) {}

    EKeyCode GetKeyCode() const override { return m_Code; }
    int GetCharacter() const override { return -1; }
    bool IsModifierDown(int modifier) const override;
    bool IsValid() const override { return true; }

private:
    COSXNativeNSEvent& m_Native;
    EKeyCode m_Code;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
