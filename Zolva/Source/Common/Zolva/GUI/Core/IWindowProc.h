#pragma once

namespace Zolva {
namespace GUI {

class INativeEvent;

// The native default processing of a widget or window: the native class's own implementation of the message.
class IWindowProc
{
public:
    virtual void DefaultWindowProc(INativeEvent& event) = 0;
    virtual ~IWindowProc() {}
};

} // namespace GUI
} // namespace Zolva
