#pragma once

namespace Zolva {
namespace GUI {

class IWidget;
class IWindow;

// Creation of an object's native counterpart inside a parent: a widget or a window. False when the parent gives
// no native object or the creation was refused.
class IChildCreate
{
public:
    virtual bool CreateOn(IWidget& parent) = 0;
    virtual bool CreateOn(IWindow& parent) = 0;
    virtual ~IChildCreate() {}
};

} // namespace GUI
} // namespace Zolva
