#pragma once

#include "Zolva/GUI/Mac/Events/COSXNativeEvent.h"

#include <CocoaStandIn/MessageSend.h>

namespace Zolva {
namespace GUI {
namespace Private {

// A native message with one argument of type A and no result; CallDefault passes the argument on.
template <class A>
class TOSXNativeArgEvent : public COSXNativeEvent
{
public:
    TOSXNativeArgEvent(id receiver, SEL selector, A argument) : COSXNativeEvent(receiver, selector), m_Argument(argument)
    {
    }

    void CallDefault(Class cocoaClass) override
    {
        if (CanCallDefault(cocoaClass))
            ObjCSendSuper<void, A>(GetReceiver(), cocoaClass, GetSelector(), m_Argument);
    }

    const A& GetArgumentValue() const { return m_Argument; }

private:
    A m_Argument;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
