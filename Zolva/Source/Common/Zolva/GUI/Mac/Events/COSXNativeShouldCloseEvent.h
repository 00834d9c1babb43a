#pragma once

#include "Zolva/GUI/Mac/Events/COSXNativeEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// windowShouldClose:: the sender and the answer, YES at first. CallDefault sends the message on but keeps the
// answer: only the framework decides it.
class COSXNativeShouldCloseEvent : public COSXNativeEvent
{
public:
    COSXNativeShouldCloseEvent(id receiver, SEL selector, id sender)
        : COSXNativeEvent(receiver, selector), m_Sender(sender), m_Result(YES)
    {
    }

    void CallDefault(Class cocoaClass) override;
    id GetSender() const { return m_Sender; }
    BOOL GetResult() const { return m_Result; }
    void SetResult(BOOL result) { m_Result = result; }

private:
    id m_Sender;
    BOOL m_Result;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
