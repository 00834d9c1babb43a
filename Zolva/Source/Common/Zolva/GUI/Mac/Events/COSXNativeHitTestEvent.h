#pragma once

#include "Zolva/GUI/Mac/Events/COSXNativeEvent.h"

#include <Foundation/NSGeometry.h>

namespace Zolva {
namespace GUI {
namespace Private {

// hitTest:: the point (of the superview) and the answered view (none at first); CallDefault stores the default
// implementation's answer.
class COSXNativeHitTestEvent : public COSXNativeEvent
{
public:
    COSXNativeHitTestEvent(id receiver, SEL selector, NSPoint point)
        : COSXNativeEvent(receiver, selector), m_Point(point), m_Result(nil)
    {
    }

    void CallDefault(Class cocoaClass) override;
    const void* GetArgument() const override { return &m_Point; }
    NSPoint GetPoint() const { return m_Point; }
    id GetResult() const { return m_Result; }
    void SetResult(id view) { m_Result = view; }

private:
    NSPoint m_Point;
    id m_Result;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
