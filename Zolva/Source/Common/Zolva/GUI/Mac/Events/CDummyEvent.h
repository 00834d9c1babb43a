#pragma once

#include "Zolva/GUI/Core/Events/IEvent.h"
#include "Zolva/GUI/Mac/Events/INativeEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// An event with no native message behind it: every answer is none, and CallDefault does nothing. Passed where
// listeners expect an event but nothing native happened (resize and move notifications); the base of the value
// events.
class CDummyEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    INativeEvent& GetNativeEvent() const override { return const_cast<CDummyEvent&>(*this); }
    void CallDefault(Class) override {}
    id GetReceiver() const override { return nil; }
    SEL GetSelector() const override { return nullptr; }
    NSEvent* GetNSEvent() const override { return nullptr; }
    const void* GetArgument() const override { return nullptr; }
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
