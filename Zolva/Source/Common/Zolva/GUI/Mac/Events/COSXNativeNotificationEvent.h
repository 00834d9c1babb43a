#pragma once

#include "Zolva/GUI/Mac/Events/TOSXNativeArgEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// A notification delivered to an observer method; the argument is the NSNotification.
class COSXNativeNotificationEvent : public TOSXNativeArgEvent<id>
{
public:
    COSXNativeNotificationEvent(id receiver, SEL selector, id notification)
        : TOSXNativeArgEvent<id>(receiver, selector, notification)
    {
    }
    id GetNotification() const { return GetArgumentValue(); }
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
