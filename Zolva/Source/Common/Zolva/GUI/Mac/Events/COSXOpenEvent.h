#pragma once

#include "Zolva/GUI/Core/Events/IWindowCreateEvent.h"
#include "Zolva/GUI/Mac/Events/TOSXValueEvent.h"

namespace Zolva {
namespace GUI {
namespace Private {

// The creation of a native view or window with its rectangle.
class COSXOpenEvent : public TOSXValueEvent<IWindowCreateEvent, Core::C2DRectangle>
{
public:
    explicit COSXOpenEvent(const Core::C2DRectangle& rect) : TOSXValueEvent(rect) {}
    Core::C2DRectangle GetRect() const override { return GetValue(); }
};

} // namespace Private
} // namespace GUI
} // namespace Zolva
