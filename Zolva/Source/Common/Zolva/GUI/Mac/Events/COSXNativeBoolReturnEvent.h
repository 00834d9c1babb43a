#pragma once

#include "Zolva/GUI/Mac/Events/COSXNativeEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A query without argument answering BOOL (acceptsFirstResponder, canBecomeKeyWindow and the like): the result
// starts at NO; CallDefault stores the default implementation's answer.
class COSXNativeBoolReturnEvent : public COSXNativeEvent
{
public:
    COSXNativeBoolReturnEvent(id receiver, SEL selector) : COSXNativeEvent(receiver, selector), m_Result(NO) {}

    void CallDefault(Class cocoaClass) override;
    BOOL GetResult() const { return m_Result; }
    void SetResult(BOOL result) { m_Result = result; }

private:
    BOOL m_Result;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
