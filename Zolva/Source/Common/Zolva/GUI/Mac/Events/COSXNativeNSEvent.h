#pragma once

#include "Zolva/GUI/Mac/Events/COSXNativeEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A native message carrying an NSEvent (keys, mouse, wheel). CallDefault passes the event on only while the
// event is valid (a handler may invalidate it to keep the default from running) and exists.
class COSXNativeNSEvent : public COSXNativeEvent
{
public:
    // The argument is kept only when it is an NSEvent.
    COSXNativeNSEvent(id receiver, SEL selector, id event);

    void CallDefault(Class cocoaClass) override;
    NSEvent* GetNSEvent() const override { return m_pEvent; }
    void SetValid(bool valid) { m_Valid = valid; }
    bool IsValid() const { return m_Valid; }

private:
    NSEvent* m_pEvent;
    bool m_Valid;
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
