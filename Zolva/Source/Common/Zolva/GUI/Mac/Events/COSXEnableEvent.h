#pragma once

#include "Zolva/GUI/Core/Events/IEnableEvent.h"
#include "Zolva/GUI/Mac/Events/COSXNativeBoolEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// setEnabled: and the like: the BOOL argument of the native message.
class COSXEnableEvent : public virtual IEnableEvent
{
public:
    explicit COSXEnableEvent(COSXNativeBoolEvent& native) : m_Native(native) {}
    INativeEvent& GetNativeEvent() const override { return m_Native; }
    bool IsEnabled() const override { return m_Native.GetArgumentValue() != NO; }

private:
    COSXNativeBoolEvent& m_Native;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
