#pragma once

#include "Zolva/GUI/Core/Events/IEvent.h"
#include "Zolva/GUI/Mac/Events/INativeEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A native message without argument, as received by a method of a framework run-time class. Lives on the stack of
// that method for one dispatch. CallDefault sends the message again with the given class's implementation;
// nothing when there is no selector or class, or the class does not answer the selector. Subclasses carry the
// message's argument and result.
class COSXNativeEvent : public virtual IEvent, public virtual INativeEvent
{
public:
    COSXNativeEvent(id receiver, SEL selector) : m_Receiver(receiver), m_Selector(selector) {}

    INativeEvent& GetNativeEvent() const override { return const_cast<COSXNativeEvent&>(*this); }
    void CallDefault(Class cocoaClass) override;
    id GetReceiver() const override { return m_Receiver; }
    SEL GetSelector() const override { return m_Selector; }
    NSEvent* GetNSEvent() const override { return nullptr; }
    const void* GetArgument() const override { return nullptr; }

protected:
    // Whether CallDefault may send the message to the class's implementation.
    bool CanCallDefault(Class cocoaClass) const;

private:
    id m_Receiver;
    SEL m_Selector;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
