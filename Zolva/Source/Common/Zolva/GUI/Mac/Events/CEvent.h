#pragma once

#include "Zolva/GUI/Core/Events/IEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A plain event over a native event, for listeners that take IEvent.
class CEvent : public virtual IEvent
{
public:
    explicit CEvent(INativeEvent& native) : m_Native(native) {}
    INativeEvent& GetNativeEvent() const override { return m_Native; }

private:
    INativeEvent& m_Native;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
