#pragma once

namespace Zolva {
namespace GUI {

class INativeEvent;

// An event handed to a GUI object for one dispatch; it lives on the stack of the native message that caused it
// and is never kept. GetNativeEvent answers the native message behind it, for default processing.
class IEvent
{
public:
    virtual INativeEvent& GetNativeEvent() const = 0;
    virtual ~IEvent() {}
};

} // namespace GUI
} // namespace Zolva
