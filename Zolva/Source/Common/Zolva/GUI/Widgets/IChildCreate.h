#pragma once

namespace Zolva {
namespace GUI {

class ILightWidget;
class IWidget;
class IWindow;

// Creation of an object's native counterpart inside a parent: a light widget (through the system widget that
// hosts its tree), a widget or a window. False when the parent gives no native object (a light widget without
// host gives none) or the creation was refused.
class IChildCreate
{
public:
    virtual bool CreateOn(ILightWidget& parent) = 0;
    virtual bool CreateOn(IWidget& parent) = 0;
    virtual bool CreateOn(IWindow& parent) = 0;
    virtual ~IChildCreate() {}
};

} // namespace GUI
} // namespace Zolva
