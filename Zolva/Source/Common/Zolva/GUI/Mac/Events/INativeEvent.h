#pragma once

#include <objc/objc.h>

struct NSEvent;

namespace Zolva {
namespace GUI {

// A native message received by a framework view or window: its receiver, selector and argument. CallDefault
// sends the message to the receiver with the given class's implementation (normally the Cocoa superclass), so
// the native default behaviour runs; events that carry a result store it.
class INativeEvent
{
public:
    virtual ~INativeEvent() {}
    virtual void CallDefault(Class cocoaClass) = 0;
    virtual id GetReceiver() const = 0;
    virtual SEL GetSelector() const = 0;
    // The NSEvent argument, or none.
    virtual NSEvent* GetNSEvent() const = 0;
    // The message's structure argument (a rectangle, a point), or none.
    virtual const void* GetArgument() const = 0;
};

} // namespace GUI
} // namespace Zolva
